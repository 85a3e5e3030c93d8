#include "cli/koyomi_command.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(KoyomiCommand, OneLineADayTabSeparated) {
    std::ostringstream out, err;
    EXPECT_EQ(RunKoyomiCommand("2024", out, err), 0);
    EXPECT_EQ(err.str(), "");
    const std::string text = out.str();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 366);
    EXPECT_TRUE(text.starts_with("2024-01-01\t2023\t11\t0\t20\t赤口\t甲子\t\t19.1\n"))
        << text.substr(0, 80);
    EXPECT_NE(text.find("\n2024-02-03\t2023\t12\t0\t24\t大安\t丁酉\t節分・下弦\t22.6\n"),
              std::string::npos);
    EXPECT_TRUE(text.ends_with("\n2024-12-31\t2024\t12\t0\t1\t赤口\t己巳\t新月\t0.2\n"))
        << text.substr(text.size() - 80);
}

TEST(KoyomiCommand, TheRangeEndsAndTheLeapMonthOf2033) {
    std::ostringstream out, err;
    EXPECT_EQ(RunKoyomiCommand("1900", out, err), 0);
    EXPECT_TRUE(out.str().starts_with("1900-01-01\t1899\t12\t0\t1\t")) << out.str().substr(0, 60);
    std::ostringstream out2;
    EXPECT_EQ(RunKoyomiCommand("2033", out2, err), 0);
    EXPECT_NE(out2.str().find("\n2033-12-22\t2033\t11\t1\t1\t大安\t"), std::string::npos);
    std::ostringstream out3;
    EXPECT_EQ(RunKoyomiCommand("2100", out3, err), 0);
    EXPECT_EQ(err.str(), "");
}

TEST(KoyomiCommand, RefusesAnythingButAYearInRange) {
    for (const char* arg :
         {"1899", "2101", "0", "-2020", "2020.0", "20x0", "", " 2020", "99999", "99999999999"}) {
        SCOPED_TRACE(arg);
        std::ostringstream out, err;
        EXPECT_EQ(RunKoyomiCommand(arg, out, err), 2);
        EXPECT_EQ(out.str(), "");
        EXPECT_NE(err.str().find("1900 から 2100"), std::string::npos) << err.str();
    }
}

} // namespace
