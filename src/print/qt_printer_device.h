// The application's printer on Qt Print Support: the system's default printer (or a named one) on
// the paper and orientation its queue starts with, or, on a system without printers, a virtual PDF
// printer (A4 portrait, 600 dpi) so that the designer always starts.
#pragma once

#include <QString>
#include <memory>

#include "document/printer_device.h"

class QPrinter;
class QWidget;

class CQtPrinterDevice : public IPrinterDevice {
public:
    // The printer called `printerName`, or the default printer when the name is empty; the
    // virtual PDF printer when the system has no such printer (see IsVirtualPdf).
    explicit CQtPrinterDevice(const QString& printerName = {});
    // The virtual PDF printer, whatever printers the system has.
    struct VirtualPdf {};
    explicit CQtPrinterDevice(VirtualPdf);
    ~CQtPrinterDevice() override;

    bool HasPrinter() const override;
    std::optional<PrinterDeviceMetrics> ReadMetrics() const override;
    int GetPrinterOrientation() const override;
    bool ApplyPrinterOrientation(int32_t portrait) override;
    std::string PrinterName() const override;

    QPrinter& Printer() { return *printer_; }
    // True when the printer writes PDF files rather than to a system printer.
    bool IsVirtualPdf() const;

    // The printer setup dialog (printer, paper, orientation, the printer's page setup). True on
    // OK; Cancel changes nothing.
    bool RunPrintSetup(QWidget* parent);

    // Puts `printer` on the paper and orientation its queue starts with.
    static void UseQueueDefaults(QPrinter& printer);
    // The metrics of any QPrinter, in its device pixels.
    static PrinterDeviceMetrics MetricsOf(const QPrinter& printer);
    // A printer writing PDF files: A4 portrait at 600 dpi.
    static void MakeVirtualPdf(QPrinter& printer);

private:
    std::unique_ptr<QPrinter> printer_;
};
