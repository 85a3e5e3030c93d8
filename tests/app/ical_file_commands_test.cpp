// "iCalendar の読み込み..." and "iCalendar に書き出し..." from the main window's menu.
#include <gtest/gtest.h>

#include <QFile>
#include <QRadioButton>
#include <QTreeWidget>

#include "app/app_fixture.h"
#include "app/command_ids.h"
#include "app/ical_import_dialog.h"
#include "cli/ical_commands.h"
#include "render/path_text.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString kFeed = QStringLiteral(TAVU_FIXTURES "/ical/holiday_feed.ics");

class IcalFileCommandsTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        SetPage(2026, 0, 4, 3);
        ChangeContent(
            doc(), [](CalendarContent& c) { c.events.Insert(CSpecialDay(2001, 8, 13, "お盆")); });
    }
    // Runs the import of `file`, answering its dialog with `answer` (never called when no dialog
    // should open).
    void Import(const QString& file, const std::function<void(CIcalImportDialog&)>& answer) {
        prompts.fileAnswers.push_back(file);
        if (answer)
            AnswerNextModal<CIcalImportDialog>(answer);
        action(cmd::kImportIcal)->trigger();
    }
};

TEST_F(IcalFileCommandsTest, ImportWhatTheUserConfirms) {
    const CalendarContent before = doc().Content();
    Import(kFeed, [](CIcalImportDialog& dialog) { dialog.reject(); });
    EXPECT_EQ(doc().Content(), before);
    EXPECT_FALSE(doc().IsModified());

    Import(kFeed, [](CIcalImportDialog& dialog) {
        dialog.findChild<QRadioButton*>("asHolidays")->click();
        auto* lines = dialog.findChild<QTreeWidget*>("lines");
        lines->topLevelItem(0)->setCheckState(0, Qt::Unchecked); // 創立記念日
        dialog.accept();
    });
    EXPECT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join('\n').toStdString();
    EXPECT_TRUE(doc().IsModified());
    EXPECT_EQ(doc().Events(), before.events);
    // A user holiday is a day of its own: the closures are spread over their days.
    EXPECT_EQ(doc().UserHolidays().GetCount(), 10);
    EXPECT_FALSE(doc().UserHolidays().Contains(MakeDateKey(6, 15)));
    EXPECT_EQ(doc().UserHolidays().Find(MakeDateKey(1, 3))->title, "年末年始休業");
    EXPECT_TRUE(frame()->windowTitle().contains('*')) << frame()->windowTitle().toStdString();
    const CalendarContent imported = doc().Content();

    // The whole import is one step back and forth.
    QAction* undo = action(cmd::kEditUndo);
    ASSERT_TRUE(undo->isEnabled());
    EXPECT_TRUE(undo->text().contains("iCalendar の読み込み")) << undo->text().toStdString();
    undo->trigger();
    EXPECT_EQ(doc().Content(), before);
    EXPECT_FALSE(doc().IsModified());
    action(cmd::kEditRedo)->trigger();
    EXPECT_EQ(doc().Content(), imported);
    EXPECT_TRUE(doc().IsModified());
}

// The summer closure (12..15 August) starts on 山の日: that day joins it, and the rest of the
// closure, from the 13th, meets お盆 there and joins it too; the 14th and 15th stay one range.
// A range over days with records of other dates (the new year's) just lies over them.
TEST_F(IcalFileCommandsTest, ConflictsJoinTheTitles) {
    ChangeContent(doc(), [](CalendarContent& c) {
        c.events.Insert(CSpecialDay(2001, 8, 12, "山の日"));
        c.events.Insert(CSpecialDay(2001, 12, 31, "大晦日"));
    });
    Import(kFeed, [](CIcalImportDialog& dialog) {
        dialog.findChild<QRadioButton*>("join")->click();
        dialog.accept();
    });
    struct Expected {
        int month, day;
        const char* title;
        int span;
    };
    for (const Expected& e :
         {Expected{8, 12, "山の日・夏季休業", 1}, Expected{8, 13, "お盆・夏季休業", 1},
          Expected{12, 31, "大晦日", 1}}) {
        SCOPED_TRACE(e.title);
        const CSpecialDay* r = doc().Events().Find(MakeDateKey(e.month, e.day));
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->title, e.title);
        EXPECT_EQ(r->spanDays, e.span);
        EXPECT_EQ(r->year, 2001);
    }
    const CSpecialDay* rest = doc().Events().Find(MakeOnceKey(2026, 8, 14));
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(rest->title, "夏季休業");
    EXPECT_EQ(rest->spanDays, 2);
    const CSpecialDay* closure = doc().Events().Find(MakeOnceKey(2026, 12, 29));
    ASSERT_NE(closure, nullptr);
    EXPECT_EQ(closure->spanDays, 6);
}

TEST_F(IcalFileCommandsTest, AFileThatCannotBeReadChangesNothing) {
    const QString junk = Path("junk.ics");
    QFile file(junk);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\n");
    file.close();
    const CalendarContent before = doc().Content();
    Import(junk, nullptr);
    ASSERT_EQ(prompts.errors.size(), 1);
    EXPECT_EQ(prompts.errors.front(),
              "「junk.ics」を読み込めませんでした。\n\n"
              "iCalendar のファイルが途中で切れています (END:VCALENDAR がありません)。");
    EXPECT_EQ(doc().Content(), before);
    EXPECT_FALSE(doc().IsModified());
}

TEST_F(IcalFileCommandsTest, ExportWritesWhatAnImportGivesBack) {
    ChangeContent(doc(), [](CalendarContent& c) {
        c.userHolidays.Insert(CSpecialDay(0, 1, 2, "USER設定休日"));
    });
    prompts.fileAnswers.push_back(Path("calendar")); // the suffix comes by itself
    action(cmd::kExportIcal)->trigger();
    EXPECT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join('\n').toStdString();
    IcalImport back;
    std::string error;
    ASSERT_TRUE(ReadIcalFromPath(Path("calendar.ics").toStdString(), {2026, 0}, back, error))
        << error;
    ASSERT_EQ(back.days.size(), 2u);
    EXPECT_EQ(back.days[0].record, *doc().Events().Find(MakeDateKey(8, 13)));
    EXPECT_EQ(back.days[1].record, *doc().UserHolidays().Find(MakeDateKey(1, 2)));
    EXPECT_FALSE(doc().IsModified());

    prompts.fileAnswers.push_back(Path("no/such/folder/x.ics"));
    action(cmd::kExportIcal)->trigger();
    EXPECT_EQ(prompts.errors.size(), 1);
}

// A folder name that is not UTF-8, as the file dialog hands it over: the .ics file is written
// and read under the name's own bytes, not under U+FFFD.
TEST_F(IcalFileCommandsTest, AnIcsFileNameThatIsNotUtf8KeepsItsBytes) {
    const std::string folder = Path("bad").toStdString() + "\xff\xfe";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    const std::string file = folder + "/events.ics";
    prompts.fileAnswers.push_back(PathToQString(file));
    action(cmd::kExportIcal)->trigger();
    EXPECT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join('\n').toStdString();
    IcalImport back;
    std::string error;
    ASSERT_TRUE(ReadIcalFromPath(file, {2026, 0}, back, error)) << error;
    EXPECT_EQ(back.days.size(), 1u);

    ChangeContent(doc(), [](CalendarContent& c) { c.events = {}; });
    Import(PathToQString(file), [](CIcalImportDialog& dialog) { dialog.accept(); });
    EXPECT_TRUE(prompts.errors.isEmpty()) << prompts.errors.join('\n').toStdString();
    EXPECT_NE(doc().Events().Find(MakeDateKey(8, 13)), nullptr);
    // Removed here: the temporary folder's own clean-up cannot name it.
    ::unlink(file.c_str());
    ::rmdir(folder.c_str());
}

} // namespace
