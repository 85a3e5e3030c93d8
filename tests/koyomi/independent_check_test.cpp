// The almanac against a second, independent computation: the full theories only, sampled at
// every JST midnight (a new moon or a 中気 falls on the day across whose start and end the
// longitudes pass the mark), and the months named by the 中気 they hold (the older statement
// of the rule), with no solver and no 冬至 spans.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "koyomi/almanac.h"
#include "koyomi/delta_t.h"
#include "koyomi/ephemeris.h"
#include "koyomi/events.h"

namespace koyomi {
namespace {

// The TT instant of a day's 00:00 JST.
double MidnightJde(int dayNumber) {
    const double ut = dayNumber - 0.5 - 9.0 / 24.0;
    return ut + DeltaTSecondsAtJd(ut) / 86400.0;
}

struct ScannedMonth {
    int firstDay;
    std::vector<int> chuki; // the Sun's longitude / 30 of each 中気 in the month
};

// The months beginning between `from` and `to` (day numbers), found day by day.
std::vector<ScannedMonth> ScanMonths(int from, int to) {
    std::vector<ScannedMonth> months;
    double elongation =
        WrapDegrees360(FullMoonLongitude(MidnightJde(from)) - FullSunLongitude(MidnightJde(from)));
    double sun = FullSunLongitude(MidnightJde(from));
    for (int d = from; d < to; ++d) {
        const double next = MidnightJde(d + 1);
        const double sunNext = FullSunLongitude(next);
        const double elongationNext = WrapDegrees360(FullMoonLongitude(next) - sunNext);
        if (elongationNext < elongation) // passed 0° during the day
            months.push_back({d, {}});
        if (std::floor(sunNext / 30) != std::floor(sun / 30) && !months.empty())
            months.back().chuki.push_back(int(std::floor(sunNext / 30)));
        elongation = elongationNext;
        sun = sunNext;
    }
    return months;
}

// The month a 中気 names: 雨水 (330°) the 1st, 春分 (0°) the 2nd, … 冬至 (270°) the 11th.
int MonthOfChuki(int longitudeBy30) {
    return (longitudeBy30 + 1) % 12 + 1;
}

TEST(IndependentCheck, WholeYearsOfLunisolarDatesAndRokuyo) {
    for (int year : {1900, 1984, 2017, 2023, 2033, 2034, 2099}) {
        SCOPED_TRACE(year);
        const int first = DayNumber(year, 1, 1);
        const int end = DayNumber(year + 1, 1, 1);
        std::vector<ScannedMonth> months = ScanMonths(first - 70, end + 5);
        ASSERT_GE(months.size(), 14u);
        // Name each month by its 中気; one without is the leap month of the one before. Around
        // the 2033 decision the older rule has no answer: the months there are named as the
        // recommendation has them.
        std::map<int, std::pair<int, bool>> named; // first day -> number, leap
        int previous = 0;
        for (const ScannedMonth& m : months) {
            int y, mo, d;
            CivilDate(m.firstDay, y, mo, d);
            int number;
            bool leap = false;
            if (m.firstDay >= DayNumber(2033, 8, 25) && m.firstDay <= DayNumber(2034, 2, 19)) {
                static const std::map<int, std::pair<int, bool>> recommended = {
                    {DayNumber(2033, 8, 25), {8, false}},   {DayNumber(2033, 9, 23), {9, false}},
                    {DayNumber(2033, 10, 23), {10, false}}, {DayNumber(2033, 11, 22), {11, false}},
                    {DayNumber(2033, 12, 22), {11, true}},  {DayNumber(2034, 1, 20), {12, false}},
                    {DayNumber(2034, 2, 19), {1, false}}};
                ASSERT_TRUE(recommended.count(m.firstDay)) << y << "-" << mo << "-" << d;
                std::tie(number, leap) = recommended.at(m.firstDay);
            } else if (m.chuki.empty()) {
                ASSERT_NE(previous, 0);
                number = previous;
                leap = true;
            } else {
                ASSERT_EQ(m.chuki.size(), 1u)
                    << "two 中気 in the month from " << y << "-" << mo << "-" << d;
                number = MonthOfChuki(m.chuki[0]);
            }
            named[m.firstDay] = {number, leap};
            previous = number;
        }
        auto almanac = Almanac(year);
        for (int dn = first; dn < end; ++dn) {
            auto it = std::prev(named.upper_bound(dn));
            const int lunarDay = dn - it->first + 1;
            const AlmanacDay& day = almanac->days()[dn - first];
            int y, mo, d;
            CivilDate(dn, y, mo, d);
            ASSERT_EQ(day.lunarMonth, it->second.first) << mo << "-" << d;
            ASSERT_EQ(day.leapMonth, it->second.second) << mo << "-" << d;
            ASSERT_EQ(day.lunarDay, lunarDay) << mo << "-" << d;
            ASSERT_EQ(int(day.rokuyo), (it->second.first + lunarDay) % 6) << mo << "-" << d;
        }
    }
}

} // namespace
} // namespace koyomi
