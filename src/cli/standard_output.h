// Output that reaches its reader: a command's standard output is flushed and checked at its end.
#pragma once

#include <ostream>

// Flushes `out`. When anything written to it failed (a full disk, a closed pipe, /dev/full),
// says so on `err` and returns kExitFailure; otherwise returns `code`. A `code` that already
// reports a failure is returned as it is, without a second message.
int FinishOutput(std::ostream& out, std::ostream& err, int code = 0);
