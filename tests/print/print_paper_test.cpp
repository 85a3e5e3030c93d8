// The paper of a print job, the page's place on its sheet, and the window's printer, which
// starts without waiting for the print server.
#include <QCoreApplication>
#include <QPrinter>
#include <QPrinterInfo>
#include <QThread>
#include <gtest/gtest.h>

#include "document/tavu_calendar_doc.h"
#include "print/printer_paper.h"
#include "print/qt_printer_device.h"
#include "render/paper_sheet.h"
#include "support/doc_content.h"
#include "support/private_cups.h"

namespace {

TEST(JobPaper, OneRuleForEveryJob) {
    const QPageLayout letter(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF());
    const QPageLayout a3(QPageSize(QPageSize::A3), QPageLayout::Landscape, QMarginsF());
    const QPageLayout a4Default(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                QMarginsF(4, 4, 4, 4), QPageLayout::Millimeter);
    const QList<QPageSize> a4Queue = {QPageSize(QPageSize::A4), QPageSize(QPageSize::Letter)};
    struct Case {
        const char* what;
        QPageLayout page;
        QString pageQueue, jobQueue;
        std::optional<QPageLayout> jobDefault;
        QList<QPageSize> sizes;
        QPageSize::PageSizeId paper;
        bool changed;
    };
    const Case cases[] = {
        {"its own queue, which has the paper", letter, "A4_Queue", "a4_queue", a4Default, a4Queue,
         QPageSize::Letter, false},
        {"another queue: its default", letter, "Letter_Queue", "A4_Queue", a4Default, a4Queue,
         QPageSize::A4, true},
        {"its own queue without the paper", a3, "A4_Queue", "A4_Queue", a4Default, a4Queue,
         QPageSize::A4, true},
        {"a queue without a known default and without the paper", a3, "A4_Queue", "A4_Queue",
         std::nullopt, a4Queue, QPageSize::A4, true},
        {"a PDF file takes any paper", a3, "", "", std::nullopt, {}, QPageSize::A3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const JobPaper job = ChooseJobPaper(c.page, c.pageQueue, c.jobQueue, c.jobDefault, c.sizes);
        EXPECT_EQ(job.layout.pageSize().id(), c.paper);
        EXPECT_EQ(job.changed, c.changed);
        EXPECT_EQ(job.layout.orientation(), c.page.orientation()); // turned the page's way
    }
}

// At 100 % while the page's content lies in the printable area; scaled, and said, once it
// would reach past it.
TEST(PageOnSheet, FullSizeUnlessTheContentReachesPastThePrintableArea) {
    // A4 with 4.2 mm unprintable on every edge, at 1200 dpi.
    CSheetPrinter sheet(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                    QMarginsF(12, 12, 12, 12), QPageLayout::Point),
                        1200);
    CTavuCalendarDoc doc(&sheet);
    EXPECT_EQ(ShrinkPercent(doc), std::nullopt); // the 20 mm margins
    const QTransform full = PageOnSheet(doc, 1200);
    EXPECT_DOUBLE_EQ(full.m11(), 1200 / 2540.0);
    EXPECT_DOUBLE_EQ(full.dx(), 0);
    EXPECT_DOUBLE_EQ(full.dy(), 0);
    ChangeSettings(doc, [](CalendarSettings& s) { s.marginLeft = 200; }); // 2 mm
    const std::optional<int> percent = ShrinkPercent(doc);
    ASSERT_TRUE(percent);
    EXPECT_GE(*percent, 94);
    EXPECT_LT(*percent, 100);
    EXPECT_LT(PageOnSheet(doc, 1200).m11(), 1200 / 2540.0);
}

// Spins the event loop until the window's printer has its answer; false after 15 seconds.
bool WaitForAnswer(const CQtPrinterDevice& device) {
    for (int waited = 0; waited < 15000 && device.Asking(); waited += 10) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(10);
    }
    return !device.Asking();
}

TEST(DeferredPrinter, StartsOnA4AndMovesToTheDefaultQueueOnceTheServerAnswers) {
    test_cups::PrivateCups cups;
    ASSERT_TRUE(cups.Start()) << cups.Error().toStdString();
    std::optional<QueuePaper> answer;
    CQtPrinterDevice device(
        CQtPrinterDevice::Deferred{}, [&answer](const QueuePaper& a) { answer = a; },
        TAVU_PRINTER_PAPER_HELPER);
    EXPECT_TRUE(device.IsVirtualPdf()); // at once, without the server
    EXPECT_TRUE(device.Asking());
    ASSERT_TRUE(WaitForAnswer(device));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->state, ServerState::kReady);
    EXPECT_FALSE(device.IsVirtualPdf());
    EXPECT_EQ(device.PrinterName(), "Letter_Queue");
    CTavuCalendarDoc doc(&device);
    EXPECT_EQ(doc.GetPaperSize(), (PageSize{21500, 27900}));
    EXPECT_EQ(QPrinterInfo::availablePrinterNames().size(), 2); // Qt sees the server again
}

TEST(DeferredPrinter, AServerThatNeverAnswersLeavesTheWindowOnA4AndQtUnblocked) {
    test_cups::SilentServer silent;
    // Through the helper, and without it (asked here, after the window showed).
    for (const char* helper : {TAVU_PRINTER_PAPER_HELPER, "/nonexistent/helper"}) {
        SCOPED_TRACE(helper);
        std::optional<QueuePaper> answer;
        CQtPrinterDevice device(
            CQtPrinterDevice::Deferred{}, [&answer](const QueuePaper& a) { answer = a; }, helper);
        EXPECT_TRUE(device.IsVirtualPdf());
        ASSERT_TRUE(WaitForAnswer(device));
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->state, ServerState::kUnreachable);
        EXPECT_TRUE(device.IsVirtualPdf());
        // Qt's printing module, which asks without a timeout, does not see the silent server.
        EXPECT_TRUE(QPrinterInfo::availablePrinterNames().isEmpty());
        CTavuCalendarDoc doc(&device);
        EXPECT_EQ(doc.GetPaperSize(), (PageSize{21000, 29700}));
    }
}

} // namespace
