// The application's printer on Qt Print Support: the system's default printer (or a named one) on
// the paper and orientation its queue starts with, or, on a system without printers, a virtual PDF
// printer (A4 portrait, 600 dpi) so that the designer always starts.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "document/printer_device.h"
#include "print/print_server.h"

class QPrinter;
class QProcess;
class QWidget;

class CQtPrinterDevice : public IPrinterDevice {
public:
    // The printer called `printerName`, or the default printer when the name is empty; the
    // virtual PDF printer when the system has no such printer (see IsVirtualPdf).
    explicit CQtPrinterDevice(const QString& printerName = {});
    // The queue of the print server's answer (`answer.queue`) on the paper the answer gives; the
    // virtual PDF printer when the answer names no queue Qt can print on.
    explicit CQtPrinterDevice(const QueuePaper& answer);
    // The virtual PDF printer, whatever printers the system has.
    struct VirtualPdf {};
    explicit CQtPrinterDevice(VirtualPdf);
    // For the window, which must not wait for the print server: starts at once on the virtual
    // PDF printer's A4, with the server hidden from Qt's printing module (which asks it without
    // a timeout), and asks the server beside it through the helper program `helper` (empty: the
    // installed one). Once the answer is in, the printer is on the default queue and its paper
    // (a server that does not answer stays hidden) and `arrived` is called on this thread.
    struct Deferred {};
    CQtPrinterDevice(Deferred, std::function<void(const QueuePaper&)> arrived,
                     const std::string& helper = {});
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

    // Whether the deferred question is still waiting for its answer.
    bool Asking() const { return question_ != nullptr; }

private:
    void TakeAnswer(const QueuePaper& answer);

    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QProcess> question_;
    std::function<void(const QueuePaper&)> arrived_;
};
