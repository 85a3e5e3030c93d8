#include "cli/holidays_command.h"

#include <cstdio>

#include "cli/option_parser.h"
#include "cli/standard_output.h"
#include "document/national_holidays.h"

namespace {

// Digits only, at most four of them: anything else ("20x6", "-5", "2024.0", "") is refused
// rather than read as a partial number.
bool ParseYear(const std::string& text, int& year) {
    if (text.empty() || text.size() > 4)
        return false;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    year = value;
    return true;
}

} // namespace

int RunHolidaysCommand(const std::string& yearArgument, std::ostream& out, std::ostream& err) {
    int year = 0;
    if (!ParseYear(yearArgument, year) || year < kFirstHolidayYear || year > kLastHolidayYear) {
        return UsageError(err, "--holidays には " + std::to_string(kFirstHolidayYear) + " から " +
                                   std::to_string(kLastHolidayYear) +
                                   " までの年を数字で指定してください ('" + yearArgument +
                                   "' が指定されました)。");
    }
    for (const NationalHoliday& h : NationalHolidaysOfYear(year)) {
        char date[32];
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", h.year, h.month, h.day);
        out << date << '\t' << h.name << '\n';
    }
    return FinishOutput(out, err);
}
