// The command-line parser over a small table: the forms of values, files after "--", repeats,
// and the messages for modifiers used with the wrong command.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/option_parser.h"

namespace {

constexpr OptionSpec kTable[] = {
    Info("help", "help").Short('h'),
    Command("print", "", "print").Files(1, 1),
    Command("export", "OUT", "export").Files(0, 1),
    Modifier("paper", "SIZE", "paper").With("print export"),
    Modifier("lang", "LANG", "lang"),
    Modifier("import", "ICS", "import").With("window").Repeatable(),
};

std::optional<ParsedCommandLine> Parse(const std::vector<std::string>& arguments,
                                       std::string& error) {
    return ParseCommandLine(kTable, arguments, error);
}

TEST(OptionParser, ValuesFilesAndRepeats) {
    std::string error;
    auto line = Parse({"--export=-odd.pdf", "--paper", "A4", "--", "--cal.cln"}, error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->Command(), "export");
    EXPECT_EQ(line->Value("export"), "-odd.pdf");
    EXPECT_EQ(line->Value("paper"), "A4");
    EXPECT_EQ(line->Files(), std::vector<std::string>{"--cal.cln"});
    EXPECT_FALSE(line->Has("lang"));

    line = Parse({"--import", "a.ics", "-", "--import=b.ics", "--lang", "en"}, error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->Command(), kWindowCommand);
    EXPECT_EQ(line->Values("import"), (std::vector<std::string>{"a.ics", "b.ics"}));
    EXPECT_EQ(line->Files(), std::vector<std::string>{"-"}); // "-" is a file name, not an option
    EXPECT_EQ(line->Value("lang"), "en");

    line = Parse({"--print", "x", "-h", "--bogus-but-after"}, error);
    EXPECT_FALSE(line); // an unknown option is refused even beside --help
    line = Parse({"-h", "--print", "--export", "x"}, error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->Command(), "help");
}

TEST(OptionParser, Refusals) {
    const struct {
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"--paper", "A4"}, "--paper は --print か --export と一緒に指定してください。"},
        {{"--print", "a", "--import", "x"}, "--import は ウィンドウ と一緒に指定してください。"},
        {{"--lang"}, "--lang のあとに LANG を指定してください。"},
        {{"--paper=A4", "--paper=A3", "--print", "a"}, "--paper が 2 回指定されています。"},
        {{"--export", "x", "--print", "a"}, "--export と --print は同時に指定できません。"},
        {{"a", "b"}, "カレンダーは 1 つだけ指定してください (余分な引数 'b')。"},
        {{"--help=1"}, "--help は値をとりません。"},
        {{"--"}, ""}, // accepted: no files at all
    };
    for (const auto& c : cases) {
        std::string error;
        const bool ok = Parse(c.arguments, error).has_value();
        SCOPED_TRACE(c.arguments.front());
        EXPECT_EQ(ok, *c.message == 0);
        EXPECT_EQ(error, c.message);
    }
}

TEST(OptionParser, ErrorLinesAndDigits) {
    std::ostringstream err;
    EXPECT_EQ(UsageError(err, "一行目\n二行目"), kExitUsage);
    EXPECT_EQ(
        err.str(),
        "tavucal: 一行目\ntavucal: 二行目\ntavucal: 使い方は tavucal --help で表示されます。\n");
    for (const char* bad : {"", " 1", "1 ", "+1", "-1", "1.0", "0x10", "1234567890"})
        EXPECT_FALSE(ParseDigits(bad)) << bad;
    EXPECT_EQ(ParseDigits("0300"), 300);
}

} // namespace
