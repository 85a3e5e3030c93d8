// Leaving the process once its work is safely done, without making the caller wait while the
// kernel frees the address space.
#pragma once

// Ends the process with `code`. The freeing of this process's memory (about 2 ms for a page
// export, most of it the kernel unmapping fonts, libraries and the heap) happens after the caller
// has seen the exit: a child that shares the address space holds it until this process is gone
// and then frees it on its own. Call it only when every file is written, flushed and in place:
// nothing of this process runs after it, no destructor and no atexit handler.
[[noreturn]] void ExitLeavingTeardownBehind(int code);
