#include "settings/week_page.h"

#include <QCoreApplication>

namespace {

TextElementPageLayout WeekLayout() {
    TextElementPageLayout layout;
    layout.caption = QCoreApplication::translate("TextElementPage", "曜日表示");
    layout.drawText = QCoreApplication::translate("TextElementPage", "曜日を描画する(&W)");
    // The fifth item has no text; it stores 4 like any other.
    layout.formatItems = {QCoreApplication::translate("TextElementPage", "日本語(省略)"),
                          QCoreApplication::translate("TextElementPage", "日本語"),
                          QCoreApplication::translate("TextElementPage", "英語(省略)"),
                          QCoreApplication::translate("TextElementPage", "英語"), QString()};
    // Not (&W), which draws the weekdays.
    layout.extraListLabel = QCoreApplication::translate("TextElementPage", "週の始まり(&T)");
    layout.extraItems = {QCoreApplication::translate("TextElementPage", "月曜日"),
                         QCoreApplication::translate("TextElementPage", "火曜日"),
                         QCoreApplication::translate("TextElementPage", "水曜日"),
                         QCoreApplication::translate("TextElementPage", "木曜日"),
                         QCoreApplication::translate("TextElementPage", "金曜日"),
                         QCoreApplication::translate("TextElementPage", "土曜日"),
                         QCoreApplication::translate("TextElementPage", "日曜日")};
    return layout;
}

} // namespace

CWeekPage::CWeekPage(QWidget* parent) : CTextElementPage(WeekLayout(), parent) {}
