// The iCalendar import dialog as a user meets it: its lines, its choices and what it answers.
#include <gtest/gtest.h>

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

#include "app/ical_import_dialog.h"
#include "cli/ical_commands.h"

namespace {

IcalImport ReadFixture(const char* name, MonthWindow window) {
    IcalImport import;
    std::string error;
    EXPECT_TRUE(ReadIcalFromPath(std::string(TAVU_FIXTURES "/ical/") + name, window, import, error))
        << error;
    return import;
}

QStringList Row(const QTreeWidgetItem* item) {
    QStringList texts;
    for (int c = 0; c < item->columnCount(); ++c)
        texts << item->text(c);
    return texts;
}

} // namespace

TEST(IcalImportDialog, LinesInPageOrderWithConflictsAndChoices) {
    const MonthWindow window{2026, 3};
    IcalImport import = ReadFixture("web_calendar.ics", window);
    import.errors.push_back("9 行目の予定「日付なし」: 開始日 (DTSTART) がありません");
    SpecialDayMap events, holidays;
    events.Insert(CSpecialDay(2020, 5, 20, "結婚記念日"));
    CIcalImportDialog dialog(import, events, holidays, "/tmp/family.ics", window);
    dialog.show();

    auto* lines = dialog.findChild<QTreeWidget*>("lines");
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->topLevelItemCount(), 3);
    // April to March: the May meeting, the August birthday, then the ski trip of 2027.
    EXPECT_EQ(
        Row(lines->topLevelItem(0)),
        (QStringList{"2026年5月20日 (水)", "打ち合わせ, 資料;準備", "", "イベント", "結婚記念日"}));
    EXPECT_EQ(Row(lines->topLevelItem(1)),
              (QStringList{"8月15日", "母の誕生日", "毎年", "イベント", ""}));
    EXPECT_EQ(lines->topLevelItem(2)->text(0), "2027年2月11日 (木)");

    auto* conflicts = dialog.findChild<QGroupBox*>("conflicts");
    EXPECT_TRUE(conflicts->isEnabled());
    EXPECT_EQ(conflicts->title(), "すでに記録のある日にかかる予定 (1 件) の扱い");
    auto* summary = dialog.findChild<QLabel*>("summary");
    EXPECT_EQ(summary->text(), "3 件のうち 3 件を読み込みます。読み込まないもの: "
                               "期間外の予定 3 件、読み込めなかった予定 1 件。");
    EXPECT_EQ(dialog.findChild<QPlainTextEdit*>("errors")->toPlainText(),
              QString::fromStdString(import.errors.back()));

    // Holidays have no record on 20 May: the conflict goes away with the choice of list.
    dialog.findChild<QRadioButton*>("asHolidays")->click();
    EXPECT_EQ(lines->topLevelItem(0)->text(CIcalImportDialog::kListColumn), "ユーザー休日");
    EXPECT_EQ(lines->topLevelItem(0)->text(CIcalImportDialog::kExistingColumn), "");
    EXPECT_FALSE(conflicts->isEnabled());
    dialog.findChild<QRadioButton*>("asEvents")->click();
    dialog.findChild<QRadioButton*>("join")->click();
    lines->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
    EXPECT_TRUE(summary->text().startsWith("3 件のうち 2 件を読み込みます。"));

    const IcalImportChoice choice = dialog.Choice();
    EXPECT_EQ(choice.as, SpecialDayKind::kEvent);
    EXPECT_EQ(choice.conflict, ConflictChoice::kJoin);
    // The birthday is the file's first event.
    EXPECT_EQ(choice.chosen, (std::vector<bool>{false, true, true}));

    auto* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    EXPECT_TRUE(ok->isEnabled());
    dialog.findChild<QPushButton*>("selectNone")->click();
    EXPECT_FALSE(ok->isEnabled());
    dialog.findChild<QPushButton*>("selectAll")->click();
    EXPECT_TRUE(ok->isEnabled());
}

// A range is one line, named by its first and last day, in date order even when it begins in
// the year before the page; it meets every record the merge would put it against.
TEST(IcalImportDialog, ARangeIsOneLine) {
    const MonthWindow window{2027, 0};
    IcalImport import = ReadFixture("holiday_feed.ics", window);
    SpecialDayMap events, holidays;
    events.Insert(CSpecialDay(0, 12, 29, "大掃除"));
    events.Insert(CSpecialDay(0, 12, 30, "餅つき"));
    // A yearly range from a file of ours carries the year it was made in: no date of that year.
    ImportedDay ours;
    ours.record = CSpecialDay(2020, 8, 13, "お盆休み");
    ours.record.spanDays = 3;
    ours.recurring = true;
    import.days.push_back(ours);
    CIcalImportDialog dialog(import, events, holidays, "/tmp/corp.ics", window);
    auto* lines = dialog.findChild<QTreeWidget*>("lines");
    ASSERT_EQ(lines->topLevelItemCount(), 2);
    EXPECT_EQ(Row(lines->topLevelItem(0)),
              (QStringList{"2026年12月29日 (火)〜2027年1月3日 (日)", "年末年始休業", "", "イベント",
                           "大掃除 / 餅つき"}));
    EXPECT_EQ(Row(lines->topLevelItem(1)),
              (QStringList{"8月13日〜8月15日", "お盆休み", "毎年", "イベント", ""}));
    EXPECT_EQ(dialog.findChild<QGroupBox*>("conflicts")->title(),
              "すでに記録のある日にかかる予定 (1 件) の扱い");
}
