#include "settings/month_page.h"

#include <QCoreApplication>

namespace {

TextElementPageLayout MonthLayout() {
    TextElementPageLayout layout;
    layout.caption = QCoreApplication::translate("TextElementPage", "月表示");
    layout.drawText = QCoreApplication::translate("TextElementPage", "月を描画する(&M)");
    layout.formatItems = {QCoreApplication::translate("TextElementPage", "英語"),
                          QCoreApplication::translate("TextElementPage", "英語(省略)"),
                          QCoreApplication::translate("TextElementPage", "日本語(数字)"),
                          QCoreApplication::translate("TextElementPage", "日本語(漢数字)"),
                          QCoreApplication::translate("TextElementPage", "日本語(旧漢数字)")};
    return layout;
}

} // namespace

CMonthPage::CMonthPage(QWidget* parent) : CTextElementPage(MonthLayout(), parent) {}
