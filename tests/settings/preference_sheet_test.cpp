// The sheet on a real document: the round trip, Apply, OK, Cancel and refused values.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "document/tavu_calendar_doc.h"
#include "render/qt_color.h"
#include "settings/color_list_ctrl.h"
#include "settings/color_page.h"
#include "settings/color_swatch.h"
#include "settings/day_page.h"
#include "settings/event_edit_dialog.h"
#include "settings/event_list_page.h"
#include "settings/event_page.h"
#include "settings/holiday_page.h"
#include "settings/ime_edit.h"
#include "settings/layout_page.h"
#include "settings/month_page.h"
#include "settings/picture_element_dialog.h"
#include "settings/preference_sheet.h"
#include "settings/report_list_ctrl.h"
#include "settings/week_page.h"
#include "settings/year_page.h"
#include "settings_test_support.h"
#include "support/doc_content.h"
#include "support/mnemonics.h"

namespace {

class HintRecorder : public IDocumentObserver {
public:
    void onDocumentUpdate(CTavuCalendarDoc&, UpdateHint hint) override { hints.push_back(hint); }
    std::vector<UpdateHint> hints;
};

// A calendar whose every field differs from the defaults where it can.
void FillUnusual(CTavuCalendarDoc& doc) {
    ChangeContent(doc, [](CalendarContent& c) {
        CalendarSettings& s = c.settings;
        s.perWeekdayColors = 1;
        s.portrait = 0;
        s.paperBackColor = 0x123456;
        s.eventListTextColor = 0x010203;
        s.userHolidayBackColor = 0x0A0B0C;
        s.weekdayDateBackColors[3] = 0x445566;
        s.drawYear = 0;
        s.dateBorder = 1;
        s.eventListFill = 1;
        s.workday = {1, 0, 1, 1, 1, 0, 1};
        s.yearPosition = kBottomRight;
        s.monthPosition = kTopLeft;
        s.yearFormat = 12;
        s.monthFormat = 4;
        s.weekdayFormat = 4;
        s.weekStart = 6;
        s.startMonth = 3;
        s.rows = 12;
        s.columns = 1;
        s.marginLeft = 333;
        s.marginRight = 1250;
        s.marginTop = 1;
        s.marginBottom = 0;
        s.eventListWidth = 1225;
        s.eventListPosition = kListTop;
        s.eventListGap = 99999;
        s.yearHeight = 1234;
        s.monthHeight = 7;
        s.weekdayHeight = 501;
        s.yearFont.lfCharSet = 128;
        s.yearFont.lfWidth = 3;
        s.yearFont.lfQuality = 5;
        s.dateFont.SetFaceName("ＭＳ Ｐ明朝");
        s.startDate = 946684800;
        s.zoomPercent = 150;
        s.showGrid = 1;
        CSpecialDay a(1998, 5, 3, "憲法記念日");
        a.textColor = 0x112233;
        a.spare = 7;
        c.events.Insert(a);
        c.events.Insert(CSpecialDay(1999, 1, 31, "誕生日"));
        c.events.Insert(CSpecialDay(1999, 2, 1, "記念日"));
        c.events.Insert(CSpecialDay(2000, 5, 19, "同じ桶")); // same bucket as 05/03
        c.userHolidays.Insert(CSpecialDay(2001, 8, 15, "お盆"));
    });
}

class SheetTest : public ::testing::Test {
protected:
    SheetTest() {
        doc.SetDefaults();
        doc.AddObserver(&views);
    }
    ~SheetTest() override { doc.RemoveObserver(&views); }

    std::unique_ptr<CPreferenceSheet> OpenSheet() {
        auto sheet = std::make_unique<CPreferenceSheet>(QStringLiteral("カレンダーの設定"), ui);
        sheet->SetContent(doc.Content());
        QObject::connect(sheet.get(), &CPreferenceSheet::applied,
                         [this](const CalendarContent& c, const QString& name) { Apply(c, name); });
        sheet->show();
        return sheet;
    }
    void ShowPage(CPreferenceSheet& sheet, QWidget* page) {
        sheet.Tabs()->setCurrentWidget(page);
        ASSERT_EQ(sheet.Tabs()->currentWidget(), page);
    }

    // The unusual calendar, as if just opened: no hints recorded yet.
    void Fill() {
        FillUnusual(doc);
        views.hints.clear();
    }
    // What the window does with the sheet's content.
    void Apply(const CalendarContent& content, const QString& name) {
        steps.append(name);
        doc.ApplyContent(content);
    }

    FakeSettingsUi ui;
    CTavuCalendarDoc doc;
    HintRecorder views;
    QStringList steps; // the names of the applied steps
};

} // namespace

TEST_F(SheetTest, TabsInOrderWithTheirCaptions) {
    auto sheet = OpenSheet();
    EXPECT_EQ(sheet->windowTitle(), QStringLiteral("カレンダーの設定"));
    QStringList captions;
    for (int i = 0; i < sheet->Tabs()->count(); ++i)
        captions << sheet->Tabs()->tabText(i);
    EXPECT_EQ(captions, (QStringList{"年表示", "月表示", "曜日表示", "日付表示", "イベント一覧",
                                     "休日設定", "配色", "レイアウト", "イベント登録",
                                     "ユーザー休日定義", "暦注", "名入れ", "写真"}));
    EXPECT_FALSE(sheet->ApplyButton()->isEnabled());
}

TEST_F(SheetTest, EveryPageWithTheSheetsButtonsHasUniqueMnemonics) {
    auto sheet = OpenSheet();
    for (int i = 0; i < sheet->Tabs()->count(); ++i) {
        SCOPED_TRACE(sheet->Tabs()->tabText(i).toStdString());
        ShowPage(*sheet, sheet->Page(i));
        EXPECT_EQ(MnemonicClashes(sheet.get()).join("; ").toStdString(), "");
    }
    CEventEditDialog edit(sheet.get());
    edit.show();
    EXPECT_EQ(MnemonicClashes(&edit).join("; ").toStdString(), "");
    CPictureElementDialog picture(PictureElement{}, sheet.get());
    picture.show();
    EXPECT_EQ(MnemonicClashes(&picture).join("; ").toStdString(), "");
}

TEST_F(SheetTest, OkWithoutChangesGivesBackEveryField) {
    for (bool unusual : {false, true}) {
        SCOPED_TRACE(unusual);
        if (unusual)
            Fill();
        CalendarContent before = doc.Content();
        auto sheet = OpenSheet();
        // Every page is shown and left once, so each loads and saves its controls.
        for (int i = 0; i < sheet->Tabs()->count(); ++i)
            sheet->Tabs()->setCurrentIndex(i);
        sheet->Tabs()->setCurrentIndex(0);
        sheet->OkButton()->click();
        EXPECT_TRUE(ui.prompts.isEmpty());
        EXPECT_EQ(sheet->result(), QDialog::Accepted);
        EXPECT_EQ(doc.Content(), before);
        EXPECT_TRUE(doc.IsModified());
        EXPECT_EQ(views.hints, std::vector<UpdateHint>{UpdateHint::kSettingsApplied});
        views.hints.clear();
    }
}

TEST_F(SheetTest, PagesShowTheDocument) {
    Fill();
    auto sheet = OpenSheet();
    EXPECT_FALSE(sheet->yearPage->DrawCheck()->isChecked());
    EXPECT_EQ(sheet->yearPage->HeightEdit()->text(), QStringLiteral("12.34"));
    EXPECT_EQ(sheet->yearPage->FormatList()->currentText(), QStringLiteral("平成一〇年度"));
    EXPECT_EQ(sheet->yearPage->ExtraList()->currentText(), QStringLiteral(" 4月"));
    EXPECT_EQ(sheet->yearPage->PositionGroup()->checkedId(), kBottomRight);
    EXPECT_EQ(sheet->yearPage->FontField()->text(),
              QStringLiteral("Times New Roman 24.0pt (Liberation Serifで表示)"));
    ShowPage(*sheet, sheet->layoutPage);
    EXPECT_EQ(sheet->layoutPage->LeftEdit()->text(), QStringLiteral("3.33"));
    EXPECT_EQ(sheet->layoutPage->RightEdit()->text(), QStringLiteral("12.5"));
    EXPECT_EQ(sheet->layoutPage->OrientationGroup()->checkedId(), 1);
    EXPECT_EQ(sheet->layoutPage->RowsEdit()->text(), QStringLiteral("12"));
    ShowPage(*sheet, sheet->holidayPage);
    for (int d = 0; d < 7; ++d)
        EXPECT_EQ(sheet->holidayPage->DayButton(d)->isChecked(), d == 1 || d == 5) << d;
}

TEST_F(SheetTest, EditsOnEachPageReachTheirFields) {
    auto sheet = OpenSheet();
    CYearPage& year = *sheet->yearPage;
    year.DrawCheck()->click();
    year.HeightEdit()->setText(QStringLiteral("12.5"));
    year.PositionGroup()->button(kTopRight)->click();
    year.FormatList()->setCurrentIndex(9);
    year.ExtraList()->setCurrentIndex(11);
    EXPECT_TRUE(sheet->ApplyButton()->isEnabled());

    ShowPage(*sheet, sheet->monthPage);
    sheet->monthPage->FormatList()->setCurrentIndex(3);
    sheet->monthPage->HeightEdit()->setText(QStringLiteral("3.33"));
    ShowPage(*sheet, sheet->weekPage);
    sheet->weekPage->FormatList()->setCurrentIndex(4); // the item without text
    sheet->weekPage->ExtraList()->setCurrentIndex(6);
    sheet->weekPage->FillCheck()->click();
    ShowPage(*sheet, sheet->dayPage);
    sheet->dayPage->BorderCheck()->click();
    ShowPage(*sheet, sheet->eventListPage);
    sheet->eventListPage->PositionGroup()->button(2)->click(); // 上端
    sheet->eventListPage->WidthEdit()->setText(QStringLiteral("12.25"));
    sheet->eventListPage->SpacingEdit()->setText(QStringLiteral("5"));
    sheet->eventListPage->NationalCheck()->click();
    ShowPage(*sheet, sheet->holidayPage);
    sheet->holidayPage->DayButton(2)->click(); // 水曜日
    sheet->holidayPage->DayButton(6)->click(); // 日曜日 raised again
    ShowPage(*sheet, sheet->layoutPage);
    sheet->layoutPage->ColumnsEdit()->setText(QStringLiteral("12"));
    sheet->layoutPage->RowsEdit()->setText(QStringLiteral("1"));
    sheet->layoutPage->TopEdit()->setText(QStringLiteral("0"));
    sheet->layoutPage->OrientationGroup()->button(1)->click();
    sheet->layoutPage->YearPagesCheck()->click();

    ASSERT_TRUE(sheet->onApply());
    const CalendarSettings& s = doc.Settings();
    EXPECT_EQ(s.drawYear, 0);
    EXPECT_EQ(s.yearBorder, 1); // the rest of the year page stays
    EXPECT_EQ(s.yearHeight, 1250);
    EXPECT_EQ(s.yearPosition, kTopRight);
    EXPECT_EQ(s.yearFormat, 9);
    EXPECT_EQ(s.startMonth, 11);
    EXPECT_EQ(s.monthFormat, 3);
    EXPECT_EQ(s.monthHeight, 333);
    EXPECT_EQ(s.weekdayFormat, 4);
    EXPECT_EQ(s.weekStart, 6);
    EXPECT_EQ(s.weekdayFill, 0);
    EXPECT_EQ(s.listNationalHolidays, 1);
    EXPECT_EQ(s.pageCount, kPagesForYear);
    EXPECT_EQ(s.listUserHolidays, 0);
    EXPECT_EQ(s.dateBorder, 1);
    EXPECT_EQ(s.eventListPosition, kListTop);
    EXPECT_EQ(s.eventListWidth, 1225);
    EXPECT_EQ(s.eventListGap, 500);
    EXPECT_EQ(s.workday, (std::array<int32_t, 7>{1, 1, 0, 1, 1, 0, 1}));
    EXPECT_EQ(s.columns, 12);
    EXPECT_EQ(s.rows, 1);
    EXPECT_EQ(s.marginTop, 0);
    EXPECT_EQ(s.marginLeft, 2000);
    EXPECT_EQ(s.portrait, 0);
    EXPECT_EQ(views.hints, std::vector<UpdateHint>{UpdateHint::kSettingsApplied});
    // Applied changes cannot be taken back: Cancel goes, OK closes.
    EXPECT_FALSE(sheet->CancelButton()->isEnabled());
    EXPECT_EQ(sheet->OkButton()->text(), QStringLiteral("閉じる"));
    EXPECT_FALSE(sheet->ApplyButton()->isEnabled());
}

TEST_F(SheetTest, RefusedValueKeepsTheDocumentAndThePage) {
    struct Case {
        const char* name;
        std::function<QLineEdit*(CPreferenceSheet&)> field;
        const char* text;
        const char* prompt;
    };
    const char* range = "1 から 12 までの整数を入力してください。";
    const Case cases[] = {
        {"rows 13", [](CPreferenceSheet& s) { return s.layoutPage->RowsEdit(); }, "13", range},
        {"columns 0", [](CPreferenceSheet& s) { return s.layoutPage->ColumnsEdit(); }, "0", range},
        {"columns 2.5", [](CPreferenceSheet& s) { return s.layoutPage->ColumnsEdit(); }, "2.5",
         "整数を入力してください。"},
        {"margin 1.2.3", [](CPreferenceSheet& s) { return s.layoutPage->LeftEdit(); }, "1.2.3",
         "数値を入力してください。"},
        {"empty margin", [](CPreferenceSheet& s) { return s.layoutPage->BottomEdit(); }, "",
         "数値を入力してください。"},
        {"year height", [](CPreferenceSheet& s) { return s.yearPage->HeightEdit(); }, "abc",
         "数値を入力してください。"},
        {"list spacing", [](CPreferenceSheet& s) { return s.eventListPage->SpacingEdit(); }, "..",
         "数値を入力してください。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.prompts.clear();
        CalendarContent before = doc.Content();
        auto sheet = OpenSheet();
        QLineEdit* field = c.field(*sheet);
        QWidget* page = field->parentWidget();
        while (!qobject_cast<CSettingsPage*>(page))
            page = page->parentWidget();
        ShowPage(*sheet, page);
        field->setText(QString::fromUtf8(c.text));

        EXPECT_FALSE(sheet->onApply());
        EXPECT_EQ(ui.prompts, QStringList{QString::fromUtf8(c.prompt)});
        EXPECT_EQ(sheet->focusWidget(), field);
        sheet->OkButton()->click();
        EXPECT_TRUE(sheet->isVisible());
        // Leaving the page is refused as well.
        sheet->Tabs()->setCurrentIndex(sheet->Tabs()->indexOf(page) == 0 ? 1 : 0);
        EXPECT_EQ(sheet->Tabs()->currentWidget(), page);
        EXPECT_EQ(ui.prompts.size(), 3);
        EXPECT_EQ(doc.Content(), before);
        EXPECT_TRUE(views.hints.empty());
        EXPECT_TRUE(sheet->CancelButton()->isEnabled());
    }
}

TEST_F(SheetTest, CancelChangesNothing) {
    Fill();
    CalendarContent before = doc.Content();
    auto sheet = OpenSheet();
    sheet->yearPage->DrawCheck()->click();
    ShowPage(*sheet, sheet->eventPage);
    sheet->eventPage->List()->selectRow(0);
    sheet->eventPage->onDelete();
    ShowPage(*sheet, sheet->layoutPage);
    sheet->layoutPage->RowsEdit()->setText(QStringLiteral("99"));
    sheet->CancelButton()->click();
    EXPECT_EQ(sheet->result(), QDialog::Rejected);
    EXPECT_EQ(doc.Content(), before);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(views.hints.empty());
}

TEST_F(SheetTest, RunPreferenceSheetAnswersWhetherOkClosedIt) {
    AnswerNextModal<CPreferenceSheet>([](CPreferenceSheet& sheet) {
        sheet.Tabs()->setCurrentWidget(sheet.layoutPage);
        sheet.layoutPage->ColumnsEdit()->setText(QStringLiteral("4"));
        sheet.ApplyButton()->click();
        sheet.CancelButton()->click(); // disabled after Apply: does nothing
        sheet.OkButton()->click();     // "閉じる"
    });
    EXPECT_TRUE(
        RunPreferenceSheet(nullptr, doc.Content(), ui, [this](auto& c, auto& n) { Apply(c, n); }));
    EXPECT_EQ(doc.Settings().columns, 4);
    EXPECT_EQ(views.hints, (std::vector<UpdateHint>{UpdateHint::kSettingsApplied,
                                                    UpdateHint::kSettingsApplied}));

    CalendarContent before = doc.Content();
    AnswerNextModal<CPreferenceSheet>([](CPreferenceSheet& sheet) {
        EXPECT_EQ(sheet.windowTitle(), QStringLiteral("カレンダーの設定"));
        EXPECT_EQ(sheet.layoutPage->ColumnsEdit()->text(), QStringLiteral("4"));
        sheet.layoutPage->ColumnsEdit()->setText(QStringLiteral("5"));
        sheet.reject();
    });
    EXPECT_FALSE(
        RunPreferenceSheet(nullptr, doc.Content(), ui, [this](auto& c, auto& n) { Apply(c, n); }));
    EXPECT_EQ(doc.Content(), before);
}

TEST(ColorSwatchTest, CaptionReadsOnDarkAndLightColours) {
    struct Case {
        COLORREF color;
        QColor text;
    };
    for (Case c : {Case{0x000000, Qt::white}, Case{0x800000, Qt::white}, Case{0x008000, Qt::white},
                   Case{0x0000FF, Qt::black}, Case{0xFFFFFF, Qt::black}, Case{0x00FFFF, Qt::black},
                   Case{0x808080, Qt::black}, Case{0xC0C0C0, Qt::black}}) {
        SCOPED_TRACE(c.color);
        EXPECT_EQ(ContrastingTextColor(ToQColor(c.color)), c.text);
        // And the swatch draws its caption so: pixels of the text colour show on the colour.
        CColorSwatch swatch(QStringLiteral("文字色"));
        swatch.SetColor(c.color);
        swatch.resize(swatch.sizeHint());
        const QImage image = swatch.grab().toImage();
        auto near = [](QColor a, QColor b) {
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                       std::abs(a.blue() - b.blue()) <
                   96;
        };
        int textPixels = 0;
        for (int y = 2; y < image.height() - 2; ++y)
            for (int x = 2; x < image.width() - 2; ++x)
                textPixels += near(image.pixelColor(x, y), c.text);
        EXPECT_GT(textPixels, 10);
    }
}

TEST_F(SheetTest, ColourPageCopiesEveryColourWhicheverSchemeShows) {
    auto sheet = OpenSheet();
    ShowPage(*sheet, sheet->colorPage);
    CColorPage& page = *sheet->colorPage;
    ASSERT_EQ(page.List()->rowCount(), 10);
    EXPECT_EQ(page.List()->FirstSelected(), 0);
    EXPECT_FALSE(page.BackButton()->isEnabled());
    EXPECT_EQ(page.TextSwatch()->Color(), doc.Settings().paperBackColor);

    // "イベント一覧" text, then "ユーザー休日" background.
    ASSERT_EQ(page.List()->CellText(8, 0), QStringLiteral("イベント一覧"));
    page.List()->selectRow(8);
    EXPECT_TRUE(page.BackButton()->isEnabled());
    ui.colorAnswer = QColor(0x12, 0x34, 0x56);
    page.TextButton()->click();
    EXPECT_EQ(ui.colorAsked, QColor(0, 0, 0));
    EXPECT_EQ(page.TextSwatch()->Color(), 0x563412u);
    ASSERT_EQ(page.List()->CellText(9, 0), QStringLiteral("ユーザー休日"));
    page.List()->selectRow(9);
    page.BackButton()->click();
    EXPECT_EQ(page.List()->CellColor(9, 2), QColor(0x12, 0x34, 0x56));

    // Per weekday: 19 rows, row 0 selected again; Sunday's date background.
    page.PerWeekdayCheck()->click();
    ASSERT_EQ(page.List()->rowCount(), 19);
    EXPECT_EQ(page.List()->FirstSelected(), 0);
    ASSERT_EQ(page.List()->CellText(16, 0), QStringLiteral("日曜(日付)"));
    page.List()->selectRow(16);
    ui.colorAnswer = QColor(0xFE, 0, 0);
    page.BackButton()->click();
    ui.colorAnswer.reset(); // a cancelled chooser changes nothing
    page.TextButton()->click();

    ASSERT_TRUE(sheet->onApply());
    const CalendarSettings& s = doc.Settings();
    EXPECT_EQ(s.eventListTextColor, 0x563412u);
    EXPECT_EQ(s.userHolidayBackColor, 0x563412u);
    EXPECT_EQ(s.weekdayDateBackColors[6], 0x0000FEu);
    EXPECT_EQ(s.weekdayDateTextColors[6], DefaultSettings().weekdayDateTextColors[6]);
    EXPECT_EQ(s.perWeekdayColors, 1);
}

TEST_F(SheetTest, FontChoiceOnEachFontPageMarksItAndShowsTheNewSize) {
    auto sheet = OpenSheet();
    struct Case {
        CSettingsPage* page;
        QPushButton* button;
        QLineEdit* field;
        const FontSpec* stored;
        double before;
    };
    const Case cases[] = {
        {sheet->yearPage, sheet->yearPage->FontButton(), sheet->yearPage->FontField(),
         &doc.Settings().yearFont, 24.0},
        {sheet->monthPage, sheet->monthPage->FontButton(), sheet->monthPage->FontField(),
         &doc.Settings().monthFont, 18.0},
        {sheet->weekPage, sheet->weekPage->FontButton(), sheet->weekPage->FontField(),
         &doc.Settings().weekdayFont, 12.0},
        {sheet->dayPage, sheet->dayPage->FontButton(), sheet->dayPage->FontField(),
         &doc.Settings().dateFont, 12.0},
        {sheet->eventListPage, sheet->eventListPage->FontButton(),
         sheet->eventListPage->FontField(), &doc.Settings().eventListFont, 12.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page->Caption().toStdString());
        ShowPage(*sheet, c.page);
        QString face = QString::fromStdString(c.stored->FaceName());
        ui.fontAnswer.reset(); // cancelled: nothing changes
        c.button->click();
        EXPECT_FALSE(sheet->ApplyButton()->isEnabled());
        EXPECT_DOUBLE_EQ(ui.fontAsked.pointSizeF(), c.before);

        QFont chosen = ui.fontAsked;
        chosen.setPointSizeF(10.5);
        ui.fontAnswer = chosen;
        c.button->click();
        EXPECT_TRUE(sheet->ApplyButton()->isEnabled());
        EXPECT_TRUE(c.field->text().startsWith(face + QStringLiteral(" 10.5pt")))
            << c.field->text().toStdString();
        ASSERT_TRUE(sheet->onApply());
        EXPECT_EQ(c.stored->lfHeight, 105);
        EXPECT_EQ(QString::fromStdString(c.stored->FaceName()), face);
    }
}

TEST_F(SheetTest, SelectedColourRowIsHighlightedOnlyWhileTheListHasTheFocus) {
    auto sheet = OpenSheet();
    ShowPage(*sheet, sheet->colorPage);
    QApplication::setActiveWindow(sheet.get());
    CColorListCtrl* list = sheet->colorPage->List();
    ASSERT_EQ(list->FirstSelected(), 0);
    // Points of row 0 beside the name "用紙" and in its empty background cell: highlighted or not.
    auto highlighted = [list] {
        QImage image = list->viewport()->grab().toImage();
        QColor mark = list->palette().color(QPalette::Active, QPalette::Highlight);
        QRect name = list->visualRect(list->model()->index(0, 0));
        QRect empty = list->visualRect(list->model()->index(0, 2));
        std::vector<bool> near;
        for (QPoint p : {QPoint(name.right() - 2, name.center().y()), empty.center()}) {
            QColor c = image.pixelColor(p);
            near.push_back(std::abs(c.red() - mark.red()) + std::abs(c.green() - mark.green()) +
                               std::abs(c.blue() - mark.blue()) <
                           24);
        }
        return near;
    };
    list->setFocus();
    ASSERT_TRUE(list->hasFocus());
    EXPECT_EQ(highlighted(), (std::vector<bool>{true, true}));
    sheet->colorPage->TextButton()->setFocus();
    EXPECT_EQ(highlighted(), (std::vector<bool>{false, false}));
}

TEST_F(SheetTest, ListsKeepTheirOrderAndSelectionWhenTheirPageIsShownAgain) {
    Fill();
    auto sheet = OpenSheet();
    ShowPage(*sheet, sheet->colorPage);
    sheet->colorPage->List()->selectRow(4);
    ShowPage(*sheet, sheet->eventPage);
    CEventPage& events = *sheet->eventPage;
    events.SortByColumn(1);
    QString first = events.List()->CellText(0, 1);
    ASSERT_EQ(first, QStringLiteral("記念日")); // by date it would be 誕生日 (01/31)
    events.List()->selectRow(2);

    ShowPage(*sheet, sheet->layoutPage);
    ShowPage(*sheet, sheet->colorPage);
    EXPECT_EQ(sheet->colorPage->List()->FirstSelected(), 4);
    EXPECT_EQ(sheet->colorPage->TextSwatch()->Color(), doc.Settings().weekdayHeaderTextColors[1]);
    ShowPage(*sheet, sheet->eventPage);
    EXPECT_EQ(events.List()->CellText(0, 1), first);
    EXPECT_EQ(events.List()->FirstSelected(), 2);
    EXPECT_FALSE(sheet->ApplyButton()->isEnabled());
}

TEST_F(SheetTest, SpecialDayChangesReachTheDocumentOnApply) {
    Fill();
    auto sheet = OpenSheet();
    ShowPage(*sheet, sheet->eventPage);
    CEventPage& page = *sheet->eventPage;
    ASSERT_EQ(page.List()->CellText(0, 0), QStringLiteral("01/31"));
    page.List()->selectRow(0);
    page.DeleteButton()->click();
    EXPECT_TRUE(sheet->ApplyButton()->isEnabled());
    sheet->userHolidayPage->entries.Insert(CSpecialDay(2002, 5, 3, "休み"));
    ASSERT_TRUE(sheet->onApply());
    EXPECT_FALSE(doc.Events().Contains(MakeDateKey(1, 31)));
    EXPECT_EQ(doc.Events().GetCount(), 3);
    EXPECT_TRUE(doc.UserHolidays().Contains(MakeDateKey(5, 3)));
    EXPECT_EQ(doc.UserHolidays().GetCount(), 2);
}

namespace {

// The date page switches what large day cells carry; a new calendar has the texts and the
// holiday colour on, the ruled lines off.
TEST_F(SheetTest, DatePageSwitchesTheDayCell) {
    auto sheet = OpenSheet();
    ShowPage(*sheet, sheet->dayPage);
    EXPECT_TRUE(sheet->dayPage->CellTextsCheck()->isChecked());
    EXPECT_TRUE(sheet->dayPage->HolidayColorCheck()->isChecked());
    EXPECT_FALSE(sheet->dayPage->RulesCheck()->isChecked());
    for (QCheckBox* off : {sheet->dayPage->SharedCheck(), sheet->dayPage->WeeksCheck(),
                           sheet->dayPage->MonthsCheck()})
        EXPECT_FALSE(off->isChecked());
    sheet->dayPage->CellTextsCheck()->setChecked(false);
    sheet->dayPage->RulesCheck()->setChecked(true);
    sheet->dayPage->SharedCheck()->setChecked(true);
    sheet->dayPage->WeeksCheck()->setChecked(true);
    sheet->dayPage->MonthsCheck()->setChecked(true);
    sheet->OkButton()->click();
    EXPECT_EQ(doc.Settings().dayCellTexts, 0);
    EXPECT_EQ(doc.Settings().dayCellRules, 1);
    EXPECT_EQ(doc.Settings().holidayColorOverEvent, 1);
    EXPECT_EQ(doc.Settings().sharedLastRow, 1);
    EXPECT_EQ(doc.Settings().weekNumbers, 1);
    EXPECT_EQ(doc.Settings().neighbourMonths, 1);
}

} // namespace
