// tavu's Calendar: the designer's entry point.
#include "app/command_line.h"

int main(int argc, char** argv) {
    return RunTavuCal(argc, argv);
}
