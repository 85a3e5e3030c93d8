// The command-line parser over a small table: the forms of values, files after "--", repeats,
// the messages for modifiers used with the wrong command, which lines need the designer, the
// one number check, the help's wrapping and the escaping of what reaches the terminal.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/option_parser.h"
#include "cli/terminal_text.h"

namespace {

constexpr OptionSpec kTable[] = {
    Info("help", "help").Short('h'),
    Command("print", "", "print").Files(1, 1).Designer(),
    Command("export", "OUT", "export").Files(0, 1).DesignerFor(".ics"),
    Command("dump", "FILE", "dump"),
    Modifier("paper", "SIZE", "paper").With("print export"),
    Modifier("printer", "NAME", "printer").With("print export").Designer(),
    Modifier("lang", "LANG", "lang"),
    Modifier("import", "ICS", "import").With("window").Repeatable(),
    Modifier("style", "S", "style").With("export window"),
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

    // "--" between an option and its value ends the options there too.
    line = Parse({"--dump", "--", "-weird.cln"}, error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->Value("dump"), "-weird.cln");
    EXPECT_TRUE(line->Files().empty());
    line = Parse({"--export", "--", "-o.pdf", "-cal.cln"}, error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->Value("export"), "-o.pdf");
    EXPECT_EQ(line->Files(), std::vector<std::string>{"-cal.cln"});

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
        {{"--print", "a", "--import", "x"},
         "--import はウィンドウを開くとき (コマンドのオプションがないとき) にだけ指定できます。"},
        {{"--dump", "a", "--style", "x"},
         "--style は --export と一緒に、またはウィンドウを開くときに指定してください。"},
        {{"--lang"}, "--lang のあとに LANG を指定してください。"},
        {{"--dump", "--"}, "--dump のあとに FILE を指定してください。"},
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

TEST(OptionParser, TheRowsSayWhichLinesNeedTheDesigner) {
    const struct {
        std::vector<std::string> arguments;
        bool designer;
    } cases[] = {
        {{}, true}, // the window
        {{"a.cln"}, true},
        {{"--print", "a"}, true},
        {{"--export", "x.pdf"}, false},
        {{"--export", "x.ICS"}, true},
        {{"--export", "x.pdf", "--printer", "P"}, true},
        {{"--dump", "x.ics"}, false}, // the suffix counts only on the row that names it
        {{"--print", "a", "--help"}, false},
    };
    for (const auto& c : cases) {
        std::string error;
        const auto line = Parse(c.arguments, error);
        ASSERT_TRUE(line) << error;
        EXPECT_EQ(NeedsDesigner(kTable, *line), c.designer)
            << (c.arguments.empty() ? "" : c.arguments.front());
    }
}

TEST(OptionParser, ErrorLinesAndNumbers) {
    std::ostringstream err;
    EXPECT_EQ(UsageError(err, "一行目\n二行目"), kExitUsage);
    EXPECT_EQ(
        err.str(),
        "tavucal: 一行目\ntavucal: 二行目\ntavucal: 使い方は tavucal --help で表示されます。\n");

    const struct {
        const char* text;
        NumberProblem problem;
    } cases[] = {
        {"", NumberProblem::kNotANumber},
        {" 1", NumberProblem::kNotANumber},
        {"1 ", NumberProblem::kNotANumber},
        {"+1", NumberProblem::kNotANumber},
        {"-1", NumberProblem::kNotANumber},
        {"1.0", NumberProblem::kNotANumber},
        {"0x10", NumberProblem::kNotANumber},
        {"0", NumberProblem::kOutOfRange},
        {"1201", NumberProblem::kOutOfRange},
        {"99999999999", NumberProblem::kOutOfRange},
        {"4294967596", NumberProblem::kOutOfRange}, // 300 after a 32-bit wrap
        {"0300", NumberProblem::kNone},
    };
    for (const auto& c : cases) {
        NumberProblem problem = NumberProblem::kNone;
        const std::optional<int> n = ParseNumberIn(c.text, 1, 1200, problem);
        EXPECT_EQ(problem, c.problem) << c.text;
        EXPECT_EQ(n.has_value(), c.problem == NumberProblem::kNone) << c.text;
    }
    NumberProblem problem = NumberProblem::kNotANumber;
    EXPECT_EQ(ParseNumberIn("0300", 1, 1200, problem), 300);
}

TEST(OptionParser, OneYearCheckWithOneMessage) {
    std::ostringstream err;
    EXPECT_EQ(YearValue("year", "1900", err), 1900);
    EXPECT_EQ(YearValue("koyomi", "2100", err), 2100);
    EXPECT_EQ(err.str(), "");
    EXPECT_FALSE(YearValue("year", "2101", err));
    EXPECT_EQ(err.str(), "tavucal: --year の値 '2101' は範囲外です: 1900 から 2100 までの年を数字で"
                         "指定してください。\n"
                         "tavucal: 使い方は tavucal --help で表示されます。\n");
}

TEST(OptionParser, HelpFitsEightyColumnsAndBreaksWhereJapaneseMay) {
    constexpr OptionSpec kLong[] = {
        Modifier("conflict", "keep|replace|join",
                 "--import で記録のある日: 残す (既定)、置き換える、題名をつなげる。ここから先は"
                 "折り返しを見るための長い説明で、句読点、括弧 (かっこ)、ASCII の語 "
                 "WxHmm が行をまたぎます。"),
        Info("help", "短い説明。").Short('h'),
    };
    const std::string help = HelpText(kLong, "使い方: x\n");
    std::istringstream lines(help);
    std::string line, joined;
    int count = 0;
    while (std::getline(lines, line)) {
        ++count;
        EXPECT_LE(TerminalColumns(line), 80u) << line;
        for (const char* closing : {"、", "。", ")"})
            EXPECT_FALSE(line.substr(line.find_first_not_of(' ') == std::string::npos
                                         ? 0
                                         : line.find_first_not_of(' '))
                             .starts_with(closing))
                << line;
        EXPECT_FALSE(line.ends_with("(")) << line;
        if (line.starts_with("                        ")) // a help line below a long head
            joined += line.substr(24);
    }
    EXPECT_GE(count, 6);
    EXPECT_NE(joined.find("WxHmm"), std::string::npos); // an ASCII word is never cut
    EXPECT_NE(help.find("  -h, --help            短い説明。\n"), std::string::npos) << help;
    EXPECT_NE(help.find("      --conflict keep|replace|join\n"), std::string::npos) << help;
}

TEST(TerminalText, ControlCharactersAreShownNotObeyed) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"成人の日", "成人の日"},
        {"\x1b]0;pwned\x07title", "\\x1B]0;pwned\\x07title"},
        {"two\nlines\ttab\x7f", "two\\x0Alines\\x09tab\\x7F"},
        {"csi\xc2\x9b"
         "2J",
         "csi\\u009B2J"},                 // U+009B, the one-byte CSI
        {"\xc2\xa0nbsp", "\xc2\xa0nbsp"}, // U+00A0 is no control
        {"a\\x1B", "a\\x1B"},             // written out already: stays
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TerminalText(c.in), c.out);
        EXPECT_EQ(TerminalText(TerminalText(c.in)), c.out);
    }
    std::ostringstream err;
    WriteError(err, "「\x1b[2Jx」");
    EXPECT_EQ(err.str(), "tavucal: 「\\x1B[2Jx」\n");
}

} // namespace
