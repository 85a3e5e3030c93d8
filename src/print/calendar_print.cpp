// Printing the page.
#include "print/calendar_print.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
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
        // The count says what the job prints: the cover, when there is one, comes on top.
        const int cover = s.pictures.cover.enabled ? 1 : 0;
        yearCheck_ = new QCheckBox(
            QCoreApplication::translate("Printing", "12か月分を印刷する(&Y) (%1 ページ)")
                .arg(std::max(yearPages, PageCountOf(s)) + cover),
            this);
        yearCheck_->setChecked(PageCountOf(s) > 1);
        yearCheck_->setEnabled(yearPages > 1 || PageCountOf(s) > 1);
        layout->addWidget(yearCheck_);
        paper_ = new QLabel(this);
        paper_->setObjectName(QStringLiteral("jobPaper"));
        paper_->setWordWrap(true);
        layout->addWidget(paper_);
        layout->addStretch(1);
        pages_ = std::max(yearPages, PageCountOf(s));
    }
    // Shows the paper a job on `queue` prints on (empty: a PDF file), by the rule of every job.
    void ShowJobPaper(const QPageLayout& page, const QString& pageQueue, const QString& queue) {
        const QPrinterInfo info =
            queue.isEmpty() ? QPrinterInfo() : QPrinterInfo::printerInfo(queue);
        const JobPaper job = ChooseJobPaper(
            page, pageQueue, queue, queue.isEmpty() ? std::nullopt : QueueDefaultPaper(queue),
            info.isNull() ? QList<QPageSize>() : info.supportedPageSizes());
        const QString name = job.layout.pageSize().name();
        paper_->setText(
            job.changed
                ? QCoreApplication::translate(
                      "Printing", "用紙: %1 (プリンタの用紙。ページは %2 からレイアウトし直します)")
                      .arg(name, page.pageSize().name())
                : QCoreApplication::translate("Printing", "用紙: %1").arg(name));
    }
    // The pages the job prints: 1, or those of the twelve months.
    int Pages() const { return yearCheck_->isChecked() ? pages_ : 1; }

private:
    QCheckBox* yearCheck_;
    QLabel* paper_;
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

QString JobPaperNote(const QPageLayout& page, const QPrinter& job) {
    return QCoreApplication::translate("Printing",
                                       "プリンタ「%1」の用紙 %2 に合わせてレイアウトし直して"
                                       "印刷します (ページの用紙は %3)。")
        .arg(job.printerName(), job.pageLayout().pageSize().name(), page.pageSize().name());
}

QString ShrinkNote(int percent) {
    return QCoreApplication::translate("Printing",
                                       "デザインが印刷できる範囲からはみ出すため、%1 % に縮小して"
                                       "印刷します。")
        .arg(percent);
}

bool PrintCalendarPage(const CTavuCalendarDoc& doc, QPrinter& printer, std::string& error,
                       std::vector<std::string>* textsWithoutGlyphs) {
    return PrintCalendarPages(doc, printer, PageCountOf(doc.Settings()), error, textsWithoutGlyphs);
}

bool PrintCalendarPages(const CTavuCalendarDoc& doc, QPrinter& printer, int pages,
                        std::string& error, std::vector<std::string>* textsWithoutGlyphs) {
    // The cover, when the calendar has one, goes before its pages.
    const std::vector<int> chosen =
        PagesToPrint(printer, pages + (doc.Settings().pictures.cover.enabled ? 1 : 0));
    if (chosen.empty())
        return true; // the range holds none of the pages: nothing to print
    printer.setCreator(QString::fromUtf8(kPdfCreator)); // as the export's PDF says
    QPainter painter;
    if (!painter.begin(&printer)) {
        // A PDF file that cannot be written is named: the user did not choose where it goes.
        error = (printer.outputFormat() == QPrinter::PdfFormat
                     ? QCoreApplication::translate("Printing", "PDF ファイル %1 に書き込めません。")
                           .arg(printer.outputFileName())
                     : QCoreApplication::translate("Printing", "印刷を開始できませんでした。"))
                    .toStdString();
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
        // The page goes where the export puts it on the paper (PageOnSheet: at 100 % unless its
        // content would reach past the printable area); the painter's origin is that area's
        // corner.
        const QPointF corner = printer.pageLayout().paintRectPixels(printer.resolution()).topLeft();
        painter.setTransform(PageOnSheet(doc, printer.resolution()) *
                             QTransform::fromTranslate(-corner.x(), -corner.y()));
        renderer.SetSheetIndex(chosen[i] - 1);
        renderer.Draw(painter, PageRect{0, 0, page.cx, page.cy}, true);
        painter.restore();
    }
    if (textsWithoutGlyphs)
        *textsWithoutGlyphs = renderer.TextsWithoutGlyphs();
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
                    IUserPrompts& prompts, const OfferDesignScaling& offerScaling) {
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
    // The paper the job will print on, for the printer chosen in the dialog.
    const QString pageQueue =
        setup.outputFormat() == QPrinter::NativeFormat ? setup.printerName() : QString();
    const auto showPaper = [&, pagesTab](const QString& queue) {
        pagesTab->ShowJobPaper(setup.pageLayout(), pageQueue, queue);
    };
    showPaper(toFile ? QString() : job.printerName());
    if (auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers")))
        QObject::connect(printers, &QComboBox::currentTextChanged, pagesTab,
                         [showPaper, toFile](const QString& queue) {
                             showPaper(
                                 toFile || !QPrinterInfo::availablePrinterNames().contains(queue)
                                     ? QString()
                                     : queue);
                         });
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
    // Otherwise the one rule of every job's paper (ChooseJobPaper). Either way the page is laid
    // out anew for a paper that is not its own rather than shrunk onto it, and the user is told.
    const bool relayout = picked ? !chosen.pageSize().isEquivalentTo(setup.pageLayout().pageSize())
                                 : FitJobToPagePaper(setup.pageLayout(), pageQueue, job);
    if (relayout || picked) {
        CSheetPrinter sheet(job.pageLayout(), job.resolution());
        CTavuCalendarDoc relaid(&sheet);
        const auto load = [&] {
            CalendarContent content = doc.Content();
            content.settings.portrait =
                job.pageLayout().orientation() == QPageLayout::Portrait ? 1 : 0;
            relaid.LoadContent(std::move(content));
        };
        load();
        if (relayout)
            prompts.ShowInformation(parent, JobPaperNote(setup.pageLayout(), job));
        // The design may grow or shrink with a paper of another size: then the scaled one prints.
        if (offerScaling && offerScaling(doc.GetPaperSize(), relaid.GetPaperSize()))
            load();
        if (const std::optional<int> percent = ShrinkPercent(relaid))
            prompts.ShowInformation(parent, ShrinkNote(*percent));
        printed = PrintCalendarPages(relaid, job, pages, error);
    } else {
        if (const std::optional<int> percent = ShrinkPercent(doc))
            prompts.ShowInformation(parent, ShrinkNote(*percent));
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
