// Writing records as iCalendar, and reading them back.
#include <gtest/gtest.h>

#include <libical/ical.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "document/calendar_file.h"
#include "document/calendar_id.h"
#include "ical/ical_export.h"
#include "ical/ical_import.h"
#include "ical/import_merge.h"

namespace {

constexpr int64_t kStamp = 1767225600; // 2026-01-01 00:00:00 UTC

std::vector<CSpecialDay> Sorted(const SpecialDayMap& map) {
    std::vector<CSpecialDay> v = map.InOrder();
    std::sort(v.begin(), v.end(),
              [](const CSpecialDay& a, const CSpecialDay& b) { return a.Key() < b.Key(); });
    return v;
}

CSpecialDay Record(int year, int month, int day, std::string title, COLORREF text = 0x0000FF,
                   COLORREF back = 0xFFFFFF, int32_t spare = 0) {
    CSpecialDay r(year, month, day, std::move(title));
    r.textColor = text;
    r.backColor = back;
    r.spare = spare;
    return r;
}

std::vector<std::string> PhysicalLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find("\r\n", pos);
        lines.push_back(text.substr(pos, end - pos));
        pos = end == std::string::npos ? text.size() : end + 2;
    }
    return lines;
}

} // namespace

TEST(IcalExport, RoundTripGivesTheSameRecords) {
    SpecialDayMap events, holidays;
    events.Insert(Record(2026, 4, 1, "入社式"));
    events.Insert(Record(1999, 1, 15, "成人の日 (旧), 記念;特別\n二行目", 0x123456, 0xABCDEF, 7));
    events.Insert(Record(0, 2, 29, "閏日"));
    events.Insert(Record(2026, 3, 31, std::string(40, 'x') + "とても長い題名の予定が続きます😀"));
    holidays.Insert(Record(0, 8, 13, "USER設定休日"));
    holidays.Insert(Record(2027, 1, 4, "仕事始めの前の休み", 0x01000000, 0));
    for (int startMonth : {0, 3, 11}) {
        SCOPED_TRACE(startMonth);
        const MonthWindow window{2026, startMonth};
        const IcalExport out = WriteIcal(events, holidays, window, kStamp, "家族");
        EXPECT_EQ(out.written, 6);
        EXPECT_EQ(out.leftOut, 0);

        IcalImport back;
        std::string error;
        const std::vector<uint8_t> bytes(out.text.begin(), out.text.end());
        ASSERT_TRUE(ReadIcal(bytes, window, back, error)) << error;
        EXPECT_TRUE(back.errors.empty());
        EXPECT_EQ(back.calendarName, "家族");
        SpecialDayMap events2, holidays2;
        // The file says which list each record belongs to, whatever the user picks.
        MergeImport(back.days, {}, SpecialDayKind::kUserHoliday, ConflictChoice::kKeep, events2,
                    holidays2);
        EXPECT_EQ(Sorted(events2), Sorted(events));
        EXPECT_EQ(Sorted(holidays2), Sorted(holidays));
    }
}

TEST(IcalExport, ValidFileWithStableIdsAndFoldsBetweenCharacters) {
    SpecialDayMap events, holidays;
    events.Insert(
        Record(2026, 5, 3, "憲法記念日に家族で集まり、祖父母の家で昼食会を開いて写真を撮る日"));
    holidays.Insert(Record(0, 5, 3, "USER設定休日"));
    holidays.Insert(Record(0, 4, 31, "damaged")); // no such day: left out
    const IcalExport out = WriteIcal(events, holidays, {2026, 0}, kStamp);
    EXPECT_EQ(out.written, 2);
    EXPECT_EQ(out.leftOut, 1);
    EXPECT_EQ(out.text, WriteIcal(events, holidays, {2026, 0}, kStamp).text);

    for (const std::string& line : PhysicalLines(out.text)) {
        EXPECT_LE(line.size(), 75u) << line;
        // A continuation line must not start inside a character.
        EXPECT_FALSE(!line.empty() && (static_cast<unsigned char>(line[0]) & 0xC0) == 0x80);
        if (line.size() > 1 && line[0] == ' ') {
            EXPECT_NE(static_cast<unsigned char>(line[1]) & 0xC0, 0x80) << line;
        }
    }
    for (const char* expected :
         {"PRODID:-//tavu's Software Lab.//tavu's Calendar//JA", "VERSION:2.0",
          "UID:tavucal-event-0503@tavu-calendar", "UID:tavucal-holiday-0503@tavu-calendar",
          "DTSTAMP:20260101T000000Z", "DTSTART;VALUE=DATE:20260503", "DTEND;VALUE=DATE:20260504",
          "RRULE:FREQ=YEARLY", "X-TAVU-KIND:holiday", "X-TAVU-TEXT-COLOR:#FF0000"})
        EXPECT_NE(out.text.find(std::string(expected) + "\r\n"), std::string::npos) << expected;

    // libical's own check finds nothing to complain about.
    icalcomponent* cal = icalparser_parse_string(out.text.c_str());
    ASSERT_NE(cal, nullptr);
    icalrestriction_check(cal);
    EXPECT_EQ(icalcomponent_count_errors(cal), 0);
    icalcomponent_free(cal);
}

TEST(IcalExport, LeapDayOfACommonYearGoesToTheLeapYearBefore) {
    SpecialDayMap events, holidays;
    events.Insert(Record(0, 2, 29, "閏日"));
    const IcalExport out = WriteIcal(events, holidays, {2027, 3}, kStamp); // Feb 2028 is leap
    EXPECT_NE(out.text.find("DTSTART;VALUE=DATE:20280229"), std::string::npos);
    const IcalExport common = WriteIcal(events, holidays, {2026, 0}, kStamp);
    EXPECT_NE(common.text.find("DTSTART;VALUE=DATE:20240229"), std::string::npos);
}

// Two calendars exported into one program keep their events apart: the UIDs carry each
// calendar's identity, which a save keeps (version 9) and the command line derives from the
// file's path when the calendar has none yet.
TEST(IcalExport, EachCalendarHasUidsOfItsOwn) {
    SpecialDayMap events, holidays;
    events.Insert(Record(2026, 5, 3, "集まり"));
    const std::string a = NewCalendarId(), b = NewCalendarId();
    ASSERT_EQ(a.size(), 32u);
    EXPECT_NE(a, b);
    const std::string textA = WriteIcal(events, holidays, {2026, 0}, kStamp, "", a).text;
    const std::string textB = WriteIcal(events, holidays, {2026, 0}, kStamp, "", b).text;
    EXPECT_NE(textA.find("UID:tavucal-" + a + "-event-0503@tavu-calendar\r\n"), std::string::npos)
        << textA;
    EXPECT_EQ(textB.find(a), std::string::npos);
    EXPECT_EQ(CalendarIdForPath("/home/u/家族.cln"), CalendarIdForPath("/home/u/家族.cln"));
    EXPECT_NE(CalendarIdForPath("/home/u/家族.cln"), CalendarIdForPath("/home/u/仕事.cln"));

    // Kept by the file: a calendar with an identity is written as version 9 and reads it back.
    CalendarContent content{DefaultSettings(), {}, {}};
    EXPECT_EQ(WriteCalendarFile(content)[4], 8) << "none: still version 8";
    content.settings.calendarId = a;
    const std::vector<uint8_t> bytes = WriteCalendarFile(content);
    EXPECT_EQ(bytes[4], 9);
    CalendarContent back{DefaultSettings(), {}, {}};
    std::string error;
    ASSERT_TRUE(ReadCalendarFile(bytes, back, error)) << error;
    EXPECT_EQ(back.settings.calendarId, a);
    // A plain file read over it is a calendar of its own: it keeps no other calendar's identity.
    ASSERT_TRUE(ReadCalendarFile(WriteCalendarFile({DefaultSettings(), {}, {}}), back, error))
        << error;
    EXPECT_TRUE(back.settings.calendarId.empty());
}

// A once record is one event in its year, a yearly one recurs, a range is one event ending the
// day after its last; libical reads each so, and the import marks the days the page marks.
TEST(IcalExport, OnceRecordsAndRangesAsSingleEvents) {
    SpecialDayMap events, holidays;
    CSpecialDay trip = Record(2026, 8, 10, "帰省");
    trip.once = 1;
    trip.spanDays = 4; // 10..13 August 2026
    trip.category = 1; // 仕事
    trip.ownColors = 1;
    CSpecialDay party = Record(2026, 12, 24, "クリスマス会");
    party.once = 1;
    CSpecialDay old = Record(2019, 12, 24, "昔のクリスマス会"); // outside the window: kept
    old.once = 1;
    CSpecialDay week = Record(0, 12, 30, "年末年始"); // yearly, over the new year
    week.spanDays = 5;
    for (const CSpecialDay& r : {trip, party, old, week, Record(0, 5, 5, "こどもの日")})
        events.Insert(r);
    const MonthWindow window{2026, 0};
    const std::vector<EventCategory> categories = DefaultCategories();
    const IcalExport out = WriteIcal(events, holidays, window, kStamp, "", "", categories);
    EXPECT_EQ(out.written, 5);
    const std::vector<std::string> lines = PhysicalLines(out.text);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "CATEGORIES:仕事"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "X-TAVU-OWN-COLORS:1"), 1);

    struct Seen {
        std::string start, end;
        bool rule;
    };
    std::map<std::string, Seen> seen; // by title, as libical reads the file
    icalcomponent* cal = icalparser_parse_string(out.text.c_str());
    ASSERT_NE(cal, nullptr);
    icalrestriction_check(cal);
    EXPECT_EQ(icalcomponent_count_errors(cal), 0);
    std::set<std::string> uids;
    for (icalcomponent* e = icalcomponent_get_first_component(cal, ICAL_VEVENT_COMPONENT); e;
         e = icalcomponent_get_next_component(cal, ICAL_VEVENT_COMPONENT)) {
        seen[icalcomponent_get_summary(e)] = {
            icaltime_as_ical_string(icalcomponent_get_dtstart(e)),
            icaltime_as_ical_string(icalcomponent_get_dtend(e)),
            icalcomponent_get_first_property(e, ICAL_RRULE_PROPERTY) != nullptr};
        uids.insert(icalcomponent_get_uid(e));
    }
    icalcomponent_free(cal);
    EXPECT_EQ(uids.size(), 5u) << "two parties on 24 December of two years are two events";
    const std::map<std::string, std::tuple<std::string, std::string, bool>> expected = {
        {"帰省", {"20260810", "20260814", false}},
        {"クリスマス会", {"20261224", "20261225", false}},
        {"昔のクリスマス会", {"20191224", "20191225", false}},
        {"年末年始", {"20261230", "20270104", true}},
        {"こどもの日", {"20260505", "20260506", true}}};
    for (const auto& [title, e] : expected) {
        SCOPED_TRACE(title);
        ASSERT_TRUE(seen.count(title));
        EXPECT_EQ(seen[title].start, std::get<0>(e));
        EXPECT_EQ(seen[title].end, std::get<1>(e));
        EXPECT_EQ(seen[title].rule, std::get<2>(e));
    }

    // Read back for the same months: the same records, each range one record again (of its
    // year where it was a once record, yearly where it was yearly), and written again the same.
    IcalImport back;
    std::string error;
    ASSERT_TRUE(ReadIcal({reinterpret_cast<const uint8_t*>(out.text.data()), out.text.size()},
                         window, back, error))
        << error;
    EXPECT_EQ(back.days.size(), 4u);
    EXPECT_EQ(back.outOfRange, 1) << "the 2019 party lies outside the months read";
    AssignCategories(back.days, categories);
    SpecialDayMap events2, holidays2;
    MergeImport(back.days, {}, SpecialDayKind::kEvent, ConflictChoice::kKeep, events2, holidays2);
    SpecialDayMap shown = events;
    shown.RemoveKey(old.Key());
    EXPECT_EQ(Sorted(events2), Sorted(shown));
    EXPECT_TRUE(holidays2.IsEmpty());
    SpecialDayMap again = events2;
    again.Insert(old);
    EXPECT_EQ(WriteIcal(again, holidays, window, kStamp, "", "", categories).text, out.text);
}
