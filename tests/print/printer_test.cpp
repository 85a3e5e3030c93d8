// The Qt printer: on a system without printers a virtual PDF printer, A4 portrait at 600 dpi.
#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "document/tavu_calendar_doc.h"
#include "print/calendar_print.h"
#include "print/qt_printer_device.h"
#include "support/private_cups.h"

namespace {

TEST(QtPrinter, VirtualPdfPrinterIsA4PortraitAt600Dpi) {
    QPrinter printer(QPrinter::HighResolution);
    CQtPrinterDevice::MakeVirtualPdf(printer);
    const PrinterDeviceMetrics m = CQtPrinterDevice::MetricsOf(printer);
    EXPECT_EQ(m.dpiX, 600);
    EXPECT_EQ(m.paperWidthPx, 4961);
    EXPECT_EQ(m.paperHeightPx, 7016);
    EXPECT_EQ(PixelsToMm(m.paperWidthPx, m.dpiX), 210);
    EXPECT_EQ(PixelsToMm(m.paperHeightPx, m.dpiY), 297);
    EXPECT_GE(m.offsetXPx, 0);
    EXPECT_LE(m.printableWidthMm, 210);
}

TEST(QtPrinter, DocumentTakesPageAndOrientationFromThePrinter) {
    test_cups::NoPrintServer noServer;
    CQtPrinterDevice device;
    EXPECT_TRUE(device.IsVirtualPdf());
    EXPECT_TRUE(device.HasPrinter());
    CTavuCalendarDoc doc(&device);
    EXPECT_EQ(doc.GetPaperSize(), (PageSize{21000, 29700}));
    EXPECT_EQ(doc.Settings().portrait, 1);

    ASSERT_TRUE(device.ApplyPrinterOrientation(0));
    ASSERT_TRUE(doc.RefreshPrinterMetrics());
    EXPECT_EQ(doc.Settings().portrait, 0);
    EXPECT_GT(doc.Metrics().paperWidthMm, doc.Metrics().paperHeightMm);
    EXPECT_EQ(device.GetPrinterOrientation(), kOrientLandscape);
}

TEST(QtPrinter, PrintingOnTheVirtualPrinterWritesAPdf) {
    test_cups::NoPrintServer noServer;
    QTemporaryDir dir;
    CQtPrinterDevice device;
    ASSERT_TRUE(device.IsVirtualPdf());
    CTavuCalendarDoc doc(&device);
    const QString out = dir.filePath("page.pdf");
    device.Printer().setOutputFileName(out);
    std::string error;
    ASSERT_TRUE(PrintCalendarPage(doc, device.Printer(), error)) << error;
    EXPECT_GT(QFileInfo(out).size(), 0);
}

TEST(QtPrinter, CancelledSetupDialogChangesNothing) {
    test_cups::NoPrintServer noServer;
    CQtPrinterDevice device;
    const PrinterDeviceMetrics before = CQtPrinterDevice::MetricsOf(device.Printer());
    QString caption;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        caption = dialog->windowTitle();
        dialog->reject();
    });
    EXPECT_FALSE(device.RunPrintSetup(nullptr));
    EXPECT_EQ(caption, "プリンタの設定");
    const PrinterDeviceMetrics after = CQtPrinterDevice::MetricsOf(device.Printer());
    EXPECT_EQ(after.paperWidthPx, before.paperWidthPx);
    EXPECT_EQ(after.paperHeightPx, before.paperHeightPx);
    EXPECT_EQ(device.GetPrinterOrientation(), kOrientPortrait);
}

} // namespace

namespace {

// The standard queues and one whose default is landscape B4.
std::vector<test_cups::Queue> QueuesWithALandscapeOne() {
    std::vector<test_cups::Queue> queues = test_cups::StandardQueues();
    queues.push_back({"Wide_Queue", "B4", {"B4", "A4"}, false, true});
    return queues;
}

TEST(QtPrinterOnCups, ThePageStartsOnTheQueuesPaperAndOrientation) {
    test_cups::PrivateCups cups;
    ASSERT_TRUE(cups.Start(QueuesWithALandscapeOne())) << cups.Error().toStdString();
    struct Case {
        const char* queue; // empty: the default printer
        const char* name;
        PageSize page;
        int32_t portrait;
    };
    const Case cases[] = {
        {"", "Letter_Queue", {21500, 27900}, 1},
        {"A4_Queue", "A4_Queue", {20900, 29600}, 1}, // 595 x 842 pt, in whole mm
        {"Wide_Queue", "Wide_Queue", {36400, 25700}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQtPrinterDevice device{QString::fromLatin1(c.queue)};
        ASSERT_FALSE(device.IsVirtualPdf());
        EXPECT_EQ(device.PrinterName(), c.name);
        CTavuCalendarDoc doc(&device);
        EXPECT_EQ(doc.GetPaperSize(), c.page);
        EXPECT_EQ(doc.Settings().portrait, c.portrait);
        // The queue's unprintable edges (12 pt) are the printer's metrics, as before.
        EXPECT_EQ(doc.Metrics().printableLeftMm, 4);
        EXPECT_LT(doc.Metrics().printableWidthMm, doc.GetPaperSize().cx / 100 - 7);
    }
}

TEST(QtPrinterOnCups, AVanishedPrinterCountsAsNone) {
    test_cups::PrivateCups cups;
    ASSERT_TRUE(cups.Start()) << cups.Error().toStdString();
    CQtPrinterDevice device;
    ASSERT_TRUE(device.HasPrinter());
    ASSERT_TRUE(cups.RemoveQueue("Letter_Queue"));
    EXPECT_FALSE(device.HasPrinter());
    EXPECT_FALSE(device.ApplyPrinterOrientation(0));
    EXPECT_EQ(device.PrinterName(), "Letter_Queue"); // for the message
}

} // namespace
