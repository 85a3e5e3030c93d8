// Printing the page.
#include "print/calendar_print.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <cups/cups.h>
#include <vector>

#include "document/tavu_calendar_doc.h"
#include "page/page_geometry.h"
#include "print/printer_paper.h"
#include "render/export_command.h"
#include "render/page_renderer.h"
#include "render/paper_sheet.h"
#include "view/user_prompts.h"
#include "zoom/zoom_view.h"

namespace {

// A job printer with the application printer's settings.
void CopyPrinterSettings(const QPrinter& from, QPrinter& to) {
    to.setOutputFormat(from.outputFormat());
    if (from.outputFormat() == QPrinter::NativeFormat)
        to.setPrinterName(from.printerName());
    to.setOutputFileName(from.outputFileName());
    to.setResolution(from.resolution());
    to.setPageLayout(from.pageLayout());
    to.setColorMode(from.colorMode());
    to.setDuplex(from.duplex());
    to.setDocName(from.docName());
}

// The pages (1 for the first) of a calendar of `pages` pages that the job's range asks for.
std::vector<int> PagesToPrint(const QPrinter& printer, int pages) {
    std::vector<int> chosen;
    for (int page = 1; page <= pages; ++page) {
        if (printer.printRange() == QPrinter::CurrentPage && page > 1)
            break; // the current page is page 1
        if (printer.printRange() != QPrinter::PageRange || printer.pageRanges().contains(page))
            chosen.push_back(page);
    }
    return chosen;
}

// The print dialog's own tab: how many pages of the calendar the job prints.
class CPagesTab : public QWidget {
public:
    CPagesTab(const CalendarSettings& s, QWidget* parent) : QWidget(parent) {
        setWindowTitle(QCoreApplication::translate("Printing", "カレンダー"));
        auto* layout = new QVBoxLayout(this);
        const int yearPages = PagesForYear(s);
        yearCheck_ = new QCheckBox(
            QCoreApplication::translate("Printing", "12か月分を印刷する(&Y) (%1 ページ)")
                .arg(std::max(yearPages, PageCountOf(s))),
            this);
        yearCheck_->setChecked(PageCountOf(s) > 1);
        yearCheck_->setEnabled(yearPages > 1 || PageCountOf(s) > 1);
        layout->addWidget(yearCheck_);
        layout->addStretch(1);
        pages_ = std::max(yearPages, PageCountOf(s));
    }
    // The pages the job prints: 1, or those of the twelve months.
    int Pages() const { return yearCheck_->isChecked() ? pages_ : 1; }

private:
    QCheckBox* yearCheck_;
    int pages_ = 1;
};

QString SuggestedPdfName(const CTavuCalendarDoc& doc) {
    const QString path = QString::fromStdString(doc.GetPathName());
    const QString base = QString::fromStdString(doc.GetTitle());
    if (path.isEmpty())
        return QDir(QDir::homePath()).filePath(base + QStringLiteral(".pdf"));
    const QFileInfo info(path);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".pdf"));
}

} // namespace

bool PrintCalendarPage(const CTavuCalendarDoc& doc, QPrinter& printer, std::string& error) {
    return PrintCalendarPages(doc, printer, PageCountOf(doc.Settings()), error);
}

bool PrintCalendarPages(const CTavuCalendarDoc& doc, QPrinter& printer, int pages,
                        std::string& error) {
    const std::vector<int> chosen = PagesToPrint(printer, pages);
    if (chosen.empty())
        return true; // the range holds none of the pages: nothing to print
    printer.setCreator(QString::fromUtf8(kPdfCreator)); // as the export's PDF says
    QPainter painter;
    if (!painter.begin(&printer)) {
        error =
            QCoreApplication::translate("Printing", "印刷を開始できませんでした。").toStdString();
        return false;
    }
    const PageSize page = doc.GetPaperSize();
    CPageRenderer renderer(doc);
    renderer.RefreshLayout();
    for (size_t i = 0; i < chosen.size(); ++i) {
        if (i > 0 && !printer.newPage()) {
            painter.end();
            error = QCoreApplication::translate("Printing", "印刷を完了できませんでした。")
                        .toStdString();
            return false;
        }
        painter.save();
        // The painter's origin is the printable area's corner; the page is scaled into that area.
        CZoomView::applyMapping(painter, PrintMapping(page, {printer.width(), printer.height()}));
        renderer.SetPageIndex(chosen[i] - 1);
        renderer.Draw(painter, PageRect{0, 0, page.cx, page.cy}, true);
        painter.restore();
    }
    if (!painter.end()) {
        error =
            QCoreApplication::translate("Printing", "印刷を完了できませんでした。").toStdString();
        return false;
    }
    // Qt hands the job to the print server at the end and keeps quiet when the server refuses
    // it; libcups still holds the server's answer.
    if (printer.outputFormat() == QPrinter::NativeFormat &&
        cupsLastError() > IPP_STATUS_OK_EVENTS_COMPLETE) {
        error = QCoreApplication::translate("Printing",
                                            "プリンタ「%1」が印刷を受け付けませんでした: %2")
                    .arg(printer.printerName(), QString::fromUtf8(cupsLastErrorString()))
                    .toStdString();
        return false;
    }
    return true;
}

bool RunPrintDialog(const CTavuCalendarDoc& doc, const QPrinter& setup, QWidget* parent,
                    IUserPrompts& prompts) {
    QPrinter job(QPrinter::HighResolution);
    CopyPrinterSettings(setup, job);
    job.setDocName(QString::fromStdString(doc.GetTitle()));
    const bool toFile = job.outputFormat() == QPrinter::PdfFormat;
    if (toFile)
        job.setOutputFileName(SuggestedPdfName(doc));
    QPrintDialog dialog(&job, parent);
    dialog.setWindowTitle(QCoreApplication::translate("Printing", "印刷"));
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintPageRange;
    // Without a system printer the PDF file is the only place to print to.
    if (toFile || QPrinterInfo::availablePrinters().isEmpty())
        options |= QAbstractPrintDialog::PrintToFile;
    dialog.setOptions(options);
    dialog.setMinMax(1, 0xFFFF); // the page count follows the tab's choice: any range may be asked
    auto* pagesTab = new CPagesTab(doc.Settings(), &dialog);
    dialog.setOptionTabs({pagesTab});
    // Qt's narrow default cuts the PDF file's path short.
    dialog.resize(std::max(dialog.sizeHint().width(), 560), dialog.sizeHint().height());
    const QPageLayout offered = job.pageLayout();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const int pages = pagesTab->Pages();
    if (PagesToPrint(job, pages).empty())
        return false;
    std::string error;
    bool printed = false;
    // A paper or orientation the user picked in the dialog's properties is what prints. Left
    // alone, the dialog puts the job on its printer's default paper and keeps the orientation;
    // a file keeps the paper it was offered.
    QPageSize untouched = offered.pageSize();
    if (job.outputFormat() == QPrinter::NativeFormat) {
        const QPrinterInfo info = QPrinterInfo::printerInfo(job.printerName());
        if (!info.isNull())
            untouched = info.defaultPageSize();
    }
    const QPageLayout chosen = job.pageLayout();
    const bool picked = !chosen.pageSize().isEquivalentTo(untouched) ||
                        chosen.orientation() != offered.orientation();
    // Otherwise one paper for page and job: a printer chosen in the dialog that lacks the page's
    // paper prints on the paper it has. Either way the page is laid out anew for the job's paper
    // rather than shrunk onto it.
    if (picked || FitJobToPagePaper(setup.pageLayout(), job)) {
        CSheetPrinter sheet(job.pageLayout(), job.resolution());
        CTavuCalendarDoc relaid(&sheet);
        CalendarContent content = doc.Content();
        content.settings.portrait = job.pageLayout().orientation() == QPageLayout::Portrait ? 1 : 0;
        relaid.LoadContent(std::move(content));
        printed = PrintCalendarPages(relaid, job, pages, error);
    } else {
        printed = PrintCalendarPages(doc, job, pages, error);
    }
    if (!printed) {
        prompts.ShowError(parent, QString::fromStdString(error));
        return false;
    }
    return true;
}

void RunPrintPreview(const CTavuCalendarDoc& doc, const QPrinter& setup, QWidget* parent) {
    QPrinter job(QPrinter::HighResolution);
    CopyPrinterSettings(setup, job);
    job.setDocName(QString::fromStdString(doc.GetTitle()));
    QPrintPreviewDialog dialog(&job, parent);
    dialog.setWindowTitle(QCoreApplication::translate("Printing", "印刷プレビュー"));
    // Qt's default is a small window in which the page is hard to read: as large as the main
    // window, within the screen.
    if (QWidget* window = parent ? parent->window() : nullptr) {
        QSize size = window->size();
        if (const QScreen* screen = window->screen())
            size = size.boundedTo(screen->availableGeometry().size());
        dialog.resize(size.expandedTo(QSize(640, 480)));
    }
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&doc](QPrinter* target) {
                         std::string error;
                         PrintCalendarPage(doc, *target, error); // a preview cannot fail to start
                     });
    dialog.exec();
}
