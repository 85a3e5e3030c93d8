// The preflight report on the terminal.
#include "cli/preflight_command.h"

#include "cli/option_parser.h"
#include "render/preflight.h"

int RunPreflightCommand(const std::string& path, std::ostream& out, std::ostream& err) {
    PreflightReport report;
    std::string error;
    if (!Preflight(QString::fromLocal8Bit(path.c_str()), report, error))
        return RuntimeFailure(err, error);
    out << PreflightText(report).toStdString() << std::flush;
    return kExitSuccess;
}
