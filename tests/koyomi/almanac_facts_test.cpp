// The almanac against published facts: lunisolar dates, 六曜, 節気, 雑節, 干支, phases.
#include <gtest/gtest.h>

#include <string>

#include "koyomi/almanac.h"
#include "koyomi/almanac_names.h"

namespace koyomi {
namespace {

const AlmanacDay& Day(int y, int m, int d) {
    auto year = Almanac(y);
    EXPECT_TRUE(year);
    return year->day(m, d);
}

std::string LunarText(int y, int m, int d) {
    const AlmanacDay& day = Day(y, m, d);
    return std::to_string(day.lunarYear) + "/" + (day.leapMonth ? "閏" : "") +
           std::to_string(day.lunarMonth) + "/" + std::to_string(day.lunarDay) + " " +
           RokuyoName(day.rokuyo);
}

TEST(AlmanacFacts, LunisolarDatesAndRokuyo) {
    struct Case {
        int y, m, d;
        const char* expected;
    } cases[] = {
        {2024, 1, 1, "2023/11/20 赤口"},
        // 旧正月 2017-2026.
        {2017, 1, 28, "2017/1/1 先勝"},
        {2018, 2, 16, "2018/1/1 先勝"},
        {2019, 2, 5, "2019/1/1 先勝"},
        {2020, 1, 25, "2020/1/1 先勝"},
        {2021, 2, 12, "2021/1/1 先勝"},
        {2022, 2, 1, "2022/1/1 先勝"},
        {2023, 1, 22, "2023/1/1 先勝"},
        {2024, 2, 10, "2024/1/1 先勝"},
        {2025, 1, 29, "2025/1/1 先勝"},
        {2026, 2, 17, "2026/1/1 先勝"},
        // The new moon of 2017-02-26 falls at 23:58 JST: the day is the first of the month.
        {2017, 2, 26, "2017/2/1 友引"},
        {2017, 2, 25, "2017/1/29 大安"},
        // The leap month of 2017 and the day after it ends.
        {2017, 6, 24, "2017/閏5/1 大安"},
        {2017, 7, 23, "2017/6/1 赤口"},
        // 2033: 閏11月 from 2033-12-22, then 12月 and 旧正月 2034-02-19.
        {2033, 12, 21, "2033/11/30 仏滅"},
        {2033, 12, 22, "2033/閏11/1 大安"},
        {2034, 1, 20, "2033/12/1 赤口"},
        {2034, 2, 19, "2034/1/1 先勝"},
        // 十五夜 2024 is 09-17; the last day of a 30-day month.
        {2024, 9, 17, "2024/8/15 仏滅"},
        {2024, 12, 30, "2024/11/30 仏滅"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LunarText(c.y, c.m, c.d), c.expected) << c.y << "-" << c.m << "-" << c.d;
}

TEST(AlmanacFacts, SolarTermsAndZassetsu) {
    struct Case {
        int y, m, d;
        const char* names; // 節気, 雑節 and phase of the day
    } cases[] = {
        {2025, 2, 3, "立春"},        {2021, 2, 2, "節分"},
        {2025, 2, 2, "節分"},        {2021, 2, 3, "立春"},
        {2024, 3, 20, "春分"},       {2024, 3, 17, "彼岸の入り・上弦"},
        {2024, 3, 23, "彼岸明け"},   {2024, 6, 21, "夏至"},
        {2024, 9, 22, "秋分"},       {2024, 12, 21, "冬至"},
        {2024, 1, 6, "小寒"},        {2024, 5, 1, "八十八夜・下弦"},
        {2024, 6, 10, "入梅"},       {2024, 7, 1, "半夏生"},
        {2024, 7, 19, "土用の入り"}, {2024, 8, 31, "二百十日"},
        {2024, 9, 10, "二百二十日"}, {2024, 9, 18, "満月"},
        {2024, 1, 11, "新月"},       {2024, 1, 18, "土用の入り・上弦"},
        {2024, 2, 3, "節分・下弦"},  {2024, 10, 20, "土用の入り"},
        {2024, 1, 20, "大寒"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DayNoteNames(Day(c.y, c.m, c.d)), c.names) << c.y << "-" << c.m << "-" << c.d;
}

TEST(AlmanacFacts, ShanichiIsTheNearestTsuchinoeDay) {
    for (int y : {2019, 2020, 2021, 2022, 2023, 2024, 2025}) {
        auto year = Almanac(y);
        int springEquinox = -1, shanichi = -1, index = 0;
        for (const AlmanacDay& day : year->days()) {
            if (day.solarTerm == 0)
                springEquinox = index;
            if ((day.zassetsu & kShanichi) && index < 150) {
                EXPECT_EQ(day.sexagenary % 10, 4) << y; // 戊
                shanichi = index;
            }
            ++index;
        }
        ASSERT_GE(shanichi, 0) << y;
        EXPECT_LE(std::abs(shanichi - springEquinox), 5) << y;
    }
    // Equinoxes on a 癸 day, minutes after noon (full theories): the later 戊 day. In 2024 the
    // short Sun's instant is 3 minutes nearer noon than the full one's.
    struct Case {
        int y, m, d;
    } afterNoon[] = {{2024, 3, 25}, {1977, 9, 28}, {1921, 3, 26}};
    for (const Case& c : afterNoon)
        EXPECT_TRUE(Day(c.y, c.m, c.d).zassetsu & kShanichi) << c.y << "-" << c.m << "-" << c.d;
}

TEST(AlmanacFacts, Sexagenary) {
    EXPECT_EQ(SexagenaryName(YearSexagenary(2027)), "丁未");
    EXPECT_EQ(SexagenaryName(YearSexagenary(2024)), "甲辰");
    EXPECT_EQ(SexagenaryName(YearSexagenary(1984)), "甲子");
    EXPECT_EQ(SexagenaryName(YearSexagenary(1900)), "庚子");
    // 2024-01-01 was a 甲子 day; 2000-01-01 戊午.
    EXPECT_EQ(SexagenaryName(Day(2024, 1, 1).sexagenary), "甲子");
    EXPECT_EQ(SexagenaryName(Day(2000, 1, 1).sexagenary), "戊午");
    EXPECT_EQ(SexagenaryName(Day(2023, 12, 31).sexagenary), "癸亥");
}

TEST(AlmanacFacts, MoonAgeRunsFromEachNewMoon) {
    auto year = Almanac(2024);
    int previous = -1;
    for (const AlmanacDay& day : year->days()) {
        // A new moon after noon leaves the day's age counted from the one before.
        if (day.moonPhase == MoonPhase::New) {
            EXPECT_TRUE(day.moonAgeTenths < 10 || day.moonAgeTenths >= 285) << day.moonAgeTenths;
        }
        if (previous >= 0 && day.moonAgeTenths > previous) {
            EXPECT_EQ(day.moonAgeTenths - previous, 10);
        } else if (previous >= 0) {
            EXPECT_LE(day.moonAgeTenths, 10);
        }
        EXPECT_LE(day.moonAgeTenths, 300);
        previous = day.moonAgeTenths;
    }
    // 2024-09-17 12:00 JST is 14.0 days after the new moon of 09-03 10:55.
    EXPECT_EQ(year->day(9, 17).moonAgeTenths, 140);
}

TEST(AlmanacFacts, YearsOutsideTheRangeHaveNoAlmanac) {
    EXPECT_FALSE(Almanac(1899));
    EXPECT_FALSE(Almanac(2101));
    EXPECT_TRUE(Almanac(1900));
    EXPECT_TRUE(Almanac(2100));
    EXPECT_EQ(Almanac(2100)->days().size(), 365u);
}

TEST(AlmanacNames, FormsOfTheLunarDate) {
    AlmanacDay day{};
    day.lunarMonth = 3;
    day.lunarDay = 15;
    EXPECT_EQ(LunarDateText(day, LunarDateForm::Short), "旧3/15");
    EXPECT_EQ(LunarDateText(day, LunarDateForm::Kanji), "旧三月十五日");
    EXPECT_EQ(LunarDateText(day, LunarDateForm::DayOnly), "15");
    day.lunarMonth = 11;
    day.leapMonth = true;
    day.lunarDay = 30;
    EXPECT_EQ(LunarDateText(day, LunarDateForm::Kanji), "旧閏十一月三十日");
    day.lunarMonth = 12;
    day.lunarDay = 20;
    EXPECT_EQ(LunarDateText(day, LunarDateForm::Kanji), "旧閏十二月二十日");
    day.lunarDay = 1;
    EXPECT_EQ(LunarDateText(day, LunarDateForm::Short), "旧閏12/1");
}

TEST(AlmanacNames, CommandLineLine) {
    EXPECT_EQ(AlmanacLine(2024, 2, 3, Day(2024, 2, 3)),
              "2024-02-03\t2023\t12\t0\t24\t大安\t丁酉\t節分・下弦\t22.6");
    EXPECT_EQ(AlmanacLine(2033, 12, 22, Day(2033, 12, 22)),
              "2033-12-22\t2033\t11\t1\t1\t大安\t丁未\t新月\t0.3");
}

} // namespace
} // namespace koyomi
