// tavu's Calendar: the designer's entry point.
#include <iostream>

#include "app/command_line.h"
#include "cli/standard_output.h"

int main(int argc, char** argv) {
    // What a command printed (--help, --version, the path of a PDF) must have arrived.
    return FinishOutput(std::cout, std::cerr, RunTavuCal(argc, argv));
}
