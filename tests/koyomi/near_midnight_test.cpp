// The instants that decide a date by little: new moons within minutes of 00:00 JST, and the
// short theories' errors against the full ones, which must stay well inside the margins where
// the full theories take over.
#include <gtest/gtest.h>

#include <cmath>

#include "koyomi/almanac.h"
#include "koyomi/ephemeris.h"
#include "koyomi/events.h"

namespace koyomi {
namespace {

// Seconds from the nearest JST midnight (negative: before it) of a TT instant.
double MarginSeconds(double jde) {
    const double jst = JstJulianDay(jde) + 0.5;
    return (jst - std::round(jst)) * 86400.0;
}

TEST(NearMidnight, NewMoonsWithinMinutesOfMidnightBeginTheirMonthOnTheRightDay) {
    // The day the month begins (the new moon's JST date) and the margin in seconds from the
    // full theories with this ΔT model; 2017-02-26 23:58 JST is the published instant.
    struct Case {
        int y, m, d;
        int marginSeconds;
    } cases[] = {
        {1908, 9, 25, -53},   {1913, 12, 27, -93}, {1932, 10, 29, -239}, {1934, 10, 9, 289},
        {1953, 6, 11, -318},  {1967, 5, 9, -282},  {1997, 2, 8, 375},    {2005, 12, 2, 55},
        {2012, 6, 20, 126},   {2017, 2, 26, -98},  {2019, 11, 27, 335},  {2035, 1, 10, 179},
        {2044, 11, 19, -146}, {2051, 11, 3, -63},  {2052, 10, 23, 183},  {2071, 4, 1, 174},
        {2074, 8, 22, -54},   {2092, 2, 8, 149},   {2097, 1, 13, -12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d);
        EXPECT_EQ(Almanac(c.y)->day(c.m, c.d).lunarDay, 1);
        EXPECT_EQ(Almanac(c.y)->day(c.m, c.d).moonPhase, MoonPhase::New);
        const double guess = DayNumber(c.y, c.m, c.d);
        const double full = FullElongationInstant(0, ShortElongationInstant(0, guess));
        EXPECT_NEAR(MarginSeconds(full), c.marginSeconds, 2.0);
        EXPECT_EQ(JstDayNumber(full), DayNumber(c.y, c.m, c.d));
    }
}

TEST(NearMidnight, QuartersAndFullMoonsWithinSecondsOfMidnightFallOnTheRightDay) {
    // The day of the phase and the margin in seconds from the full theories; the full moon of
    // 1913-12-13 at 23:59:58 JST is the nearest of 1900-2100, where the short Moon's instant
    // (with the full Sun) is still six seconds off.
    struct Case {
        int y, m, d;
        int quarter; // 1 上弦, 2 満月, 3 下弦
        double marginSeconds;
    } cases[] = {
        {1913, 12, 13, 2, -1.6},
        {1939, 1, 28, 1, -24.8},
        {1999, 10, 17, 1, -14.7},
        {2064, 12, 1, 3, -29.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d);
        EXPECT_EQ(Almanac(c.y)->day(c.m, c.d).moonPhase,
                  MoonPhase(int(MoonPhase::New) + c.quarter));
        const double guess = DayNumber(c.y, c.m, c.d);
        const double full = FullElongationInstant(90.0 * c.quarter,
                                                  ShortElongationInstant(90.0 * c.quarter, guess));
        EXPECT_NEAR(MarginSeconds(full), c.marginSeconds, 0.5);
        EXPECT_EQ(JstDayNumber(full), DayNumber(c.y, c.m, c.d));
    }
}

TEST(NearMidnight, ShortTheoriesStayWellInsideTheMargins1900To2100) {
    double worstMoon = 0;
    for (int k = LunationNumber(2415020.5); k <= LunationNumber(2488070.5); ++k) {
        const double s = ShortElongationInstant(0, MeanNewMoon(k));
        worstMoon = std::max(worstMoon, std::fabs(FullElongationInstant(0, s) - s));
    }
    EXPECT_LT(worstMoon, kMoonMargin / 3) << worstMoon * 86400 << " s";
    // With the full Sun, the short Moon alone and then the truncated Moon: every new moon and,
    // for the quarters and full moons, every fourth lunation.
    double worstFine = 0, worstTruncated = 0;
    for (int k = LunationNumber(2415020.5); k <= LunationNumber(2488070.5); ++k)
        for (int q = 0; q < 4; ++q) {
            if (q > 0 && k % 4 != 0)
                continue;
            const double s = ShortMoonFullSunInstant(
                90.0 * q, ShortElongationInstant(90.0 * q, MeanNewMoon(k) + q * 7.38));
            const double full = FullElongationInstant(90.0 * q, s);
            worstFine = std::max(worstFine, std::fabs(full - s));
            worstTruncated =
                std::max(worstTruncated, std::fabs(TruncatedElongationInstant(90.0 * q, s) - full));
        }
    EXPECT_LT(worstFine, kMoonFineMargin / 3) << worstFine * 86400 << " s";
    EXPECT_LT(worstTruncated, kMoonTruncatedMargin / 3) << worstTruncated * 86400 << " s";
    double worstSun = 0;
    for (int year = 1900; year <= 2100; ++year)
        for (int term = 0; term < kSolarTermCount; ++term) {
            const double s = ShortSunInstant(15.0 * term, MeanSunInstant(year, 15.0 * term));
            worstSun = std::max(worstSun, std::fabs(FullSunInstant(15.0 * term, s) - s));
        }
    EXPECT_LT(worstSun, kSunMargin / 3) << worstSun * 86400 << " s";
}

TEST(NearMidnight, OneFullStepSettlesTheInstant) {
    // A second full step moves the instant by less than a tenth of a second.
    for (int k : {-1200, -300, 0, 211, 1200}) {
        const double once = FullElongationInstant(0, ShortElongationInstant(0, MeanNewMoon(k)));
        EXPECT_NEAR(FullElongationInstant(0, once), once, 0.1 / 86400) << k;
    }
    for (double longitude : {0.0, 90.0, 270.0, 315.0}) {
        const double once =
            FullSunInstant(longitude, ShortSunInstant(longitude, MeanSunInstant(2050, longitude)));
        EXPECT_NEAR(FullSunInstant(longitude, once), once, 0.1 / 86400) << longitude;
    }
}

TEST(NearMidnight, PublishedInstantsToTheMinute) {
    // Published JST instants, rounded to the minute as the almanacs print them.
    auto minute = [](double jde) {
        const double jst = JstJulianDay(jde) + 0.5;
        return int(std::lround((jst - std::floor(jst)) * 1440));
    };
    auto newMoon = [](int y, int m, int d) {
        return FullElongationInstant(0, ShortElongationInstant(0, DayNumber(y, m, d)));
    };
    auto sun = [](double longitude, int y, int m, int d) {
        return FullSunInstant(longitude, ShortSunInstant(longitude, DayNumber(y, m, d)));
    };
    struct Case {
        const char* what;
        double jde;
        int hour, minute;
    } cases[] = {
        {"new moon 2017-02-26", newMoon(2017, 2, 26), 23, 58},
        {"春分 2024", sun(0, 2024, 3, 20), 12, 6},
        {"夏至 2024", sun(90, 2024, 6, 21), 5, 51},
        {"秋分 2024", sun(180, 2024, 9, 22), 21, 44},
        {"冬至 2024", sun(270, 2024, 12, 21), 18, 21},
        {"冬至 2023", sun(270, 2023, 12, 22), 12, 27},
        {"立春 2025", sun(315, 2025, 2, 3), 23, 10},
        {"夏至 2025", sun(90, 2025, 6, 21), 11, 42},
    };
    for (const Case& c : cases)
        EXPECT_EQ(minute(c.jde), c.hour * 60 + c.minute) << c.what;
}

} // namespace
} // namespace koyomi
