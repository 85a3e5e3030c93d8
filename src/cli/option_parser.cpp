// The command-line parser: every wrong use is caught here, before any work starts, with a message
// that names the argument.
#include "cli/option_parser.h"

#include <algorithm>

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

// "--export" or "--print か --export" for the message on a modifier used alone.
std::string CommandsOf(const OptionSpec& modifier) {
    std::string out;
    std::string_view rest = modifier.worksWith;
    while (!rest.empty()) {
        const size_t space = rest.find(' ');
        const std::string_view name = rest.substr(0, space);
        if (!out.empty())
            out += " か ";
        out += name == kWindowCommand ? std::string("ウィンドウ") : Dashed(name);
        rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    }
    return out;
}

} // namespace

void WriteError(std::ostream& err, std::string_view message) {
    size_t start = 0;
    while (start <= message.size()) {
        const size_t end = std::min(message.find('\n', start), message.size());
        err << "tavucal: " << message.substr(start, end - start) << '\n';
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
            error = Dashed(spec.name) + " は " + CommandsOf(spec) + " と一緒に指定してください。";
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

std::string HelpText(std::span<const OptionSpec> options, std::string_view usage) {
    std::string out(usage);
    out += "\nオプション:\n";
    std::vector<std::string> heads;
    size_t width = 0;
    for (const OptionSpec& o : options) {
        std::string head = o.shortName ? std::string("  -") + o.shortName + ", " : "      ";
        head += Dashed(o.name);
        if (!o.valueName.empty())
            head += " " + std::string(o.valueName);
        width = std::max(width, head.size());
        heads.push_back(std::move(head));
    }
    for (size_t i = 0; i < heads.size(); ++i)
        out += heads[i] + std::string(width + 2 - heads[i].size(), ' ') +
               std::string(options[i].help) + "\n";
    return out;
}

std::optional<int> ParseDigits(std::string_view text) {
    if (text.empty() || text.size() > 9)
        return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return value;
}
