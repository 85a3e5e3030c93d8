// The render tests need a GUI application for fonts and painting; they run without a display.
#include "support/widget_test_main.h"

int main(int argc, char** argv) {
    return RunWidgetTests(argc, argv, TestProfile::kUntouched);
}
