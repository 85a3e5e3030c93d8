#include "settings/year_page.h"

#include <QCoreApplication>

namespace {

TextElementPageLayout YearLayout() {
    TextElementPageLayout layout;
    layout.caption = QCoreApplication::translate("TextElementPage", "年表示");
    layout.drawText = QCoreApplication::translate("TextElementPage", "年を描画する(&Y)");
    layout.formatItems = {QStringLiteral("1998"),
                          QStringLiteral("1998年"),
                          QStringLiteral("98"),
                          QStringLiteral("'98"),
                          QStringLiteral("98年"),
                          QStringLiteral("一九九八"),
                          QStringLiteral("壱九九八"),
                          QStringLiteral("一九九八年"),
                          QStringLiteral("壱九九八年"),
                          QStringLiteral("平成10年"),
                          QStringLiteral("平成一〇年"),
                          QStringLiteral("平成10年度"),
                          QStringLiteral("平成一〇年度"),
                          QStringLiteral("平成10年 (元年)"),
                          QStringLiteral("平成10年度 (元年度)"),
                          QStringLiteral("平成十年 (元年)"),
                          QStringLiteral("平成十年度 (元年度)"),
                          QStringLiteral("平成31年 / 令和元年")};
    layout.extraListLabel = QCoreApplication::translate("TextElementPage", "年の始まり(&M)");
    for (int m = 1; m <= 12; ++m)
        layout.extraItems << QCoreApplication::translate("TextElementPage", "%1月").arg(m, 2);
    return layout;
}

} // namespace

CYearPage::CYearPage(QWidget* parent) : CTextElementPage(YearLayout(), parent) {}
