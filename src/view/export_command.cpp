// Placeholder until the page export lands.
#include "view/export_command.h"

// Both functions turn the request down at once, reading none of it and reporting through their
// last parameter.
bool ExportPage(const CTavuCalenderDoc&, const std::string&, int, std::string& error) {
    error = "export is not available yet";
    return false;
}

int RunExportCommand(const ExportRequest&, std::ostream& err) {
    err << "--export is not available yet\n";
    return 2;
}
