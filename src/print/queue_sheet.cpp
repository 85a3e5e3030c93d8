// A print queue's sheet, asked of the print server beside the export.
#include "print/queue_sheet.h"

#include <QCoreApplication>
#include <QPageSize>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// The helper's connection and requests each time out (kServerTimeoutMs); it has this long in
// all before it is ended.
constexpr int kHelperDeadlineMs = 2 * kServerTimeoutMs + 1000;

// Everything the helper writes, until it closes the pipe; false when the deadline passes first.
bool ReadUntilClosed(int fd, std::string& text) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(kHelperDeadlineMs);
    char buffer[4096];
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        text.append(buffer, static_cast<size_t>(n));
    }
}

} // namespace

QString UnreachableReason(const QueuePaper& paper) {
    const QString where = QString::fromLocal8Bit(paper.reason.c_str());
    if (!paper.silent)
        return where;
    const QString silent = QCoreApplication::translate("Printing", "応答がありません");
    return where.isEmpty() ? silent : where + QStringLiteral(": ") + silent;
}

std::optional<QPageLayout> QueuePageLayout(const QueuePaper& paper) {
    if (!paper.known())
        return std::nullopt;
    const QPageLayout::Orientation orientation =
        paper.landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    if (paper.sized)
        // A standard size keeps its name (Letter, A4).
        return QPageLayout(QPageSize(QSizeF(paper.width / 100.0, paper.length / 100.0),
                                     QPageSize::Millimeter, QString(), QPageSize::FuzzyMatch),
                           orientation,
                           QMarginsF(paper.left / 100.0, paper.top / 100.0, paper.right / 100.0,
                                     paper.bottom / 100.0),
                           QPageLayout::Millimeter);
    if (paper.ppdSized) // whole points, as Qt's printers take a PPD's sizes; no margins
        return QPageLayout(QPageSize(QSize(qRound(paper.ppdWidthPt), qRound(paper.ppdLengthPt)),
                                     QString(), QPageSize::FuzzyMatch),
                           orientation, QMarginsF(0, 0, 0, 0));
    return std::nullopt;
}

CSheetPrinter SheetOfQueue(const QueuePaper& paper) {
    // Qt's printers on CUPS lay out at 1200 dpi (QPrinter::HighResolution); the virtual PDF
    // printer at 600.
    constexpr int kQueueDpi = 1200, kVirtualDpi = 600;
    if (!paper.known())
        return CSheetPrinter(QPageSize(QPageSize::A4), false, kVirtualDpi);
    if (const std::optional<QPageLayout> layout = QueuePageLayout(paper))
        return CSheetPrinter(*layout, kQueueDpi);
    return CSheetPrinter(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()),
                         kQueueDpi);
}

CQueueSheetQuestion::CQueueSheetQuestion(const QString& printerName, const std::string& helper)
    : queue_(printerName.toLocal8Bit().toStdString()) {
    // Where no server can answer, the answer is known without starting anything.
    if (NoPrintServerAt()) {
        paper_ = QueuePaper{};
        return;
    }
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
    EndHelper();
}

void CQueueSheetQuestion::EndHelper() {
    if (answer_ >= 0)
        close(answer_);
    answer_ = -1;
    if (child_ > 0) {
        kill(child_, SIGKILL); // its answer, if any, is no longer wanted
        while (waitpid(child_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    child_ = -1;
}

const QueuePaper& CQueueSheetQuestion::Answer() {
    if (paper_)
        return *paper_;
    if (answer_ >= 0) {
        std::string text;
        if (ReadUntilClosed(answer_, text)) {
            paper_ = ParseAnswer(text); // a helper that failed wrote no whole answer
        } else {
            // The helper's own requests time out; one that still has not answered is stuck.
            QueuePaper silent;
            silent.state = ServerState::kUnreachable;
            silent.silent = true;
            paper_ = silent;
        }
        EndHelper();
    }
    if (!paper_) // no helper, or one that failed: asked here
        paper_ = AskPrintServer(queue_);
    return *paper_;
}
