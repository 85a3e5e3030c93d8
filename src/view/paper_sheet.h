// The sheet of paper a page is printed or exported on: the papers the command line names, the
// printer metrics of a paper, the exact paper that metrics describe, and where printing puts the
// page on it. Printing and every export place the page through the same function.
#pragma once

#include <QPageLayout>
#include <QPageSize>
#include <QPrinterInfo>
#include <QString>
#include <QTransform>
#include <optional>

class QPrinter;

#include "document/printer_device.h"
#include "document/tavu_calender_doc.h"

// A4, A3, B4, B5 (the Japanese B sizes), Letter, Legal, Tabloid, any case; or WxHmm with sizes
// from 10 to 2000 mm ("100x148mm", decimals allowed). Nothing for any other text.
std::optional<QPageSize> PaperByName(const QString& name);
// The names PaperByName knows, for messages.
QString KnownPaperNames();

// The paper a print queue starts on: its default size and orientation as the print server
// reports them (no margins: those only the printer itself knows). Nothing for a queue the system
// does not know or one that names no default size.
std::optional<QPageLayout> QueueDefaultPaper(const QString& printerName);

// A printer's metrics for `layout` at `dpi`: pixels from the exact millimetre sizes (Qt's own
// pixel rectangles start from whole points and come out a millimetre short on A4).
PrinterDeviceMetrics MetricsOfLayout(const QPageLayout& layout, int dpi);

// The paper that `metrics` describe, in whole points as PDF pages are written (a standard size
// keeps its name: 595 x 842 is A4), with its orientation and no margins.
QPageLayout SheetOf(const PrinterPageMetrics& metrics);

// Page units (0.01 mm) to the device of a sheet drawn at `dotsPerInch` with its origin at the
// paper's top left corner: the page scaled into the printable area with its aspect kept, against
// the far edge of what is left over, as printing places it.
QTransform PageOnSheet(const CTavuCalenderDoc& doc, double dotsPerInch);

class CSheetPrinter;
// The sheet the queue `printerName` (the default queue when empty) prints on, as the print server
// reports it, without making a printer (which costs more than the whole export): the queue's
// default paper, orientation and printable margins, at the resolution Qt's printers work at.
// Without such a queue, the virtual PDF printer's A4 at 600 dpi.
CSheetPrinter QueueSheet(const QString& printerName);

// One paper for the page and its print job. Puts `job`, as the print dialog left it, on the page's
// paper and orientation (`page`) when the job's printer has that paper, and returns false. When it
// has not, the job keeps the paper the dialog chose (the printer's default if the printer lacks that
// too), turned the page's way, and true is returned: the page must be laid out for the job's paper
// before it is printed, or it would come out shrunk.
bool FitJobToPagePaper(const QPageLayout& page, QPrinter& job);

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
