#include "settings/day_page.h"

#include <QCoreApplication>

namespace {

TextElementPageLayout DayLayout() {
    TextElementPageLayout layout;
    layout.caption = QCoreApplication::translate("TextElementPage", "日付表示");
    layout.drawText = QCoreApplication::translate("TextElementPage", "日付を描画する(&D)");
    layout.hasHeight = false;
    // Holidays told apart by more than their colour (HolidayCue's order).
    layout.extraListLabel = QCoreApplication::translate("TextElementPage", "祝日の印(&K)");
    layout.extraItems = {QCoreApplication::translate("TextElementPage", "色だけ"),
                         QCoreApplication::translate("TextElementPage", "太字"),
                         QCoreApplication::translate("TextElementPage", "下線"),
                         QCoreApplication::translate("TextElementPage", "丸")};
    return layout;
}

} // namespace

CDayPage::CDayPage(QWidget* parent) : CTextElementPage(DayLayout(), parent) {}
