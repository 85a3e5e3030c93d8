// The 名入れ page in the sheet: what the controls show, what Apply hands back, and a refused
// length that leaves the block as it was.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "settings/color_swatch.h"
#include "settings/ime_edit.h"
#include "settings/name_block_page.h"
#include "settings/preference_sheet.h"
#include "settings_test_support.h"

namespace {

class NameBlockPageTest : public ::testing::Test {
protected:
    void Open(const NameBlock& block) {
        CalendarContent content{DefaultSettings(), {}, {}};
        content.settings.nameBlock = block;
        sheet = std::make_unique<CPreferenceSheet>(QStringLiteral("カレンダーの設定"), ui);
        sheet->SetContent(content);
        QObject::connect(sheet.get(), &CPreferenceSheet::applied,
                         [this](const CalendarContent& c, const QString& name) {
                             applied = c;
                             step = name;
                         });
        sheet->show();
        sheet->Tabs()->setCurrentWidget(sheet->nameBlockPage);
    }
    CNameBlockPage& Page() const { return *sheet->nameBlockPage; }

    FakeSettingsUi ui;
    std::unique_ptr<CPreferenceSheet> sheet;
    CalendarContent applied;
    QString step;
};

TEST_F(NameBlockPageTest, LoadsTheBlockAndAppliesWhatTheUserChanged) {
    NameBlock block;
    block.lines[0].text = "株式会社 東海印刷";
    block.lines[2].text = "TEL 052-000-0000";
    block.top = 350;
    Open(block);
    CNameBlockPage& page = Page();
    EXPECT_EQ(page.LineEdit(0)->text(), "株式会社 東海印刷");
    EXPECT_EQ(page.LineEdit(1)->text(), "");
    EXPECT_EQ(page.LineEdit(2)->text(), "TEL 052-000-0000");
    EXPECT_TRUE(page.FontField(0)->text().contains("14.0pt"))
        << page.FontField(0)->text().toStdString();
    EXPECT_EQ(page.PlaceGroup()->checkedId(), kNameBelowGrid);
    EXPECT_EQ(page.AlignGroup()->checkedId(), kNameAlignCenter);
    EXPECT_EQ(page.TopEdit()->text(), "3.5");
    EXPECT_EQ(page.TopLabel()->text(), "グリッドとの間隔(&Y)");
    EXPECT_FALSE(page.LeftEdit()->isEnabled()); // unused in a margin
    EXPECT_FALSE(page.WidthEdit()->isEnabled());
    EXPECT_FALSE(sheet->ApplyButton()->isEnabled());

    // The user types a line, picks a font for the second and a colour, and places the block by
    // millimetres, right-aligned.
    page.LineEdit(1)->setText(QStringLiteral("名古屋市中区栄 1-2-3"));
    QFont chosen = page.FontField(1)->font();
    chosen.setPointSizeF(11);
    ui.fontAnswer = chosen;
    page.FontButton(1)->click();
    EXPECT_TRUE(page.FontField(1)->text().contains("11.0pt"))
        << page.FontField(1)->text().toStdString();
    ui.colorAnswer = QColor(0x12, 0x34, 0x56);
    page.ColorButton()->click();
    EXPECT_EQ(page.ColorSwatch()->Color(), 0x563412u);
    page.PlaceGroup()->button(kNameAtMillimetres)->click();
    EXPECT_TRUE(page.LeftEdit()->isEnabled());
    EXPECT_EQ(page.TopLabel()->text(), "上端から(&Y)");
    page.LeftEdit()->setText(QStringLiteral("20"));
    page.TopEdit()->setText(QStringLiteral("250.5"));
    page.WidthEdit()->setText(QStringLiteral("170"));
    page.HeightEdit()->setText(QStringLiteral("30"));
    page.AlignGroup()->button(kNameAlignRight)->click();
    EXPECT_TRUE(sheet->ApplyButton()->isEnabled());
    ASSERT_TRUE(sheet->onApply());

    const NameBlock& b = applied.settings.nameBlock;
    EXPECT_EQ(step, "名入れの設定");
    EXPECT_EQ(b.lines[0].text, "株式会社 東海印刷");
    EXPECT_EQ(b.lines[1].text, "名古屋市中区栄 1-2-3");
    EXPECT_EQ(b.lines[1].font.lfHeight, 110);
    EXPECT_EQ(b.lines[0].font, DefaultNameFont(0));
    EXPECT_EQ(b.textColor, 0x563412u);
    EXPECT_EQ(b.place, kNameAtMillimetres);
    EXPECT_EQ(b.align, kNameAlignRight);
    EXPECT_EQ((std::array<int32_t, 4>{b.left, b.top, b.width, b.height}),
              (std::array<int32_t, 4>{2000, 25050, 17000, 3000}));
}

// A length the field cannot take is refused with its prompt and nothing of the page is handed
// back; in a margin the fields of left and width are not judged and keep the block's values.
TEST_F(NameBlockPageTest, ARefusedLengthHandsNothingBack) {
    NameBlock block;
    block.lines[0].text = "山田商店";
    block.left = 1234;
    block.width = 5678;
    Open(block);
    CNameBlockPage& page = Page();
    page.LineEdit(0)->setText(QStringLiteral("山田商店 本店"));
    page.HeightEdit()->setText(QStringLiteral("."));
    EXPECT_FALSE(sheet->onApply());
    EXPECT_EQ(ui.prompts.size(), 1);
    EXPECT_TRUE(applied.settings.nameBlock.lines[0].text.empty()); // nothing handed back

    page.HeightEdit()->setText(QStringLiteral("12"));
    page.LeftEdit()->setText(QString()); // disabled in a margin: not judged
    ASSERT_TRUE(sheet->onApply());
    const NameBlock& b = applied.settings.nameBlock;
    EXPECT_EQ(b.lines[0].text, "山田商店 本店");
    EXPECT_EQ(b.height, 1200);
    EXPECT_EQ(b.left, 1234);
    EXPECT_EQ(b.width, 5678);
    EXPECT_EQ(page.LineEdit(0)->maxLength(), CNameBlockPage::kMaxLineLength);
}

} // namespace
