// Leaving the process without waiting for the kernel to free its memory.
#include "cli/quick_exit.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// The child runs on this stack, in the shared address space. It makes nothing but system calls:
// it shares the exiting thread's thread-local storage, errno included, and must not take a lock.
alignas(64) char gHolderStack[16 * 1024];

// The two ends of the pipe whose closing says that the process is gone.
int gEnds[2];

int HoldAddressSpace(void*) {
    const auto parentGone = static_cast<unsigned>(gEnds[0]);
    // Its own copy of the write end first, by name: a kernel without close_range must not leave
    // it open, or the read below would never end.
    syscall(SYS_close, gEnds[1]);
    // Every other descriptor goes, so that no pipe or file of the process stays open after it
    // (a reader of its output would wait for this child).
    if (parentGone > 0)
        syscall(SYS_close_range, 0U, parentGone - 1, 0U);
    syscall(SYS_close_range, parentGone + 1, UINT_MAX, 0U);
    // The write end closes when the last thread of the process has left its address space (a
    // process gives up its memory before its files): from then on this child is the memory's
    // last user, and its own exit frees it.
    char byte;
    syscall(SYS_read, parentGone, &byte, 1L);
    syscall(SYS_exit, 0);
    return 0;
}

// Valgrind runs a program only with the kinds of clone that threads and fork use.
bool UnderValgrind() {
    const char* preload = std::getenv("LD_PRELOAD");
    return preload && std::strstr(preload, "vgpreload");
}

} // namespace

void ExitLeavingTeardownBehind(int code) {
    if (!UnderValgrind() && pipe2(gEnds, O_CLOEXEC) == 0) {
        // The child takes no signal: a Ctrl+C after the command returned is not for it, and it
        // ends by itself.
        sigset_t all, previous;
        sigfillset(&all);
        pthread_sigmask(SIG_SETMASK, &all, &previous);
        // No exit signal: nobody waits for it here, and once this process has exited, the
        // process that takes it over reaps it.
        clone(HoldAddressSpace, gHolderStack + sizeof gHolderStack, CLONE_VM, nullptr);
        // Without the child (clone refused), this process frees its memory itself, as always.
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
        close(gEnds[0]);
        // The write end stays open until this process has exited.
    }
    std::_Exit(code);
}
