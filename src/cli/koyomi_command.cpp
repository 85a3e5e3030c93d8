#include "cli/koyomi_command.h"

#include "cli/option_parser.h"
#include "cli/standard_output.h"
#include "koyomi/almanac.h"
#include "koyomi/almanac_names.h"
#include "text/date_text.h"

int RunKoyomiCommand(const std::string& yearArgument, std::ostream& out, std::ostream& err) {
    const std::optional<int> year =
        yearArgument.size() <= 4 ? ParseDigits(yearArgument) : std::nullopt;
    auto almanac = year ? koyomi::Almanac(*year) : nullptr;
    if (!almanac) {
        return UsageError(err, "--koyomi には " + std::to_string(koyomi::kFirstYear) + " から " +
                                   std::to_string(koyomi::kLastYear) +
                                   " までの年を数字で指定してください ('" + yearArgument +
                                   "' が指定されました)。");
    }
    for (int month = 1; month <= 12; ++month)
        for (int day = 1; day <= DaysInMonth(*year, month); ++day)
            out << koyomi::AlmanacLine(*year, month, day, almanac->day(month, day)) << '\n';
    return FinishOutput(out, err);
}
