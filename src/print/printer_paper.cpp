// Papers of print queues through Qt's printing module.
#include "print/printer_paper.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cups/cups.h>
#include <string>

#include "print/print_server.h"

std::optional<QPageLayout> QueueDefaultPaper(const QString& printerName) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    if (info.isNull() || !info.defaultPageSize().isValid())
        return std::nullopt;
    // Qt does not report a queue's default orientation; the server does (IPP 4 and 5 are the
    // landscape ones, "landscape" the lpoptions form).
    bool landscape = false;
    if (cups_dest_t* dest =
            cupsGetNamedDest(CUPS_HTTP_DEFAULT, printerName.toLocal8Bit().constData(), nullptr)) {
        landscape = LandscapeRequested(
            cupsGetOption("orientation-requested", dest->num_options, dest->options),
            cupsGetOption("landscape", dest->num_options, dest->options));
        cupsFreeDests(1, dest);
    }
    return QPageLayout(info.defaultPageSize(),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

bool FitJobToPagePaper(const QPageLayout& page, QPrinter& job) {
    const bool toFile = job.outputFormat() == QPrinter::PdfFormat;
    const QPrinterInfo info = QPrinterInfo::printerInfo(job.printerName());
    const QList<QPageSize> sizes =
        toFile || info.isNull() ? QList<QPageSize>() : info.supportedPageSizes();
    auto has = [&sizes](const QPageSize& size) {
        return std::any_of(sizes.begin(), sizes.end(),
                           [&size](const QPageSize& s) { return s.isEquivalentTo(size); });
    };
    bool relayout = false;
    QPageSize paper = page.pageSize();
    // A PDF file, or a printer that lists no papers, takes the page's paper as it is.
    if (!sizes.isEmpty() && !has(paper)) {
        paper = job.pageLayout().pageSize();
        if (!has(paper))
            paper = has(info.defaultPageSize()) ? info.defaultPageSize() : sizes.front();
        relayout = true;
    }
    job.setPageSize(paper);
    job.setPageOrientation(page.orientation());
    return relayout;
}
