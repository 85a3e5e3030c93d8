#include "settings/week_page.h"

namespace {

TextElementPageLayout WeekLayout() {
    TextElementPageLayout layout;
    layout.caption = QStringLiteral("曜日表示");
    layout.drawText = QStringLiteral("曜日を描画する(&W)");
    // The fifth item has no text; it stores 4 like any other.
    layout.formatItems = {QStringLiteral("日本語(省略)"), QStringLiteral("日本語"),
                          QStringLiteral("英語(省略)"), QStringLiteral("英語"), QString()};
    // Not (&W), which draws the weekdays.
    layout.extraListLabel = QStringLiteral("週の始まり(&T)");
    layout.extraItems = {QStringLiteral("月曜日"), QStringLiteral("火曜日"),
                         QStringLiteral("水曜日"), QStringLiteral("木曜日"),
                         QStringLiteral("金曜日"), QStringLiteral("土曜日"),
                         QStringLiteral("日曜日")};
    return layout;
}

} // namespace

CWeekPage::CWeekPage(QWidget* parent) : CTextElementPage(WeekLayout(), parent) {}
