// The printing tests: printers on Qt Print Support, on the virtual PDF printer and on a private
// print server, with a home of their own.
#include "support/widget_test_main.h"

int main(int argc, char** argv) {
    return RunWidgetTests(argc, argv, TestProfile::kTemporary);
}
