// `tavucal --koyomi YEAR`: the year's almanac, one line a day (koyomi::AlmanacLine).
#pragma once

#include <ostream>
#include <string>

// Exit code: 0 on success, 2 for a year that is not a number in 1900..2100 (message on `err`).
int RunKoyomiCommand(const std::string& yearArgument, std::ostream& out, std::ostream& err);
