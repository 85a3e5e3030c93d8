#include "cli/holidays_command.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

TEST(HolidaysCommand, PrintsTheYearInDateOrder) {
    std::ostringstream out, err;
    EXPECT_EQ(RunHolidaysCommand("2021", out, err), 0);
    EXPECT_EQ(out.str(), "2021-01-01\t元日\n"
                         "2021-01-11\t成人の日\n"
                         "2021-02-11\t建国記念の日\n"
                         "2021-02-23\t天皇誕生日\n"
                         "2021-03-20\t春分の日\n"
                         "2021-04-29\t昭和の日\n"
                         "2021-05-03\t憲法記念日\n"
                         "2021-05-04\tみどりの日\n"
                         "2021-05-05\tこどもの日\n"
                         "2021-07-22\t海の日\n"
                         "2021-07-23\tスポーツの日\n"
                         "2021-08-08\t山の日\n"
                         "2021-08-09\t振替休日\n"
                         "2021-09-20\t敬老の日\n"
                         "2021-09-23\t秋分の日\n"
                         "2021-11-03\t文化の日\n"
                         "2021-11-23\t勤労感謝の日\n");
    EXPECT_EQ(err.str(), "");
}

TEST(HolidaysCommand, RangeEnds) {
    std::ostringstream out, err;
    EXPECT_EQ(RunHolidaysCommand("1948", out, err), 0);
    EXPECT_EQ(out.str(), "1948-09-23\t秋分の日\n1948-11-03\t文化の日\n1948-11-23\t勤労感謝の日\n");
    std::ostringstream out2;
    EXPECT_EQ(RunHolidaysCommand("2099", out2, err), 0);
    EXPECT_TRUE(out2.str().starts_with("2099-01-01\t元日\n")) << out2.str();
    EXPECT_TRUE(out2.str().ends_with("2099-11-23\t勤労感謝の日\n")) << out2.str();
    EXPECT_EQ(err.str(), "");
}

TEST(HolidaysCommand, RefusesAnythingButAYearInRange) {
    for (const char* arg : {"1947", "2100", "0", "-2020", "+2020", "2020.0", "20x0", "", " 2020",
                            "2020 ", "99999", "99999999999", "twenty"}) {
        SCOPED_TRACE(arg);
        std::ostringstream out, err;
        EXPECT_EQ(RunHolidaysCommand(arg, out, err), 2);
        EXPECT_EQ(out.str(), "");
        EXPECT_EQ(err.str().rfind("tavucal: ", 0), 0u) << err.str();
        EXPECT_NE(err.str().find("1948 から 2099"), std::string::npos) << err.str();
    }
}

} // namespace
