#include "settings/month_page.h"

namespace {

TextElementPageLayout MonthLayout() {
    TextElementPageLayout layout;
    layout.caption = QStringLiteral("月表示");
    layout.drawText = QStringLiteral("月を描画する(&M)");
    layout.formatItems = {QStringLiteral("英語"), QStringLiteral("英語(省略)"),
                          QStringLiteral("日本語(数字)"), QStringLiteral("日本語(漢数字)"),
                          QStringLiteral("日本語(旧漢数字)")};
    return layout;
}

} // namespace

CMonthPage::CMonthPage(QWidget* parent) : CTextElementPage(MonthLayout(), parent) {}
