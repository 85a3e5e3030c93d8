// Placeholder until the calendar file lands.
#include "cli/dump_command.h"

int RunDumpCommand(const std::string&, std::ostream&, std::ostream& err) {
    err << "--dump is not available yet\n";
    return 1;
}
