// Exporting the page as printed to PDF, PNG or SVG, for the window and the command line.
#pragma once

#include <QPageSize>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "document/tavu_calendar_doc.h"
#include "render/paper_sheet.h"
#include "render/picture_cache.h"
#include "render/press_pdf.h"

// Writes the document's pages (PageCountOf its settings) to `path`; the format comes from the
// extension (.pdf, .png, .svg). A PDF holds every page; PNG and SVG write one file per page when
// there are several, named by ExportPagePath. `dpi` is used for PNG. Atomic: on failure nothing
// new is left at the paths and `error` says why. `textsWithoutGlyphs`, when given, receives the
// page's texts that have characters no installed face has (drawn as empty boxes).
// `omittedPerPage`, when given, receives for a PDF how many entries each page's event list left
// out, as the export drew it (nothing for the other forms). `pictures`, when given, receives every
// picture drawn (with its resolution as placed) or missed (drawn as a marked empty box). With a
// cover (SheetCountOf), the cover is the first page.
bool ExportPage(const CTavuCalendarDoc& doc, const std::string& path, int dpi, std::string& error,
                std::vector<std::string>* textsWithoutGlyphs = nullptr,
                std::vector<int>* omittedPerPage = nullptr,
                std::vector<PictureUse>* pictures = nullptr);

// Each of `uses` not in `into` yet, added to it.
void AddPictureUses(std::vector<PictureUse>& into, const std::vector<PictureUse>& uses);
// What an export says of a picture it drew: that it could not be drawn (and why), or that it is
// under kMinimumPrintPpi at its placed size, naming it and its ppi; "" for a picture that is fine.
std::string PictureUseWarning(const PictureUse& use);

// The warning for a page text with characters no installed face has, naming the text.
std::string TextWithoutGlyphsWarning(const std::string& text);

enum class ExportFormat { kNone, kPdf, kPng, kSvg };
// The format the extension of `path` names (.pdf, .png, .svg in any case), or kNone.
ExportFormat ExportFormatOf(const std::string& path);
// Whether `path` names a page export: it ends in .pdf, .png or .svg (any case).
bool IsPageExportPath(const std::string& path);

class QIODevice;

// Page `pageIndex` as printed on its paper, as a PNG at `dpi` written to `out`: painted and
// encoded in bands of `bandRows` rows (0: of about 4 MB), pixel for pixel as one image of the
// whole sheet would be. `textsWithoutGlyphs` as for ExportPage.
bool WritePagePng(const CTavuCalendarDoc& doc, QIODevice& out, int dpi, int pageIndex,
                  std::string& error, int bandRows = 0,
                  std::vector<std::string>* textsWithoutGlyphs = nullptr,
                  std::vector<PictureUse>* pictures = nullptr);

// The files ExportPage writes for `path`: `path` itself, or one per page for an image of several
// pages.
std::vector<std::string> ExportPagePaths(const CTavuCalendarDoc& doc, const std::string& path);

// The file of page `pageIndex` (0 for the first) of a several-page image export: "name-01.png".
std::string ExportPagePath(const std::string& path, int pageIndex);

// The export's own resolutions and the one that is used when none is asked for.
inline constexpr int kMinExportDpi = 1, kMaxExportDpi = 1200, kDefaultExportDpi = 300;

// The Creator every PDF the program writes carries, exports and print jobs alike.
inline constexpr char kPdfCreator[] = "tavu's Calendar";

// Whether every month of the document's pages lies in kFirstCalendarYear..kLastCalendarYear;
// otherwise `error` says which years the pages would show.
bool PageYearsInRange(const CTavuCalendarDoc& doc, std::string& error);

// An export of a calendar file's page, as the command line asks for it. The values are checked
// by whoever fills it in; ExportCalendarFile only reports what goes wrong while working.
struct PageExportJob {
    std::string outPath;
    int dpi = kDefaultExportDpi;  // used for PNG
    std::optional<int> year;      // the year shown; files do not store it
    std::optional<int> pageCount; // 1..12 or kPagesForYear; none: the calendar's own setting
    std::string calendarPath;     // empty: a new calendar
    // The printer whose paper the page takes; null: A4 portrait at 600 dpi.
    IPrinterDevice* printer = nullptr;
    // Or the answer to a question about a print queue's sheet (a question started before the
    // export, see print/queue_sheet.h): it is taken once the work that needs no paper is done.
    std::function<CSheetPrinter()> takeSheet;
    // A paper of its own instead, which no printer is asked about.
    std::optional<QPageSize> paper;
    // Landscape paper; otherwise the calendar's own orientation.
    bool landscape = false;
    // A PDF for a print shop (bleed, crop marks, PDF/X) instead of the page as printed.
    std::optional<PressSettings> press;
    // Lines of the name block (0-based line, UTF-8 text) over what the calendar holds.
    std::vector<std::pair<int, std::string>> nameLines;
    // Pictures (logo, every page's, one page's, the cover) over what the calendar holds.
    std::vector<PictureOverride> pictures;
    // The design, made for A4, scaled to the paper (margins, bands, the list and every font).
    bool fitPaper = false;
    // Work on the calendar once it is read and its year and pages set, before anything is drawn
    // (the refresh of its sources); false with `error` stops the export.
    std::function<bool(CTavuCalendarDoc&, std::string& error)> prepare;
};

// Reads the calendar (or starts a new one), applies the job's year, page count and paper, and
// writes the export as ExportPage does. Needs a QGuiApplication (fonts). False with `error` for a
// calendar that cannot be read, pages outside the program's years or an output that cannot be
// written; nothing new is left at the paths then. `textsWithoutGlyphs` as for ExportPage;
// `leftOut`, when given, receives (page number from 1, count) for each page whose event list
// leaves entries out ("ほか N 件").
using ListLeftOut = std::vector<std::pair<int, int>>;
// The sentence that says one of them: "2 ページ目の予定一覧に入りきらない 15 件を省きました。"
std::string ListLeftOutMessage(int page, int count);
bool ExportCalendarFile(const PageExportJob& job, std::string& error,
                        std::vector<std::string>* textsWithoutGlyphs = nullptr,
                        ListLeftOut* leftOut = nullptr,
                        std::vector<PictureUse>* pictures = nullptr);

// What one row of a batch sets over the job's calendar, and where its export goes.
struct BatchRowSettings {
    std::optional<int> year;
    std::vector<std::pair<int, std::string>> nameLines; // as PageExportJob::nameLines
    std::vector<PictureOverride> pictures;              // as PageExportJob::pictures
    std::string outPath;
};
// Fills in row `index`; false with `error` skips the row.
using BatchRowSource = std::function<bool(size_t index, BatchRowSettings& row, std::string& error)>;
// Told of every row when it is done: its path and an empty `error` when it was written;
// `textsWithoutGlyphs` as for ExportPage.
using BatchRowReport =
    std::function<void(size_t index, const std::string& outPath, const std::string& error,
                       const std::vector<std::string>& textsWithoutGlyphs)>;
// One export of the job's calendar per row, each as ExportCalendarFile would write it with the
// row's settings: the calendar is read, and the document, its fonts and its layout made, once for
// all rows. A row that fails is reported and the next one goes on. False with `error` only when
// the calendar itself cannot be read (then no row is tried).
bool ExportCalendarBatch(const PageExportJob& job, size_t rowCount, const BatchRowSource& rowAt,
                         const BatchRowReport& report, std::string& error);
