// The command-line tests run the program; what they check in this process (the queue question,
// the calendar files) needs a GUI application, with a profile of its own.
#include "support/widget_test_main.h"

int main(int argc, char** argv) {
    return RunWidgetTests(argc, argv, TestProfile::kTemporary);
}
