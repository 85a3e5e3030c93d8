// The command line of tavucal, and the commands that need no designer: --help, --version,
// --holidays, --dump and the export of the page. This layer links Qt's GUI module and nothing
// above it, so the program runs these commands without loading the widgets, the printing module,
// libcups or libical (see cli/main.cpp); everything else is the designer's
// (cli/designer_commands.h).
#pragma once

#include <QString>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

#include "cli/option_parser.h"

// Every option of tavucal, in the order --help lists them, and the usage lines above them.
std::span<const OptionSpec> ProgramOptions();
std::string_view ProgramUsage();
std::string VersionText();

// Work that needs fonts and painting but no window (an export, a print) runs on the offscreen
// platform, whatever display the environment names.
void UseOffscreenPlatform();
// Qt's messages on standard error, with the program's name like every other line.
void PrefixQtMessages();
// PrefixQtMessages, and the Japanese text setup every command needs before its first font or
// shaped text.
void PrepareProgram();
// The application's names and desktop file, once an application object exists.
void SetApplicationNames();

// Whether RunWithoutDesigner runs `line`: --help, --version, --holidays, --dump, and --export of
// the page (.pdf, .png, .svg) when no --printer is named.
bool RunsWithoutDesigner(const ParsedCommandLine& line);
// Runs one of those commands (after PrepareProgram); the exit code.
int RunWithoutDesigner(const ParsedCommandLine& line, int argc, char** argv);

// The page count of --pages: 1..12, or kPagesForYear for "year"; nothing after a usage error on
// `err` for anything else.
std::optional<int> PagesOption(const ParsedCommandLine& line, std::ostream& err);

// --export of the page. `printerKnown` checks the name --printer gives and says what is wrong
// with it (exit 2); it is needed only when the option is given.
using PrinterNameCheck = bool (*)(const QString& name);
int RunPageExport(const ParsedCommandLine& line, int argc, char** argv,
                  PrinterNameCheck printerKnown);
