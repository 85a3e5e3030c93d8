// Widget tests of the settings dialog.
#include "support/widget_test_main.h"

int main(int argc, char** argv) {
    return RunWidgetTests(argc, argv, TestProfile::kUntouched);
}
