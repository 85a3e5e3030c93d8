// The designer's entry point: the program loads this module for the window, --print, --import,
// the iCalendar export and the export to a named printer's paper.
#include <iostream>

#include "cli/designer_commands.h"
#include "cli/standard_output.h"

extern "C" __attribute__((visibility("default"))) int tavucal_designer_main(int argc, char** argv) {
    // What a command printed (--help, --version, the path of a PDF) must have arrived.
    return FinishOutput(std::cout, std::cerr, RunTavuCal(argc, argv));
}
