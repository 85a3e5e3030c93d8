// Papers of print queues.
#include "print/printer_paper.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>

#include "print/print_server.h"
#include "print/queue_sheet.h"

std::optional<QPageLayout> QueueDefaultPaper(const QString& printerName) {
    if (printerName.isEmpty())
        return std::nullopt;
    return QueuePageLayout(AskPrintServer(printerName.toLocal8Bit().toStdString()));
}

JobPaper ChooseJobPaper(const QPageLayout& page, const QString& pageQueue, const QString& jobQueue,
                        const std::optional<QPageLayout>& jobDefault,
                        const QList<QPageSize>& jobSizes) {
    auto has = [&jobSizes](const QPageSize& size) {
        return jobSizes.isEmpty() ||
               std::any_of(jobSizes.begin(), jobSizes.end(),
                           [&size](const QPageSize& s) { return s.isEquivalentTo(size); });
    };
    QPageSize paper = page.pageSize();
    QMarginsF margins = page.margins(QPageLayout::Millimeter);
    const bool sameQueue = pageQueue.compare(jobQueue, Qt::CaseInsensitive) == 0;
    if (!sameQueue || !has(paper)) {
        if (jobDefault) {
            paper = jobDefault->pageSize();
            margins = jobDefault->margins(QPageLayout::Millimeter);
        } else if (!has(paper)) {
            paper = jobSizes.front();
            margins = {};
        }
    }
    JobPaper job;
    job.layout = QPageLayout(paper, page.orientation(), margins, QPageLayout::Millimeter);
    job.changed = !paper.isEquivalentTo(page.pageSize());
    return job;
}

bool FitJobToPagePaper(const QPageLayout& page, const QString& pageQueue, QPrinter& job) {
    const bool toFile = job.outputFormat() == QPrinter::PdfFormat;
    const QString queue = toFile ? QString() : job.printerName();
    const QPrinterInfo info = toFile ? QPrinterInfo() : QPrinterInfo::printerInfo(queue);
    const JobPaper chosen =
        ChooseJobPaper(page, toFile ? QString() : pageQueue, queue,
                       toFile ? std::nullopt : QueueDefaultPaper(queue),
                       info.isNull() ? QList<QPageSize>() : info.supportedPageSizes());
    job.setPageSize(chosen.layout.pageSize());
    job.setPageOrientation(chosen.layout.orientation());
    return chosen.changed;
}
