// The designer's entry point: the program loads this module for the window, --print, --import,
// the iCalendar export and the export to a named printer's paper, and hands it the command line
// it has parsed.
#include <cstring>
#include <iostream>

#include "cli/designer_commands.h"
#include "cli/option_parser.h"
#include "cli/standard_output.h"
#include "tavucal/build_info.h"

// `build` is the version of the program that loads the module: the parsed line is passed as it
// is laid out in memory, which only the same build shares.
extern "C" __attribute__((visibility("default"))) int
tavucal_designer_main(const char* build, const ParsedCommandLine* line, const char* program) {
    if (!build || std::strcmp(build, TAVU_VERSION) != 0)
        return RuntimeFailure(std::cerr, std::string("デザイナーの版 (") + TAVU_VERSION +
                                             ") がプログラムの版 (" + (build ? build : "?") +
                                             ") と違います。インストールし直してください。");
    // What a command printed (--help, --version, the path of a PDF) must have arrived.
    return FinishOutput(std::cout, std::cerr, RunDesignerCommand(*line, program));
}
