// The sheet a print queue prints on, for exports that take the printer's paper, and the paper
// rule every path shares (QueuePageLayout). The print server is asked by a helper program
// (print_server_main.cpp) that runs while the export starts, so that neither the question nor
// the loading of libcups waits in line with the rest of the start.
#pragma once

#include <QPageLayout>
#include <QString>
#include <optional>
#include <string>
#include <sys/types.h>

#include "print/print_server.h"
#include "render/paper_sheet.h"
#include "render/private_folder.h"

// The helper's file name, in the program's private folder.
inline constexpr char kPrinterPaperHelper[] = "tavucal-printer-paper";

// A queue's paper as the server's answer gives it: the paper the user chose for the queue in
// lpoptions, else the queue's default media with its printable margins, else the size its PPD
// marks (whole points, no margins); turned as the queue's default orientation says. Nothing for
// an answer without a queue or without a paper.
std::optional<QPageLayout> QueuePageLayout(const QueuePaper& paper);

// Why the server cannot be reached, for messages: its address and the error, or that it does
// not answer.
QString UnreachableReason(const QueuePaper& paper);

// The sheet the server's answer describes (QueuePageLayout) at the resolution Qt's printers work
// at; without a queue, the virtual PDF printer's A4 at 600 dpi; a queue without a known paper, A4.
CSheetPrinter SheetOfQueue(const QueuePaper& paper);

// One question about a queue's sheet, started at once and answered by Take. Where no print
// server can be there (NoPrintServerAt), no helper is started: the answer is "no server".
class CQueueSheetQuestion {
public:
    // About queue `printerName` (the default queue when empty), asked by the helper `helper`
    // (empty: the installed one).
    explicit CQueueSheetQuestion(const QString& printerName, const std::string& helper = {});
    ~CQueueSheetQuestion();
    CQueueSheetQuestion(const CQueueSheetQuestion&) = delete;
    CQueueSheetQuestion& operator=(const CQueueSheetQuestion&) = delete;

    // The server's answer; waits for it, at most a few seconds (a helper that has not answered
    // by then is ended, and the server counts as unreachable). Without a helper, or when it
    // fails, the question is asked here instead.
    const QueuePaper& Answer();
    // The sheet of that answer.
    CSheetPrinter Take() { return SheetOfQueue(Answer()); }

private:
    void EndHelper();

    std::string queue_;
    pid_t child_ = -1;
    int answer_ = -1; // the pipe the helper writes its answer to
    std::optional<QueuePaper> paper_;
};
