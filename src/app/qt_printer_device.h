// The application's printer on Qt Print Support: the system's default printer, or, on a system
// without one, a virtual PDF printer (A4 portrait, 600 dpi) so that the designer always starts.
#pragma once

#include <QString>
#include <memory>

#include "document/printer_device.h"

class QPrinter;
class QWidget;

class CQtPrinterDevice : public IPrinterDevice {
public:
    CQtPrinterDevice();
    ~CQtPrinterDevice() override;

    bool HasPrinter() const override;
    std::optional<PrinterDeviceMetrics> ReadMetrics() const override;
    int GetPrinterOrientation() const override;
    bool ApplyPrinterOrientation(int32_t portrait) override;

    QPrinter& Printer() { return *printer_; }
    // True when the printer writes PDF files rather than to a system printer.
    bool IsVirtualPdf() const;

    // The printer setup dialog (printer, paper size, orientation). True on OK; Cancel changes
    // nothing.
    bool RunPrintSetup(QWidget* parent);

    // The metrics of any QPrinter, in its device pixels.
    static PrinterDeviceMetrics MetricsOf(const QPrinter& printer);
    // A printer writing PDF files: A4 portrait at 600 dpi.
    static void MakeVirtualPdf(QPrinter& printer);

private:
    std::unique_ptr<QPrinter> printer_;
};
