// Papers, their metrics and the page's place on them.
#include "render/paper_sheet.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <string>

#include "page/device_mapping.h"

namespace {

constexpr double kMmPerInch = 25.4;
constexpr double kUnitsPerInch = 2540; // page units are 0.01 mm
constexpr double kMinPaperMm = 10, kMaxPaperMm = 2000;

struct NamedPaper {
    const char* name;
    QPageSize::PageSizeId id;
};

// For Japanese users B4 and B5 are the JIS sizes (257 x 364 and 182 x 257 mm).
constexpr NamedPaper kPapers[] = {
    {"A4", QPageSize::A4},           {"A3", QPageSize::A3},         {"B4", QPageSize::JisB4},
    {"B5", QPageSize::JisB5},        {"Letter", QPageSize::Letter}, {"Legal", QPageSize::Legal},
    {"Tabloid", QPageSize::Tabloid},
};

int32_t MmToPixels(double mm, int dpi) {
    return static_cast<int32_t>(std::lround(mm * dpi / kMmPerInch));
}

} // namespace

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

QString KnownPaperNames() {
    QStringList names;
    for (const NamedPaper& p : kPapers)
        names << QLatin1String(p.name);
    return names.join(QStringLiteral(", ")) + QStringLiteral(", WxHmm");
}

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
    m.printableWidthMm = PixelsToMm(m.printableWidthPx, dpi);
    m.printableHeightMm = PixelsToMm(m.printableHeightPx, dpi);
    return m;
}

QPageLayout SheetOf(const PrinterPageMetrics& m) {
    const double dpiX = m.printerDpiX > 0 ? m.printerDpiX : 600;
    const double dpiY = m.printerDpiY > 0 ? m.printerDpiY : 600;
    // In points as they come, not whole ones: a custom paper keeps its millimetres (100 x 150 mm
    // at 254 dpi is 1000 x 1500 pixels), while a standard size is still matched as one.
    const double w = m.paperWidthPx * 72.0 / dpiX;
    const double h = m.paperHeightPx * 72.0 / dpiY;
    const bool landscape = w > h;
    const QPageSize paper(QSizeF(std::min(w, h), std::max(w, h)), QPageSize::Point, QString(),
                          QPageSize::FuzzyMatch);
    return QPageLayout(paper, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

namespace {

// Whether the page fits its sheet at 100 %: the page no larger than the paper, and its content
// (within the margins) inside the printable area; both in page units (0.01 mm).
bool FitsAtFullSize(const CTavuCalendarDoc& doc) {
    const PrinterPageMetrics& m = doc.Metrics();
    if (m.printerDpiX <= 0 || m.printerDpiY <= 0)
        return false;
    const double ux = kUnitsPerInch / m.printerDpiX, uy = kUnitsPerInch / m.printerDpiY;
    const PageSize page = doc.GetPaperSize();
    const CalendarSettings& s = doc.Settings();
    // Half a device pixel of slack: the paper and its edges are whole pixels.
    const double slackX = ux / 2 + 1, slackY = uy / 2 + 1;
    const double left = m.physicalOffsetXPx * ux, top = m.physicalOffsetYPx * uy;
    return page.cx <= m.paperWidthPx * ux + slackX && page.cy <= m.paperHeightPx * uy + slackY &&
           s.marginLeft + slackX >= left && s.marginTop + slackY >= top &&
           page.cx - s.marginRight <= left + m.printableWidthPx * ux + slackX &&
           page.cy - s.marginBottom <= top + m.printableHeightPx * uy + slackY;
}

} // namespace

QTransform PageOnSheet(const CTavuCalendarDoc& doc, double dotsPerInch) {
    if (FitsAtFullSize(doc)) {
        const double k = dotsPerInch / kUnitsPerInch;
        return QTransform(k, 0, 0, k, 0, 0);
    }
    // Scaled into the printable area in the printer's own pixels; the same placement is then
    // taken to the device's resolution.
    const PrinterPageMetrics& m = doc.Metrics();
    const ZoomMapping map =
        PrintMapping(doc.GetPaperSize(), {m.printableWidthPx, m.printableHeightPx});
    const double kx = m.printerDpiX > 0 ? dotsPerInch / m.printerDpiX : 1;
    const double ky = m.printerDpiY > 0 ? dotsPerInch / m.printerDpiY : 1;
    return QTransform(map.ScaleX() * kx, 0, 0, map.ScaleY() * ky,
                      (m.physicalOffsetXPx + map.origin.x) * kx,
                      (m.physicalOffsetYPx + map.origin.y) * ky);
}

std::optional<int> ShrinkPercent(const CTavuCalendarDoc& doc) {
    if (FitsAtFullSize(doc))
        return std::nullopt;
    const PrinterPageMetrics& m = doc.Metrics();
    const double perUnit = m.printerDpiX > 0 ? m.printerDpiX / kUnitsPerInch : 1;
    return static_cast<int>(std::floor(PageOnSheet(doc, m.printerDpiX).m11() / perUnit * 100));
}

CSheetPrinter::CSheetPrinter(const QPageSize& paper, bool landscape, int dpi)
    : layout_(paper, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
              QMarginsF(0, 0, 0, 0)),
      dpi_(dpi) {}

std::optional<PrinterDeviceMetrics> CSheetPrinter::ReadMetrics() const {
    return MetricsOfLayout(layout_, dpi_);
}

int CSheetPrinter::GetPrinterOrientation() const {
    return layout_.orientation() == QPageLayout::Landscape ? kOrientLandscape : kOrientPortrait;
}

bool CSheetPrinter::ApplyPrinterOrientation(int32_t portrait) {
    layout_.setOrientation(portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
    return true;
}
