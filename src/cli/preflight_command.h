// `tavucal --preflight FILE.pdf`: the print shop's checks of a PDF, one a line, on standard output.
#pragma once

#include <ostream>
#include <string>

// Exit code: 0 when the file was read (warnings included in the report), 1 when it cannot be.
int RunPreflightCommand(const std::string& path, std::ostream& out, std::ostream& err);
