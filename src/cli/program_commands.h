// The command line of tavucal, and the commands that need no designer: --help, --version,
// --holidays, --dump and the export of the page. This layer links Qt's GUI module and nothing
// above it, so the program runs these commands without loading the widgets, the printing module,
// libcups or libical (see cli/main.cpp); everything else is the designer's
// (cli/designer_commands.h), which receives the command line parsed here.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/option_parser.h"
#include "document/picture_settings.h"
#include "document/tavu_calendar_doc.h"

// Every option of tavucal, in the order --help lists them, and the usage lines above them.
std::span<const OptionSpec> ProgramOptions();
std::string ProgramUsage();
std::string VersionText();

// The argument list an application object is made with: the program's name alone. The command
// line is parsed already, and Qt must not take its own options (-platform, -style, -reverse) out
// of what the user gave as file names.
class QtArguments {
public:
    explicit QtArguments(const char* program);
    int& Count() { return argc_; }
    char** Values() { return argv_; }

private:
    std::string program_;
    int argc_ = 1;
    char* argv_[2] = {nullptr, nullptr};
};

// Work that needs fonts and painting but no window (an export, a print) runs on the offscreen
// platform, whatever display the environment names.
void UseOffscreenPlatform();
// Qt's messages on standard error, with the program's name like every other line. For a command
// that shows no window (`displayFree`), Qt's notes about the runtime folder (XDG_RUNTIME_DIR not
// set or not the user's, as under cron, ssh or sudo) are left out: nothing here uses that folder.
void PrefixQtMessages(bool displayFree);
// PrefixQtMessages, and the Japanese text setup every command needs before its first font or
// shaped text.
void PrepareProgram(bool displayFree);
// The application's names and desktop file, once an application object exists.
void SetApplicationNames();

// Runs a command that needs no designer (NeedsDesigner is false), after PrepareProgram; the exit
// code.
int RunWithoutDesigner(const ParsedCommandLine& line, const char* program);

// The page count of --pages: 1..12, or kPagesForYear for "year"; nothing after a usage error on
// `err` for anything else.
std::optional<int> PagesOption(const ParsedCommandLine& line, std::ostream& err);
// The year of --year, checked as every command checks a year; nothing after a usage error.
std::optional<int> YearOption(const ParsedCommandLine& line, std::ostream& err);
// The values of --set KEY=VALUE as name block lines (0-based line, text), and the picture keys
// (logo, picture, picture.N, cover) into `pictures`; a key the program does not take, or a
// picture without a file name, is a usage error on `err`.
std::optional<std::vector<std::pair<int, std::string>>>
SetOptions(const ParsedCommandLine& line, std::ostream& err,
           std::vector<PictureOverride>& pictures);
// The same check for one KEY=VALUE setting, `where` naming it in the message: a name line goes
// to `lines`, a picture to `pictures`.
bool AddSetting(std::string_view key, std::string value, const std::string& where,
                std::vector<std::pair<int, std::string>>& lines,
                std::vector<PictureOverride>& pictures, std::ostream& err);

// --export of the page. `printerKnown` checks the name --printer gives and says what is wrong
// with it, returning the exit code (0: a queue to take the paper of); it is needed only when the
// option is given. `prepare`, when given, works on the calendar before it is drawn (see
// PageExportJob::prepare: the refresh of --refresh, which only the designer module can do).
using PrinterNameCheck = int (*)(const QString& name);
int RunPageExport(const ParsedCommandLine& line, const char* program, PrinterNameCheck printerKnown,
                  std::function<bool(CTavuCalendarDoc&, std::string&)> prepare = {});
