// The sheet a print queue prints on, for exports that take the printer's paper. The print server
// is asked by a helper program (print_server_main.cpp) that runs while the export starts, so that
// neither the question nor the loading of libcups waits in line with the rest of the start.
#pragma once

#include <QString>
#include <string>
#include <sys/types.h>

#include "print/print_server.h"
#include "render/paper_sheet.h"
#include "render/private_folder.h"

// The helper's file name, in the program's private folder.
inline constexpr char kPrinterPaperHelper[] = "tavucal-printer-paper";

// The sheet the server's answer describes: the queue's default paper, orientation and printable
// margins at the resolution Qt's printers work at; without a queue, the virtual PDF printer's A4
// at 600 dpi.
CSheetPrinter SheetOfQueue(const QueuePaper& paper);

// One question about a queue's sheet, started at once and answered by Take.
class CQueueSheetQuestion {
public:
    // About queue `printerName` (the default queue when empty), asked by the helper `helper`
    // (empty: the installed one).
    explicit CQueueSheetQuestion(const QString& printerName, const std::string& helper = {});
    ~CQueueSheetQuestion();
    CQueueSheetQuestion(const CQueueSheetQuestion&) = delete;
    CQueueSheetQuestion& operator=(const CQueueSheetQuestion&) = delete;

    // The sheet; waits for the answer. Without a helper, or when it fails, the question is asked
    // here instead.
    CSheetPrinter Take();

private:
    std::string queue_;
    pid_t child_ = -1;
    int answer_ = -1; // the pipe the helper writes its answer to
};
