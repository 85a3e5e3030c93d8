// The program's private folder, found from the running program's own file.
#include "render/private_folder.h"

#include <climits>
#include <unistd.h>

std::string PrivateProgramPath(const char* name) {
    char self[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self);
    // Only from an absolute name: a path relative to the working folder would load whatever
    // lies there.
    if (n <= 0 || n >= static_cast<ssize_t>(sizeof self) || self[0] != '/')
        return {};
    const std::string program(self, static_cast<size_t>(n));
    return program.substr(0, program.find_last_of('/') + 1) + TAVU_PRIVATE_DIR_FROM_BIN + "/" +
           name;
}
