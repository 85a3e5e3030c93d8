// The program's command line, run as a separate process: version and help, printing a calendar
// without a dialog, and what it says on a machine without a display.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QPrinterInfo>
#include <QProcess>
#include <QTemporaryDir>

#include "app/build_info.h"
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

// Every line on standard error names the program, so a script's log says who spoke.
void ExpectPrefixedLines(const QString& err) {
    for (const QString& line : err.split('\n', Qt::SkipEmptyParts))
        EXPECT_TRUE(line.startsWith("tavucal: ")) << line.toStdString();
}

TEST(CommandLine, VersionAndHelp) {
    ProgramRun version = Tavucal({"--version"}, false);
    EXPECT_EQ(version.exitCode, 0);
    const QStringList lines = version.out.split('\n');
    ASSERT_GE(lines.size(), 2);
    EXPECT_EQ(lines[0], "tavucal " TAVU_VERSION);
    EXPECT_EQ(lines[1], TAVU_COPYRIGHT);
    EXPECT_EQ(Tavucal({"-v"}, false).out, version.out);
    // As GNU programs do, --help answers even beside a wrong combination.
    ProgramRun help = Tavucal({"--print", "--export", "x.pdf", "--help"}, false);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.err.isEmpty()) << help.err.toStdString();
    for (const char* option : {"--print", "--export", "--dump", "--holidays", "--year", "--dpi"})
        EXPECT_TRUE(help.out.contains(option)) << option;
}

// Wrong use exits 2 before anything is read or written; a failure while working exits 1. Either
// way the message is Japanese and says what was wrong.
TEST(CommandLine, RefusalsAndTheirExitCodes) {
    QTemporaryDir dir;
    struct Case {
        QStringList arguments; // %T is the temporary folder
        int exitCode;
        const char* message;
    };
    const Case cases[] = {
        {{"--no-such-option"}, 2, "'--no-such-option' というオプションはありません"},
        {{"-x"}, 2, "'-x' というオプションはありません"},
        {{"--no-such-option=1"}, 2, "'--no-such-option' というオプション"},
        {{"a.cln", "b.cln"}, 2, "1 つだけ"},
        {{"--print"}, 2, "--print にはカレンダー"},
        {{"--print", "a.cln", "b.cln"}, 2, "1 つだけ"},
        {{"--print=yes", "a.cln"}, 2, "--print は値をとりません"},
        {{"--dump", "a.cln", "--export", "x.pdf"}, 2, "--dump と --export は同時に指定できません"},
        {{"--print", "a.cln", "--export", "x.pdf"}, 2, "--print と --export は同時に"},
        {{"--holidays", "2027", "--dump", "a.cln"}, 2, "同時に指定できません"},
        {{"--export", "x.pdf", "a.cln", "b.cln"}, 2, "1 つだけ指定してください (余分な引数 'b.cln')"},
        {{"--dump", "a.cln", "b.cln"}, 2, "余分な引数 'b.cln'"},
        {{"--export", "a.pdf", "--export", "b.pdf"}, 2, "--export が 2 回"},
        {{"--export"}, 2, "--export のあとに OUT を指定してください"},
        {{"--year", "2027"}, 2, "--year は --export と一緒に指定してください"},
        {{"--dpi", "300", "a.cln"}, 2, "--dpi は --export と一緒に"},
        {{"--print", "a.cln", "--year", "2027"}, 2, "--year は --export と一緒に"},
        {{"--export", "%T/x.png", "--dpi", " 300"}, 2, "--dpi の値 ' 300' は数字だけ"},
        {{"--export", "%T/x.png", "--dpi=300dpi"}, 2, "'300dpi'"},
        {{"--export", "%T/x.png", "--year", "-2027"}, 2, "--year の値 '-2027'"},
        {{"--export", "%T/x.pdf", "--dpi", "300"}, 2, "--dpi は PNG"},
        {{"--export", "%T/x.jpg"}, 2, ".pdf, .png, .svg"},
        {{"--export", "%T/x.png", "--year", "1970"}, 2, "1971 から 2037"},
        {{"--holidays", "20x6"}, 2, "1948 から 2099"},
        {{"--dump", "%T/missing.cln"}, 1, "missing.cln"},
        {{"--export", "%T/x.pdf", "%T/missing.cln"}, 1, "missing.cln"},
        {{"--export", "%T/no/such/dir/x.pdf"}, 1, "書き込めません"},
        {{"--export", "%T/x.pdf", "--pages", "0"}, 2, "--pages の値 '0' は 1 から 12"},
        {{"--export", "%T/x.pdf", "--pages", "13"}, 2, "--pages の値 '13'"},
        {{"--export", "%T/x.pdf", "--pages", "years"}, 2, "'years' は 1 から 12 のページ数か year"},
        {{"--print", "%T/a.cln", "--pages", "-1"}, 2, "--pages の値 '-1'"},
        {{"--dump", "%T/a.cln", "--pages", "2"}, 2, "--pages は"},
    };
    for (const Case& c : cases) {
        QStringList arguments = c.arguments;
        arguments.replaceInStrings("%T", dir.path());
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const ProgramRun run = Tavucal(arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
        ExpectPrefixedLines(run.err);
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
    // Nothing was written by any of them.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST(CommandLine, WithoutADisplayTheWindowSaysWhatCanBeDone) {
    ProgramRun run = Tavucal({}, false);
    EXPECT_EQ(run.exitCode, 1); // not an abort inside Qt
    EXPECT_TRUE(run.err.contains("--export")) << run.err.toStdString();
    ExpectPrefixedLines(run.err);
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

    // The whole year of a 2 x 3 calendar on two sheets.
    ProgramRun year = Tavucal({"--print", calendar, "--pages", "year"});
    ASSERT_EQ(year.exitCode, 0) << year.err.toStdString();
    EXPECT_EQ(ReadPdfPages(pdf).count, 1); // 4 x 3 already shows twelve months
    doc.settings.rows = 2;
    doc.settings.columns = 3;
    ASSERT_TRUE(SaveCalendarToPath(doc, calendar.toStdString(), error)) << error;
    year = Tavucal({"--print", calendar, "--pages", "year"});
    ASSERT_EQ(year.exitCode, 0) << year.err.toStdString();
    EXPECT_EQ(ReadPdfPages(pdf).count, 2);

    // A calendar that cannot be read prints nothing.
    ProgramRun missing = Tavucal({"--print", dir.filePath("missing.cln")});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_FALSE(missing.err.isEmpty());
    ExpectPrefixedLines(missing.err);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("missing.pdf")));
}

} // namespace
