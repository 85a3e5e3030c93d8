// Reading iCalendar files as real exporters write them, and refusing what is broken.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "ical/ical_import.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

std::vector<uint8_t> Fixture(const std::string& name) {
    std::ifstream in(std::string(TAVU_FIXTURES) + "/ical/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One line per imported record: "YYYY-MM-DD title" ("YYYY-MM-DD+N title" for a range of N days),
// "*" after it when recurring, the kind when set.
std::vector<std::string> Lines(const IcalImport& import) {
    std::vector<std::string> lines;
    for (const ImportedDay& d : import.days) {
        char date[32];
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", d.record.year, d.record.month,
                      d.record.day);
        std::string line = date +
                           (d.record.spanDays > 1 ? "+" + std::to_string(d.record.spanDays) : "") +
                           " " + d.record.title + (d.recurring ? " *" : "");
        if (d.kind)
            line += *d.kind == SpecialDayKind::kEvent ? " [event]" : " [holiday]";
        lines.push_back(line);
    }
    return lines;
}

IcalImport Read(const std::vector<uint8_t>& bytes, MonthWindow window = {2026, 0}) {
    IcalImport import;
    std::string error;
    EXPECT_TRUE(ReadIcal(bytes, window, import, error)) << error;
    return import;
}

std::string Wrap(const std::string& events) {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n" + events +
           "END:VCALENDAR\r\n";
}

// Sets the process's time zone for one test, so that nothing depends on the machine's.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* tz) {
        if (const char* old = std::getenv("TZ"))
            old_ = old, had_ = true;
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    ~ScopedTimeZone() {
        if (had_)
            ::setenv("TZ", old_.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::string old_;
    bool had_ = false;
};

} // namespace

TEST(IcalImport, WebCalendarWithTimeZoneAndCalendarName) {
    const IcalImport import = Read(Fixture("web_calendar.ics"));
    EXPECT_EQ(import.calendarName, "家族");
    // 23:30 UTC on 10 March is 08:30 on the 11th in Japan; the yearly birthday becomes a year-0
    // record; the Monday class leaves out the excluded 12 January.
    EXPECT_EQ(Lines(import), (std::vector<std::string>{
                                 "0000-08-15 母の誕生日 *",
                                 "2026-03-11 ロンドンと電話会議",
                                 "2026-01-05 ヨガ教室 *",
                                 "2026-01-19 ヨガ教室 *",
                                 "2026-01-26 ヨガ教室 *",
                                 "2026-02-02 ヨガ教室 *",
                                 "2026-05-20 打ち合わせ, 資料;準備",
                             }));
    EXPECT_EQ(import.outOfRange, 2); // last year's party, next year's ski trip
    EXPECT_TRUE(import.errors.empty());
}

TEST(IcalImport, MailClientWithTzidTimesOverridesAndCancellations) {
    const IcalImport import = Read(Fixture("mail_client.ics"));
    // 18:00 in Berlin (summer time) is 01:00 the next day in Japan. The monthly meeting on second
    // Mondays has March moved to the 10th and May cancelled.
    EXPECT_EQ(Lines(import), (std::vector<std::string>{
                                 "2026-04-17 ベルリン支社の会議",
                                 "2026-01-12 定例会 *",
                                 "2026-02-09 定例会 *",
                                 "2026-04-13 定例会 *",
                                 "2026-06-08 定例会 *",
                                 "2026-07-13 定例会 *",
                                 "2026-08-10 定例会 *",
                                 "2026-09-14 定例会 *",
                                 "2026-10-12 定例会 *",
                                 "2026-11-09 定例会 *",
                                 "2026-12-14 定例会 *",
                                 "2026-03-10 定例会 (振替) *",
                             }));
    EXPECT_EQ(import.cancelled, 2); // the May meeting and the called-off party
    EXPECT_TRUE(import.errors.empty());
}

TEST(IcalImport, PhoneExportWithBomLineFeedsAndFoldedLines) {
    const IcalImport import = Read(Fixture("phone.ics"));
    // The trip (DTEND exclusive) is one range of three days; the fold inside a character does no
    // harm; the floating 23:30 is Japan time, and the bus to 00:30 is on the road on both days.
    const std::string trip = "夏休みの家族旅行は北海道の富良野と美瑛へ、ラベンダー畑を見に行く";
    EXPECT_EQ(Lines(import), (std::vector<std::string>{
                                 "2026-07-20+3 " + trip,
                                 "0000-11-03 結婚記念日 *",
                                 "2026-06-01+2 夜行バス",
                             }));
}

TEST(IcalImport, HolidayFeedOnAPageStartingInApril) {
    // April 2026 to March 2027: the year-end closure runs into January of the next year.
    const IcalImport april = Read(Fixture("holiday_feed.ics"), {2026, 3});
    EXPECT_EQ(Lines(april), (std::vector<std::string>{
                                "2026-06-15 創立記念日",
                                "2026-08-12+4 夏季休業",
                                "2026-12-29+6 年末年始休業",
                            }));
    EXPECT_EQ(april.calendarName, "会社の休日");
    // A January page of 2026 ends with the 31st, and the closure is kept whole: its record
    // reaches into the next year; the web calendar's ski trip of February 2027 comes in on the
    // April page.
    EXPECT_EQ(Lines(Read(Fixture("holiday_feed.ics"))).back(), "2026-12-29+6 年末年始休業");
    const IcalImport web = Read(Fixture("web_calendar.ics"), {2026, 3});
    EXPECT_EQ(Lines(web).back(), "2027-02-11 スキー旅行");
}

TEST(IcalImport, TheMachinesTimeZoneChangesNothing) {
    const std::vector<std::string> here = Lines(Read(Fixture("mail_client.ics")));
    for (const char* tz : {"America/Los_Angeles", "Pacific/Kiritimati", "UTC"}) {
        SCOPED_TRACE(tz);
        ScopedTimeZone zone(tz);
        EXPECT_EQ(Lines(Read(Fixture("mail_client.ics"))), here);
        EXPECT_EQ(Lines(Read(Fixture("web_calendar.ics")))[1], "2026-03-11 ロンドンと電話会議");
    }
}

TEST(IcalImport, Recurrences) {
    struct Case {
        const char* what;
        std::string event;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"yearly with an excluded year is expanded, keeping its years",
         "DTSTART;VALUE=DATE:20200503\r\nRRULE:FREQ=YEARLY\r\nEXDATE;VALUE=DATE:20250503\r\n",
         {"2026-05-03 x *"}},
        {"yearly whose excluded year is the page's leaves nothing",
         "DTSTART;VALUE=DATE:20200503\r\nRRULE:FREQ=YEARLY\r\nEXDATE;VALUE=DATE:20260503\r\n",
         {}},
        {"yearly on a weekday rule",
         "DTSTART;VALUE=DATE:20200120\r\nRRULE:FREQ=YEARLY;BYMONTH=1;BYDAY=3MO\r\n",
         {"2026-01-19 x *"}},
        {"yearly from a later year does not reach back",
         "DTSTART;VALUE=DATE:20300101\r\nRRULE:FREQ=YEARLY\r\n",
         {}},
        {"yearly on 29 February stays for the leap years",
         "DTSTART;VALUE=DATE:20240229\r\nRRULE:FREQ=YEARLY\r\n",
         {"0000-02-29 x *"}},
        {"COUNT ends it",
         "DTSTART;VALUE=DATE:20261230\r\nRRULE:FREQ=DAILY;COUNT=5\r\n",
         {"2026-12-30 x *", "2026-12-31 x *"}},
        {"RDATE adds and EXDATE as a date removes a timed occurrence",
         "DTSTART:20261201T090000Z\r\nRRULE:FREQ=WEEKLY;COUNT=2\r\n"
         "RDATE:20261225T090000Z\r\nEXDATE;VALUE=DATE:20261208\r\n",
         {"2026-12-01 x *", "2026-12-25 x *"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const IcalImport import = Read(
            Bytes(Wrap("BEGIN:VEVENT\r\nUID:1\r\nSUMMARY:x\r\n" + c.event + "END:VEVENT\r\n")));
        EXPECT_TRUE(import.errors.empty());
        EXPECT_EQ(Lines(import), c.lines);
        EXPECT_EQ(import.outOfRange, c.lines.empty() ? 1 : 0);
    }
    // A daily rule with an end far off fills the twelve months and stops there.
    const IcalImport daily =
        Read(Bytes(Wrap("BEGIN:VEVENT\r\nUID:1\r\nSUMMARY:x\r\n"
                        "DTSTART;VALUE=DATE:19900101\r\nRRULE:FREQ=DAILY;UNTIL=20991231\r\n"
                        "END:VEVENT\r\n")),
             {2026, 3});
    ASSERT_EQ(daily.days.size(), 365u);
    EXPECT_EQ(Lines(daily).front(), "2026-04-01 x *");
    EXPECT_EQ(Lines(daily).back(), "2027-03-31 x *");
}

// Any rule is expanded over the months shown, however often it comes round, within the work
// bound; none is refused for its frequency.
TEST(IcalImport, RulesOfAnyFrequencyAreExpandedOverThePage) {
    auto december = [](int from, int step) {
        std::vector<std::string> lines;
        for (int d = from; d <= 31; d += step)
            lines.push_back("2026-12-" + std::string(d < 10 ? "0" : "") + std::to_string(d) +
                            " x *");
        return lines;
    };
    struct Case {
        const char* rule;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {"FREQ=DAILY", december(1, 1)},
        {"FREQ=DAILY;INTERVAL=2", december(1, 2)},
        {"FREQ=WEEKLY;BYDAY=MO,TU,WE,TH,FR,SA,SU", december(1, 1)},
        {"FREQ=DAILY;INTERVAL=7", december(1, 7)},
        {"FREQ=DAILY;COUNT=2", {"2026-12-01 x *", "2026-12-02 x *"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        const IcalImport import = Read(Bytes(Wrap("BEGIN:VEVENT\r\nUID:1\r\nSUMMARY:x\r\n"
                                                  "DTSTART;VALUE=DATE:20261201\r\nRRULE:" +
                                                  std::string(c.rule) + "\r\nEND:VEVENT\r\n")));
        EXPECT_EQ(Lines(import), c.lines);
        EXPECT_TRUE(import.errors.empty());
        EXPECT_TRUE(import.warnings.empty());
    }
    // One that begins after the page marks nothing there: out of range, not an error.
    const IcalImport later = Read(Bytes(Wrap("BEGIN:VEVENT\r\nUID:1\r\nSUMMARY:x\r\n"
                                             "DTSTART;VALUE=DATE:20280101\r\nRRULE:FREQ=DAILY\r\n"
                                             "END:VEVENT\r\n")));
    EXPECT_TRUE(later.errors.empty());
    EXPECT_EQ(later.outOfRange, 1);
}

// An event without a start is listed; one broken property otherwise keeps the event on its
// start day, and what was ignored is said, naming the line.
TEST(IcalImport, BrokenEventsAreListedAndBrokenPropertiesIgnored) {
    const std::string text =
        Wrap("BEGIN:VEVENT\r\nUID:a\r\nSUMMARY:前\r\n"
             "DTSTART;VALUE=DATE:20260101\r\nEND:VEVENT\r\n"
             "BEGIN:VEVENT\r\nUID:b\r\nSUMMARY:日付なし\r\nEND:VEVENT\r\n"
             "BEGIN:VEVENT\r\nUID:c\r\nSUMMARY:壊れた日付\r\n"
             "DTSTART:2026xx01\r\nEND:VEVENT\r\n"
             "BEGIN:VEVENT\r\nUID:d\r\nSUMMARY:どこかの時間\r\n"
             "DTSTART;TZID=Nowhere/City:20260101T100000\r\nEND:VEVENT\r\n"
             "BEGIN:VEVENT\r\nUID:e\r\nSUMMARY:毎秒\r\n"
             "DTSTART:20260101T000000Z\r\nRRULE:FREQ=SECONDLY;UNTIL=20270101T000000Z\r\n"
             "END:VEVENT\r\n"
             "BEGIN:VEVENT\r\nUID:f\r\nSUMMARY:隔週\r\n"
             "DTSTART;VALUE=DATE:20260301\r\nRRULE:FREQ=FORTNIGHTLY\r\nEND:VEVENT\r\n"
             "BEGIN:VEVENT\r\nUID:g\r\nSUMMARY:終わり不明\r\n"
             "DTSTART;VALUE=DATE:20260401\r\nDTEND;VALUE=DATE:garbage\r\nEND:VEVENT\r\n"
             "BEGIN:VEVENT\r\nUID:h\r\nSUMMARY:八十月\r\n"
             "DTSTART;VALUE=DATE:20260501\r\nDTEND;VALUE=DATE:20268001\r\nEND:VEVENT\r\n"
             "BEGIN:VEVENT\r\nUID:i\r\nSUMMARY:後\r\n"
             "DTSTART;VALUE=DATE:20261231\r\nEND:VEVENT\r\n");
    const IcalImport import = Read(Bytes(text));
    EXPECT_EQ(Lines(import), (std::vector<std::string>{"2026-01-01 前", "2026-01-01 どこかの時間",
                                                       "2026-01-01 毎秒 *", "2026-01-02 毎秒 *",
                                                       "2026-03-01 隔週", "2026-04-01 終わり不明",
                                                       "2026-05-01 八十月", "2026-12-31 後"}));
    EXPECT_EQ(import.errors,
              (std::vector<std::string>{
                  "9 行目の予定「日付なし」: 開始日 (DTSTART) がありません",
                  "13 行目の予定「壊れた日付」: DTSTART の値「2026xx01」が読めません",
              }));
    EXPECT_EQ(
        import.warnings,
        (std::vector<std::string>{
            // NOLINTNEXTLINE(bugprone-suspicious-missing-comma): one message over two lines
            "18 行目の予定「どこかの時間」: 時間帯「Nowhere/City」が見つからないため日本時間"
            "として読みました",
            "23 行目の予定「毎秒」: 繰り返しの回数が多すぎるため、途中までを読み込みました",
            "29 行目の予定「隔週」: RRULE の値「FREQ=FORTNIGHTLY」が読めないため、無視しました",
            "35 行目の予定「終わり不明」: DTEND の値「garbage」が読めないため、無視しました",
            "41 行目の予定「八十月」: 終了日 (DTEND) が日付になっていないため、無視しました",
        }));
}

TEST(IcalImport, AnEventWithAnEmptyTitleStillComesIn) {
    const IcalImport import = Read(Bytes(Wrap("BEGIN:VEVENT\r\nUID:\r\nSUMMARY:\r\n"
                                              "DTSTART;VALUE=DATE:20260601\r\nEND:VEVENT\r\n")));
    EXPECT_TRUE(import.errors.empty());
    EXPECT_EQ(Lines(import), std::vector<std::string>{"2026-06-01 (タイトルなし)"});
}

TEST(IcalImport, FilesThatAreNotReadAtAll) {
    const std::string good = Wrap("BEGIN:VEVENT\r\nUID:1\r\nSUMMARY:x\r\n"
                                  "DTSTART;VALUE=DATE:20260101\r\nEND:VEVENT\r\n");
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        std::string error;
    };
    std::vector<uint8_t> huge(kMaxIcalFileSize + 1, ' ');
    std::copy(good.begin(), good.end(), huge.begin());
    const std::vector<Case> cases = {
        {"empty", {}, "iCalendar のファイルではありません (BEGIN:VCALENDAR で始まっていません)。"},
        {"a calendar file", Bytes(std::string("uvat\x08\x00\x00\x00", 8)),
         "iCalendar のファイルではありません (テキストではありません)。"},
        {"binary", Bytes(std::string("BEGIN:VCALENDAR\r\n\0\0", 19)),
         "iCalendar のファイルではありません (テキストではありません)。"},
        {"cut short", Bytes(good.substr(0, good.size() / 2)),
         "iCalendar のファイルが途中で切れています (END:VCALENDAR がありません)。"},
        {"cut before the last line", Bytes(good.substr(0, good.size() - 3)),
         "iCalendar のファイルが途中で切れています (END:VCALENDAR がありません)。"},
        {"too large", huge,
         "ファイルが大きすぎます (16777217 バイト)。iCalendar のファイルは 16 MiB "
         "まで読み込めます。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IcalImport import;
        import.calendarName = "untouched";
        std::string error;
        EXPECT_FALSE(ReadIcal(c.bytes, {2026, 0}, import, error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(import.calendarName, "untouched");
    }
}

TEST(IcalImport, ShiftJisFileFromAnOlderProgram) {
    // "会議" in code page 932.
    const std::string text = Wrap("BEGIN:VEVENT\r\nUID:1\r\nSUMMARY:\x89\xEF\x8B\x63\r\n"
                                  "DTSTART;VALUE=DATE:20260401\r\nEND:VEVENT\r\n");
    EXPECT_EQ(Lines(Read(Bytes(text))), std::vector<std::string>{"2026-04-01 会議"});
}

// An event over several days is one record from its first day to its last, kept whole beyond
// the page's months; a repeating one is one record per occurrence, or one yearly range; days
// outside the program's years are left out and said so.
TEST(IcalImport, AnEventOverSeveralDaysIsOneRecord) {
    auto event = [](const std::string& lines) {
        return Wrap("BEGIN:VEVENT\r\nUID:x\r\nSUMMARY:予定\r\n" + lines + "END:VEVENT\r\n");
    };
    struct Case {
        const char* what;
        std::string text;
        MonthWindow window;
        std::vector<std::string> lines;
        const char* warning = nullptr;
    };
    const std::vector<Case> cases = {
        {"all day, three days",
         event("DTSTART;VALUE=DATE:20260720\r\nDTEND;VALUE=DATE:20260723\r\n"),
         {2026, 0},
         {"2026-07-20+3 予定"}},
        {"timed, over midnight",
         event("DTSTART;TZID=Asia/Tokyo:20260601T220000\r\n"
               "DTEND;TZID=Asia/Tokyo:20260602T060000\r\n"),
         {2026, 0},
         {"2026-06-01+2 予定"}},
        {"40 days over the year's end, on the first year's page",
         event("DTSTART;VALUE=DATE:20261201\r\nDTEND;VALUE=DATE:20270110\r\n"),
         {2026, 0},
         {"2026-12-01+40 予定"}},
        {"the same, on the next year's page",
         event("DTSTART;VALUE=DATE:20261201\r\nDTEND;VALUE=DATE:20270110\r\n"),
         {2027, 0},
         {"2026-12-01+40 予定"}},
        {"a yearly range",
         event("DTSTART;VALUE=DATE:20201229\r\nDTEND;VALUE=DATE:20210104\r\n"
               "RRULE:FREQ=YEARLY\r\n"),
         {2026, 3},
         {"0000-12-29+6 予定 *"}},
        {"weekly over a weekend, the first before the page",
         event("DTSTART;VALUE=DATE:20251226\r\nDTEND;VALUE=DATE:20251229\r\n"
               "RRULE:FREQ=WEEKLY;COUNT=3\r\n"),
         {2026, 0},
         {"2026-01-02+3 予定 *", "2026-01-09+3 予定 *"}},
        {"daily occurrences that overlap join",
         event("DTSTART;VALUE=DATE:20260301\r\nDURATION:P2D\r\nRRULE:FREQ=DAILY;COUNT=3\r\n"),
         {2026, 0},
         {"2026-03-01+4 予定 *"}},
        {"past the last year",
         event("DTSTART;VALUE=DATE:21001225\r\nDTEND;VALUE=DATE:21010105\r\n"),
         {2100, 0},
         {"2100-12-25+7 予定"},
         "1900 年から 2100 年までの外の日は読み込みませんでした"},
        {"before the first year",
         event("DTSTART;TZID=Asia/Tokyo:18991220T090000\r\n"
               "DTEND;TZID=Asia/Tokyo:19000104T090000\r\n"),
         {1900, 0},
         {"1900-01-01+4 予定"},
         "1900 年から 2100 年までの外の日は読み込みませんでした"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const IcalImport import = Read(Bytes(c.text), c.window);
        EXPECT_EQ(Lines(import), c.lines);
        EXPECT_TRUE(import.errors.empty());
        if (c.warning) {
            ASSERT_EQ(import.warnings.size(), 1u);
            EXPECT_NE(import.warnings[0].find(c.warning), std::string::npos) << import.warnings[0];
        } else {
            EXPECT_TRUE(import.warnings.empty());
        }
    }
}
