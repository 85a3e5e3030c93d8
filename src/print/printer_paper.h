// The papers of print queues, for printing and the printer's settings. What a queue starts on
// comes from the print server by the same question the export asks (print/queue_sheet.h); which
// paper a job prints on follows one rule, for the window's print dialog and `--print` alike.
#pragma once

#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <optional>

class QPrinter;

// The paper a print queue starts on: its default size and orientation as the print server
// reports them (QueuePageLayout). Nothing for a queue the server does not have, one that names
// no default size, or a server that does not answer.
std::optional<QPageLayout> QueueDefaultPaper(const QString& printerName);

// The paper of a print job. The page keeps its paper when it goes to the queue it was laid out
// for and that queue has the paper. Sent to another queue it prints on that queue's default
// paper, as `--print --printer` does; a queue without the page's paper (an A3 page on a queue
// without A3) prints on its default paper too. The job is turned the page's way.
struct JobPaper {
    QPageLayout layout;
    bool changed = false; // not the page's paper: the page is laid out anew for it
};
// `page` and `pageQueue`: the page's paper and the queue it was laid out for; `jobQueue`, its
// default paper and the papers it has (empty: any, as for a PDF file).
JobPaper ChooseJobPaper(const QPageLayout& page, const QString& pageQueue, const QString& jobQueue,
                        const std::optional<QPageLayout>& jobDefault,
                        const QList<QPageSize>& jobSizes);

// ChooseJobPaper for `job` as the print dialog left it, asking the print server for its queue's
// default, and puts the job on that paper. True when it is not the page's paper.
bool FitJobToPagePaper(const QPageLayout& page, const QString& pageQueue, QPrinter& job);
