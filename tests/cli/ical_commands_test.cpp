// `--import` and `--export OUT.ics` as the command line runs them: files in, files out, messages.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "cli/ical_commands.h"
#include "document/calendar_file.h"
#include "document/calendar_storage.h"

namespace {

namespace fs = std::filesystem;

class IcalCommands : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::path(::testing::TempDir()) /
               ("ical_commands_" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    std::string WriteText(const std::string& name, const std::string& text) const {
        std::ofstream(Path(name), std::ios::binary) << text;
        return Path(name);
    }
    std::string WriteCalendar(const std::string& name, const CalendarContent& c) const {
        const std::vector<uint8_t> bytes = WriteCalendarFile(c);
        return WriteText(name, std::string(bytes.begin(), bytes.end()));
    }
    static std::string ReadText(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static CalendarContent ReadCalendar(const std::string& path) {
        CalendarContent c{DefaultSettings(), {}, {}};
        std::string error;
        EXPECT_TRUE(ReadCalendarFromPath(path, c, error)) << error;
        return c;
    }
    static std::string Fixture(const std::string& name) {
        return std::string(TAVU_FIXTURES) + "/ical/" + name;
    }

    fs::path dir_;
};

CalendarContent CalendarWithAprilStart() {
    CalendarContent c{DefaultSettings(), {}, {}};
    c.settings.startMonth = 3;
    c.events.Insert(CSpecialDay(2020, 8, 13, "お盆"));
    c.events.Insert(CSpecialDay(2020, 12, 29, "大掃除"));
    return c;
}

} // namespace

TEST_F(IcalCommands, ImportIntoACalendarStartingInApril) {
    const std::string in = WriteCalendar("in.cln", CalendarWithAprilStart());
    const std::string before = ReadText(in);
    IcalImportRequest r;
    r.icsPath = Fixture("holiday_feed.ics");
    r.savePath = Path("out.cln");
    r.calendarPath = in;
    r.year = "2026";
    r.conflict = "join";
    std::ostringstream out, err;
    ASSERT_EQ(RunIcalImportCommand(r, out, err), 0) << err.str();
    // The new year's closure starts on 大掃除's day: that day joins; the summer closure lies over
    // お盆 (a record of another date) and meets nothing.
    EXPECT_EQ(err.str(), "tavucal: 12月29日のイベント「大掃除」と「年末年始休業」が重なります: "
                         "題名をつなげます。\n");
    EXPECT_NE(out.str().find("3 件を読み込みました (追加 2、置き換え 0、結合 1、"),
              std::string::npos)
        << out.str();
    EXPECT_EQ(ReadText(in), before); // FILE is only read

    const CalendarContent saved = ReadCalendar(Path("out.cln"));
    EXPECT_EQ(saved.settings.startMonth, 3);
    EXPECT_EQ(saved.events.GetCount(), 5);
    EXPECT_EQ(saved.events.Find(MakeDateKey(8, 13))->title, "お盆");
    EXPECT_EQ(saved.events.Find(MakeDateKey(12, 29))->title, "大掃除・年末年始休業");
    struct Range {
        int year, month, day, span;
    };
    for (const Range& range : {Range{2026, 8, 12, 4}, Range{2026, 12, 30, 5}}) {
        const CSpecialDay* found =
            saved.events.Find(MakeOnceKey(range.year, range.month, range.day));
        ASSERT_NE(found, nullptr) << range.month << "/" << range.day; // dated, of its year
        EXPECT_EQ(found->spanDays, range.span);
        EXPECT_EQ(found->once, 1);
    }
    EXPECT_TRUE(saved.userHolidays.IsEmpty());

    // The same file again adds nothing.
    r.calendarPath = Path("out.cln");
    r.savePath = Path("again.cln");
    std::ostringstream out2, err2;
    ASSERT_EQ(RunIcalImportCommand(r, out2, err2), 0) << err2.str();
    EXPECT_NE(out2.str().find("(追加 0、置き換え 0、結合 0、既存を残したもの 3)"),
              std::string::npos)
        << out2.str();
    auto byKey = [](const SpecialDayMap& map) {
        std::map<DateKey, CSpecialDay> records;
        map.ForEach([&records](DateKey key, const CSpecialDay& e) { records.emplace(key, e); });
        return records;
    };
    EXPECT_EQ(byKey(ReadCalendar(Path("again.cln")).events), byKey(saved.events));
}

TEST_F(IcalCommands, ImportAsHolidaysIntoANewCalendar) {
    IcalImportRequest r;
    r.icsPath = Fixture("holiday_feed.ics");
    r.savePath = Path("new.cln");
    r.as = "holidays";
    r.year = "2026";
    std::ostringstream out, err;
    ASSERT_EQ(RunIcalImportCommand(r, out, err), 0) << err.str();
    const CalendarContent saved = ReadCalendar(Path("new.cln"));
    // A user holiday is a day of its own: the closures are spread over their days, the year's
    // end whole past December (4 + 6 days and the founding day).
    EXPECT_EQ(saved.userHolidays.GetCount(), 11);
    EXPECT_EQ(saved.userHolidays.Find(MakeDateKey(1, 3))->title, "年末年始休業");
    EXPECT_TRUE(saved.events.IsEmpty());
}

// A title is the file's text: on the terminal its control characters are written out, so that an
// escape sequence in a SUMMARY cannot retitle the terminal or clear it.
TEST_F(IcalCommands, TitlesReachTheTerminalEscaped) {
    const auto feed = [&](const std::string& name, const std::string& title) {
        return WriteText(name, "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:t\r\nBEGIN:VEVENT\r\n"
                               "UID:" +
                                   name + "\r\nDTSTART;VALUE=DATE:20270105\r\nSUMMARY:" + title +
                                   "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    };
    const std::string retitle = "\x1b]0;owned\x07会議", clear = "予定\xc2\x9b"
                                                                "2J";
    IcalImportRequest r;
    r.icsPath = feed("first.ics", retitle);
    r.savePath = Path("first.cln");
    r.year = "2027";
    std::ostringstream out, err;
    ASSERT_EQ(RunIcalImportCommand(r, out, err), 0) << err.str();
    // Another title on that date: the conflict line names both.
    r.icsPath = feed("second.ics", clear);
    r.calendarPath = r.savePath;
    r.savePath = Path("second.cln");
    std::ostringstream out2, err2;
    ASSERT_EQ(RunIcalImportCommand(r, out2, err2), 0) << err2.str();
    EXPECT_EQ(err2.str(), "tavucal: 1月5日のイベント「\\x1B]0;owned\\x07会議」と「予定\\u009B2J」"
                          "が重なります: いまの記録を残します。\n");
    // The calendar keeps the title as it was.
    EXPECT_EQ(ReadCalendar(Path("second.cln")).events.Find(MakeOnceKey(2027, 1, 5))->title,
              retitle);
}

TEST_F(IcalCommands, WrongUseAndBadFilesWriteNothing) {
    const std::string good = Fixture("holiday_feed.ics");
    const std::string junk = WriteText("junk.ics", "not a calendar\n");
    const std::string damaged = WriteText("damaged.cln", "uvat");
    struct Case {
        const char* what;
        IcalImportRequest request;
        int exit;
        std::string message;
    };
    auto request = [&](auto change) {
        IcalImportRequest r;
        r.icsPath = good;
        r.savePath = Path("out.cln");
        r.year = "2026";
        change(r);
        return r;
    };
    fs::create_directory(Path("empty"));
    const std::vector<Case> cases = {
        {"no --save", request([](auto& r) { r.savePath.clear(); }), 2,
         "tavucal: --import には保存先 (--save OUT.cln) が必要です。\n"},
        {"--as", request([](auto& r) { r.as = "birthdays"; }), 2,
         "tavucal: --as には events か holidays を指定してください ('birthdays' が指定されまし"
         "た)。\n"},
        {"--conflict", request([](auto& r) { r.conflict = "merge"; }), 2,
         "tavucal: --conflict には keep, replace, join のどれかを指定してください ('merge' が指定"
         "されました)。\n"},
        {"--year before 1900", request([](auto& r) { r.year = "1899"; }), 2,
         "tavucal: --year の値 '1899' は範囲外です: 1900 から 2100 までの年を数字で指定してくださ"
         "い。\n"},
        {"--year not a number", request([](auto& r) { r.year = "2026x"; }), 2,
         "tavucal: --year の値 '2026x' は数ではありません: 1900 から 2100 までの年を数字で指定し"
         "てください。\n"},
        {"not iCalendar", request([&](auto& r) { r.icsPath = junk; }), 1,
         "tavucal: " + junk +
             ": iCalendar のファイルではありません (BEGIN:VCALENDAR で始まっていません)。\n"},
        {"missing", request([&](auto& r) { r.icsPath = Path("none.ics"); }), 1,
         "tavucal: " + Path("none.ics") + ": ファイルがありません。\n"},
        {"a folder without .ics files (a vdir folder has them)",
         request([&](auto& r) { r.icsPath = Path("empty"); }), 1,
         "tavucal: " + Path("empty") + ": フォルダーに .ics ファイルがありません\n"},
        {"damaged calendar", request([&](auto& r) { r.calendarPath = damaged; }), 1, ""},
        {"unwritable target", request([&](auto& r) { r.savePath = Path("no/such/dir/out.cln"); }),
         1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::ostringstream out, err;
        EXPECT_EQ(RunIcalImportCommand(c.request, out, err), c.exit);
        const std::string help =
            c.exit == 2 ? "tavucal: 使い方は tavucal --help で表示されます。\n" : "";
        if (!c.message.empty())
            EXPECT_EQ(err.str(), c.message + help);
        else
            EXPECT_EQ(err.str().rfind("tavucal: ", 0), 0u) << err.str();
        EXPECT_FALSE(fs::exists(Path("out.cln")));
    }
}

TEST_F(IcalCommands, ExportThenImportGivesTheSameLists) {
    CalendarContent c = CalendarWithAprilStart();
    CSpecialDay coloured(1999, 2, 3, "節分, 豆まき");
    coloured.textColor = 0x112233;
    coloured.backColor = 0x445566;
    c.events.Insert(coloured);
    c.userHolidays.Insert(CSpecialDay(0, 12, 30, "USER設定休日"));
    const std::string cln = WriteCalendar("calendar.cln", c);

    IcalExportRequest e;
    e.outPath = Path("calendar.ics");
    e.calendarPath = cln;
    e.year = "2030";
    std::ostringstream err;
    ASSERT_EQ(RunIcalExportCommand(e, err), 0) << err.str();
    const std::string ics = ReadText(e.outPath);
    EXPECT_NE(ics.find("X-WR-CALNAME:calendar\r\n"), std::string::npos);
    EXPECT_NE(ics.find("DTSTART;VALUE=DATE:20310203\r\n"), std::string::npos); // April-start page

    // Into an empty copy of the calendar, and into a new one whose page starts in January of
    // another year: the records come back whole either way.
    CalendarContent empty = c;
    empty.events.RemoveAll();
    empty.userHolidays.RemoveAll();
    for (const std::string& into : {WriteCalendar("empty.cln", empty), std::string()}) {
        SCOPED_TRACE(into);
        IcalImportRequest r;
        r.icsPath = e.outPath;
        r.savePath = Path("back.cln");
        r.calendarPath = into;
        r.year = into.empty() ? "2026" : "2030";
        std::ostringstream out;
        ASSERT_EQ(RunIcalImportCommand(r, out, err), 0) << err.str();
        const CalendarContent back = ReadCalendar(Path("back.cln"));
        EXPECT_EQ(back.events, c.events);
        EXPECT_EQ(back.userHolidays, c.userHolidays);
    }

    std::ostringstream bad;
    e.year = "2101";
    EXPECT_EQ(RunIcalExportCommand(e, bad), 2);
    e.year = std::nullopt;
    e.outPath = Path("no/such/dir/x.ics");
    EXPECT_EQ(RunIcalExportCommand(e, bad), 1);
}

TEST(IcalPath, BySuffix) {
    EXPECT_TRUE(IsIcalPath("a.ics"));
    EXPECT_TRUE(IsIcalPath("/x/B.ICS"));
    EXPECT_FALSE(IsIcalPath("a.pdf"));
    EXPECT_FALSE(IsIcalPath("ics"));
}

// A range of one year, in a category, comes back from its export as the same record: one event,
// its category by name.
TEST_F(IcalCommands, ARangeInACategoryComesBackWhole) {
    CalendarContent c{DefaultSettings(), {}, {}};
    CSpecialDay camp(2027, 12, 28, "合宿"); // over the year's end
    camp.once = 1;
    camp.spanDays = 8;
    camp.category = 2; // 学校
    c.events.Insert(camp);
    const std::string cln = WriteCalendar("camp.cln", c);
    IcalExportRequest e;
    e.outPath = Path("camp.ics");
    e.calendarPath = cln;
    e.year = "2027";
    std::ostringstream err;
    ASSERT_EQ(RunIcalExportCommand(e, err), 0) << err.str();
    const std::string ics = ReadText(e.outPath);
    EXPECT_NE(ics.find("CATEGORIES:学校\r\n"), std::string::npos) << ics;
    EXPECT_NE(ics.find("DTEND;VALUE=DATE:20280105\r\n"), std::string::npos) << ics;

    CalendarContent empty = c;
    empty.events.RemoveAll();
    // On the next year's page too: the range reaches into it.
    for (const char* year : {"2027", "2028"}) {
        SCOPED_TRACE(year);
        IcalImportRequest r;
        r.icsPath = e.outPath;
        r.savePath = Path("back.cln");
        r.calendarPath = WriteCalendar("empty.cln", empty);
        r.year = year;
        std::ostringstream out;
        ASSERT_EQ(RunIcalImportCommand(r, out, err), 0) << err.str();
        EXPECT_NE(out.str().find("1 件を読み込みました (追加 1、"), std::string::npos) << out.str();
        EXPECT_EQ(ReadCalendar(Path("back.cln")).events, c.events);
    }
}
