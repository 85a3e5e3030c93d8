// Papers, their metrics and the page's place on them.
#include "view/paper_sheet.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <string>
#include <cups/cups.h>

#include "zoom/zoom_math.h"

namespace {

// Turns paper names, print queues and stored metrics into sheets, and works out where the page
// lies on them. A CSheetPrinter holds a layout and a resolution, and its metrics are computed from
// these whenever they are read. QueueSheet builds one from what the print server knows, going from
// the queue's own media to Qt's reading of it and then to A4. PageOnSheet goes the other way, from
// a document's metrics to a drawing transform, and FitJobToPagePaper settles which paper a print
// job uses.
constexpr double kMmPerInch = 25.4;
// Both limits are themselves accepted, and they apply to each side of a custom size.
constexpr double kMinPaperMm = 10, kMaxPaperMm = 2000;

struct NamedPaper {
    const char* name;
    QPageSize::PageSizeId id;
};

// For Japanese users B4 and B5 are the JIS sizes (257 x 364 and 182 x 257 mm).
constexpr NamedPaper kPapers[] = {
    {"A4", QPageSize::A4},       {"A3", QPageSize::A3},         {"B4", QPageSize::JisB4},
    {"B5", QPageSize::JisB5},    {"Letter", QPageSize::Letter}, {"Legal", QPageSize::Legal},
    {"Tabloid", QPageSize::Tabloid},
};

// Rounds to the nearest pixel: 210 mm at 600 dpi is 4960.6, so 4961.
int32_t MmToPixels(double mm, int dpi) {
    return static_cast<int32_t>(std::lround(mm * dpi / kMmPerInch));
}

} // namespace

// Table names are tried first, in any letter case, then a size such as "100x148.5mm". The unit
// must be lower case. The pattern admits up to four digits before the point, so 9999 gets through
// it and is turned away by the range check.
std::optional<QPageSize> PaperByName(const QString& name) {
    for (const NamedPaper& p : kPapers)
        if (name.compare(QLatin1String(p.name), Qt::CaseInsensitive) == 0)
            return QPageSize(p.id);
    static const QRegularExpression custom(
        QStringLiteral("^(\\d{1,4}(?:\\.\\d{1,2})?)[xX](\\d{1,4}(?:\\.\\d{1,2})?)mm$"));
    const QRegularExpressionMatch m = custom.match(name);
    if (!m.hasMatch())
        return std::nullopt;
    const double w = m.captured(1).toDouble(), h = m.captured(2).toDouble();
    if (w < kMinPaperMm || h < kMinPaperMm || w > kMaxPaperMm || h > kMaxPaperMm)
        return std::nullopt;
    // Portrait as given: a wider size is a landscape sheet, which --landscape would turn back.
    return QPageSize(QSizeF(w, h), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
}

// Built from the table PaperByName searches, so a paper added there is listed here too.
QString KnownPaperNames() {
    QStringList names;
    for (const NamedPaper& p : kPapers)
        names << QLatin1String(p.name);
    return names.join(QStringLiteral(", ")) + QStringLiteral(", WxHmm");
}

// Gives nothing for an unknown printer or one without a valid default paper. The margins are zero,
// so the printable area equals the whole sheet.
std::optional<QPageLayout> QueueDefaultPaper(const QString& printerName) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    if (info.isNull() || !info.defaultPageSize().isValid())
        return std::nullopt;
    // Qt does not report a queue's default orientation; the server does (IPP 4 and 5 are the
    // landscape ones, "landscape" the lpoptions form).
    bool landscape = false;
    if (cups_dest_t* dest =
            cupsGetNamedDest(CUPS_HTTP_DEFAULT, printerName.toLocal8Bit().constData(), nullptr)) {
        const char* requested = cupsGetOption("orientation-requested", dest->num_options, dest->options);
        landscape = (requested && (requested == std::string("4") || requested == std::string("5"))) ||
                    cupsGetOption("landscape", dest->num_options, dest->options) != nullptr;
        // The option strings belong to the destination, so they are compared before it is freed.
        cupsFreeDests(1, dest);
    }
    return QPageLayout(info.defaultPageSize(),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

// Both rectangles already follow the layout's orientation, so a landscape A4 sheet comes out 297
// mm wide without any swapping here.
PrinterDeviceMetrics MetricsOfLayout(const QPageLayout& layout, int dpi) {
    const QRectF full = layout.fullRect(QPageLayout::Millimeter);
    const QRectF paint = layout.paintRect(QPageLayout::Millimeter);
    PrinterDeviceMetrics m;
    m.dpiX = m.dpiY = dpi;
    m.offsetXPx = MmToPixels(paint.left(), dpi);
    m.offsetYPx = MmToPixels(paint.top(), dpi);
    m.paperWidthPx = MmToPixels(full.width(), dpi);
    m.paperHeightPx = MmToPixels(full.height(), dpi);
    m.printableWidthPx = MmToPixels(paint.width(), dpi);
    m.printableHeightPx = MmToPixels(paint.height(), dpi);
    // Taken back from the rounded pixels rather than from the layout, so the two printable sizes
    // describe the same area.
    m.printableWidthMm = PixelsToMm(m.printableWidthPx, dpi);
    m.printableHeightMm = PixelsToMm(m.printableHeightPx, dpi);
    return m;
}

QPageLayout SheetOf(const PrinterPageMetrics& m) {
    // Without a known resolution the pixels are read as 600 dpi, which also keeps the divisions
    // below from dividing by zero.
    const double dpiX = m.printerDpiX > 0 ? m.printerDpiX : 600;
    const double dpiY = m.printerDpiY > 0 ? m.printerDpiY : 600;
    // Paper sizes are matched in points, 72 to the inch: A4 at 600 dpi, 4961 x 7016 pixels, gives
    // 595 x 842.
    const int w = static_cast<int>(std::lround(m.paperWidthPx * 72.0 / dpiX));
    const int h = static_cast<int>(std::lround(m.paperHeightPx * 72.0 / dpiY));
    const bool landscape = w > h;
    // The short side goes first because the orientation is carried by the layout; fuzzy matching
    // lets a size that is slightly off from rounding still find its standard paper. A square sheet
    // counts as portrait.
    const QPageSize paper(QSize(std::min(w, h), std::max(w, h)), QString(), QPageSize::FuzzyMatch);
    return QPageLayout(paper, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

QTransform PageOnSheet(const CTavuCalenderDoc& doc, double dotsPerInch) {
    // Printing scales the page into the printable area in the printer's own pixels; the same
    // placement is then taken to the device's resolution.
    const PrinterPageMetrics& m = doc.Metrics();
    const ZoomMapping map =
        PrintMapping(doc.GetPaperSize(), {m.printableWidthPx, m.printableHeightPx});
    // For a 600 dpi printer drawn at 300 dots per inch the factor is 0.5. An unknown printer
    // resolution leaves the pixels unscaled.
    const double kx = m.printerDpiX > 0 ? dotsPerInch / m.printerDpiX : 1;
    const double ky = m.printerDpiY > 0 ? dotsPerInch / m.printerDpiY : 1;
    // The mapping starts at the printable area's corner, so the physical offset is added to its
    // origin to measure from the sheet's edge. Offsets are scaled by the same factors as the page,
    // or it would shift at other resolutions.
    return QTransform(map.ScaleX() * kx, 0, 0, map.ScaleY() * ky,
                      (m.physicalOffsetXPx + map.origin.x) * kx,
                      (m.physicalOffsetYPx + map.origin.y) * ky);
}

// Sets the job's paper and orientation. True means the printer lacks the page's paper and another
// was chosen, so the caller should lay the page out again for it.
bool FitJobToPagePaper(const QPageLayout& page, QPrinter& job) {
    const bool toFile = job.outputFormat() == QPrinter::PdfFormat;
    const QPrinterInfo info = QPrinterInfo::printerInfo(job.printerName());
    const QList<QPageSize> sizes = toFile || info.isNull() ? QList<QPageSize>() : info.supportedPageSizes();
    // Papers are compared by size, so a differing name does not matter.
    auto has = [&sizes](const QPageSize& size) {
        return std::any_of(sizes.begin(), sizes.end(),
                           [&size](const QPageSize& s) { return s.isEquivalentTo(size); });
    };
    bool relayout = false;
    QPageSize paper = page.pageSize();
    // A PDF file, or a printer that lists no papers, takes the page's paper as it is.
    if (!sizes.isEmpty() && !has(paper)) {
        // The job's current paper is preferred, then the printer's default, then the first it
        // lists; the list is known not to be empty here.
        paper = job.pageLayout().pageSize();
        if (!has(paper))
            paper = has(info.defaultPageSize()) ? info.defaultPageSize() : sizes.front();
        relayout = true;
    }
    job.setPageSize(paper);
    job.setPageOrientation(page.orientation());
    return relayout;
}

// An empty name asks for the default queue. There is a sheet to return in every case: if no queue
// is found it is A4 portrait at the virtual printer's resolution.
CSheetPrinter QueueSheet(const QString& printerName) {
    // Qt's printers on CUPS lay out at 1200 dpi (QPrinter::HighResolution); the virtual PDF
    // printer at 600.
    constexpr int kQueueDpi = 1200, kVirtualDpi = 600;
    const QByteArray name = printerName.toLocal8Bit();
    cups_dest_t* dest =
        cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.isEmpty() ? nullptr : name.constData(), nullptr);
    if (!dest)
        return CSheetPrinter(QPageSize(QPageSize::A4), false, kVirtualDpi);
    std::optional<QPageLayout> layout;
    if (cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
        // The queue's default paper by its name, and that paper's size and printable margins (in
        // hundredths of a millimetre). cupsGetDestMediaDefault would not do: it answers Letter
        // for a queue whose default is A4.
        const char* option = cupsGetOption("media", dest->num_options, dest->options);
        // A media option set on the queue wins, and the server's default is looked up only without
        // one.
        ipp_attribute_t* attribute =
            option ? nullptr : cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "media");
        const char* media = option ? option : attribute ? ippGetString(attribute, 0, nullptr) : nullptr;
        cups_size_t size;
        if (media && cupsGetDestMediaByName(CUPS_HTTP_DEFAULT, dest, info, media,
                                            CUPS_MEDIA_FLAGS_DEFAULT, &size) &&
            size.width > 0 && size.length > 0) {
            const char* requested =
                cupsGetOption("orientation-requested", dest->num_options, dest->options);
            const bool landscape =
                (requested && (requested == std::string("4") || requested == std::string("5"))) ||
                cupsGetOption("landscape", dest->num_options, dest->options) != nullptr;
            // A standard size keeps its name (Letter, A4).
            layout = QPageLayout(QPageSize(QSizeF(size.width / 100.0, size.length / 100.0),
                                           QPageSize::Millimeter, QString(),
                                           QPageSize::FuzzyMatch),
                                 landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                 QMarginsF(size.left / 100.0, size.top / 100.0,
                                           size.right / 100.0, size.bottom / 100.0),
                                 QPageLayout::Millimeter);
        }
        // The media name may point into this information, so it is freed only after the layout has
        // been built.
        cupsFreeDestInfo(info);
    }
    // Copied before the destination is freed; it also supplies the real name when the default
    // queue was asked for.
    const QString queue = QString::fromLocal8Bit(dest->name);
    cupsFreeDests(1, dest);
    if (!layout) // a server that names no default paper: what Qt reads from the queue
        layout = QueueDefaultPaper(queue);
    if (!layout)
        layout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
    return CSheetPrinter(*layout, kQueueDpi);
}

// Without margins the whole sheet is printable, unlike a sheet built from a queue's own layout.
CSheetPrinter::CSheetPrinter(const QPageSize& paper, bool landscape, int dpi)
    : layout_(paper, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
              QMarginsF(0, 0, 0, 0)),
      dpi_(dpi) {}

// Worked out afresh on each call, so a changed orientation shows in the next reading.
std::optional<PrinterDeviceMetrics> CSheetPrinter::ReadMetrics() const {
    return MetricsOfLayout(layout_, dpi_);
}

int CSheetPrinter::GetPrinterOrientation() const {
    return layout_.orientation() == QPageLayout::Landscape ? kOrientLandscape : kOrientPortrait;
}

// Any non-zero value means portrait. Only this object's layout changes; the print queue is not
// touched.
bool CSheetPrinter::ApplyPrinterOrientation(int32_t portrait) {
    layout_.setOrientation(portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
    return true;
}
