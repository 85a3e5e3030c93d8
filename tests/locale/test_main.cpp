// The tests that run under a locale of their choosing, started as the program starts. CTest sets
// LANG; the locales come from the folder the build made them in, and no other LC_ variable of
// the caller's environment may override LANG.
#include <cstdlib>

#include "support/widget_test_main.h"

int main(int argc, char** argv) {
    setenv("LOCPATH", TAVU_LOCALES, 1);
    for (const char* name : {"LC_ALL", "LC_CTYPE", "LC_MESSAGES", "LANGUAGE"})
        unsetenv(name);
    return RunWidgetTests(argc, argv, TestProfile::kTemporary);
}
