// The papers of print queues as Qt's printing module reports them, for printing and the printer's
// settings; exports take their sheet without it (print/queue_sheet.h).
#pragma once

#include <QPageLayout>
#include <QString>
#include <optional>

class QPrinter;

// The paper a print queue starts on: its default size and orientation as the print server
// reports them (no margins: those only the printer itself knows). Nothing for a queue the system
// does not know or one that names no default size.
std::optional<QPageLayout> QueueDefaultPaper(const QString& printerName);

// One paper for the page and its print job. Puts `job`, as the print dialog left it, on the page's
// paper and orientation (`page`) when the job's printer has that paper, and returns false. When it
// has not, the job keeps the paper the dialog chose (the printer's default if the printer lacks
// that too), turned the page's way, and true is returned: the page must be laid out for the job's
// paper before it is printed, or it would come out shrunk.
bool FitJobToPagePaper(const QPageLayout& page, QPrinter& job);
