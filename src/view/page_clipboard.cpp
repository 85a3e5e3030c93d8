// The page on the clipboard.
#include "view/page_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "document/tavu_calendar_doc.h"
#include "render/page_renderer.h"
#include "render/svg_canvas.h"

namespace {

// Draws the document's page as printed into a bitmap and into an SVG, and offers both in one
// clipboard object. PageMimeData asks PageImage and PageSvg in turn; the two share DrawPrinted, so
// they differ in scale and not in content. A form that cannot be made comes back empty and is left
// out, while the other still goes to the clipboard.
constexpr double kUnitsPerInch = 2540; // page units are 0.01 mm

void DrawPrinted(const CTavuCalendarDoc& doc, QPainter& painter, double pixelsPerUnit) {
    painter.scale(pixelsPerUnit, pixelsPerUnit);
    const PageSize page = doc.GetPaperSize();
    CPageRenderer renderer(doc);
    renderer.RefreshLayout();
    renderer.Draw(painter, {0, 0, page.cx, page.cy}, true);
}

QImage PageImage(const CTavuCalendarDoc& doc) {
    const PageSize page = doc.GetPaperSize();
    const double pixelsPerUnit = kClipboardDpi / kUnitsPerInch;
    QImage image(std::max(1, static_cast<int>(std::lround(page.cx * pixelsPerUnit))),
                 std::max(1, static_cast<int>(std::lround(page.cy * pixelsPerUnit))),
                 QImage::Format_RGB32);
    if (image.isNull())
        return image;
    // Pasted at the paper's size where the program honours the resolution.
    const int dotsPerMeter = static_cast<int>(std::lround(kClipboardDpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white); // the sheet, not the screen's paper colour
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    DrawPrinted(doc, painter, pixelsPerUnit);
    return image;
}

} // namespace

QMimeData* PageMimeData(const CTavuCalendarDoc& doc) {
    auto* mime = new QMimeData;
    const QImage image = PageImage(doc);
    if (!image.isNull())
        mime->setImageData(image);
    // The export's SVG writer: lines with real widths, which librsvg-based programs draw.
    mime->setData(QStringLiteral("image/svg+xml"), QByteArray::fromStdString(PageSvgDocument(doc)));
    return mime;
}

void CopyPageToClipboard(const CTavuCalendarDoc& doc) {
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setMimeData(PageMimeData(doc));
}
