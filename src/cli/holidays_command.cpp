// Placeholder until the holiday rules land.
#include "cli/holidays_command.h"

int RunHolidaysCommand(const std::string&, std::ostream&, std::ostream& err) {
    err << "--holidays is not available yet\n";
    return 2;
}
