// The sheet of paper a page is printed or exported on: the papers the command line names, the
// printer metrics of a paper, the exact paper that metrics describe, and where printing puts the
// page on it. Printing and every export place the page through the same function. Qt's printing
// module is not used here (print/printer_paper.h asks it), so that exports need none of it.
#pragma once

#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <QTransform>
#include <optional>

#include "document/printer_device.h"
#include "document/tavu_calendar_doc.h"

// A4, A3, B4, B5 (the Japanese B sizes), Letter, Legal, Tabloid, any case; or WxHmm with sizes
// from 10 to 2000 mm ("100x148mm", decimals allowed). Nothing for any other text.
std::optional<QPageSize> PaperByName(const QString& name);
// The names PaperByName knows, for messages.
QString KnownPaperNames();

// A printer's metrics for `layout` at `dpi`: pixels from the exact millimetre sizes (Qt's own
// pixel rectangles start from whole points and come out a millimetre short on A4).
PrinterDeviceMetrics MetricsOfLayout(const QPageLayout& layout, int dpi);

// The paper that `metrics` describe, in whole points as PDF pages are written (a standard size
// keeps its name: 595 x 842 is A4), with its orientation and no margins.
QPageLayout SheetOf(const PrinterPageMetrics& metrics);

// Page units (0.01 mm) to the device of a sheet drawn at `dotsPerInch` with its origin at the
// paper's top left corner, as printing places the page too: at 100 %, its corner on the paper's,
// so that its margins print as they are set. Only when the design's drawn content (the page
// within its margins) would reach past the printable area, or the page is larger than the
// paper, is the page scaled into the printable area with its aspect kept, against the far edge
// of what is left over (ShrinkPercent says by how much).
QTransform PageOnSheet(const CTavuCalendarDoc& doc, double dotsPerInch);
// The scale, in whole per cent, at which the page is drawn on its sheet when it is not drawn at
// 100 %; nothing when it is.
std::optional<int> ShrinkPercent(const CTavuCalendarDoc& doc);

// A printer that is only a sheet of paper: for exports to a paper of the user's choice (no system
// printer is asked, nothing is unprintable), and for laying a page out for a print job's paper.
class CSheetPrinter : public IPrinterDevice {
public:
    explicit CSheetPrinter(const QPageSize& paper, bool landscape = false, int dpi = 600);
    // A printer's sheet as it is: its paper, orientation and unprintable edges.
    CSheetPrinter(const QPageLayout& layout, int dpi) : layout_(layout), dpi_(dpi) {}

    bool HasPrinter() const override { return true; }
    std::optional<PrinterDeviceMetrics> ReadMetrics() const override;
    int GetPrinterOrientation() const override;
    bool ApplyPrinterOrientation(int32_t portrait) override;

private:
    QPageLayout layout_;
    int dpi_;
};
