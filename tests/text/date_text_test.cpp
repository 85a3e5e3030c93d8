// Date arithmetic, eras, kanji numerals and the name tables.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "text/date_text.h"

TEST(DateText, LeapYearsAndMonthLengths) {
    EXPECT_TRUE(IsLeapYear(1996));
    EXPECT_TRUE(IsLeapYear(2000));
    EXPECT_FALSE(IsLeapYear(1999));
    EXPECT_FALSE(IsLeapYear(1900));
    EXPECT_EQ(DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DaysInMonth(1999, 2), 28);
    EXPECT_EQ(DaysInMonth(1999, 4), 30);
    EXPECT_EQ(DaysInMonth(1999, 12), 31);
    EXPECT_EQ(DaysInMonth(1999, 0), 0);
    EXPECT_EQ(DaysInMonth(1999, 13), 0);
}

TEST(DateText, DayOfWeekMatchesTheGregorianCalendar) {
    struct Case {
        int y, m, d, w;
    } cases[] = {
        {2000, 1, 1, 6},  {1971, 1, 1, 5}, {2037, 12, 31, 4}, {1999, 2, 1, 1},   {1998, 3, 1, 0},
        {2000, 2, 29, 2}, {1900, 3, 1, 4}, {2038, 1, 19, 2},  {2099, 12, 31, 4}, {1948, 7, 20, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d);
        EXPECT_EQ(DayOfWeek(c.y, c.m, c.d), c.w);
    }
    // Every day of four centuries steps the weekday by one.
    int expected = DayOfWeek(1900, 1, 1);
    for (int y = 1900; y < 2300; ++y)
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= DaysInMonth(y, m); ++d) {
                ASSERT_EQ(DayOfWeek(y, m, d), expected) << y << "-" << m << "-" << d;
                expected = (expected + 1) % 7;
            }
}

TEST(DateText, IsoWeeksAroundTheYearsEnds) {
    struct Case {
        int y, m, d, isoYear, week;
    } cases[] = {
        {2026, 12, 28, 2026, 53}, {2027, 1, 3, 2026, 53},  {2027, 1, 4, 2027, 1},
        {2024, 12, 30, 2025, 1},  {2021, 1, 3, 2020, 53},  {2020, 12, 31, 2020, 53},
        {2027, 12, 31, 2027, 52}, {2028, 1, 2, 2027, 52},  {2028, 1, 3, 2028, 1},
        {2015, 12, 31, 2015, 53}, {2027, 6, 15, 2027, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d);
        EXPECT_EQ(IsoWeekOf(c.y, c.m, c.d), (IsoWeek{c.isoYear, c.week}));
    }
    // Every Monday starts the next week, or week 1 of the next year after week 52 or 53; the
    // Thursday of a week always lies in the week's own year.
    IsoWeek last = IsoWeekOf(1948, 1, 1);
    for (int y = 1948; y <= 2099; ++y)
        for (int m = 1; m <= 12; ++m)
            for (int d = 1; d <= DaysInMonth(y, m); ++d) {
                const IsoWeek w = IsoWeekOf(y, m, d);
                const int weekday = DayOfWeek(y, m, d);
                if (weekday == 1) {
                    const bool next = w == IsoWeek{last.year, last.week + 1};
                    const bool newYear = w == IsoWeek{last.year + 1, 1} && last.week >= 52;
                    ASSERT_TRUE(next || newYear) << y << "-" << m << "-" << d;
                } else {
                    ASSERT_EQ(w, last) << y << "-" << m << "-" << d;
                }
                if (weekday == 4) {
                    ASSERT_EQ(w.year, y);
                }
                last = w;
            }
}

TEST(DateText, FindEraStopsAtTheFirstRowNotAfterTheYear) {
    struct Case {
        int year;
        const char* name;
        int base;
    } cases[] = {
        {2027, "令和", 2018}, {2019, "令和", 2018}, {2018, "平成", 1988}, {1989, "平成", 1988},
        {1988, "昭和", 1925}, {1926, "昭和", 1925}, {1925, "大正", 1911}, {1912, "大正", 1911},
        {1868, "明治", 1867}, {1428, "永享", 1427}, {1331, "元徳", 1328}, {1329, "元徳", 1328},
        {1328, "嘉暦", 1325}, {701, "大宝", 700},   {700, "[不明]", -2},  {-50, "[不明]", -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.year);
        std::string name;
        EXPECT_EQ(FindEra(c.year, name), c.base);
        EXPECT_EQ(name, c.name);
    }
    // The rows from 元中 1384 to 元徳 1329 that follow 元徳 are never the result.
    for (int y = 1329; y <= 1384; ++y) {
        std::string name;
        FindEra(y, name);
        for (const char* unreachable :
             {"元中", "弘和", "天授", "文中", "建徳", "正平", "興国", "延元", "元弘"})
            EXPECT_NE(name, unreachable) << y;
    }
}

TEST(DateText, KanjiDigitsAreWrittenDigitByDigit) {
    EXPECT_EQ(FormatKanjiDigits(0, false), "〇");
    EXPECT_EQ(FormatKanjiDigits(0, true), "〇");
    EXPECT_EQ(FormatKanjiDigits(1998, false), "一九九八");
    EXPECT_EQ(FormatKanjiDigits(10, false), "一〇");
    EXPECT_EQ(FormatKanjiDigits(2000, true), "弐〇〇〇");
    EXPECT_EQ(FormatKanjiDigits(105, true), "壱〇伍");
    EXPECT_EQ(FormatKanjiDigits(-5, false), "〇");
}

TEST(DateText, YearTitleInEveryForm) {
    const char* y2000[] = {"2000",       "2000年",     "00",          "'00",        "00年",
                           "二〇〇〇",   "弐〇〇〇",   "二〇〇〇年",  "弐〇〇〇年", "平成12年",
                           "平成一二年", "平成12年度", "平成一二年度"};
    for (int form = 0; form < 13; ++form)
        EXPECT_EQ(FormatYearTitle(2000, form), y2000[form]) << form;

    struct Case {
        int year, form;
        const char* text;
    } cases[] = {
        {1989, 10, "平成一年"}, {2005, 2, "05"},         {1998, 18, "1998"},
        {1998, -1, "1998"},     {2027, 9, "令和9年"},    {2027, 10, "令和九年"},
        {2018, 9, "平成30年"},  {2019, 9, "令和1年"},    {2019, 12, "令和一年度"},
        {1998, 9, "平成10年"},  {1998, 7, "一九九八年"}, {1926, 11, "昭和1年度"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatYearTitle(c.year, c.form), c.text) << c.year << " form " << c.form;
}

// The forms printed calendars use for era years: 元年, positional kanji, the change year; the
// older copies' nearest form for each.
TEST(DateText, EraYearsAsCalendarsPrintThem) {
    struct Case {
        int year, form;
        const char* text;
        const char* shorter;
    } cases[] = {
        {2019, kYearEraGannen, "令和元年", ""},
        {2026, kYearEraGannen, "令和8年", ""},
        {2019, kYearEraGannenFiscal, "令和元年度", ""},
        {2030, kYearEraKanji, "令和十二年", ""},
        {1989, kYearEraKanji, "平成元年", ""},
        {2039, kYearEraKanji, "令和二十一年", ""},
        {2030, kYearEraKanjiFiscal, "令和十二年度", ""},
        {2019, kYearEraChange, "平成31年 / 令和元年", "令和元年"},
        {1989, kYearEraChange, "昭和64年 / 平成元年", "平成元年"},
        {2020, kYearEraChange, "令和2年", "令和2年"},
        {1926, kYearEraChange, "大正15年 / 昭和元年", "昭和元年"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(FormatYearTitle(c.year, c.form), c.text);
        EXPECT_EQ(ShortYearTitle(c.year, c.form), c.shorter);
    }
    EXPECT_EQ(ShortYearTitle(2019, 9), "");
    for (const auto& [number, text] :
         std::vector<std::pair<int, const char*>>{{1, "一"},
                                                  {10, "十"},
                                                  {12, "十二"},
                                                  {20, "二十"},
                                                  {99, "九十九"},
                                                  {100, "百"},
                                                  {105, "百五"},
                                                  {2027, "二千二十七"},
                                                  {0, "〇"},
                                                  {-3, "〇"},
                                                  {12345, "一万二千三百四十五"}})
        EXPECT_EQ(FormatKanjiNumber(number), text) << number;
    // Older copies get the nearest form of their own; their forms pass unchanged.
    EXPECT_EQ(StoredYearFormat(kYearEraGannen), 9);
    EXPECT_EQ(StoredYearFormat(kYearEraGannenFiscal), 11);
    EXPECT_EQ(StoredYearFormat(kYearEraKanji), 10);
    EXPECT_EQ(StoredYearFormat(kYearEraKanjiFiscal), 12);
    EXPECT_EQ(StoredYearFormat(kYearEraChange), 9);
    for (int form = 0; form < kOldYearFormatCount; ++form)
        EXPECT_EQ(StoredYearFormat(form), form);
}

TEST(DateText, MonthAndWeekdayNames) {
    EXPECT_EQ(MonthName(11, 4), "壱拾壱月");
    EXPECT_EQ(MonthName(5, 1), "May");
    EXPECT_EQ(MonthName(1, 5), "睦月");
    EXPECT_EQ(MonthName(9, 0), "September");
    EXPECT_EQ(MonthName(10, 3), "十月");
    EXPECT_EQ(MonthName(12, 2), "12月");
    EXPECT_EQ(WeekdayName(6, 0), "日");
    EXPECT_EQ(WeekdayName(0, 2), "Mon.");
    EXPECT_EQ(WeekdayName(2, 1), "水曜日");
    EXPECT_EQ(WeekdayName(5, 3), "Saturday");
}

TEST(DateText, FormsOutsideTheTablesGiveEmptyText) {
    // Weekday form 4 is the settings list's empty item: the header shows nothing.
    for (int w = 0; w < 7; ++w)
        EXPECT_EQ(WeekdayName(w, 4), "");
    EXPECT_EQ(WeekdayName(0, -1), "");
    EXPECT_EQ(WeekdayName(7, 0), "");
    EXPECT_EQ(MonthName(1, 6), "");
    EXPECT_EQ(MonthName(1, -1), "");
    EXPECT_EQ(MonthName(0, 0), "");
    EXPECT_EQ(MonthName(13, 0), "");
}
