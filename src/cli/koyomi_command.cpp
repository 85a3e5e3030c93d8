#include "cli/koyomi_command.h"

#include "cli/option_parser.h"
#include "cli/standard_output.h"
#include "koyomi/almanac.h"
#include "koyomi/almanac_names.h"
#include "text/date_text.h"

int RunKoyomiCommand(const std::string& yearArgument, std::ostream& out, std::ostream& err) {
    const std::optional<int> year =
        NumberValue("koyomi", yearArgument, koyomi::kFirstYear, koyomi::kLastYear, "年", err);
    auto almanac = year ? koyomi::Almanac(*year) : nullptr;
    if (!almanac)
        return kExitUsage;
    for (int month = 1; month <= 12; ++month)
        for (int day = 1; day <= DaysInMonth(*year, month); ++day)
            out << koyomi::AlmanacLine(*year, month, day, almanac->day(month, day)) << '\n';
    return FinishOutput(out, err);
}
