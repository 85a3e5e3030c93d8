// The Qt printer: on a system without printers a virtual PDF printer, A4 portrait at 600 dpi.
#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/qt_printer_device.h"
#include "document/tavu_calender_doc.h"
#include "view/tavu_calender_view.h"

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
    CQtPrinterDevice device;
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "this machine has a printer of its own";
    EXPECT_TRUE(device.IsVirtualPdf());
    EXPECT_TRUE(device.HasPrinter());
    CTavuCalenderDoc doc(&device);
    EXPECT_EQ(doc.GetPaperSize(), (PageSize{21000, 29700}));
    EXPECT_EQ(doc.settings.portrait, 1);

    ASSERT_TRUE(device.ApplyPrinterOrientation(0));
    ASSERT_TRUE(doc.RefreshPrinterMetrics());
    EXPECT_EQ(doc.settings.portrait, 0);
    EXPECT_GT(doc.Metrics().paperWidthMm, doc.Metrics().paperHeightMm);
    EXPECT_EQ(device.GetPrinterOrientation(), kOrientLandscape);
}

TEST(QtPrinter, PrintingOnTheVirtualPrinterWritesAPdf) {
    QTemporaryDir dir;
    CQtPrinterDevice device;
    if (!device.IsVirtualPdf())
        GTEST_SKIP() << "this machine has a printer of its own";
    CTavuCalenderDoc doc(&device);
    const QString out = dir.filePath("page.pdf");
    device.Printer().setOutputFileName(out);
    std::string error;
    ASSERT_TRUE(PrintCalendarPage(doc, device.Printer(), error)) << error;
    EXPECT_GT(QFileInfo(out).size(), 0);
}

TEST(QtPrinter, CancelledSetupDialogChangesNothing) {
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
