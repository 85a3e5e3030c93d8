// The program's command line, run as a separate process: version and help, printing a calendar
// without a dialog, and what it says on a machine without a display.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "document/calendar_storage.h"
#include "document/printer_device.h"
#include "document/tavu_calender_doc.h"
#include "pdf_pages.h"

namespace {

struct ProgramRun {
    int exitCode = -1;
    QString out, err;
};

ProgramRun Tavucal(const QStringList& arguments, bool withDisplay = true) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    if (withDisplay)
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(TAVUCAL_EXE), arguments);
    if (!process.waitForFinished(60000))
        return {};
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

TEST(CommandLine, VersionHelpAndWrongUse) {
    ProgramRun version = Tavucal({"--version"}, false);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.trimmed(), "tavu's Calendar Version 0.08");
    ProgramRun help = Tavucal({"--help"}, false);
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"--print", "--export", "--dump", "--holidays"})
        EXPECT_TRUE(help.out.contains(option)) << option;
    EXPECT_EQ(Tavucal({"--no-such-option"}).exitCode, 2);
    EXPECT_EQ(Tavucal({"a.cln", "b.cln"}).exitCode, 2);
    EXPECT_EQ(Tavucal({"--print"}).exitCode, 2);
}

TEST(CommandLine, WithoutADisplayTheWindowSaysWhatCanBeDone) {
    ProgramRun run = Tavucal({}, false);
    EXPECT_EQ(run.exitCode, 1); // not an abort inside Qt
    EXPECT_TRUE(run.err.contains("--export")) << run.err.toStdString();
}

TEST(CommandLine, PrintWritesThePdfBesideTheCalendar) {
    if (!QPrinterInfo::availablePrinters().isEmpty())
        GTEST_SKIP() << "this machine has a printer of its own";
    QTemporaryDir dir;
    FixedPrinter printer;
    CTavuCalenderDoc doc(&printer);
    printer.ApplyPrinterOrientation(0);
    doc.RefreshPrinterMetrics();
    const QString calendar = dir.filePath("wide.cln");
    std::string error;
    ASSERT_TRUE(SaveCalendarToPath(doc, calendar.toStdString(), error)) << error;

    ProgramRun run = Tavucal({"--print", calendar});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString pdf = dir.filePath("wide.pdf");
    EXPECT_EQ(run.out.trimmed(), pdf);
    const PdfPages pages = ReadPdfPages(pdf);
    EXPECT_EQ(pages.count, 1);
    EXPECT_NEAR(pages.mediaBox.width(), 297 / 25.4 * 72, 1.0); // the calendar's landscape A4
    EXPECT_NEAR(pages.mediaBox.height(), 210 / 25.4 * 72, 1.0);

    // A calendar that cannot be read prints nothing.
    ProgramRun missing = Tavucal({"--print", dir.filePath("missing.cln")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_FALSE(missing.err.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("missing.pdf")));
}

} // namespace
