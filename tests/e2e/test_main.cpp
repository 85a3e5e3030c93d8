// Scenario tests of the whole program, with a profile of their own.
#include "support/widget_test_main.h"

int main(int argc, char** argv) {
    return RunWidgetTests(argc, argv, TestProfile::kTemporary);
}
