// The command-line grammar of tavucal: a table of options, a strict parser over it, the help text,
// and the exit codes and message form every command shares.
#pragma once

#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Exit codes, as the manual page lists them.
constexpr int kExitSuccess = 0;
constexpr int kExitFailure =
    1;                        // the work could not be done: unreadable calendar, unwritable output
constexpr int kExitUsage = 2; // the command line is wrong

// Every message on standard error is one or more lines, each starting with "tavucal: "; control
// characters within a line are shown escaped (TerminalText).
void WriteError(std::ostream& err, std::string_view message);
// A wrong command line: the message, a pointer to --help, and kExitUsage.
int UsageError(std::ostream& err, std::string_view message);
// A failure at run time: the message and kExitFailure.
int RuntimeFailure(std::ostream& err, std::string_view message);

enum class OptionKind {
    kInfo,     // --help, --version: answered at once, whatever else is given
    kCommand,  // chooses what the program does; two commands together are refused
    kModifier, // changes how a command works; refused with a command it does not work with
};

struct OptionSpec {
    std::string_view name;      // long name, without "--"
    char shortName = 0;         // 0: none
    std::string_view valueName; // empty: a switch that takes no value
    std::string_view help;      // one line for --help
    OptionKind kind = OptionKind::kModifier;
    // kModifier: the commands it works with, by long name, separated by spaces; "window" is the
    // designer's window (no command given). Empty: it works with every command.
    std::string_view worksWith;
    // kCommand: how many FILE arguments the command takes.
    int minFiles = 0, maxFiles = 0;
    bool repeatable = false; // may be given more than once (Values() has them all)
    // The option needs the designer module (the window, printing, iCalendar): given, it makes the
    // program load the module. With `designerSuffix`, only when its value ends so (any case).
    bool designer = false;
    std::string_view designerSuffix;

    // Defined before its callers: clang 14 cannot evaluate a constant table that calls a member
    // template defined further down the class.
    template <typename T, typename V> constexpr OptionSpec Set(T OptionSpec::*field, V v) const {
        OptionSpec o = *this;
        o.*field = v;
        return o;
    }

    constexpr OptionSpec Short(char c) const { return Set(&OptionSpec::shortName, c); }
    constexpr OptionSpec Files(int min, int max) const {
        return Set(&OptionSpec::minFiles, min).Set(&OptionSpec::maxFiles, max);
    }
    constexpr OptionSpec With(std::string_view commands) const {
        return Set(&OptionSpec::worksWith, commands);
    }
    constexpr OptionSpec Repeatable() const { return Set(&OptionSpec::repeatable, true); }
    constexpr OptionSpec Designer() const { return Set(&OptionSpec::designer, true); }
    constexpr OptionSpec DesignerFor(std::string_view suffix) const {
        return Set(&OptionSpec::designerSuffix, suffix);
    }
};

// The rows of an option table: Command("export", "OUT", "...").Files(0, 1),
// Modifier("dpi", "N", "...").With("export"), Info("help", "", "...").Short('h').
constexpr OptionSpec MakeOption(OptionKind kind, std::string_view name, std::string_view valueName,
                                std::string_view help) {
    OptionSpec o;
    o.kind = kind;
    o.name = name;
    o.valueName = valueName;
    o.help = help;
    return o;
}
constexpr OptionSpec Info(std::string_view name, std::string_view help) {
    return MakeOption(OptionKind::kInfo, name, {}, help);
}
constexpr OptionSpec Command(std::string_view name, std::string_view valueName,
                             std::string_view help) {
    return MakeOption(OptionKind::kCommand, name, valueName, help);
}
constexpr OptionSpec Modifier(std::string_view name, std::string_view valueName,
                              std::string_view help) {
    return MakeOption(OptionKind::kModifier, name, valueName, help);
}

// The designer's window, chosen when no command option is given. It opens at most one calendar
// and always needs the designer module.
constexpr std::string_view kWindowCommand = "window";

class ParsedCommandLine {
public:
    // The command chosen: an option of kind kInfo or kCommand, or kWindowCommand.
    std::string_view Command() const { return command_; }
    bool Has(std::string_view option) const;
    // The option's (last) value; empty when it is not given.
    std::string Value(std::string_view option) const;
    std::vector<std::string> Values(std::string_view option) const;
    const std::vector<std::string>& Files() const { return files_; }

private:
    friend std::optional<ParsedCommandLine>
    ParseCommandLine(std::span<const OptionSpec>, const std::vector<std::string>&, std::string&);
    std::string_view command_ = kWindowCommand;
    std::vector<std::pair<std::string_view, std::string>> given_; // option name, value
    std::vector<std::string> files_;
};

// Parses `arguments` (without the program name) against `options`: "--name value",
// "--name=value", "-x value", "--" before files that start with "-" (also between an option and
// its value: "--dump -- -odd.cln"). Checks unknown options,
// missing or unwanted values, repeats, two commands together, modifiers the chosen command does
// not use, and the command's number of files. On failure returns nullopt and `error` says why
// (Japanese, without the "tavucal: " prefix).
std::optional<ParsedCommandLine> ParseCommandLine(std::span<const OptionSpec> options,
                                                  const std::vector<std::string>& arguments,
                                                  std::string& error);

// Whether the command `line` chose runs in the designer module: the window, or any option given
// whose row is marked Designer() (or DesignerFor a suffix its value has). --help and --version
// never do.
bool NeedsDesigner(std::span<const OptionSpec> options, const ParsedCommandLine& line);

// The text of --help: `usage` lines, then each option with its help wrapped to fit 80 columns.
std::string HelpText(std::span<const OptionSpec> options, std::string_view usage);
// The columns a terminal gives `text`: one for ASCII, two for anything else (the help texts are
// ASCII and Japanese).
size_t TerminalColumns(std::string_view text);

enum class NumberProblem { kNone, kNotANumber, kOutOfRange };
// A whole number in min..max written in ASCII digits only (no sign, no spaces); `problem` says
// why not. Any number of digits is read: 99999999999 is out of range, not "not a number".
std::optional<int> ParseNumberIn(std::string_view text, int min, int max, NumberProblem& problem);

// The value `text` of `--option` as a whole number in min..max (`what` names it: "解像度"), or a
// usage error on `err` that names the range.
std::optional<int> NumberValue(std::string_view option, std::string_view text, int min, int max,
                               std::string_view what, std::ostream& err);
// The one year check of every command: a year in kFirstCalendarYear..kLastCalendarYear.
std::optional<int> YearValue(std::string_view option, std::string_view text, std::ostream& err);
