// A write that fails shows at the latest when the buffer is flushed; a command that ends with
// it unseen would report success for output that never arrived.
#include "cli/standard_output.h"

#include <cerrno>
#include <string>

#include "cli/option_parser.h"
#include "document/system_error.h"

int FinishOutput(std::ostream& out, std::ostream& err, int code) {
    if (code != kExitSuccess)
        return code;
    const bool failedBefore = !out;
    errno = 0;
    out.flush();
    if (out)
        return code;
    const int reason = failedBefore ? 0 : errno;
    return RuntimeFailure(err, reason
                                   ? "標準出力に書き込めません（" + SystemErrorText(reason) + "）"
                                   : std::string("標準出力に書き込めません"));
}
