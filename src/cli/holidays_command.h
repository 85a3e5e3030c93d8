// `tavucal --holidays YEAR`: the year's national holidays, one a line, "YYYY-MM-DD<TAB>name".
#pragma once

#include <ostream>
#include <string>

// Exit code: 0 on success, 2 for a year that is not a number in 1948..2099 (message on `err`).
int RunHolidaysCommand(const std::string& yearArgument, std::ostream& out, std::ostream& err);
