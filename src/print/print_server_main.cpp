// tavucal-printer-paper QUEUE: what the print server says of the paper of QUEUE (the default
// queue when empty), written to standard output as key=value lines (FormatAnswer). The program
// starts it beside an export, which reads the answer when it needs the paper
// (print/queue_sheet.h).
#include <unistd.h>

#include <cerrno>
#include <string>

#include "print/print_server.h"

int main(int argc, char** argv) {
    const std::string answer = FormatAnswer(AskPrintServer(argc > 1 ? argv[1] : ""));
    const char* p = answer.data();
    size_t left = answer.size();
    while (left > 0) {
        const ssize_t n = write(STDOUT_FILENO, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            _exit(1);
        p += n;
        left -= static_cast<size_t>(n);
    }
    // The program waits for this process to end: nothing is left to tidy up.
    _exit(0);
}
