// The application's printer.
#include "print/qt_printer_device.h"

#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QTimer>
#include <cups/cups.h>

#include "print/printer_paper.h"
#include "print/printer_setup_dialog.h"
#include "print/queue_sheet.h"
#include "render/paper_sheet.h"

namespace {

constexpr int kVirtualDpi = 600;
// The helper's requests each time out; one that has not answered by then is stuck.
constexpr int kAnswerDeadlineMs = 2 * kServerTimeoutMs + 1000;
// Where libcups finds nothing at once: the print server, as Qt's printing module sees it, while
// it is not known to answer.
constexpr char kHiddenServer[] = "/nonexistent/tavucal-print-server-not-yet-asked";

} // namespace

CQtPrinterDevice::CQtPrinterDevice(Deferred, std::function<void(const QueuePaper&)> arrived,
                                   const std::string& helper)
    : arrived_(std::move(arrived)) {
    cupsSetServer(kHiddenServer);
    printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    MakeVirtualPdf(*printer_);
    const std::string program = helper.empty() ? PrivateProgramPath(kPrinterPaperHelper) : helper;
    question_ = std::make_unique<QProcess>();
    QProcess* process = question_.get();
    // The helper reads the server's address from the environment, as libcups here would have.
    QObject::connect(process, &QProcess::finished, process, [this, process] {
        std::optional<QueuePaper> answer =
            ParseAnswer(process->readAllStandardOutput().toStdString());
        if (!answer) { // a helper that failed: the server is asked here, with its timeouts
            cupsSetServer(nullptr);
            answer = AskPrintServer({});
        }
        TakeAnswer(*answer);
    });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [this](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart)
                             return; // a crash or a kill ends in finished() too
                         cupsSetServer(nullptr);
                         TakeAnswer(AskPrintServer({}));
                     });
    QTimer::singleShot(kAnswerDeadlineMs, process, [process] { process->kill(); });
    process->start(QString::fromStdString(program), {QString()});
}

void CQtPrinterDevice::TakeAnswer(const QueuePaper& answer) {
    if (question_) // ends with this call; the process object goes once its signal is done
        question_.release()->deleteLater();
    QueuePaper paper = answer;
    // A server that does not answer stays hidden from Qt's printing module (the question asked
    // here may have shown it again).
    cupsSetServer(paper.state == ServerState::kUnreachable ? kHiddenServer : nullptr);
    if (paper.state != ServerState::kUnreachable) {
        if (paper.known()) {
            const QPrinterInfo info =
                QPrinterInfo::printerInfo(QString::fromStdString(paper.queue));
            if (!info.isNull()) {
                printer_->setOutputFormat(QPrinter::NativeFormat);
                printer_->setPrinterName(info.printerName());
            }
            if (info.isNull() || !printer_->isValid() ||
                printer_->outputFormat() != QPrinter::NativeFormat) {
                MakeVirtualPdf(*printer_);
            } else {
                printer_->setResolution(QPrinter(QPrinter::HighResolution).resolution());
                if (const std::optional<QPageLayout> layout = QueuePageLayout(paper)) {
                    printer_->setPageSize(layout->pageSize());
                    printer_->setPageOrientation(layout->orientation());
                }
            }
        }
    }
    if (arrived_)
        arrived_(paper);
}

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

CQtPrinterDevice::CQtPrinterDevice(const QueuePaper& answer)
    : printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    const QPrinterInfo info = answer.known()
                                  ? QPrinterInfo::printerInfo(QString::fromStdString(answer.queue))
                                  : QPrinterInfo();
    if (!info.isNull())
        printer_->setPrinterName(info.printerName());
    if (info.isNull() || !printer_->isValid()) {
        MakeVirtualPdf(*printer_);
    } else if (const std::optional<QPageLayout> layout = QueuePageLayout(answer)) {
        printer_->setPageSize(layout->pageSize());
        printer_->setPageOrientation(layout->orientation());
    }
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

CQtPrinterDevice::~CQtPrinterDevice() {
    if (question_) {
        question_->disconnect();
        question_->kill();
        question_->waitForFinished(1000);
    }
}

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
