// The commands of the designer module: the window, --print, --import, the iCalendar export and
// the page export to a named printer's paper.
#pragma once

#include "cli/option_parser.h"

// Runs the command `line` chose (parsed and checked by the program, see cli/main.cpp);
// `program` is the program's path as it was started. The exit code.
int RunDesignerCommand(const ParsedCommandLine& line, const char* program);
