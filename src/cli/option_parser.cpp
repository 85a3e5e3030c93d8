// The command-line parser: every wrong use is caught here, before any work starts, with a message
// that names the argument.
#include "cli/option_parser.h"

#include <algorithm>
#include <limits>

#include "cli/terminal_text.h"
#include "document/year_range.h"

namespace {

const OptionSpec* FindLong(std::span<const OptionSpec> options, std::string_view name) {
    for (const OptionSpec& o : options)
        if (o.name == name)
            return &o;
    return nullptr;
}

const OptionSpec* FindShort(std::span<const OptionSpec> options, char name) {
    for (const OptionSpec& o : options)
        if (o.shortName != 0 && o.shortName == name)
            return &o;
    return nullptr;
}

std::string Dashed(std::string_view name) {
    return "--" + std::string(name);
}

bool WorksWith(const OptionSpec& modifier, std::string_view command) {
    if (modifier.worksWith.empty())
        return true;
    std::string_view rest = modifier.worksWith;
    while (!rest.empty()) {
        const size_t space = rest.find(' ');
        if (rest.substr(0, space) == command)
            return true;
        rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    }
    return false;
}

// The message on a modifier given with a command it does not work with: "--year は --export か
// --import と一緒に指定してください。", or for one of the window "--lang はウィンドウを開くときに
// だけ指定できます。"
std::string WrongCommandMessage(const OptionSpec& modifier) {
    std::string commands;
    bool window = false;
    std::string_view rest = modifier.worksWith;
    while (!rest.empty()) {
        const size_t space = rest.find(' ');
        const std::string_view name = rest.substr(0, space);
        if (name == kWindowCommand) {
            window = true;
        } else {
            if (!commands.empty())
                commands += " か ";
            commands += Dashed(name);
        }
        rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    }
    const std::string option = Dashed(modifier.name);
    if (commands.empty())
        return option +
               " はウィンドウを開くとき (コマンドのオプションがないとき) にだけ指定できます。";
    if (window)
        return option + " は " + commands +
               " と一緒に、またはウィンドウを開くときに指定してください。";
    return option + " は " + commands + " と一緒に指定してください。";
}

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
    if (suffix.size() > text.size())
        return false;
    return std::equal(suffix.begin(), suffix.end(), text.end() - static_cast<long>(suffix.size()),
                      [](char a, char b) {
                          const auto lower = [](char c) {
                              return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
                          };
                          return lower(a) == lower(b);
                      });
}

// One piece of a help text as the wrapper sees it: a run of ASCII without spaces, one space, or
// one other character (a Japanese one, where a line may break).
struct HelpPiece {
    std::string_view text;
    size_t columns = 0;
    bool space = false;
};

std::vector<HelpPiece> HelpPieces(std::string_view text) {
    std::vector<HelpPiece> pieces;
    size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        size_t end = i + 1;
        if (c == ' ') {
            pieces.push_back({text.substr(i, 1), 1, true});
        } else if (c < 0x80) {
            while (end < text.size() && static_cast<unsigned char>(text[end]) < 0x80 &&
                   text[end] != ' ')
                ++end;
            pieces.push_back({text.substr(i, end - i), end - i, false});
        } else {
            while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
                ++end;
            pieces.push_back({text.substr(i, end - i), 2, false});
        }
        i = end;
    }
    return pieces;
}

// Japanese lines do not start with closing punctuation nor end with an opening bracket.
bool MayBreakBetween(const HelpPiece& before, const HelpPiece& after) {
    if (before.space || after.space)
        return true;
    for (std::string_view closing : {"、", "。", ")", "）", "」", ",", ".", ":"})
        if (after.text.starts_with(closing))
            return false;
    for (std::string_view opening : {"(", "（", "「"})
        if (before.text.ends_with(opening))
            return false;
    return true;
}

// `text` in lines of at most `width` columns (a piece wider than that stands alone).
std::vector<std::string> WrapHelp(std::string_view text, size_t width) {
    const std::vector<HelpPiece> pieces = HelpPieces(text);
    std::vector<std::string> lines(1);
    size_t columns = 0;
    size_t i = 0;
    while (i < pieces.size()) {
        // The run of pieces that must stay together with pieces[i].
        size_t end = i + 1, runColumns = pieces[i].columns;
        while (end < pieces.size() && !MayBreakBetween(pieces[end - 1], pieces[end]))
            runColumns += pieces[end++].columns;
        if (pieces[i].space) {
            if (columns > 0 && columns + 1 < width) {
                lines.back() += ' ';
                ++columns;
            }
            i = end;
            continue;
        }
        if (columns > 0 && columns + runColumns > width) {
            while (!lines.back().empty() && lines.back().back() == ' ')
                lines.back().pop_back();
            lines.emplace_back();
            columns = 0;
        }
        for (; i < end; ++i)
            lines.back() += pieces[i].text;
        columns += runColumns;
    }
    return lines;
}

} // namespace

void WriteError(std::ostream& err, std::string_view message) {
    size_t start = 0;
    while (start <= message.size()) {
        const size_t end = std::min(message.find('\n', start), message.size());
        err << "tavucal: " << TerminalText(message.substr(start, end - start)) << '\n';
        start = end + 1;
    }
    err.flush();
}

int UsageError(std::ostream& err, std::string_view message) {
    WriteError(err, std::string(message) + "\n使い方は tavucal --help で表示されます。");
    return kExitUsage;
}

int RuntimeFailure(std::ostream& err, std::string_view message) {
    WriteError(err, message);
    return kExitFailure;
}

bool ParsedCommandLine::Has(std::string_view option) const {
    return std::any_of(given_.begin(), given_.end(),
                       [&](const auto& g) { return g.first == option; });
}

std::string ParsedCommandLine::Value(std::string_view option) const {
    for (auto it = given_.rbegin(); it != given_.rend(); ++it)
        if (it->first == option)
            return it->second;
    return {};
}

std::vector<std::string> ParsedCommandLine::Values(std::string_view option) const {
    std::vector<std::string> out;
    for (const auto& g : given_)
        if (g.first == option)
            out.push_back(g.second);
    return out;
}

std::optional<ParsedCommandLine> ParseCommandLine(std::span<const OptionSpec> options,
                                                  const std::vector<std::string>& arguments,
                                                  std::string& error) {
    ParsedCommandLine parsed;
    const OptionSpec* info = nullptr;
    const OptionSpec* command = nullptr;
    std::string conflict;
    bool onlyFiles = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& arg = arguments[i];
        if (onlyFiles || arg.size() < 2 || arg[0] != '-') {
            parsed.files_.push_back(arg);
            continue;
        }
        if (arg == "--") {
            onlyFiles = true;
            continue;
        }
        const OptionSpec* spec = nullptr;
        std::optional<std::string> inlineValue;
        std::string shown = arg;
        if (arg[1] == '-') {
            const size_t equals = arg.find('=');
            const std::string name =
                arg.substr(2, equals == std::string::npos ? equals : equals - 2);
            if (equals != std::string::npos)
                inlineValue = arg.substr(equals + 1);
            shown = Dashed(name);
            spec = FindLong(options, name);
        } else if (arg.size() == 2) {
            spec = FindShort(options, arg[1]);
        }
        if (!spec) {
            error = "'" + shown + "' というオプションはありません。";
            return std::nullopt;
        }
        std::string value;
        if (spec->valueName.empty()) {
            if (inlineValue) {
                error = Dashed(spec->name) + " は値をとりません。";
                return std::nullopt;
            }
        } else if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < arguments.size() && arguments[i + 1] == "--") {
            // "--dump -- -odd.cln": the options end, and the value is the argument after them.
            onlyFiles = true;
            if (i + 2 >= arguments.size()) {
                error = Dashed(spec->name) + " のあとに " + std::string(spec->valueName) +
                        " を指定してください。";
                return std::nullopt;
            }
            value = arguments[i + 2];
            i += 2;
        } else if (i + 1 < arguments.size()) {
            value = arguments[++i];
        } else {
            error = Dashed(spec->name) + " のあとに " + std::string(spec->valueName) +
                    " を指定してください。";
            return std::nullopt;
        }
        if (!spec->repeatable && parsed.Has(spec->name)) {
            error = Dashed(spec->name) + " が 2 回指定されています。";
            return std::nullopt;
        }
        parsed.given_.emplace_back(spec->name, std::move(value));
        if (spec->kind == OptionKind::kInfo) {
            info = info ? info : spec;
        } else if (spec->kind == OptionKind::kCommand) {
            if (command && command != spec && conflict.empty())
                conflict = Dashed(command->name) + " と " + Dashed(spec->name) +
                           " は同時に指定できません。";
            command = command ? command : spec;
        }
    }
    // --help and --version answer whatever else the line says, as GNU programs do.
    if (info) {
        parsed.command_ = info->name;
        return parsed;
    }
    if (!conflict.empty()) {
        error = conflict;
        return std::nullopt;
    }
    parsed.command_ = command ? command->name : kWindowCommand;
    for (const auto& given : parsed.given_) {
        const OptionSpec& spec = *FindLong(options, given.first);
        if (spec.kind == OptionKind::kModifier && !WorksWith(spec, parsed.command_)) {
            error = WrongCommandMessage(spec);
            return std::nullopt;
        }
    }
    const size_t files = parsed.files_.size();
    const int minFiles = command ? command->minFiles : 0;
    const int maxFiles = command ? command->maxFiles : 1;
    if (files < static_cast<size_t>(minFiles)) {
        error = Dashed(command->name) + " にはカレンダー (FILE) を指定してください。";
        return std::nullopt;
    }
    if (files > static_cast<size_t>(maxFiles)) {
        error = maxFiles == 0 ? "余分な引数 '" + parsed.files_[0] + "' があります。"
                              : "カレンダーは " + std::to_string(maxFiles) +
                                    " つだけ指定してください (余分な引数 '" +
                                    parsed.files_[static_cast<size_t>(maxFiles)] + "')。";
        return std::nullopt;
    }
    return parsed;
}

bool NeedsDesigner(std::span<const OptionSpec> options, const ParsedCommandLine& line) {
    if (line.Command() == kWindowCommand)
        return true;
    const OptionSpec* command = FindLong(options, line.Command());
    if (!command || command->kind == OptionKind::kInfo)
        return false;
    for (const OptionSpec& o : options) {
        if (!line.Has(o.name))
            continue;
        if (o.designer ||
            (!o.designerSuffix.empty() && EndsWithNoCase(line.Value(o.name), o.designerSuffix)))
            return true;
    }
    return false;
}

size_t TerminalColumns(std::string_view text) {
    size_t columns = 0;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
            ++columns;
        else if ((byte & 0xC0) != 0x80) // the first byte of a character
            columns += 2;
    }
    return columns;
}

std::string HelpText(std::span<const OptionSpec> options, std::string_view usage) {
    constexpr size_t kWidth = 80, kHelpColumn = 24;
    std::string out(usage);
    out += "\nオプション:\n";
    for (const OptionSpec& o : options) {
        std::string head = o.shortName ? std::string("  -") + o.shortName + ", " : "      ";
        head += Dashed(o.name);
        if (!o.valueName.empty())
            head += " " + std::string(o.valueName);
        // A long head takes a line of its own; the help starts below it.
        if (head.size() + 2 > kHelpColumn) {
            out += head + "\n";
            head.clear();
        }
        head.resize(kHelpColumn, ' ');
        for (const std::string& line : WrapHelp(o.help, kWidth - kHelpColumn)) {
            out += head + line + "\n";
            head.assign(kHelpColumn, ' ');
        }
    }
    return out;
}

std::optional<int> ParseNumberIn(std::string_view text, int min, int max, NumberProblem& problem) {
    problem = NumberProblem::kNotANumber;
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    long long value = 0;
    for (char c : text) {
        value = value * 10 + (c - '0');
        if (value > std::numeric_limits<int>::max()) // far out of range: the digits can stop
            break;
    }
    if (value < min || value > max) {
        problem = NumberProblem::kOutOfRange;
        return std::nullopt;
    }
    problem = NumberProblem::kNone;
    return static_cast<int>(value);
}

std::optional<int> NumberValue(std::string_view option, std::string_view text, int min, int max,
                               std::string_view what, std::ostream& err) {
    NumberProblem problem = NumberProblem::kNone;
    const std::optional<int> value = ParseNumberIn(text, min, max, problem);
    if (!value) {
        const std::string range = std::to_string(min) + " から " + std::to_string(max) + " までの" +
                                  std::string(what) + "を数字で指定してください。";
        UsageError(err, Dashed(option) + " の値 '" + std::string(text) +
                            (problem == NumberProblem::kOutOfRange ? "' は範囲外です: "
                                                                   : "' は数ではありません: ") +
                            range);
    }
    return value;
}

std::optional<int> YearValue(std::string_view option, std::string_view text, std::ostream& err) {
    return NumberValue(option, text, kFirstCalendarYear, kLastCalendarYear, "年", err);
}
