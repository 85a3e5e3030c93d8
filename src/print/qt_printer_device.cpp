// The application's printer.
#include "print/qt_printer_device.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

#include "print/printer_paper.h"
#include "print/printer_setup_dialog.h"
#include "render/paper_sheet.h"

namespace {

constexpr int kVirtualDpi = 600;

} // namespace

CQtPrinterDevice::CQtPrinterDevice(const QString& printerName)
    : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    const QPrinterInfo info = printerName.isEmpty() ? QPrinterInfo::defaultPrinter()
                                                    : QPrinterInfo::printerInfo(printerName);
    if (!info.isNull())
        printer_->setPrinterName(info.printerName());
    if (info.isNull() || !printer_->isValid())
        MakeVirtualPdf(*printer_);
    else
        UseQueueDefaults(*printer_);
}

CQtPrinterDevice::CQtPrinterDevice(VirtualPdf)
    : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    MakeVirtualPdf(*printer_);
}

void CQtPrinterDevice::UseQueueDefaults(QPrinter& printer) {
    // Qt keeps the page size it had (A4) whenever the printer has it too; the queue's own default
    // is what the user expects the page to start on.
    const std::optional<QPageLayout> paper = QueueDefaultPaper(printer.printerName());
    if (!paper)
        return;
    printer.setPageSize(paper->pageSize());
    printer.setPageOrientation(paper->orientation());
}

std::string CQtPrinterDevice::PrinterName() const {
    return IsVirtualPdf() ? std::string() : printer_->printerName().toStdString();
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
    return MetricsOfLayout(printer.pageLayout(), printer.resolution());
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
    CPrinterSetupDialog dialog(*printer_, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    dialog.Apply(*printer_);
    return true;
}
