#include "document/national_holidays.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "document/tavu_calendar_doc.h"
#include "support/doc_content.h"
#include "text/date_text.h"
#include "text/local_time.h"

namespace {

struct DayCase {
    int year, month, day;
    const char* name; // nullptr: an ordinary day
};

void ExpectDays(const std::vector<DayCase>& cases) {
    for (const DayCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        EXPECT_EQ(IsJapaneseHoliday(c.year, c.month, c.day), c.name != nullptr);
        if (c.name)
            EXPECT_EQ(NationalHolidayName(c.year, c.month, c.day), std::string(c.name));
        else
            EXPECT_EQ(NationalHolidayName(c.year, c.month, c.day), std::nullopt);
    }
}

TEST(NationalHolidays, FirstAndLastYearOfEachRule) {
    ExpectDays({
        // The act is in force from 20 July 1948: its first holiday is the autumnal equinox.
        {1948, 1, 1, nullptr},          {1948, 4, 29, nullptr},
        {1948, 5, 3, nullptr},          {1948, 9, 23, "秋分の日"},
        {1948, 11, 3, "文化の日"},      {1948, 11, 23, "勤労感謝の日"},
        {1949, 1, 1, "元日"},           {1949, 1, 15, "成人の日"},
        {1949, 4, 29, "天皇誕生日"},    {1949, 5, 3, "憲法記念日"},
        {1949, 5, 5, "こどもの日"},     {1966, 2, 11, nullptr},
        {1967, 2, 11, "建国記念の日"},  {1965, 9, 15, nullptr},
        {1966, 9, 15, "敬老の日"},      {1965, 10, 10, nullptr},
        {1966, 10, 10, "体育の日"},     {1988, 4, 29, "天皇誕生日"},
        {1988, 12, 23, nullptr},        {1989, 4, 29, "みどりの日"},
        {1989, 12, 23, "天皇誕生日"},   {1995, 7, 20, nullptr},
        {1996, 7, 20, "海の日"},        {1999, 1, 15, "成人の日"},
        {1999, 10, 10, "体育の日"}, // a Sunday: the substitute is 11 October
        {1999, 10, 11, "振替休日"},     {1998, 10, 10, "体育の日"},
        {2000, 1, 15, nullptr},         {2000, 1, 10, "成人の日"},
        {2000, 10, 10, nullptr},        {2000, 10, 9, "体育の日"},
        {2001, 10, 8, "体育の日"},      {2002, 7, 20, "海の日"},
        {2002, 9, 16, "振替休日"}, // 15 September 2002 was a Sunday
        {2003, 7, 20, nullptr},         {2003, 7, 21, "海の日"},
        {2003, 9, 15, "敬老の日"},      {2004, 9, 15, nullptr},
        {2004, 9, 20, "敬老の日"},      {2006, 4, 29, "みどりの日"},
        {2006, 5, 4, "国民の休日"},     {2007, 4, 29, "昭和の日"},
        {2007, 5, 4, "みどりの日"},     {2015, 8, 11, nullptr},
        {2016, 8, 11, "山の日"},        {2018, 12, 23, "天皇誕生日"},
        {2018, 12, 24, "振替休日"},     {2019, 10, 14, "体育の日"},
        {2022, 10, 10, "スポーツの日"}, {2020, 2, 23, "天皇誕生日"},
        {2020, 2, 24, "振替休日"},      {2099, 12, 23, nullptr},
        {2099, 2, 23, "天皇誕生日"},
    });
}

TEST(NationalHolidays, TheEmperorsBirthdayIsMissingIn2019) {
    ExpectDays({{2019, 2, 23, nullptr}, {2019, 12, 23, nullptr}, {2019, 4, 29, "昭和の日"}});
}

TEST(NationalHolidays, OlympicYearsMoveThreeHolidays) {
    ExpectDays({
        {2020, 7, 20, nullptr},
        {2020, 7, 23, "海の日"},
        {2020, 7, 24, "スポーツの日"},
        {2020, 8, 10, "山の日"},
        {2020, 8, 11, nullptr},
        {2020, 10, 12, nullptr},
        {2021, 7, 19, nullptr},
        {2021, 7, 22, "海の日"},
        {2021, 7, 23, "スポーツの日"},
        {2021, 8, 8, "山の日"},
        {2021, 8, 9, "振替休日"},
        {2021, 8, 11, nullptr},
        {2021, 10, 11, nullptr},
        {2022, 7, 18, "海の日"},
        {2022, 8, 11, "山の日"},
    });
}

TEST(NationalHolidays, GoldenWeek) {
    ExpectDays({
        // 2008: 4 May falls on a Sunday; the substitute skips the 5th and lands on the 6th.
        {2008, 4, 29, "昭和の日"},
        {2008, 4, 30, nullptr},
        {2008, 5, 3, "憲法記念日"},
        {2008, 5, 4, "みどりの日"},
        {2008, 5, 5, "こどもの日"},
        {2008, 5, 6, "振替休日"},
        {2008, 5, 7, nullptr},
        // 2019: ten days off around the enthronement.
        {2019, 4, 27, nullptr}, // a Saturday
        {2019, 4, 29, "昭和の日"},
        {2019, 4, 30, "国民の休日"},
        {2019, 5, 1, "天皇の即位の日"},
        {2019, 5, 2, "国民の休日"},
        {2019, 5, 3, "憲法記念日"},
        {2019, 5, 4, "みどりの日"},
        {2019, 5, 5, "こどもの日"},
        {2019, 5, 6, "振替休日"},
        {2019, 5, 7, nullptr},
        {2019, 10, 22, "即位礼正殿の儀"},
        // A Sunday 3 May from 2007 on gives 6 May.
        {2015, 5, 6, "振替休日"},
        {2009, 5, 6, "振替休日"},
    });
}

TEST(NationalHolidays, SubstitutesAndCitizensHolidaysAtTheirStart) {
    ExpectDays({
        {1973, 2, 11, "建国記念の日"}, // a Sunday before the substitute rule
        {1973, 2, 12, nullptr},
        {1973, 4, 29, "天皇誕生日"},
        {1973, 4, 30, "振替休日"},
        {1985, 5, 4, nullptr}, // before the citizens' holiday
        {1988, 5, 4, "国民の休日"},
        {1986, 5, 4, nullptr},    // a Sunday, so no citizens' holiday before 2007
        {1987, 5, 4, "振替休日"}, // 3 May 1987 was a Sunday
        // Between 敬老の日 and 秋分の日.
        {2009, 9, 22, "国民の休日"},
        {2015, 9, 22, "国民の休日"},
        {2026, 9, 22, "国民の休日"},
        {2026, 9, 21, "敬老の日"},
        {2026, 9, 23, "秋分の日"},
    });
}

TEST(NationalHolidays, SaturdayHolidaysHaveNoSubstitute) {
    ExpectDays({
        {2022, 1, 1, "元日"}, // Saturday
        {2022, 1, 3, nullptr},
        {2020, 5, 2, nullptr},
        {2021, 7, 24, nullptr},
        {2023, 9, 23, "秋分の日"}, // Saturday
        {2023, 9, 25, nullptr},
        {2024, 2, 24, nullptr},
        {2021, 10, 23, nullptr},
    });
    EXPECT_EQ(DayOfWeek(2022, 1, 1), 6);
    EXPECT_EQ(DayOfWeek(2023, 9, 23), 6);
}

TEST(NationalHolidays, OneOffDays) {
    ExpectDays({
        {1959, 4, 10, "皇太子明仁親王の結婚の儀"},
        {1989, 2, 24, "昭和天皇の大喪の礼"},
        {1990, 11, 12, "即位礼正殿の儀"},
        {1993, 6, 9, "皇太子徳仁親王の結婚の儀"},
        {1993, 6, 10, nullptr},
    });
}

TEST(NationalHolidays, EquinoxDaysUseFloorOnBothSidesOf1980) {
    struct Equinox {
        int year, vernal, autumnal;
    };
    for (const Equinox& e : std::vector<Equinox>{{1948, 21, 23},
                                                 {1960, 20, 23},
                                                 {1971, 21, 24},
                                                 {1979, 21, 24},
                                                 {1980, 20, 23},
                                                 {1999, 21, 23},
                                                 {2000, 20, 23},
                                                 {2012, 20, 22},
                                                 {2044, 20, 22},
                                                 {2092, 19, 22},
                                                 {2099, 20, 23}}) {
        SCOPED_TRACE(e.year);
        EXPECT_EQ(VernalEquinoxDay(e.year), e.vernal);
        EXPECT_EQ(AutumnalEquinoxDay(e.year), e.autumnal);
        if (e.year >= 1949) {
            EXPECT_EQ(NationalHolidayName(e.year, 3, e.vernal), std::string("春分の日"));
        }
        EXPECT_EQ(NationalHolidayName(e.year, 9, e.autumnal), std::string("秋分の日"));
    }
    EXPECT_FALSE(IsJapaneseHoliday(1971, 3, 20));
}

TEST(NationalHolidays, DatesOutsideTheRangeOrTheCalendarAreNoHolidays) {
    for (auto [y, m, d] : std::vector<std::array<int, 3>>{{1947, 1, 1},
                                                          {2100, 1, 1},
                                                          {2023, 0, 1},
                                                          {2023, 13, 1},
                                                          {2023, 1, 0},
                                                          {2023, 1, 32},
                                                          {2023, 2, 29},
                                                          {2023, 2, 31},
                                                          {-5, 5, 3}}) {
        EXPECT_FALSE(IsJapaneseHoliday(y, m, d)) << y << "-" << m << "-" << d;
        EXPECT_EQ(NationalHolidayName(y, m, d), std::nullopt);
    }
    EXPECT_TRUE(NationalHolidaysOfYear(1947).empty());
    EXPECT_TRUE(NationalHolidaysOfYear(2100).empty());
}

TEST(NationalHolidays, YearListIsInDateOrderAndMatchesTheDayTest) {
    std::vector<NationalHoliday> list = NationalHolidaysOfYear(2019);
    ASSERT_EQ(list.size(), 22u);
    EXPECT_EQ(list.front(), (NationalHoliday{2019, 1, 1, "元日"}));
    EXPECT_EQ(list.back(), (NationalHoliday{2019, 11, 23, "勤労感謝の日"}));
    for (size_t i = 1; i < list.size(); ++i)
        EXPECT_LT(list[i - 1].month * 32 + list[i - 1].day, list[i].month * 32 + list[i].day);
}

// Every day of 1970..2050 against the dates of an independent data set.
TEST(NationalHolidays, AgreesWithHolidayJpFrom1970To2050) {
    std::ifstream in(std::string(TAVU_FIXTURES) + "/holidays_jp_1970_2050.txt");
    ASSERT_TRUE(in) << "fixture missing";
    std::set<std::string> expected;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#')
            expected.insert(line);
    ASSERT_GT(expected.size(), 1300u);

    int holidays = 0;
    for (int y = 1970; y <= 2050; ++y)
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= DaysInMonth(y, m); ++d) {
                char text[32];
                std::snprintf(text, sizeof text, "%04d-%02d-%02d", y, m, d);
                bool listed = expected.count(text) != 0;
                EXPECT_EQ(IsJapaneseHoliday(y, m, d), listed) << text;
                holidays += listed;
            }
    EXPECT_EQ(holidays, static_cast<int>(expected.size()));
}

// User holidays through the document, in front of the national rules.
TEST(DocumentHolidays, UserHolidaysRecurEveryYear) {
    CTavuCalendarDoc doc;
    doc.SetSpecialDay(SpecialList::kUserHolidays, CSpecialDay(0, 6, 6, "USER設定休日"));
    doc.SetSpecialDay(SpecialList::kUserHolidays, CSpecialDay(0, 2, 29, "閏日"));
    for (int y : {1970, 1999, 2024, 2037, 2099}) {
        SCOPED_TRACE(y);
        EXPECT_TRUE(doc.IsUserHoliday(y, 6, 6));
        EXPECT_TRUE(doc.IsNationalHoliday(y, 6, 6));
        EXPECT_FALSE(doc.IsUserHoliday(y, 6, 7));
        EXPECT_FALSE(doc.IsNationalHoliday(y, 6, 7));
        // A user holiday is no national holiday of its own.
        EXPECT_FALSE(IsJapaneseHoliday(y, 6, 6));
    }
    EXPECT_TRUE(doc.IsNationalHoliday(LocalMidnight(2024, 6, 6)));
    EXPECT_TRUE(doc.IsUserHoliday(LocalMidnight(2030, 6, 6)));
    // 29 February exists only in leap years; a time value of 29 February 2023 is 1 March.
    EXPECT_TRUE(doc.IsNationalHoliday(LocalMidnight(2024, 2, 29)));
    EXPECT_FALSE(doc.IsNationalHoliday(LocalMidnight(2023, 2, 29)));
    EXPECT_FALSE(doc.IsUserHoliday(LocalMidnight(2023, 2, 29)));
    // National holidays still count, and the user holiday test does not see them.
    EXPECT_TRUE(doc.IsNationalHoliday(LocalMidnight(2024, 5, 3)));
    EXPECT_FALSE(doc.IsUserHoliday(LocalMidnight(2024, 5, 3)));
}

TEST(DocumentHolidays, WorkdaysDefaultToMondayToFriday) {
    CTavuCalendarDoc doc;
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(doc.IsWorkday(i), i < 5 ? 1 : 0) << i;
    ChangeSettings(doc, [&](CalendarSettings& s) { s.workday[5] = 1; });
    EXPECT_EQ(doc.IsWorkday(5), 1);
}

} // namespace
