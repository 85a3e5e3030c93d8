#include "settings/day_page.h"

namespace {

TextElementPageLayout DayLayout() {
    TextElementPageLayout layout;
    layout.caption = QStringLiteral("日付表示");
    layout.drawText = QStringLiteral("日付を描画する(&D)");
    layout.hasHeight = false;
    return layout;
}

} // namespace

CDayPage::CDayPage(QWidget* parent) : CTextElementPage(DayLayout(), parent) {}
