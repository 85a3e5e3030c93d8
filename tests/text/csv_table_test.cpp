// Reading a CSV list: quoting, line ends, blank lines, the encodings a spreadsheet writes.
#include <gtest/gtest.h>

#include "text/csv_table.h"

namespace {

using Fields = std::vector<std::string>;

TEST(CsvTable, QuotingLineEndsAndBlankLines) {
    CsvTable t;
    int open = -1;
    ASSERT_TRUE(ReadCsvTable("\xEF\xBB\xBFname.1,name.2\r\n"
                             "\"たぶ, 本店\",\"say \"\"hi\"\"\"\r\n"
                             "\r\n"
                             "\"two\nlines\",\n"
                             "last,",
                             t, open));
    EXPECT_FALSE(t.shiftJis);
    EXPECT_EQ(t.header, (Fields{"name.1", "name.2"}));
    ASSERT_EQ(t.rows.size(), 3u);
    EXPECT_EQ(t.rows[0].fields, (Fields{"たぶ, 本店", "say \"hi\""}));
    EXPECT_EQ(t.rows[0].line, 2);
    EXPECT_EQ(t.rows[1].fields, (Fields{"two\nlines", ""}));
    EXPECT_EQ(t.rows[1].line, 4);
    EXPECT_EQ(t.rows[2].fields, (Fields{"last", ""})); // no line end after the last row
    EXPECT_EQ(t.rows[2].line, 6);
}

TEST(CsvTable, ShiftJisIsReadWhenTheBytesAreNotUtf8) {
    CsvTable t;
    int open = -1;
    // "name.1\n株式会社\n" in Shift_JIS.
    ASSERT_TRUE(ReadCsvTable("name.1\n\x8a\x94\x8e\xae\x89\xef\x8e\xd0\n", t, open));
    EXPECT_TRUE(t.shiftJis);
    ASSERT_EQ(t.rows.size(), 1u);
    EXPECT_EQ(t.rows[0].fields, (Fields{"株式会社"}));
}

TEST(CsvTable, AnOpenQuoteOrNoHeaderIsRefused) {
    CsvTable t;
    int open = -1;
    EXPECT_FALSE(ReadCsvTable("name.1\nok\n\"never closed,\nx\n", t, open));
    EXPECT_EQ(open, 3);
    EXPECT_FALSE(ReadCsvTable("\n\n", t, open));
    EXPECT_EQ(open, 0);
}

} // namespace
