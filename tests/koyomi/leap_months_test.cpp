// Every leap month 1900-2100 against the published list in the fixtures.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "koyomi/almanac.h"

namespace koyomi {
namespace {

TEST(LeapMonths, Every19YearCycleFrom1900To2100MatchesThePublishedList) {
    std::ifstream in(std::string(TAVU_FIXTURES) + "/koyomi/leap_months.txt");
    ASSERT_TRUE(in) << "the fixture is missing";
    std::map<int, int> published;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        int year = 0, month = 0;
        fields >> year >> month;
        published[year] = month;
    }
    ASSERT_EQ(published.size(), 74u);

    std::map<int, int> computed;
    for (int solsticeYear = 1899; solsticeYear <= 2100; ++solsticeYear)
        for (const LunarMonth& m : WinterSolsticeSpan(solsticeYear))
            if (m.leap && m.year >= 1900 && m.year <= 2100)
                computed[m.year] = m.number;
    EXPECT_EQ(computed, published);
}

} // namespace
} // namespace koyomi
