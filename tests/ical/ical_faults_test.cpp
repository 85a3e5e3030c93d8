// Files as web calendars, mail clients, phones and booking services really write them: each case
// is one way such a file went wrong on import, with the dates it must mark.
#include <gtest/gtest.h>

#include <libical/ical.h>

#include <string>
#include <vector>

#include "ical/ical_import.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

std::string Wrap(const std::string& body, const std::string& head = "") {
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\n" + head + body +
           "END:VCALENDAR\r\n";
}

std::string Event(const std::string& lines, const std::string& uid = "1") {
    return "BEGIN:VEVENT\r\nUID:" + uid + "\r\n" + lines + "END:VEVENT\r\n";
}

std::string DateText(int y, int m, int d) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, m, d);
    return buf;
}

// "MM-DD title" per imported record, "MM-DD+N title" for a range of N days.
std::vector<std::string> Days(const IcalImport& import) {
    std::vector<std::string> out;
    for (const ImportedDay& d : import.days)
        out.push_back(DateText(d.record.year, d.record.month, d.record.day).substr(5) +
                      (d.record.spanDays > 1 ? "+" + std::to_string(d.record.spanDays) : "") + " " +
                      d.record.title);
    return out;
}

IcalImport Read(const std::string& text, MonthWindow window = {2026, 0}) {
    IcalImport import;
    std::string error;
    EXPECT_TRUE(ReadIcal(Bytes(text), window, import, error)) << error;
    return import;
}

struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> days;
    size_t warnings = 0;
};

void Check(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const IcalImport import = Read(c.text);
        EXPECT_EQ(Days(import), c.days);
        EXPECT_TRUE(import.errors.empty());
        EXPECT_EQ(import.warnings.size(), c.warnings);
    }
}

} // namespace

// Zones named otherwise than by their IANA name, without a VTIMEZONE: each is found (Windows
// names through CLDR, any case, fixed offsets), and a name that is nowhere is read as Japan time
// with a warning; the event is never dropped. 20:00 on 10 March is the 11th in Japan for every
// zone west of about UTC+5.
TEST(IcalFaults, ZonesWithoutAVtimezone) {
    auto at = [](const std::string& tzid, const std::string& time = "20260310T200000") {
        return Wrap(Event("SUMMARY:x\r\nDTSTART;TZID=" + tzid + ":" + time + "\r\n"));
    };
    Check({
        {"Windows name", at("\"Pacific Standard Time\""), {"03-11 x"}},
        {"Windows name, Europe", at("\"W. Europe Standard Time\""), {"03-11 x"}},
        {"Windows name, Tokyo", at("\"Tokyo Standard Time\"", "20260310T233000"), {"03-10 x"}},
        {"abbreviation", at("JST", "20260310T233000"), {"03-10 x"}},
        {"lower case", at("america/new_york"), {"03-11 x"}},
        {"fixed offset", at("GMT+09:00", "20260310T233000"), {"03-10 x"}},
        {"negative offset", at("UTC-05:00"), {"03-11 x"}},
        {"Outlook's display name", at("\"(UTC-08:00) Pacific Time\""), {"03-11 x"}},
        {"nowhere", at("Nowhere/City"), {"03-10 x"}, 1},
    });
}

// Floating times: in the series' own zone where they stand in EXDATE and RECURRENCE-ID, and in
// the calendar's X-WR-TIMEZONE elsewhere.
TEST(IcalFaults, FloatingTimesTakeTheZoneTheyMean) {
    const std::string series = "SUMMARY:会議\r\nDTSTART;TZID=America/New_York:20260105T200000\r\n"
                               "RRULE:FREQ=WEEKLY;COUNT=3\r\nEXDATE:20260112T200000\r\n";
    const std::string moved = "SUMMARY:会議 (変更)\r\nRECURRENCE-ID:20260119T200000\r\n"
                              "DTSTART;TZID=America/New_York:20260121T200000\r\n";
    Check({
        {"EXDATE and RECURRENCE-ID without TZID",
         Wrap(Event(series, "s") + Event(moved, "s")),
         {"01-06 会議", "01-22 会議 (変更)"}},
        {"X-WR-TIMEZONE",
         Wrap(Event("SUMMARY:x\r\nDTSTART:20260310T200000\r\n"),
              "X-WR-TIMEZONE:America/New_York\r\n"),
         {"03-11 x"}},
    });
}

// How long an event is: one range of a timed event's every Japan date, an end at midnight not
// marking its day; an all-day stay longer than a record can be keeps the page's days, said so.
TEST(IcalFaults, LongAndTimedSpans) {
    const IcalImport stay = Read(Wrap(Event("SUMMARY:留学\r\nDTSTART;VALUE=DATE:20260401\r\n"
                                            "DTEND;VALUE=DATE:20280401\r\n")),
                                 {2027, 0});
    EXPECT_EQ(Days(stay), std::vector<std::string>{"01-01+365 留学"});
    EXPECT_EQ(stay.days[0].record.year, 2027);
    ASSERT_EQ(stay.warnings.size(), 1u);
    EXPECT_NE(stay.warnings[0].find("366 日より長い"), std::string::npos) << stay.warnings[0];
    Check({
        {"three days",
         Wrap(Event("SUMMARY:出張\r\nDTSTART;TZID=Asia/Tokyo:20260510T090000\r\n"
                    "DTEND;TZID=Asia/Tokyo:20260512T170000\r\n")),
         {"05-10+3 出張"}},
        {"midnight to midnight",
         Wrap(Event("SUMMARY:休み\r\nDTSTART:20260601T000000\r\nDTEND:20260603T000000\r\n")),
         {"06-01+2 休み"}},
        {"a duration",
         Wrap(Event("SUMMARY:合宿\r\nDTSTART:20260701T120000\r\nDURATION:P2DT12H\r\n")),
         {"07-01+3 合宿"}},
    });
}

// A yearly time in a zone with summer time: 10:00 on 10 March in New York is 23:00 in Japan in
// 2026 (summer time has begun) but 00:00 on the 11th in 2027; the page's occurrence is kept as a
// dated record, not fixed to the Japan date of the first year.
TEST(IcalFaults, AYearlyTimeWhoseJapanDateMoves) {
    const IcalImport moves =
        Read(Wrap(Event("SUMMARY:x\r\nDTSTART;TZID=America/New_York:20260310T100000\r\n"
                        "RRULE:FREQ=YEARLY\r\n")),
             {2027, 0});
    ASSERT_EQ(moves.days.size(), 1u);
    EXPECT_EQ(
        DateText(moves.days[0].record.year, moves.days[0].record.month, moves.days[0].record.day),
        "2027-03-11");
    const IcalImport stays =
        Read(Wrap(Event("SUMMARY:x\r\nDTSTART;TZID=Asia/Tokyo:20260310T100000\r\n"
                        "RRULE:FREQ=YEARLY\r\n")),
             {2027, 0});
    ASSERT_EQ(stays.days.size(), 1u);
    EXPECT_EQ(stays.days[0].record.year, 0) << "a fixed date stays a yearly record";
}

// Copies and older shapes of one event.
TEST(IcalFaults, VersionsAndOlderRuleShapes) {
    Check({
        {"the highest SEQUENCE wins",
         Wrap(Event("SUMMARY:旧\r\nSEQUENCE:0\r\nDTSTART;VALUE=DATE:20260201\r\n", "u") +
              Event("SUMMARY:新\r\nSEQUENCE:2\r\nDTSTART;VALUE=DATE:20260203\r\n", "u") +
              Event("SUMMARY:中\r\nSEQUENCE:1\r\nDTSTART;VALUE=DATE:20260202\r\n", "u")),
         {"02-03 新"}},
        {"then the latest DTSTAMP",
         Wrap(Event("SUMMARY:新\r\nDTSTAMP:20260102T000000Z\r\nDTSTART;VALUE=DATE:20260203\r\n",
                    "u") +
              Event("SUMMARY:旧\r\nDTSTAMP:20260101T000000Z\r\nDTSTART;VALUE=DATE:20260201\r\n",
                    "u")),
         {"02-03 新"}},
        {"a second RRULE",
         Wrap(Event("SUMMARY:x\r\nDTSTART;VALUE=DATE:20250105\r\n"
                    "RRULE:FREQ=YEARLY;BYMONTH=1;BYMONTHDAY=5\r\n"
                    "RRULE:FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=5\r\n")),
         {"01-05 x", "02-05 x"}},
        {"EXRULE",
         Wrap(Event("SUMMARY:x\r\nDTSTART;VALUE=DATE:20260101\r\nRRULE:FREQ=WEEKLY;COUNT=4\r\n"
                    "EXRULE:FREQ=WEEKLY;COUNT=2\r\n")),
         {"01-15 x", "01-22 x"}},
        {"RANGE=THISANDFUTURE",
         Wrap(Event("SUMMARY:旧\r\nDTSTART;VALUE=DATE:20260105\r\nRRULE:FREQ=WEEKLY;COUNT=4\r\n",
                    "r") +
              Event("SUMMARY:新\r\nRECURRENCE-ID;RANGE=THISANDFUTURE;VALUE=DATE:20260119\r\n"
                    "DTSTART;VALUE=DATE:20260120\r\n",
                    "r")),
         {"01-05 旧", "01-12 旧", "01-20 新", "01-27 新"}},
    });
}

// Text as phones and older programs wrote it.
TEST(IcalFaults, OldTextForms) {
    // 会議 in Shift_JIS with a fold between the two bytes of 会.
    const std::string sjis = Wrap(Event("SUMMARY:\x89\r\n \xEF\x8B\x63\r\nDTSTART;VALUE=DATE:"
                                        "20260401\r\n"));
    const std::string vcal =
        "BEGIN:VCALENDAR\r\nVERSION:1.0\r\n"
        "BEGIN:VEVENT\r\nDTSTART:20260401T100000\r\n"
        "SUMMARY;CHARSET=SHIFT_JIS;ENCODING=QUOTED-PRINTABLE:=89=EF=8B=63\r\nEND:VEVENT\r\n"
        "BEGIN:VEVENT\r\nDTSTART:20260402T100000\r\n"
        "SUMMARY;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:=E4=BC=9A=\r\n=E8=AD=B0;=E3=80=81\r\n"
        "END:VEVENT\r\nEND:VCALENDAR\r\n";
    Check({
        {"Shift_JIS folded inside a character", sjis, {"04-01 会議"}},
        {"vCalendar quoted-printable", vcal, {"04-01 会議", "04-02 会議;、"}},
        {"spaces kept",
         Wrap(Event("SUMMARY:  二つの  空白  \r\nDTSTART;VALUE=DATE:20260401\r\n")),
         {"04-01   二つの  空白  "}},
    });
}

// Files made to take unbounded time or memory are read in bounded work: a time zone whose
// observance repeats every minute since 1601, 30,000 parameters on one line, 20,000 RDATEs.
TEST(IcalFaults, HostileFilesAreBounded) {
    const std::string zone =
        "BEGIN:VTIMEZONE\r\nTZID:Bad\r\nBEGIN:STANDARD\r\nDTSTART:16010101T000000\r\n"
        "RRULE:FREQ=MINUTELY\r\nTZOFFSETFROM:+0100\r\nTZOFFSETTO:+0000\r\nEND:STANDARD\r\n"
        "END:VTIMEZONE\r\n";
    std::string params = "X-PARAMS";
    for (int i = 0; i < 30000; ++i)
        params += ";X-P" + std::to_string(i) + "=v";
    std::string rdates = "RDATE;VALUE=DATE:20260301";
    for (int i = 0; i < 20000; ++i)
        rdates += ",20260302";
    Check({
        {"a zone repeating every minute",
         Wrap(zone + Event("SUMMARY:x\r\nDTSTART;TZID=Bad:20260310T200000\r\n")),
         {"03-10 x"},
         2},
        {"30,000 parameters",
         Wrap(Event("SUMMARY:x\r\n" + params + ":1\r\nDTSTART;VALUE=DATE:20260310\r\n")),
         {"03-10 x"},
         1},
        {"20,000 dates",
         Wrap(Event("SUMMARY:x\r\nDTSTART;VALUE=DATE:20260301\r\n" + rdates + "\r\n")),
         {"03-01 x"},
         1},
    });
}

// A counted rule begun long before the page is skipped to the page by whole periods: the dates
// are those of the rule counted from its start, as libical gives them one by one.
TEST(IcalFaults, CountedRulesSkippedToThePageMarkTheSameDates) {
    const char* rules[] = {
        "FREQ=DAILY;COUNT=4000",
        "FREQ=DAILY;INTERVAL=3;COUNT=1500",
        "FREQ=WEEKLY;COUNT=600",
        "FREQ=WEEKLY;INTERVAL=2;BYDAY=MO,WE,FR;COUNT=1000",
        "FREQ=WEEKLY;BYDAY=SU,SA;WKST=SU;COUNT=1100",
        "FREQ=MONTHLY;COUNT=145",
        "FREQ=MONTHLY;INTERVAL=5;BYMONTHDAY=3,17;COUNT=60",
        "FREQ=YEARLY;BYMONTH=2,8;BYMONTHDAY=1,28;COUNT=65",
        "FREQ=YEARLY;COUNT=13",
    };
    const char* starts[] = {"20150107T090000", "20160229T233000", "20141231T000000"};
    const MonthWindow window{2026, 3};
    for (const char* rule : rules) {
        for (const char* start : starts) {
            SCOPED_TRACE(std::string(rule) + " from " + start);
            // The dates one by one, in Japan time, as the page shows them.
            icalrecurrencetype r = icalrecurrencetype_from_string(rule);
            icaltimetype t0 = icaltime_from_string(start);
            t0 = icaltime_set_timezone(&t0, icaltimezone_get_builtin_timezone("Asia/Tokyo"));
            icalrecur_iterator* it = icalrecur_iterator_new(r, t0);
            std::vector<std::string> expected;
            for (icaltimetype t = icalrecur_iterator_next(it); !icaltime_is_null_time(t);
                 t = icalrecur_iterator_next(it))
                if (window.Contains(t.year, t.month))
                    expected.push_back(DateText(t.year, t.month, t.day).substr(5) + " x");
            icalrecur_iterator_free(it);
            const IcalImport import =
                Read(Wrap(Event("SUMMARY:x\r\nDTSTART;TZID=Asia/Tokyo:" + std::string(start) +
                                "\r\nRRULE:" + rule + "\r\n")),
                     window);
            std::vector<std::string> got = Days(import);
            std::sort(got.begin(), got.end());
            std::sort(expected.begin(), expected.end());
            EXPECT_EQ(got, expected);
        }
    }
}

// The window reads a file on a worker thread and can stop it: a reading stopped by its progress
// callback gives false and leaves the result untouched.
TEST(IcalFaults, AReadingCanBeCancelled) {
    std::string body;
    for (int i = 0; i < 500; ++i)
        body += Event("SUMMARY:x\r\nDTSTART;VALUE=DATE:20260301\r\n", std::to_string(i));
    IcalImport import;
    import.outOfRange = 7;
    std::string error;
    size_t calls = 0;
    EXPECT_FALSE(
        ReadIcal(Bytes(Wrap(body)), {2026, 0}, import, error, [&](size_t done, size_t total) {
            EXPECT_EQ(total, 500u);
            EXPECT_LE(done, total);
            return ++calls < 3;
        }));
    EXPECT_EQ(error, "読み込みを取り消しました。");
    EXPECT_EQ(import.outOfRange, 7);
    EXPECT_TRUE(import.days.empty());
}
