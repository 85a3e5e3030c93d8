// Live sources in the calendar file and the document: absent from a version-8 file, every field
// and the last fetch kept in version 9, damaged entries refused; the page sees the user's records
// and the sources' together while the user's lists never hold a source's.
#include <gtest/gtest.h>

#include "document/calendar_file.h"
#include "document/calendar_settings.h"
#include "document/calendar_sources.h"
#include "document/tavu_calendar_doc.h"

namespace {

int VersionOf(const std::vector<uint8_t>& b) {
    return b[4] | b[5] << 8;
}

SourceRecord Fetched(int year, int month, int day, std::string title, int once = 0, int span = 1) {
    SourceRecord r;
    r.year = year;
    r.month = month;
    r.day = day;
    r.title = std::move(title);
    r.once = once;
    r.spanDays = span;
    return r;
}

CalendarSource FamilySource() {
    CalendarSource s;
    s.name = "家族の予定";
    s.url = "https://dav.example.jp/calendars/family/";
    s.kind = kSourceCalDav;
    s.user = "hanako";
    s.target = kSourceEvents;
    s.category = 1;
    s.last.fetchedAt = 1798761600; // 2027-01-01 UTC
    s.last.year = 2027;
    s.last.startMonth = 3;
    s.last.etag = "\"abc-1\"";
    s.last.lastModified = "Fri, 01 Jan 2027 00:00:00 GMT";
    s.last.records = {Fetched(2027, 5, 3, "運動会", 1), Fetched(0, 8, 13, "お盆", 0, 3)};
    s.last.records[1].ownColors = 1;
    s.last.records[1].textColor = 0x112233;
    return s;
}

TEST(CalendarSourcesFile, WithoutSourcesTheFileStaysVersion8ByteForByte) {
    CalendarContent c{DefaultSettings(), {}, {}};
    const std::vector<uint8_t> plain = WriteCalendarFile(c);
    ASSERT_EQ(VersionOf(plain), 8);
    c.settings.sources.push_back(FamilySource());
    EXPECT_EQ(VersionOf(WriteCalendarFile(c)), 9);
    c.settings.sources.clear();
    EXPECT_EQ(WriteCalendarFile(c), plain);
}

TEST(CalendarSourcesFile, EverySourceAndItsLastFetchRoundTripAndAPlainFileStartsAfresh) {
    CalendarContent c{DefaultSettings(), {}, {}};
    CalendarSource holidays;
    holidays.url = "/home/hanako/.calendars/school/";
    holidays.kind = kSourceVdir;
    holidays.target = kSourceHolidays;
    holidays.last.records = {Fetched(0, 3, 25, "春休み")};
    c.settings.sources = {FamilySource(), holidays};
    const std::vector<uint8_t> bytes = WriteCalendarFile(c);
    CalendarContent back{DefaultSettings(), {}, {}};
    std::string error;
    ASSERT_TRUE(ReadCalendarFile(bytes, back, error)) << error;
    EXPECT_EQ(back.settings.sources, c.settings.sources);
    EXPECT_EQ(back.events.GetCount(), 0) << "fetched records never enter the user's lists";
    // No password can be kept: the payload has no place for one, and the user name is all.
    const std::string payload = CalendarSourcesPayload(c.settings.sources);
    EXPECT_NE(payload.find("hanako"), std::string::npos);

    // Opening a plain calendar after this one keeps none of its sources.
    ASSERT_TRUE(ReadCalendarFile(WriteCalendarFile({DefaultSettings(), {}, {}}), back, error));
    EXPECT_TRUE(back.settings.sources.empty());
}

TEST(CalendarSourcesFile, DamagedEntriesAreRefusedWithAMessage) {
    const std::string good = CalendarSourcesPayload({FamilySource()});
    std::string badLayout = good;
    badLayout[0] = 0;
    std::string manySources = good;
    manySources[4] = static_cast<char>(0xFF);
    std::string extra = good + "x";
    std::string badUtf8 = good;
    badUtf8[12] = static_cast<char>(0xFF); // the first byte of the name
    const struct {
        const char* what;
        std::string payload;
    } cases[] = {{"empty", ""},
                 {"layout 0", badLayout},
                 {"too many sources", manySources},
                 {"cut short", good.substr(0, good.size() - 3)},
                 {"bytes left over", extra},
                 {"not UTF-8", badUtf8}};
    for (const auto& k : cases) {
        std::vector<CalendarSource> read = {FamilySource()};
        std::string error;
        EXPECT_FALSE(ReadCalendarSourcesPayload(k.payload, read, error)) << k.what;
        EXPECT_NE(error.find("SRCS"), std::string::npos) << k.what << ": " << error;
        EXPECT_EQ(read, std::vector<CalendarSource>{FamilySource()}) << k.what;
    }
}

// A newer program's entry of a later layout is kept as it was, and the file still opens.
TEST(CalendarSourcesFile, ALaterLayoutIsKeptAsItWas) {
    std::string later = CalendarSourcesPayload({FamilySource()});
    later[0] = 2;
    CalendarContent c{DefaultSettings(), {}, {}};
    c.settings.unknownExtensions.push_back({CalendarSourcesTag(), later});
    const std::vector<uint8_t> bytes = WriteCalendarFile(c);
    CalendarContent back{DefaultSettings(), {}, {}};
    std::string error;
    ASSERT_TRUE(ReadCalendarFile(bytes, back, error)) << error;
    EXPECT_TRUE(back.settings.sources.empty());
    EXPECT_EQ(back.settings.unknownExtensions, c.settings.unknownExtensions);
    EXPECT_EQ(WriteCalendarFile(back), bytes);
}

TEST(CalendarSourcesFile, OutOfRangeValuesAreBroughtIntoRange) {
    std::vector<CalendarSource> sources(kMaxCalendarSources + 3, FamilySource());
    sources[0].kind = 99;
    sources[0].target = -4;
    sources[0].category = 40;
    sources[0].last.records[0].spanDays = 5000;
    sources[0].last.records[0].once = 1;
    sources[0].last.records[0].year = 0; // a once record needs its year
    EXPECT_TRUE(NormalizeCalendarSources(sources, 5));
    EXPECT_EQ(sources.size(), kMaxCalendarSources);
    EXPECT_EQ(sources[0].kind, kSourceAsk);
    EXPECT_EQ(sources[0].target, kSourceEvents);
    EXPECT_EQ(sources[0].category, -1);
    EXPECT_EQ(sources[0].last.records[0].spanDays, kMaxSourceSpanDays);
    EXPECT_EQ(sources[0].last.records[0].once, 0);
    EXPECT_FALSE(NormalizeCalendarSources(sources, 5));
}

TEST(CalendarSourcesDocument, ThePageSeesBothListsAndEditingSeesTheUsersOnly) {
    CTavuCalendarDoc doc;
    CSpecialDay own(2027, 5, 3, "誕生日");
    own.once = 1;
    doc.SetSpecialDay(SpecialList::kEvents, own);
    CalendarSource school;
    school.url = "https://example.jp/school.ics";
    school.target = kSourceHolidays;
    school.last.records = {Fetched(0, 3, 25, "春休み")};
    doc.SetSources({FamilySource(), school});

    // 3 May: the user's record first, then the source's, in the source's category.
    const auto on = doc.EventsByDate().On(2027, 5, 3);
    ASSERT_EQ(on.size(), 2u);
    EXPECT_EQ(on[0]->title, "誕生日");
    EXPECT_EQ(on[1]->title, "運動会");
    EXPECT_EQ(on[1]->category, 1);
    EXPECT_TRUE(doc.IsFetched(on[1]));
    EXPECT_FALSE(doc.IsFetched(on[0]));
    EXPECT_EQ(doc.EventsByDate().On(2028, 5, 3).size(), 0u) << "once records show in their year";
    EXPECT_EQ(doc.EventsByDate().On(2027, 8, 15).size(), 1u) << "a range covers its days";
    EXPECT_EQ(doc.FindUserEvent(2027, 8, 13), nullptr);
    EXPECT_NE(doc.FindEvent(2027, 8, 13), nullptr);
    EXPECT_TRUE(doc.IsUserHoliday(2027, 3, 25));
    EXPECT_EQ(doc.UserHolidays().GetCount(), 0);
    EXPECT_EQ(doc.Events().GetCount(), 1);

    // A refresh replaces that source's records only.
    SourceFetch fresh = doc.Sources()[0].last;
    fresh.records = {Fetched(2027, 6, 1, "遠足", 1)};
    fresh.fetchedAt += 3600;
    ASSERT_TRUE(doc.SetSourceFetch(0, fresh));
    EXPECT_EQ(doc.EventsByDate().On(2027, 5, 3).size(), 1u);
    EXPECT_EQ(doc.EventsByDate().On(2027, 6, 1).size(), 1u);
    EXPECT_TRUE(doc.IsUserHoliday(2027, 3, 25));
    EXPECT_EQ(doc.Events().GetCount(), 1);
    EXPECT_FALSE(doc.SetSourceFetch(5, fresh));

    // A settings sheet opened before the refresh hands back the older fetch: the newer stays.
    CalendarSettings stale = doc.Settings();
    stale.sources[0].last = FamilySource().last;
    doc.ApplySettings(stale);
    EXPECT_EQ(doc.Sources()[0].last, fresh);

    // Removing a source removes its records; the user's stay.
    doc.SetSources({school});
    EXPECT_EQ(doc.EventsByDate().On(2027, 6, 1).size(), 0u);
    EXPECT_EQ(doc.FindEvent(2027, 5, 3)->title, "誕生日");
    // Toggling the user's holiday on a date a source marks adds the user's own, and the page
    // follows both ways.
    EXPECT_TRUE(doc.ToggleUserHoliday(3, 25));
    EXPECT_EQ(doc.UserHolidays().GetCount(), 1);
    EXPECT_FALSE(doc.ToggleUserHoliday(3, 25));
    EXPECT_EQ(doc.UserHolidays().GetCount(), 0);
    EXPECT_TRUE(doc.IsUserHoliday(2027, 3, 25)) << "the source's holiday is still shown";
    EXPECT_TRUE(doc.ToggleUserHoliday(4, 1));
    EXPECT_TRUE(doc.IsUserHoliday(2027, 4, 1));
    doc.SetSources({});
    EXPECT_FALSE(doc.IsUserHoliday(2027, 3, 25));
}

TEST(CalendarSourcesDocument, HolidaysOfOneDateJoinWithinABound) {
    CTavuCalendarDoc doc;
    doc.SetSpecialDay(SpecialList::kUserHolidays, CSpecialDay(0, 3, 25, "休み"));
    CalendarSource school;
    school.url = "https://example.jp/school.ics";
    school.target = kSourceHolidays;
    for (int i = 0; i < 5000; ++i)
        school.last.records.push_back(Fetched(0, 3, 25, "休校日 " + std::to_string(i)));
    school.last.records.push_back(Fetched(0, 3, 25, "休み")); // the user's title: not again
    doc.SetSources({school});
    const CSpecialDay* shown = doc.ShownUserHolidays().FindDate(3, 25);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->title.rfind("休み・休校日 0・休校日 1・", 0), 0u) << shown->title;
    EXPECT_LE(shown->title.size(), 4096u + 64u);
    EXPECT_EQ(doc.UserHolidays().FindDate(3, 25)->title, "休み");
}

} // namespace
