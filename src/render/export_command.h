// Exporting the page as printed to PDF, PNG or SVG, from the window and the command line.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "document/tavu_calendar_doc.h"
#include "render/paper_sheet.h"

// Writes the document's pages (PageCountOf its settings) to `path`; the format comes from the
// extension (.pdf, .png, .svg). A PDF holds every page; PNG and SVG write one file per page when
// there are several, named by ExportPagePath. `dpi` is used for PNG. Atomic: on failure nothing
// new is left at the paths and `error` says why. `textsWithoutGlyphs`, when given, receives the
// page's texts that have characters no installed face has (drawn as empty boxes).
bool ExportPage(const CTavuCalendarDoc& doc, const std::string& path, int dpi, std::string& error,
                std::vector<std::string>* textsWithoutGlyphs = nullptr);

// The warning for a page text with characters no installed face has, naming the text.
std::string TextWithoutGlyphsWarning(const std::string& text);

// Whether `path` names a page export: it ends in .pdf, .png or .svg (any case).
bool IsPageExportPath(const std::string& path);

class QIODevice;

// Page `pageIndex` as printed on its paper, as a PNG at `dpi` written to `out`: painted and
// encoded in bands of `bandRows` rows (0: of about 4 MB), pixel for pixel as one image of the
// whole sheet would be. `textsWithoutGlyphs` as for ExportPage.
bool WritePagePng(const CTavuCalendarDoc& doc, QIODevice& out, int dpi, int pageIndex,
                  std::string& error, int bandRows = 0,
                  std::vector<std::string>* textsWithoutGlyphs = nullptr);

// The files ExportPage writes for `path`: `path` itself, or one per page for an image of several
// pages.
std::vector<std::string> ExportPagePaths(const CTavuCalendarDoc& doc, const std::string& path);

// The file of page `pageIndex` (0 for the first) of a several-page image export: "name-01.png".
std::string ExportPagePath(const std::string& path, int pageIndex);

struct ExportRequest {
    std::string outPath;
    int dpi = 300;
    bool dpiGiven = false;        // the user chose the dpi: refused for anything but PNG
    std::optional<int> year;      // the year shown; files do not store it
    std::optional<int> pageCount; // 1..12 or kPagesForYear; none: the calendar's own setting
    std::string calendarPath;     // empty: a new calendar
    // The printer whose paper the page takes; null: A4 portrait at 600 dpi.
    IPrinterDevice* printer = nullptr;
    // Or the answer to a question about a print queue's sheet (a question started before the
    // export, see print/queue_sheet.h): it is taken once the work that needs no paper is done.
    std::function<CSheetPrinter()> takeSheet;
    // A paper of its own instead (PaperByName), which no printer is asked about; empty: the
    // printer's.
    std::string paper;
    // Landscape paper; otherwise the calendar's own orientation.
    bool landscape = false;
};

// `tavucal --export`: exit code 0 (with a warning on `err` for each text whose characters no
// installed face has); 2 with a message on `err` for an unknown extension, a bad year
// dpi or paper; 1 for an unreadable calendar or an output that cannot be written.
int RunExportCommand(const ExportRequest& request, std::ostream& err);
