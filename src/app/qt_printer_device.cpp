// The application's printer.
#include "app/qt_printer_device.h"

#include <QPageLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>

namespace {

constexpr int kVirtualDpi = 600;

int32_t MmToPixels(double mm, int dpi) {
    return static_cast<int32_t>(std::lround(mm * dpi / 25.4));
}

} // namespace

CQtPrinterDevice::CQtPrinterDevice()
    : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (!info.isNull())
        printer_->setPrinterName(info.printerName());
    if (info.isNull() || !printer_->isValid())
        MakeVirtualPdf(*printer_);
}

CQtPrinterDevice::~CQtPrinterDevice() = default;

void CQtPrinterDevice::MakeVirtualPdf(QPrinter& printer) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(kVirtualDpi);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
}

bool CQtPrinterDevice::IsVirtualPdf() const {
    return printer_->outputFormat() == QPrinter::PdfFormat;
}

bool CQtPrinterDevice::HasPrinter() const {
    // A system printer chosen earlier may have gone away; the PDF writer cannot. QPrinter's own
    // validity is decided when the printer is chosen, so ask the system again.
    if (IsVirtualPdf())
        return true;
    return printer_->isValid() && !QPrinterInfo::printerInfo(printer_->printerName()).isNull();
}

PrinterDeviceMetrics CQtPrinterDevice::MetricsOf(const QPrinter& printer) {
    // Pixels from the exact millimetre sizes: Qt's own pixel rectangles start from whole points,
    // which makes an A4 sheet 4958 pixels wide at 600 dpi, a millimetre short.
    const QPageLayout layout = printer.pageLayout();
    const int dpi = printer.resolution();
    const QRectF full = layout.fullRect(QPageLayout::Millimeter);
    const QRectF paint = layout.paintRect(QPageLayout::Millimeter);
    PrinterDeviceMetrics m;
    m.dpiX = m.dpiY = dpi;
    m.offsetXPx = MmToPixels(paint.left(), dpi);
    m.offsetYPx = MmToPixels(paint.top(), dpi);
    m.paperWidthPx = MmToPixels(full.width(), dpi);
    m.paperHeightPx = MmToPixels(full.height(), dpi);
    m.printableWidthMm = PixelsToMm(MmToPixels(paint.width(), dpi), dpi);
    m.printableHeightMm = PixelsToMm(MmToPixels(paint.height(), dpi), dpi);
    return m;
}

std::optional<PrinterDeviceMetrics> CQtPrinterDevice::ReadMetrics() const {
    if (!HasPrinter() || printer_->resolution() <= 0)
        return std::nullopt;
    return MetricsOf(*printer_);
}

int CQtPrinterDevice::GetPrinterOrientation() const {
    return printer_->pageLayout().orientation() == QPageLayout::Landscape ? kOrientLandscape
                                                                          : kOrientPortrait;
}

bool CQtPrinterDevice::ApplyPrinterOrientation(int32_t portrait) {
    if (!HasPrinter())
        return false;
    return printer_->setPageOrientation(portrait ? QPageLayout::Portrait : QPageLayout::Landscape);
}

bool CQtPrinterDevice::RunPrintSetup(QWidget* parent) {
    QPrintDialog dialog(printer_.get(), parent);
    dialog.setWindowTitle(QStringLiteral("プリンタの設定"));
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintShowPageSize;
    // Without a system printer the PDF writer is the only choice there is.
    if (IsVirtualPdf() || QPrinterInfo::availablePrinters().isEmpty())
        options |= QAbstractPrintDialog::PrintToFile;
    dialog.setOptions(options);
    return dialog.exec() == QDialog::Accepted;
}
