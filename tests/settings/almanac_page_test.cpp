// The 暦注 page and the event list's 節気 option in the sheet: what the controls show and what
// Apply hands back.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>

#include "settings/almanac_page.h"
#include "settings/color_swatch.h"
#include "settings/event_list_page.h"
#include "settings/preference_sheet.h"
#include "settings_test_support.h"

namespace {

TEST(AlmanacPage, LoadsTheSettingsAndAppliesTheChangedOnes) {
    FakeSettingsUi ui;
    CalendarContent content{DefaultSettings(), {}, {}};
    content.settings.almanac.notes = kNoteRokuyo | kNoteMoonAge;
    content.settings.almanac.lunarDateForm = 2;
    CPreferenceSheet sheet(QStringLiteral("カレンダーの設定"), ui);
    sheet.SetContent(content);
    CalendarContent applied;
    QObject::connect(&sheet, &CPreferenceSheet::applied,
                     [&](const CalendarContent& c, const QString&) { applied = c; });
    sheet.show();
    sheet.Tabs()->setCurrentWidget(sheet.almanacPage);
    CAlmanacPage& page = *sheet.almanacPage;

    EXPECT_FALSE(page.DrawCheck()->isChecked());
    for (int i = 0; i < CAlmanacPage::kNoteCount; ++i)
        EXPECT_EQ(page.NoteCheck(i)->isChecked(), i == 0 || i == 6) << i;
    EXPECT_EQ(page.LunarFormList()->currentIndex(), 2);
    EXPECT_EQ(page.PositionGroup()->checkedId(), kBottomCenter);
    EXPECT_FALSE(sheet.ApplyButton()->isEnabled());

    // As the user changes them (clicks; the list's choice is marked by the clicks before it).
    page.DrawCheck()->click();
    page.NoteCheck(5)->click(); // the moon's phases
    page.NoteCheck(0)->click();
    page.LunarFormList()->setCurrentIndex(1);
    page.PositionGroup()->button(kTopRight)->click();
    page.YearCheck()->click();
    EXPECT_TRUE(sheet.ApplyButton()->isEnabled());
    sheet.Tabs()->setCurrentWidget(sheet.eventListPage);
    sheet.eventListPage->SolarTermCheck()->click();
    ASSERT_TRUE(sheet.onApply());

    const AlmanacSettings& a = applied.settings.almanac;
    EXPECT_EQ(a.draw, 1);
    EXPECT_EQ(a.notes, kNoteMoonPhase | kNoteMoonAge);
    EXPECT_EQ(a.lunarDateForm, 1);
    EXPECT_EQ(a.position, kTopRight);
    EXPECT_EQ(a.yearSexagenary, 1);
    EXPECT_EQ(a.listSolarTerms, 1);
    EXPECT_EQ(a.textColor, AlmanacSettings{}.textColor);
    EXPECT_EQ(a.font, AlmanacSettings{}.font);
}

// The notes' colour is asked for as every page asks for one, and applied.
TEST(AlmanacPage, TheColourIsChosenThroughTheSettingsInterface) {
    FakeSettingsUi ui;
    CalendarContent content{DefaultSettings(), {}, {}};
    CPreferenceSheet sheet(QStringLiteral("カレンダーの設定"), ui);
    sheet.SetContent(content);
    CalendarContent applied;
    QObject::connect(&sheet, &CPreferenceSheet::applied,
                     [&](const CalendarContent& c, const QString&) { applied = c; });
    sheet.show();
    sheet.Tabs()->setCurrentWidget(sheet.almanacPage);
    CAlmanacPage& page = *sheet.almanacPage;
    ui.colorAnswer = QColor(0x12, 0x34, 0x56);
    page.ColorButton()->click();
    EXPECT_EQ(page.ColorSwatch()->Color(), 0x563412u);
    EXPECT_TRUE(sheet.ApplyButton()->isEnabled());
    ASSERT_TRUE(sheet.onApply());
    EXPECT_EQ(applied.settings.almanac.textColor, 0x563412u);
}

} // namespace
