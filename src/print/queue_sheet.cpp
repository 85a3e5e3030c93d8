// A print queue's sheet, asked of the print server beside the export.
#include "print/queue_sheet.h"

#include <QPageLayout>
#include <QPageSize>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

bool ReadAll(int fd, void* data, size_t size) {
    char* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = read(fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

} // namespace

CSheetPrinter SheetOfQueue(const QueuePaper& paper) {
    // Qt's printers on CUPS lay out at 1200 dpi (QPrinter::HighResolution); the virtual PDF
    // printer at 600.
    constexpr int kQueueDpi = 1200, kVirtualDpi = 600;
    if (!paper.known)
        return CSheetPrinter(QPageSize(QPageSize::A4), false, kVirtualDpi);
    const QPageLayout::Orientation orientation =
        paper.landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    if (paper.sized)
        // A standard size keeps its name (Letter, A4).
        return CSheetPrinter(
            QPageLayout(QPageSize(QSizeF(paper.width / 100.0, paper.length / 100.0),
                                  QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                        orientation,
                        QMarginsF(paper.left / 100.0, paper.top / 100.0, paper.right / 100.0,
                                  paper.bottom / 100.0),
                        QPageLayout::Millimeter),
            kQueueDpi);
    if (paper.ppdSized) // whole points, as Qt's printers take a PPD's sizes; no margins
        return CSheetPrinter(
            QPageLayout(QPageSize(QSize(qRound(paper.ppdWidthPt), qRound(paper.ppdLengthPt)),
                                  QString(), QPageSize::FuzzyMatch),
                        orientation, QMarginsF(0, 0, 0, 0)),
            kQueueDpi);
    return CSheetPrinter(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()),
                         kQueueDpi);
}

CQueueSheetQuestion::CQueueSheetQuestion(const QString& printerName, const std::string& helper)
    : queue_(printerName.toLocal8Bit().toStdString()) {
    const std::string program = helper.empty() ? PrivateProgramPath(kPrinterPaperHelper) : helper;
    int fds[2];
    if (program.empty() || pipe2(fds, O_CLOEXEC) != 0)
        return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    char* const argv[] = {const_cast<char*>(program.c_str()), const_cast<char*>(queue_.c_str()),
                          nullptr};
    pid_t pid = -1;
    const bool started = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (!started) {
        close(fds[0]);
        return;
    }
    child_ = pid;
    answer_ = fds[0];
}

CQueueSheetQuestion::~CQueueSheetQuestion() {
    if (answer_ >= 0)
        close(answer_);
    if (child_ > 0) {
        kill(child_, SIGKILL); // its answer, if any, is no longer wanted
        while (waitpid(child_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
}

CSheetPrinter CQueueSheetQuestion::Take() {
    QueuePaper paper;
    bool answered = false;
    if (answer_ >= 0) {
        // The helper writes its answer whole, then ends; a short or misfitting one is no answer.
        answered = ReadAll(answer_, &paper, sizeof paper) && paper.size == sizeof paper;
        close(answer_);
        answer_ = -1;
        while (waitpid(child_, nullptr, 0) < 0 && errno == EINTR) {
        }
        child_ = -1;
    }
    if (!answered) // no helper, or one that failed: asked here
        paper = AskPrintServer(queue_);
    return SheetOfQueue(paper);
}
