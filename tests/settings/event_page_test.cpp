// The special-day pages and the event edit dialog.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

#include "settings/event_edit_dialog.h"
#include "settings/event_page.h"
#include "settings/ime_edit.h"
#include "settings/report_list_ctrl.h"
#include "settings_test_support.h"

namespace {

struct Answer {
    int month; // 1..12
    int day;   // 1..31
    const char* title;
};

void AnswerEdit(Answer a) {
    AnswerNextModal<CEventEditDialog>([a](CEventEditDialog& dialog) {
        dialog.MonthList()->setCurrentIndex(a.month - 1);
        dialog.DayList()->setCurrentIndex(a.day - 1);
        dialog.TitleEdit()->setText(QString::fromUtf8(a.title));
        dialog.accept();
    });
}

QStringList Rows(const CEventPage& page) {
    QStringList rows;
    for (int r = 0; r < page.List()->rowCount(); ++r)
        rows << page.List()->CellText(r, 0) + u' ' + page.List()->CellText(r, 1);
    return rows;
}

class EventPageTest : public ::testing::Test {
protected:
    EventPageTest() {
        page.entries.Insert(CSpecialDay(1998, 2, 1, "b"));
        page.entries.Insert(CSpecialDay(1998, 1, 31, "あ"));
        CSpecialDay coloured(1990, 12, 24, "a");
        coloured.textColor = 0x123456;
        coloured.backColor = 0x654321;
        coloured.spare = 9;
        page.entries.Insert(coloured);
        page.Load();
    }
    FakeSettingsUi ui;
    CEventPage page;
};

} // namespace

TEST_F(EventPageTest, ListsEntriesInDateOrderAndSortsByTitleBytes) {
    EXPECT_EQ(Rows(page), (QStringList{"01/31 あ", "02/01 b", "12/24 a"}));
    page.SortByColumn(1); // "a" and "b" sort before the double-byte "あ"
    EXPECT_EQ(Rows(page), (QStringList{"12/24 a", "02/01 b", "01/31 あ"}));
    page.SortByColumn(1);
    EXPECT_EQ(Rows(page), (QStringList{"12/24 a", "02/01 b", "01/31 あ"}));
    page.SortByColumn(0);
    EXPECT_EQ(Rows(page), (QStringList{"01/31 あ", "02/01 b", "12/24 a"}));
}

TEST_F(EventPageTest, AddStartsOnNewYearAndReplacesTheSameDate) {
    AnswerNextModal<CEventEditDialog>([](CEventEditDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("イベント編集"));
        EXPECT_EQ(dialog.MonthList()->currentText(), QStringLiteral("1月"));
        EXPECT_EQ(dialog.DayList()->currentText(), QStringLiteral("1日"));
        EXPECT_TRUE(dialog.TitleEdit()->text().isEmpty());
        EXPECT_EQ(dialog.TitleEdit()->GetImeMode(), 2);
        dialog.TitleEdit()->setText(QStringLiteral("  "));
        dialog.accept();
    });
    page.SortByColumn(1);
    page.onAdd();
    EXPECT_TRUE(page.IsModified());
    EXPECT_EQ(Rows(page), (QStringList{"01/01   ", "01/31 あ", "02/01 b", "12/24 a"}));

    AnswerEdit({2, 29, "閏日"});
    page.onAdd();
    AnswerEdit({2, 1, "新しい"});
    page.onAdd();
    EXPECT_EQ(Rows(page),
              (QStringList{"01/01   ", "01/31 あ", "02/01 新しい", "02/29 閏日", "12/24 a"}));
    EXPECT_EQ(page.entries.GetCount(), 5);
}

TEST_F(EventPageTest, EditKeepsTheRecordAndMovesItToItsNewDate) {
    page.List()->selectRow(2); // 12/24
    AnswerNextModal<CEventEditDialog>([](CEventEditDialog& dialog) {
        EXPECT_EQ(dialog.MonthList()->currentIndex(), 11);
        EXPECT_EQ(dialog.DayList()->currentIndex(), 23);
        EXPECT_EQ(dialog.TitleEdit()->text(), QStringLiteral("a"));
        dialog.MonthList()->setCurrentIndex(2);
        dialog.TitleEdit()->setText(QStringLiteral("moved"));
        dialog.accept();
    });
    page.onEdit();
    EXPECT_EQ(Rows(page), (QStringList{"01/31 あ", "02/01 b", "03/24 moved"}));
    const CSpecialDay* moved = page.entries.Find(MakeDateKey(3, 24));
    ASSERT_NE(moved, nullptr);
    EXPECT_EQ(moved->year, 1990);
    EXPECT_EQ(moved->textColor, 0x123456u);
    EXPECT_EQ(moved->backColor, 0x654321u);
    EXPECT_EQ(moved->spare, 9);
    EXPECT_TRUE(page.IsModified());

    // Cancel changes nothing.
    page.SetModified(false);
    page.List()->selectRow(0);
    AnswerNextModal<CEventEditDialog>([](CEventEditDialog& dialog) {
        dialog.TitleEdit()->setText(QStringLiteral("x"));
        dialog.reject();
    });
    page.onEdit();
    EXPECT_EQ(Rows(page), (QStringList{"01/31 あ", "02/01 b", "03/24 moved"}));
    EXPECT_FALSE(page.IsModified());
}

TEST_F(EventPageTest, DeleteRemovesTheSelectedEntry) {
    EXPECT_FALSE(page.DeleteButton()->isEnabled());
    page.onDelete();
    page.onEdit();
    EXPECT_EQ(ui.beeps, 2);
    EXPECT_EQ(page.entries.GetCount(), 3);

    page.List()->selectRow(1);
    EXPECT_TRUE(page.DeleteButton()->isEnabled());
    EXPECT_TRUE(page.EditButton()->isEnabled());
    page.DeleteButton()->click();
    EXPECT_EQ(Rows(page), (QStringList{"01/31 あ", "12/24 a"}));
    EXPECT_FALSE(page.entries.Contains(MakeDateKey(2, 1)));
    EXPECT_FALSE(page.DeleteButton()->isEnabled());
    EXPECT_TRUE(page.IsModified());
}

TEST(EventEditDialog, DaysFollowTheMonth) {
    FakeSettingsUi ui;
    CEventEditDialog dialog;
    dialog.date = MakeDateKey(4, 30);
    dialog.title = QStringLiteral("t");
    AnswerNextModal<CEventEditDialog>([&](CEventEditDialog& d) {
        EXPECT_EQ(d.DayList()->count(), 30);
        EXPECT_EQ(d.DayList()->currentIndex(), 29);
        d.MonthList()->setCurrentIndex(0); // January: 30 stays
        EXPECT_EQ(d.DayList()->count(), 31);
        d.DayList()->setCurrentIndex(30);
        d.MonthList()->setCurrentIndex(1); // February with 31: 29
        EXPECT_EQ(d.DayList()->count(), 29);
        EXPECT_EQ(d.DayList()->currentText(), QStringLiteral("29日"));
        d.MonthList()->setCurrentIndex(2);
        d.DayList()->setCurrentIndex(30);
        d.MonthList()->setCurrentIndex(3); // April with 31: 30
        EXPECT_EQ(d.DayList()->currentText(), QStringLiteral("30日"));

        // A missing title beeps and keeps the dialog open.
        d.TitleEdit()->clear();
        d.accept();
        EXPECT_EQ(ui.beeps, 1);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.focusWidget(), d.TitleEdit());
        d.TitleEdit()->setText(QStringLiteral("ok"));
        d.accept();
    });
    ASSERT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.date, static_cast<int>(MakeDateKey(4, 30)));
    EXPECT_EQ(dialog.title, QStringLiteral("ok"));
}

namespace {

// The events page sets one year or every year, the days and the category; the holidays page
// keeps its plain dialog.
TEST(EventPage, EventsChooseTheirYearRangeAndCategory) {
    CEventPage page;
    page.eventFields = true;
    page.categories = DefaultCategories();
    AnswerNextModal<CEventEditDialog>([](CEventEditDialog& d) {
        EXPECT_TRUE(d.OnceBox()->isVisible());
        d.MonthList()->setCurrentIndex(11);
        d.DayList()->setCurrentIndex(28);
        d.TitleEdit()->setText(QStringLiteral("年末休業"));
        d.SpanBox()->setValue(3);
        d.CategoryList()->setCurrentIndex(2); // 仕事
        d.accept();
    });
    page.onAdd();
    AnswerNextModal<CEventEditDialog>([](CEventEditDialog& d) {
        d.MonthList()->setCurrentIndex(2);
        d.DayList()->setCurrentIndex(4);
        d.TitleEdit()->setText(QStringLiteral("歯医者"));
        d.OnceBox()->setChecked(true);
        d.YearBox()->setValue(2027);
        d.accept();
    });
    page.onAdd();
    EXPECT_EQ(Rows(page), (QStringList{QStringLiteral("03/05 (2027) 歯医者"),
                                       QStringLiteral("12/29〜12/31 年末休業")}));
    const CSpecialDay* closing = page.entries.Find(MakeDateKey(12, 29));
    ASSERT_NE(closing, nullptr);
    EXPECT_EQ(closing->spanDays, 3);
    EXPECT_EQ(closing->category, 1);
    ASSERT_NE(page.entries.Find(MakeOnceKey(2027, 3, 5)), nullptr);

    CEventPage holidays(QStringLiteral("休日"));
    AnswerNextModal<CEventEditDialog>([](CEventEditDialog& d) {
        EXPECT_FALSE(d.OnceBox()->isVisible());
        d.TitleEdit()->setText(QStringLiteral("休み"));
        d.accept();
    });
    holidays.onAdd();
    EXPECT_NE(holidays.entries.Find(MakeDateKey(1, 1)), nullptr);
}

} // namespace

namespace {

// Removing a category leaves its records without one and keeps the others' records on theirs;
// an added category is named in place.
TEST(EventPage, CategoriesAreEditedWithTheirRecordsFollowing) {
    CEventPage page;
    page.eventFields = true;
    page.categories = DefaultCategories(); // 家族, 仕事, 学校
    CSpecialDay work(2020, 4, 1, "入社式"), school(2020, 4, 6, "始業式");
    work.category = 1;
    school.category = 2;
    page.entries.Insert(work);
    page.entries.Insert(school);
    AnswerNextModal<CCategoryDialog>([](CCategoryDialog& d) {
        d.List()->setCurrentRow(1);
        d.findChildren<QPushButton*>()[1]->click(); // 削除
        d.findChildren<QPushButton*>()[0]->click(); // 追加
        d.List()->item(2)->setText(QStringLiteral("趣味"));
        d.accept();
    });
    page.onCategories();
    ASSERT_EQ(page.categories.size(), 3u);
    EXPECT_EQ(page.categories[1].name, "学校");
    EXPECT_EQ(page.categories[2].name, "趣味");
    EXPECT_EQ(page.entries.Find(work.Key())->category, -1);
    EXPECT_EQ(page.entries.Find(school.Key())->category, 1);
}

} // namespace
