#include "cli/holidays_command.h"

#include <cstdio>

#include "cli/option_parser.h"
#include "cli/standard_output.h"
#include "document/national_holidays.h"

int RunHolidaysCommand(const std::string& yearArgument, std::ostream& out, std::ostream& err) {
    // The holidays are known for fewer years than the program's.
    const std::optional<int> year =
        NumberValue("holidays", yearArgument, kFirstHolidayYear, kLastHolidayYear, "年", err);
    if (!year)
        return kExitUsage;
    for (const NationalHoliday& h : NationalHolidaysOfYear(*year)) {
        char date[32];
        std::snprintf(date, sizeof date, "%04d-%02d-%02d", h.year, h.month, h.day);
        out << date << '\t' << h.name << '\n';
    }
    return FinishOutput(out, err);
}
