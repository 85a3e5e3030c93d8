// Exporting the page as printed to PDF, PNG or SVG, from the window and the command line.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "document/tavu_calender_doc.h"

// Writes the document's page to `path`; the format comes from the extension (.pdf, .png, .svg).
// `dpi` is used for PNG. Atomic: on failure nothing is left at `path` and `error` says why.
bool ExportPage(const CTavuCalenderDoc& doc, const std::string& path, int dpi, std::string& error);

struct ExportRequest {
    std::string outPath;
    int dpi = 300;
    bool dpiGiven = false;    // the user chose the dpi: refused for anything but PNG
    std::optional<int> year;  // the year shown; files do not store it
    std::string calendarPath; // empty: a new calendar
    // The printer whose paper the page takes; null: A4 portrait at 600 dpi.
    IPrinterDevice* printer = nullptr;
};

// `tavucal --export`: exit code 0; 2 with a message on `err` for an unknown extension, a bad year
// or dpi; 1 for an unreadable calendar or an output that cannot be written.
int RunExportCommand(const ExportRequest& request, std::ostream& err);
