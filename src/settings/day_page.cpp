#include "settings/day_page.h"

#include <QCoreApplication>

namespace {

TextElementPageLayout DayLayout() {
    TextElementPageLayout layout;
    layout.caption = QCoreApplication::translate("TextElementPage", "日付表示");
    layout.drawText = QCoreApplication::translate("TextElementPage", "日付を描画する(&D)");
    layout.hasHeight = false;
    return layout;
}

} // namespace

CDayPage::CDayPage(QWidget* parent) : CTextElementPage(DayLayout(), parent) {}
