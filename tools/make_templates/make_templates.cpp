// Writes the built-in designs as calendar files into the folder given: `make templates` runs it
// on resources/templates, whose files are committed and installed.
#include <cstdio>
#include <fstream>
#include <iostream>

#include "document/calendar_file.h"
#include "document/calendar_templates.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: make_templates DIR\n";
        return 2;
    }
    for (const CalendarTemplate& t : BuiltInTemplates()) {
        const std::string path = std::string(argv[1]) + "/" + t.fileName;
        const std::vector<uint8_t> bytes = WriteCalendarFile(t.content);
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            std::cerr << path << ": cannot be written\n";
            return 1;
        }
        std::cout << path << "\n";
    }
    return 0;
}
