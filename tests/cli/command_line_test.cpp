// The program's command line, run as a separate process: version and help, printing a calendar
// without a dialog, and what it says on a machine without a display.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "cli/option_parser.h"
#include "document/calendar_file.h"
#include "document/calendar_storage.h"
#include "document/national_holidays.h"
#include "document/printer_device.h"
#include "document/special_day.h"
#include "document/tavu_calendar_doc.h"
#include "document/year_range.h"
#include "print/queue_sheet.h"
#include "render/export_command.h"
#include "support/doc_content.h"
#include "support/pdf_pages.h"
#include "support/pdf_probe.h"
#include "support/private_cups.h"
#include "tavucal/build_info.h"
#include "text/local_time.h"

namespace {

struct ProgramRun {
    int exitCode = -1;
    QString out, err;
};

// The program run with `arguments`; through `launcher` (a program and its arguments) when given.
ProgramRun Tavucal(const QStringList& arguments, bool withDisplay = true,
                   const QStringList& launcher = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    if (withDisplay)
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess process;
    process.setProcessEnvironment(env);
    if (launcher.isEmpty())
        process.start(QStringLiteral(TAVUCAL_EXE), arguments);
    else
        process.start(launcher.front(), launcher.mid(1) + arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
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
    // It fits a terminal of 80 columns and states the ranges the commands check.
    for (const QString& line : help.out.split('\n'))
        EXPECT_LE(TerminalColumns(line.toStdString()), 80u) << line.toStdString();
    const auto range = [](int first, int last) {
        return QStringLiteral("%1から%2まで").arg(first).arg(last);
    };
    QString flat = help.out; // a range may be wrapped
    flat.remove(QRegularExpression(QStringLiteral("\\s")));
    // --year and --koyomi, --holidays, and --dpi.
    EXPECT_EQ(flat.count(range(kFirstCalendarYear, kLastCalendarYear)), 2);
    EXPECT_EQ(flat.count(range(kFirstHolidayYear, kLastHolidayYear)), 1);
    EXPECT_TRUE(flat.contains(range(kMinExportDpi, kMaxExportDpi))) << help.out.toStdString();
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
        {{"--export", "x.pdf", "a.cln", "b.cln"},
         2,
         "1 つだけ指定してください (余分な引数 'b.cln')"},
        {{"--dump", "a.cln", "b.cln"}, 2, "余分な引数 'b.cln'"},
        {{"--export", "a.pdf", "--export", "b.pdf"}, 2, "--export が 2 回"},
        {{"--export"}, 2, "--export のあとに OUT を指定してください"},
        {{"--year", "2027"},
         2,
         "--year は --export か --import か --print と一緒に指定してください"},
        {{"--dpi", "300", "a.cln"}, 2, "--dpi は --export と一緒に"},
        {{"--print", "%T/a.cln", "--year", "1899"}, 2, "1900 から 2100 までの年"},
        {{"--export", "%T/x.png", "--dpi", " 300"}, 2, "--dpi の値 ' 300' は数ではありません"},
        {{"--export", "%T/x.png", "--dpi", "99999999999"},
         2,
         "--dpi の値 '99999999999' は範囲外です: 1 から 1200 までの解像度"},
        {{"--export", "%T/x.png", "--dpi", "0"}, 2, "範囲外です: 1 から 1200"},
        {{"--export", "%T/x.svg", "--dpi", "150"}, 2, "--dpi は PNG"},
        {{"--export", "%T/x.pdf", "--paper", "A9"}, 2, "--paper 'A9': この用紙は使えません"},
        {{"--export", "%T/x.pdf", "--paper", ""}, 2, "--paper '': この用紙は使えません"},
        {{"--export", "%T/x.pdf", "--paper", "A4", "--printer", "P"}, 2, "一緒に使えません"},
        {{"--export", "%T/x.ics", "--pages", "2"}, 2, "--pages はページの書き出しにだけ"},
        {{"--export", "%T/x.png", "--dpi=300dpi"}, 2, "'300dpi'"},
        {{"--export", "%T/x.png", "--year", "-2027"}, 2, "--year の値 '-2027'"},
        {{"--export", "%T/x.pdf", "--dpi", "300"}, 2, "--dpi は PNG"},
        {{"--export", "%T/x.jpg"}, 2, ".pdf, .png, .svg (ページ) か .ics (予定)"},
        {{"--export", "%T/x.png", "--year", "1899"}, 2, "1900 から 2100 までの年"},
        {{"--export", "%T/x.png", "--year", "2101"}, 2, "1900 から 2100 までの年"},
        // Twelve pages of 4 x 3 from 2100 would draw into 2111.
        {{"--export", "%T/x.pdf", "--year", "2100", "--pages", "12"}, 1, "2100 年から 2111 年"},
        {{"--holidays", "20x6"}, 2, "1948 から 2099"},
        {{"--lang", "fr"}, 2, "--lang には ja か en"},
        {{"--lang", "en", "--print", "a.cln"}, 2, "--lang はウィンドウを開くとき"},
        {{"--dump", "%T/missing.cln"}, 1, "missing.cln"},
        {{"--export", "%T/x.pdf", "%T/missing.cln"}, 1, "missing.cln"},
        {{"--export", "%T/no/such/dir/x.pdf"}, 1, "書き出せません"},
        {{"--export", "%T/x.pdf", "--pages", "0"}, 2, "--pages の値 '0' は 1 から 12"},
        {{"--export", "%T/x.pdf", "--pages", "13"}, 2, "--pages の値 '13'"},
        {{"--export", "%T/x.pdf", "--pages", "years"}, 2, "'years' は 1 から 12 のページ数か year"},
        {{"--print", "%T/a.cln", "--pages", "-1"}, 2, "--pages の値 '-1'"},
        {{"--dump", "%T/a.cln", "--pages", "2"}, 2, "--pages は"},
        {{"--export", "%T/x.pdf", "--bleed", "3"}, 2, "--bleed は --press と一緒に"},
        {{"--export", "%T/x.pdf", "--pdfx", "4"}, 2, "--pdfx は --press と一緒に"},
        {{"--export", "%T/x.png", "--press"}, 2, "--press は PDF への書き出しでだけ"},
        {{"--export", "%T/x.ics", "--press"}, 2, "--press はページの書き出しにだけ"},
        {{"--export", "%T/x.pdf", "--press", "--bleed", "11"}, 2, "--bleed の値 '11'"},
        {{"--export", "%T/x.pdf", "--press", "--bleed", "-1"}, 2, "--bleed の値 '-1'"},
        {{"--export", "%T/x.pdf", "--press", "--bleed", "3mm"}, 2, "--bleed の値 '3mm'"},
        {{"--export", "%T/x.pdf", "--press", "--pdfx", "3"}, 2, "--pdfx には 1a か 4"},
    };
    for (const Case& c : cases) {
        QStringList arguments = c.arguments;
        arguments.replaceInStrings("%T", dir.path());
        SCOPED_TRACE(arguments.join(' ').toStdString());
        const ProgramRun run = Tavucal(arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message))) << run.err.toStdString();
        ExpectPrefixedLines(run.err);
        // Every wrong use ends with the way to the help.
        if (c.exitCode == 2) {
            EXPECT_TRUE(run.err.endsWith("tavucal: 使い方は tavucal --help で表示されます。\n"))
                << run.err.toStdString();
        }
        EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    }
    // One year check: the same wrong year reads the same for the page and for iCalendar.
    const ProgramRun pdf = Tavucal({"--export", dir.filePath("x.pdf"), "--year", "1899"}, false);
    const ProgramRun ics = Tavucal({"--export", dir.filePath("x.ics"), "--year", "1899"}, false);
    EXPECT_EQ(pdf.exitCode, 2);
    EXPECT_EQ(ics.exitCode, 2);
    EXPECT_EQ(pdf.err, ics.err);
    // Nothing was written by any of them.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// The press PDF from the command line: the paper asked for is the trim, the bleed as given.
TEST(CommandLine, PressExportTrimsToThePaperWithTheBleedAsked) {
    QTemporaryDir dir;
    const QString out = dir.filePath("press.pdf");
    const ProgramRun run = Tavucal({"--export", out, "--press", "--bleed", "5", "--pdfx", "1a",
                                    "--paper", "B5", "--year", "2027"},
                                   false);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString info = RunTool(QStringLiteral("pdfinfo"), {QStringLiteral("-box"), out});
    const auto box = [&](const char* name) {
        const QRegularExpressionMatch m =
            QRegularExpression(
                QStringLiteral("%1:\\s+([0-9.]+)\\s+([0-9.]+)\\s+([0-9.]+)\\s+([0-9.]+)")
                    .arg(QLatin1String(name)))
                .match(info);
        return QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                      QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
    };
    const double mm = 72 / 25.4;
    EXPECT_NEAR(box("TrimBox").width(), 182 * mm, 0.02) << info.toStdString();
    EXPECT_NEAR(box("TrimBox").height(), 257 * mm, 0.02);
    EXPECT_NEAR(box("BleedBox").width(), 192 * mm, 0.02);
    EXPECT_TRUE(info.contains("PDF/X-1a:2001"));
}

TEST(CommandLine, WithoutADisplayTheWindowSaysWhatCanBeDone) {
    ProgramRun run = Tavucal({}, false);
    EXPECT_EQ(run.exitCode, 1); // not an abort inside Qt
    EXPECT_TRUE(run.err.contains("--export")) << run.err.toStdString();
    ExpectPrefixedLines(run.err);
}

QStringList WithoutAnyServer() {
    return test_cups::NoPrintServerAtAll::Launcher(QStringLiteral(TAVUCAL_EXE));
}

TEST(CommandLine, PrintWithoutAnyPrintServerWritesThePdfBesideTheCalendar) {
    test_cups::NoPrintServerAtAll noServer;
    QTemporaryDir dir;
    FixedPrinter printer;
    CTavuCalendarDoc doc(&printer);
    printer.ApplyPrinterOrientation(0);
    doc.RefreshPrinterMetrics();
    const QString calendar = dir.filePath("wide.cln");
    std::string error;
    ASSERT_TRUE(SaveCalendarToPath(doc, calendar.toStdString(), error)) << error;

    ProgramRun run = Tavucal({"--print", calendar, "--year", "2031"}, true, WithoutAnyServer());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString pdf = dir.filePath("wide.pdf");
    EXPECT_EQ(run.out.trimmed(), pdf);
    EXPECT_TRUE(run.err.contains("印刷サーバーがないため、PDF ファイルに書き出しました: " + pdf))
        << run.err.toStdString();
    const PdfPages pages = ReadPdfPages(pdf);
    EXPECT_EQ(pages.count, 1);
    EXPECT_NEAR(pages.mediaBox.width(), 297 / 25.4 * 72, 1.0); // the calendar's landscape A4
    EXPECT_NEAR(pages.mediaBox.height(), 210 / 25.4 * 72, 1.0);
    const PdfProbe probe = ProbePdf(pdf);
    EXPECT_EQ(probe.title, "wide.cln");
    EXPECT_TRUE(probe.Has("2031")) << probe.text.toStdString();
    // The print job's PDF names its maker as an export's does.
    const auto creator = [](const QString& path) {
        const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^Creator:\\s*(.*)$"),
                                                             QRegularExpression::MultilineOption)
                                              .match(RunTool(QStringLiteral("pdfinfo"), {path}));
        return m.captured(1).trimmed();
    };
    const QString exported = dir.filePath("exported.pdf");
    ASSERT_EQ(Tavucal({"--export", exported, "--paper", "A4"}).exitCode, 0);
    EXPECT_EQ(creator(pdf), QString::fromUtf8(kPdfCreator));
    EXPECT_EQ(creator(exported), creator(pdf));

    // The whole year of a 2 x 3 calendar on two sheets; the file it replaces is named.
    ProgramRun year = Tavucal({"--print", calendar, "--pages", "year"}, true, WithoutAnyServer());
    ASSERT_EQ(year.exitCode, 0) << year.err.toStdString();
    EXPECT_TRUE(year.err.contains("既存のファイルを置き換えました")) << year.err.toStdString();
    EXPECT_EQ(ReadPdfPages(pdf).count, 1); // 4 x 3 already shows twelve months
    ChangeSettings(doc, [&](CalendarSettings& s) { s.rows = 2; });
    ChangeSettings(doc, [&](CalendarSettings& s) { s.columns = 3; });
    ASSERT_TRUE(SaveCalendarToPath(doc, calendar.toStdString(), error)) << error;
    year = Tavucal({"--print", calendar, "--pages", "year"}, true, WithoutAnyServer());
    ASSERT_EQ(year.exitCode, 0) << year.err.toStdString();
    EXPECT_EQ(ReadPdfPages(pdf).count, 2);

    // A calendar that cannot be read prints nothing; a PDF that cannot be written is named.
    ProgramRun missing =
        Tavucal({"--print", dir.filePath("missing.cln")}, true, WithoutAnyServer());
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_FALSE(missing.err.isEmpty());
    ExpectPrefixedLines(missing.err);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("missing.pdf")));
    ASSERT_TRUE(QFile::copy(calendar, dir.filePath("blocked.cln")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("blocked.pdf"));
    ProgramRun blocked =
        Tavucal({"--print", dir.filePath("blocked.cln")}, true, WithoutAnyServer());
    EXPECT_EQ(blocked.exitCode, 1);
    EXPECT_TRUE(blocked.err.contains(dir.filePath("blocked.pdf"))) << blocked.err.toStdString();
    // --printer needs a print server.
    ProgramRun named =
        Tavucal({"--print", calendar, "--printer", "A4_Queue"}, true, WithoutAnyServer());
    EXPECT_EQ(named.exitCode, 1);
    EXPECT_TRUE(named.err.contains("印刷サーバーがない")) << named.err.toStdString();
}

// A server that is named but not there, and one that takes the connection and never answers:
// --set's pictures for one print: the cover first, and a picture too coarse for print named.
TEST(CommandLine, PrintTakesTheCoverFirstAndNamesACoarsePicture) {
    test_cups::NoPrintServerAtAll noServer;
    QTemporaryDir dir;
    FixedPrinter printer;
    CTavuCalendarDoc doc(&printer);
    const QString calendar = dir.filePath("photo.cln");
    std::string error;
    ASSERT_TRUE(SaveCalendarToPath(doc, calendar.toStdString(), error)) << error;
    QImage coarse(80, 100, QImage::Format_RGB32);
    coarse.fill(Qt::darkGreen);
    const QString cover = dir.filePath("cover.png");
    ASSERT_TRUE(coarse.save(cover));
    ProgramRun run =
        Tavucal({"--print", calendar, "--set", "cover=" + cover}, true, WithoutAnyServer());
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(ReadPdfPages(dir.filePath("photo.pdf")).count, 2);
    EXPECT_TRUE(run.err.contains(cover) && run.err.contains("ppi")) << run.err.toStdString();
}

// --print says so within seconds and writes nothing; the export takes A4 and says why.
TEST(CommandLine, AServerThatCannotBeReachedIsReportedInSeconds) {
    QTemporaryDir dir;
    const QString calendar = dir.filePath("cal.cln");
    {
        FixedPrinter printer;
        CTavuCalendarDoc doc(&printer);
        std::string error;
        ASSERT_TRUE(SaveCalendarToPath(doc, calendar.toStdString(), error)) << error;
    }
    for (bool silent : {false, true}) {
        SCOPED_TRACE(silent ? "silent" : "nowhere");
        std::optional<test_cups::NoPrintServer> nowhere;
        std::optional<test_cups::SilentServer> quiet;
        if (silent)
            quiet.emplace();
        else
            nowhere.emplace();
        for (const QStringList& arguments :
             {QStringList{"--print", calendar}, QStringList{"--print", calendar, "--printer", "X"},
              QStringList{"--export", dir.filePath("x.pdf"), "--printer", "X"}}) {
            SCOPED_TRACE(arguments.join(' ').toStdString());
            const ProgramRun run = Tavucal(arguments); // killed after a minute
            EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
            EXPECT_TRUE(run.err.contains("tavucal: 印刷サーバーに接続できません ("))
                << run.err.toStdString();
            // Why: the server that said nothing, or the socket that is not there.
            EXPECT_TRUE(run.err.contains(silent ? "応答がありません" : "nothing.sock"))
                << run.err.toStdString();
            EXPECT_FALSE(QFileInfo::exists(dir.filePath("cal.pdf")));
            EXPECT_FALSE(QFileInfo::exists(dir.filePath("x.pdf")));
        }
        const ProgramRun exported = Tavucal({"--export", dir.filePath("a4.pdf")});
        EXPECT_EQ(exported.exitCode, 0) << exported.err.toStdString();
        EXPECT_TRUE(exported.err.contains("A4 に書き出します")) << exported.err.toStdString();
        EXPECT_NEAR(ReadPdfPages(dir.filePath("a4.pdf")).mediaBox.width(), 595, 1);
    }
}

// The pages' last month counts: a monthly calendar from April shows 2101 on its tenth page.
TEST(CommandLine, PagesPastTheLastYearAreRefused) {
    QTemporaryDir dir;
    CTavuCalendarDoc doc;
    ChangeSettings(doc, [](CalendarSettings& s) {
        s.rows = s.columns = 1;
        s.startMonth = 3;
    });
    const QString calendar = dir.filePath("monthly.cln");
    std::string error;
    ASSERT_TRUE(SaveCalendarToPath(doc, calendar.toStdString(), error)) << error;
    const auto run = [&](const char* pages) {
        return Tavucal({"--export", dir.filePath("late.pdf"), "--year", "2100", "--pages", pages,
                        "--paper", "A4", calendar});
    };
    const ProgramRun year = run("year");
    EXPECT_EQ(year.exitCode, 1);
    EXPECT_TRUE(year.err.contains("ページは 2100 年から 2101 年までを表示します"))
        << year.err.toStdString();
    ExpectPrefixedLines(year.err);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("late.pdf")));
    // Nine pages, April to December, stay in 2100.
    const ProgramRun nine = run("9");
    EXPECT_EQ(nine.exitCode, 0) << nine.err.toStdString();
    EXPECT_EQ(ReadPdfPages(dir.filePath("late.pdf")).count, 9);
}

// A calendar saved in the folder: `portrait` 0 makes it landscape.
QString SaveCalendar(const QTemporaryDir& dir, const QString& name, int32_t portrait = 1) {
    FixedPrinter printer;
    CTavuCalendarDoc doc(&printer);
    printer.ApplyPrinterOrientation(portrait);
    doc.RefreshPrinterMetrics();
    const QString path = dir.filePath(name);
    std::string error;
    EXPECT_TRUE(SaveCalendarToPath(doc, path.toStdString(), error)) << error;
    return path;
}

class CommandLineOnCups : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<test_cups::Queue> queues = test_cups::StandardQueues();
        queues.push_back({"Closed_Queue", "A4", {"A4"}, false, false, false});
        ASSERT_TRUE(cups.Start(queues)) << cups.Error().toStdString();
    }
    test_cups::PrivateCups cups;
    QTemporaryDir dir;
};

// --print --refresh draws what the calendar's sources hold by then (a vdir folder here).
TEST_F(CommandLineOnCups, PrintRefreshesTheSourcesFirst) {
    const QString folder = dir.filePath("vdir");
    ASSERT_TRUE(QDir().mkpath(folder));
    {
        QFile f(folder + "/a.ics");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//t//EN\r\nBEGIN:VEVENT\r\nUID:a\r\n"
                "DTSTAMP:20260101T000000Z\r\nDTSTART;VALUE=DATE:20270505\r\n"
                "SUMMARY:Fetched Picnic\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n");
    }
    CTavuCalendarDoc doc;
    CalendarSettings s = doc.Settings();
    CalendarSource vdir;
    vdir.url = folder.toStdString();
    s.sources = {vdir};
    doc.ApplySettings(s);
    const QString path = dir.filePath("sources.cln");
    std::string error;
    ASSERT_TRUE(SaveCalendarToPath(doc, path.toStdString(), error)) << error;
    const ProgramRun run =
        Tavucal({"--print", path, "--printer", "A4_Queue", "--year", "2027", "--refresh"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    ASSERT_EQ(cups.WaitForJobs(1).size(), 1u);
    const PdfProbe sheet = ProbePdf(cups.JobFile("A4_Queue"));
    ASSERT_TRUE(sheet.ok);
    EXPECT_TRUE(sheet.Has("Fetched Picnic")) << sheet.text.toStdString();
}

TEST_F(CommandLineOnCups, PrintSendsOneTitledSheetOnTheQueuesPaper) {
    const QString calendar = SaveCalendar(dir, "year.cln");
    const QString wide = SaveCalendar(dir, "wide.cln", 0);
    struct Case {
        QStringList arguments;
        const char* queue;
        QSizeF sheet; // points
        const char* title;
        bool sideways;
        int year = QDate::currentDate().year();
    };
    const Case cases[] = {
        {{"--print", calendar}, "Letter_Queue", {612, 792}, "year.cln", false},
        {{"--print", calendar, "--printer", "A4_Queue"}, "A4_Queue", {595, 842}, "year.cln", false},
        // Landscape goes out as a landscape page on the queue's paper, turned as printers feed it.
        {{"--print", wide, "--printer", "A4_Queue"}, "A4_Queue", {595, 842}, "wide.cln", true},
        // Names are the server's without regard to case; the year is the command line's.
        {{"--print", calendar, "--printer", "a4_QUEUE", "--year", "2030"},
         "A4_Queue",
         {595, 842},
         "year.cln",
         false,
         2030},
    };
    size_t jobs = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const ProgramRun run = Tavucal(c.arguments);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << "no PDF file of its own";
        const std::vector<test_cups::Job> done = cups.WaitForJobs(++jobs);
        ASSERT_EQ(done.size(), jobs);
        EXPECT_EQ(done.back().queue, c.queue);
        EXPECT_EQ(done.back().title, c.title);
        EXPECT_EQ(done.back().pages, 1);
        const PdfProbe sheet = ProbePdf(cups.JobFile(c.queue));
        ASSERT_TRUE(sheet.ok);
        EXPECT_EQ(sheet.pages, 1);
        EXPECT_NEAR(sheet.pageSize.width(), c.sheet.width(), 1);
        EXPECT_NEAR(sheet.pageSize.height(), c.sheet.height(), 1);
        EXPECT_EQ(sheet.title, c.title);
        EXPECT_EQ(sheet.sideways, c.sideways) << sheet.text.toStdString();
        const QString year = QString::number(c.year);
        for (const QString& text : {year, QStringLiteral("January"), QStringLiteral("December")})
            EXPECT_TRUE(sheet.Has(text))
                << text.toStdString() << " in " << sheet.text.toStdString();
    }
}

// The page's Japanese texts come out of an export and of a print job as they were written, in
// each Japanese face the setup installs: the faces draw 月 日 人 生 山 with the glyphs of the
// Kangxi radicals ⽉ ⽇ ⼈ ⽣ ⼭, and a PDF that named the glyphs by those could not be searched. A
// title typed with a radical (⼈ U+2F08) is drawn and read as the ideograph.
TEST_F(CommandLineOnCups, JapaneseTextIsSearchableInEveryShippedFace) {
    const QStringList titles = {"成人の日", "山の日", "人生の日", "元日", "文化の日"};
    for (const char* face : {"IPAGothic", "IPAMincho", "Noto Sans CJK JP", "Noto Serif CJK JP"}) {
        SCOPED_TRACE(face);
        FixedPrinter printer;
        CTavuCalendarDoc doc(&printer);
        ChangeContent(doc, [&](CalendarContent& c) {
            for (FontSpec CalendarSettings::*font : kSettingsFonts)
                (c.settings.*font).SetFaceName(face);
            c.settings.startDate = LocalMidnight(2027, 1, 1);
            c.events.Insert(CSpecialDay(2027, 1, 11, "成\u2F08の日"));
            c.events.Insert(CSpecialDay(2027, 8, 11, "山の日"));
            c.events.Insert(CSpecialDay(2027, 9, 1, "人生の日"));
            c.events.Insert(CSpecialDay(2027, 1, 1, "元日"));
            c.events.Insert(CSpecialDay(2027, 11, 3, "文化の日"));
        });
        const QString calendar = dir.filePath("faces.cln");
        std::string error;
        ASSERT_TRUE(SaveCalendarToPath(doc, calendar.toStdString(), error)) << error;
        const QString exported = dir.filePath("faces.pdf");
        const ProgramRun run = Tavucal({"--export", exported, "--paper", "A4", calendar});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        static size_t jobs = 0;
        const ProgramRun print = Tavucal({"--print", calendar, "--printer", "A4_Queue"});
        ASSERT_EQ(print.exitCode, 0) << print.err.toStdString();
        ASSERT_EQ(cups.WaitForJobs(++jobs).size(), jobs);
        for (const QString& pdf : {exported, cups.JobFile("A4_Queue")}) {
            SCOPED_TRACE(pdf.toStdString());
            const QString text = ProbePdf(pdf).text;
            for (const QString& title : titles)
                EXPECT_TRUE(text.contains(title))
                    << title.toStdString() << " in " << text.toStdString();
            for (const QString weekday : {"月", "火", "水", "木", "金", "土", "日"})
                EXPECT_TRUE(text.contains(weekday)) << weekday.toStdString();
            for (const char32_t c : text.toUcs4())
                EXPECT_FALSE(c >= 0x2E80 && c <= 0x2FDF) << "a radical in " << text.toStdString();
        }
    }
}

// A page text with a character no installed face has is named on standard error, in every
// format; the export is still written (exit 0), and a page every face draws says nothing.
TEST(CommandLine, AnExportNamesTheTextsNoInstalledFaceCanDraw) {
    QTemporaryDir dir;
    FixedPrinter printer;
    CTavuCalendarDoc doc(&printer);
    const QString plain = dir.filePath("plain.cln"), odd = dir.filePath("odd.cln");
    std::string error;
    ASSERT_TRUE(SaveCalendarToPath(doc, plain.toStdString(), error)) << error;
    ChangeContent(doc, [](CalendarContent& c) {
        c.settings.startDate = LocalMidnight(2027, 1, 1);
        c.events.Insert(CSpecialDay(2027, 1, 15, "\U00013000の日"));
    });
    ASSERT_TRUE(SaveCalendarToPath(doc, odd.toStdString(), error)) << error;
    for (const char* out : {"page.pdf", "page.png", "page.svg"}) {
        SCOPED_TRACE(out);
        const ProgramRun quiet = Tavucal({"--export", dir.filePath(out), "--paper", "A4", plain});
        ASSERT_EQ(quiet.exitCode, 0) << quiet.err.toStdString();
        EXPECT_FALSE(quiet.err.contains("フォント")) << quiet.err.toStdString();
        const ProgramRun run = Tavucal({"--export", dir.filePath(out), "--paper", "A4", odd});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("「\U00013000の日」")) << run.err.toStdString();
        EXPECT_EQ(run.err.count("「\U00013000の日」"), 1) << run.err.toStdString();
        ExpectPrefixedLines(run.err);
    }
}

// A print job names the texts no installed face can draw on standard error, as an export does,
// and is printed all the same.
TEST_F(CommandLineOnCups, APrintNamesTheTextsNoInstalledFaceCanDraw) {
    FixedPrinter printer;
    CTavuCalendarDoc doc(&printer);
    ChangeContent(doc, [](CalendarContent& c) {
        c.settings.startDate = LocalMidnight(2027, 1, 1);
        c.events.Insert(CSpecialDay(2027, 1, 15, "\U00013000の日"));
    });
    const QString odd = dir.filePath("odd.cln");
    std::string error;
    ASSERT_TRUE(SaveCalendarToPath(doc, odd.toStdString(), error)) << error;
    const ProgramRun run = Tavucal({"--print", odd, "--printer", "A4_Queue"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.err.count("「\U00013000の日」"), 1) << run.err.toStdString();
    ExpectPrefixedLines(run.err);
}

TEST_F(CommandLineOnCups, UnknownPrinterOrRefusedJobIsReportedAndTheCalendarKept) {
    const QString calendar = SaveCalendar(dir, "year.cln");
    QFile file(calendar);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    file.close();

    const ProgramRun unknown = Tavucal({"--print", calendar, "--printer", "Nowhere"});
    EXPECT_EQ(unknown.exitCode, 2);
    for (const char* named : {"Nowhere", "Letter_Queue", "A4_Queue"})
        EXPECT_TRUE(unknown.err.contains(named)) << named << ": " << unknown.err.toStdString();

    const ProgramRun refused = Tavucal({"--print", calendar, "--printer", "Closed_Queue"});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_TRUE(refused.err.contains("tavucal: ")) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains("Closed_Queue")) << refused.err.toStdString();
    EXPECT_TRUE(refused.err.contains("accepting", Qt::CaseInsensitive))
        << refused.err.toStdString();

    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);
    EXPECT_TRUE(cups.WaitForJobs(1, 500).empty());
}

TEST_F(CommandLineOnCups, ExportIsWrittenOnThePapersExactSize) {
    struct Case {
        QStringList arguments;
        QSizeF mediaBox; // points
    };
    const Case cases[] = {
        {{}, {612, 792}}, // the default queue's Letter
        {{"--printer", "A4_Queue"}, {595, 842}},
        {{"--paper", "A4"}, {595, 842}},
        {{"--paper", "b5"}, {516, 729}}, // JIS B5
        {{"--paper", "Letter", "--landscape"}, {792, 612}},
        {{"--paper", "100x150mm"}, {283, 425}}, // Qt's PDF writer gives whole points
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const QString pdf = dir.filePath("page.pdf");
        const ProgramRun run = Tavucal(QStringList{"--export", pdf} + c.arguments);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const PdfPages pages = ReadPdfPages(pdf);
        EXPECT_EQ(pages.count, 1);
        EXPECT_NEAR(pages.mediaBox.width(), c.mediaBox.width(), 0.01);
        EXPECT_NEAR(pages.mediaBox.height(), c.mediaBox.height(), 0.01);
    }
    // An image has the paper's own millimetres at its resolution (254 dpi: 10 pixels a
    // millimetre), not the whole points of a PDF's page.
    struct Image {
        const char* paper;
        QSize pixels;
    };
    for (const Image& i : {Image{"100x150mm", {1000, 1500}}, Image{"A4", {2100, 2970}},
                           Image{"B5", {1820, 2570}}, Image{"123.4x56.7mm", {1234, 567}}}) {
        SCOPED_TRACE(i.paper);
        const QString png = dir.filePath("page.png");
        const ProgramRun run = Tavucal({"--export", png, "--paper", i.paper, "--dpi", "254"});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(QImage(png).size(), i.pixels);
    }
    EXPECT_TRUE(cups.WaitForJobs(1, 200).empty()) << "an export prints nothing";

    for (const QStringList& wrong : {QStringList{"--paper", "A9"},
                                     {"--paper", "10x5mm"},
                                     {"--paper", "210x297"},
                                     {"--paper", "0x297mm"},
                                     {"--paper", ""},
                                     {"--printer", "Nowhere"}}) {
        SCOPED_TRACE(wrong.join(' ').toStdString());
        const QString pdf = dir.filePath("wrong.pdf");
        const ProgramRun run = Tavucal(QStringList{"--export", pdf} + wrong);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.contains("tavucal: ")) << run.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(pdf));
    }
    EXPECT_EQ(Tavucal({"--print", SaveCalendar(dir, "year.cln"), "--paper", "A4"}).exitCode, 2);
}

TEST_F(CommandLineOnCups, ExportPlacesThePageAsTheSheetIsPrinted) {
    const QString calendar = SaveCalendar(dir, "year.cln");
    const QString pdf = dir.filePath("page.pdf"), plain = dir.filePath("plain.pdf");
    ASSERT_EQ(Tavucal({"--print", calendar}).exitCode, 0);
    ASSERT_EQ(Tavucal({"--export", pdf, calendar}).exitCode, 0);
    ASSERT_EQ(Tavucal({"--export", plain, calendar, "--paper", "Letter"}).exitCode, 0);
    ASSERT_EQ(cups.WaitForJobs(1).size(), 1u);
    const PdfProbe printed = ProbePdf(cups.JobFile("Letter_Queue"));
    const PdfProbe exported = ProbePdf(pdf);
    EXPECT_EQ(exported.pageSize, printed.pageSize);
    ExpectSamePlacement(printed, exported);
    // At 100 %: the queue's unprintable edges (12 pt) lie within the page's 20 mm margins, so the
    // page sits on the sheet as on a paper without any.
    ExpectSamePlacement(ProbePdf(plain), printed);
}

// Without a default queue --print says so and names the queues; a user's default that is gone
// gives way to the server's, with a warning; the user's PageSize is the paper of both commands.
TEST(CommandLineOnCupsDefaults, TheDefaultQueueAndTheUsersChoices) {
    QTemporaryDir dir;
    const QString calendar = SaveCalendar(dir, "cal.cln");
    {
        test_cups::PrivateCups cups;
        std::vector<test_cups::Queue> queues = test_cups::StandardQueues();
        queues.front().isDefault = false;
        ASSERT_TRUE(cups.Start(queues)) << cups.Error().toStdString();
        const ProgramRun run = Tavucal({"--print", calendar});
        EXPECT_EQ(run.exitCode, 1);
        for (const char* said :
             {"tavucal: 通常使うプリンタがありません", "--printer", "Letter_Queue", "A4_Queue"})
            EXPECT_TRUE(run.err.contains(QString::fromUtf8(said))) << said << run.err.toStdString();
        EXPECT_FALSE(QFileInfo::exists(dir.filePath("cal.pdf")));
    }
    test_cups::PrivateCups cups;
    ASSERT_TRUE(cups.Start()) << cups.Error().toStdString();
    QTemporaryDir home;
    test_cups::ScopedEnv homeEnv("HOME", QFile::encodeName(home.path()));
    ASSERT_TRUE(QDir(home.path()).mkpath(".cups"));
    const auto lpoptions = [&](const QByteArray& text) {
        QFile file(home.filePath(".cups/lpoptions"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    };
    size_t jobs = 0;
    for (int viaEnvironment : {0, 1}) {
        SCOPED_TRACE(viaEnvironment ? "PRINTER=Gone" : "lpoptions Default Gone");
        lpoptions(viaEnvironment ? "" : "Default Gone\n");
        std::optional<test_cups::ScopedEnv> printer;
        if (viaEnvironment)
            printer.emplace("PRINTER", QByteArray("Gone"));
        const ProgramRun run = Tavucal({"--print", calendar});
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains("tavucal: 通常使うプリンタ「Gone」はもうありません。"
                                     "システムの通常使うプリンタ「Letter_Queue」に印刷します。"))
            << run.err.toStdString();
        const std::vector<test_cups::Job> done = cups.WaitForJobs(++jobs);
        ASSERT_EQ(done.size(), jobs);
        EXPECT_EQ(done.back().queue, "Letter_Queue");
    }
    // lpoptions -p Letter_Queue -o PageSize=A4
    lpoptions("Dest Letter_Queue PageSize=A4\n");
    const QString pdf = dir.filePath("page.pdf");
    const ProgramRun exported = Tavucal({"--export", pdf, calendar});
    ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    EXPECT_NEAR(ReadPdfPages(pdf).mediaBox.width(), 595, 1);
    EXPECT_NEAR(ReadPdfPages(pdf).mediaBox.height(), 842, 1);
    ASSERT_EQ(Tavucal({"--print", calendar}).exitCode, 0);
    ASSERT_EQ(cups.WaitForJobs(++jobs).size(), jobs);
    EXPECT_NEAR(ProbePdf(cups.JobFile("Letter_Queue")).pageSize.width(), 595, 1);
}

TEST(CommandLine, ImportAndExportICalendarWithoutADisplay) {
    QTemporaryDir dir;
    const QString feed = QStringLiteral(TAVU_FIXTURES "/ical/holiday_feed.ics");
    const QString saved = dir.filePath("holidays.cln");
    ProgramRun import =
        Tavucal({"--import", feed, "--as", "holidays", "--year", "2026", "--save", saved}, false);
    ASSERT_EQ(import.exitCode, 0) << import.err.toStdString();
    CalendarContent c{DefaultSettings(), {}, {}};
    std::string error;
    ASSERT_TRUE(ReadCalendarFromPath(saved.toStdString(), c, error)) << error;
    EXPECT_EQ(c.userHolidays.GetCount(), 11); // holidays are days: the closures spread

    const QString ics = dir.filePath("holidays.ics");
    ProgramRun exported = Tavucal({"--export", ics, "--year", "2026", saved}, false);
    ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    QFile file(ics);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().count("BEGIN:VEVENT"), 11);

    EXPECT_EQ(Tavucal({"--import", feed, "--save", saved, "--conflict", "x"}, false).exitCode, 2);
    EXPECT_EQ(Tavucal({"--import", feed}, false).exitCode, 2);
}

} // namespace

namespace {

// A run with arguments as raw bytes (QProcess would re-encode them), the environment changed by
// `set` ("NAME=value") and `unset`, and standard output sent to `outPath`.
struct RawRun {
    int exitCode = -1;
    std::string out, err;
};

RawRun RunRaw(const std::vector<std::string>& arguments, const std::vector<std::string>& set,
              const std::vector<std::string>& unset, const std::string& outPath,
              const QStringList& launcher = {}) {
    QTemporaryDir scratch;
    const std::string errPath = scratch.filePath("err").toStdString();
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        if (std::find(unset.begin(), unset.end(), name) == unset.end() &&
            std::none_of(set.begin(), set.end(),
                         [&](const std::string& s) { return s.starts_with(name + "="); }))
            env.push_back(entry);
    }
    env.insert(env.end(), set.begin(), set.end());
    std::vector<std::string> prefix;
    for (const QString& part : launcher)
        prefix.push_back(part.toStdString());
    if (!prefix.empty())
        prefix.front() = QStandardPaths::findExecutable(launcher.front()).toStdString();
    const std::string program = prefix.empty() ? std::string(TAVUCAL_EXE) : prefix.front();
    std::vector<char*> envp, argv;
    for (std::string& part : prefix)
        argv.push_back(part.data());
    if (argv.empty())
        argv.push_back(const_cast<char*>(TAVUCAL_EXE));
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = arguments;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        ::dup2(err, 2);
        ::execve(program.c_str(), argv.data(), envp.data());
        ::_exit(127);
    }
    RawRun run;
    int status = 0;
    for (int waited = 0; waited < 600; ++waited) {
        if (::waitpid(child, &status, WNOHANG) == child) {
            run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        ::usleep(100000);
    }
    if (run.exitCode < 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    auto contents = [](const std::string& path) {
        QFile f(QString::fromStdString(path));
        return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
    };
    run.err = contents(errPath);
    if (outPath != "/dev/full" && outPath != "/dev/null")
        run.out = contents(outPath);
    return run;
}

// From cron, ssh or sudo the runtime folder is not set, or is another user's: the commands that
// show no window use none and say nothing of it (Qt would, on every export).
TEST(CommandLine, DisplayFreeCommandsSayNothingOfTheRuntimeFolder) {
    QTemporaryDir dir;
    const std::string open = dir.filePath("open").toStdString();
    ASSERT_EQ(::mkdir(open.c_str(), 0755), 0);
    const std::vector<std::vector<std::string>> environments = {{}, {"XDG_RUNTIME_DIR=" + open}};
    for (const auto& set : environments) {
        SCOPED_TRACE(set.empty() ? "unset" : set.front());
        const RawRun run = RunRaw(
            {"--export", dir.filePath("page.pdf").toStdString(), "--paper", "A4"}, set,
            {"XDG_RUNTIME_DIR", "DISPLAY", "WAYLAND_DISPLAY"}, dir.filePath("out").toStdString());
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.err, "");
    }
}

// A copy of the program without its private folder: the page export still works (the print
// server asked by the program itself), and what needs the designer says that it is missing.
TEST(CommandLine, WithoutItsDesignerTheProgramSaysSoAndStillExportsThePage) {
    QTemporaryDir dir;
    const QString copy = dir.filePath("bin/tavucal");
    ASSERT_TRUE(QDir().mkpath(dir.filePath("bin")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(TAVUCAL_EXE), copy));
    const auto run = [&](const QStringList& arguments) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(env);
        process.start(copy, arguments);
        process.waitForFinished(60000);
        return ProgramRun{process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
                          QString::fromUtf8(process.readAllStandardError())};
    };
    const ProgramRun page = run({"--export", dir.filePath("page.pdf"), "--year", "2027"});
    EXPECT_EQ(page.exitCode, 0) << page.err.toStdString();
    EXPECT_EQ(ReadPdfPages(dir.filePath("page.pdf")).count, 1);
    const ProgramRun events = run({"--export", dir.filePath("events.ics")});
    EXPECT_EQ(events.exitCode, 1);
    EXPECT_TRUE(events.err.startsWith("tavucal: デザイナー (")) << events.err.toStdString();
    EXPECT_TRUE(events.err.contains("tavucal-designer.so) を読み込めません"))
        << events.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("events.ics")));
}

// The helper asks the print server beside the export; its answer is the one the program would
// get itself, and without a helper (or with one that fails) the program asks itself.
TEST_F(CommandLineOnCups, TheHelperAnswersAsThePrintServerDoes) {
    struct Case {
        const char* queue;
        QSizeF paperMm;
        ServerState state;
    };
    const Case cases[] = {
        {"", {215.9, 279.4}, ServerState::kReady}, // the default queue's Letter
        {"A4_Queue", {210, 297}, ServerState::kReady},
        {"Nowhere", {210, 297}, ServerState::kUnknownQueue}, // the virtual PDF printer's A4
    };
    const auto paperOf = [](const CSheetPrinter& sheet) {
        const std::optional<PrinterDeviceMetrics> m = sheet.ReadMetrics();
        return m ? QSizeF(m->paperWidthPx * 25.4 / m->dpiX, m->paperHeightPx * 25.4 / m->dpiY)
                 : QSizeF();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.queue);
        const QueuePaper asked = AskPrintServer(c.queue);
        EXPECT_EQ(asked.state, c.state);
        if (*c.queue) { // a queue named is matched against them all
            EXPECT_EQ(asked.queues,
                      (std::vector<std::string>{"A4_Queue", "Closed_Queue", "Letter_Queue"}));
        }
        const QSizeF expected = paperOf(SheetOfQueue(asked));
        EXPECT_NEAR(expected.width(), c.paperMm.width(), 0.1);
        EXPECT_NEAR(expected.height(), c.paperMm.height(), 0.1);
        // What the helper itself writes is that answer, as text.
        QProcess helper;
        helper.start(QStringLiteral(TAVU_PRINTER_PAPER_HELPER), {QString::fromUtf8(c.queue)});
        ASSERT_TRUE(helper.waitForFinished(10000));
        const std::string text = helper.readAllStandardOutput().toStdString();
        EXPECT_EQ(text, FormatAnswer(asked));
        for (const char* program :
             {TAVU_PRINTER_PAPER_HELPER, "/nonexistent/helper", "/bin/false", "/bin/echo"}) {
            SCOPED_TRACE(program);
            CQueueSheetQuestion question(QString::fromUtf8(c.queue), program);
            EXPECT_EQ(paperOf(question.Take()), expected);
        }
    }
    // A question no longer wanted ends its helper without waiting for the answer.
    { CQueueSheetQuestion unwanted(QString(), TAVU_PRINTER_PAPER_HELPER); }
    // A helper that never answers is given up after a few seconds, and the server counts as
    // unreachable.
    const QString sleeper = dir.filePath("sleeper");
    QFile script(sleeper);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nexec sleep 60\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    CQueueSheetQuestion stuck(QString(), sleeper.toStdString());
    EXPECT_EQ(stuck.Answer().state, ServerState::kUnreachable);
}

// A loopback TCP port of the test's own, bound so that no one else takes it: nothing listens
// there until Listen().
class LoopbackPort {
public:
    LoopbackPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) == 0)
            port_ = ntohs(address.sin_port);
    }
    ~LoopbackPort() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    LoopbackPort(const LoopbackPort&) = delete;
    LoopbackPort& operator=(const LoopbackPort&) = delete;
    int Port() const { return port_; }
    bool Listen() { return ::listen(fd_, 8) == 0; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// Where nothing can answer, the program knows it without loading libcups; anything that could
// be a server (a name, a socket at the system's place, a listener on the port) leaves the
// question to libcups.
TEST(QueueAnswer, NoServerIsKnownOnlyWhereNothingCouldAnswer) {
    const test_cups::NoPrintServerAtAll nowhere; // nothing named; HOME and CUPS_SERVERROOT empty
    const test_cups::ScopedEnv port("IPP_PORT", std::nullopt);
    QTemporaryDir dir;
    LoopbackPort closed;
    ASSERT_GT(closed.Port(), 0);
    SystemServerPlaces places;
    places.sockets = {dir.filePath("run/cups.sock").toStdString(),
                      dir.filePath("var/cups.sock").toStdString()};
    places.hosts = {"127.0.0.1"};
    places.port = closed.Port();
    EXPECT_TRUE(NoPrintServerAt(places));

    struct Case {
        const char* what;
        const char* variable; // set to "value" for the case
        const char* file;     // written under HOME (also the server root) for the case
        const char* text;
        bool atSocket = false; // a file where the second socket would be
    };
    const Case cases[] = {
        {"a server named", "CUPS_SERVER", nullptr, nullptr},
        {"another port", "IPP_PORT", nullptr, nullptr},
        {"the system's client.conf", nullptr, "client.conf", "ServerName print.example\n"},
        {"the user's client.conf", nullptr, ".cups/client.conf", "ServerName /tmp/x.sock\n"},
        {"a socket at the second place", nullptr, nullptr, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<test_cups::ScopedEnv> variable;
        if (c.variable)
            variable.emplace(c.variable, QByteArray("value"));
        QString written;
        if (c.file)
            written = QDir(qEnvironmentVariable("HOME")).filePath(QString::fromUtf8(c.file));
        if (c.atSocket)
            written = QString::fromStdString(places.sockets[1]);
        if (!written.isEmpty()) {
            QDir().mkpath(QFileInfo(written).path());
            QFile f(written);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.text ? c.text : "");
        }
        EXPECT_FALSE(NoPrintServerAt(places));
        if (!written.isEmpty())
            QFile::remove(written);
    }
    EXPECT_TRUE(NoPrintServerAt(places)); // every case put back
    ASSERT_TRUE(closed.Listen());
    EXPECT_FALSE(NoPrintServerAt(places)); // something takes connections on the port
}

// The helper's text answer: every field survives the trip, and what is not a whole answer is
// none (the program then asks the server itself).
TEST(QueueAnswer, TextFormRoundTripsAndRefusesWhatIsNotAnAnswer) {
    QueuePaper paper;
    paper.state = ServerState::kReady;
    paper.queues = {"A4_Queue", "Letter Queue"};
    paper.queue = "A4_Queue";
    paper.goneDefault = "Gone";
    paper.reason = "127.0.0.1:631";
    paper.silent = true;
    paper.sized = paper.landscape = true;
    paper.width = 21000;
    paper.length = 29700;
    paper.left = paper.right = 423;
    paper.top = paper.bottom = 500;
    const std::optional<QueuePaper> back = ParseAnswer(FormatAnswer(paper));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->reason, paper.reason);
    EXPECT_TRUE(back->silent);
    EXPECT_EQ(std::tie(back->state, back->queues, back->queue, back->goneDefault, back->sized,
                       back->landscape, back->width, back->length, back->left, back->top,
                       back->right, back->bottom),
              std::tie(paper.state, paper.queues, paper.queue, paper.goneDefault, paper.sized,
                       paper.landscape, paper.width, paper.length, paper.left, paper.top,
                       paper.right, paper.bottom));
    const std::string whole = FormatAnswer(paper);
    for (const std::string& broken : std::vector<std::string>{
             std::string(), whole.substr(0, whole.size() / 2), "state=ready\nend\n",
             "tavucal-queue-paper=2\nstate=ready\nend\n", "tavucal-queue-paper=1\nstate=odd\nend\n",
             "tavucal-queue-paper=1\nstate=ready\nmedia=1 2\nend\n"}) {
        SCOPED_TRACE(broken);
        EXPECT_FALSE(ParseAnswer(broken));
    }
}

// The page export and the listings run without the designer: the widgets, the printing module,
// libical (and, for a paper of its own, libcups) are never loaded for them.
TEST_F(CommandLineOnCups, ThePageExportLoadsNoDesigner) {
    struct Case {
        std::vector<std::string> arguments;
        std::vector<const char*> notLoaded;
    };
    const std::string pdf = dir.filePath("page.pdf").toStdString();
    const std::vector<const char*> designer = {"tavucal-designer", "libQt6Widgets",
                                               "libQt6PrintSupport", "libical"};
    std::vector<const char*> designerOrCups = designer;
    designerOrCups.push_back("libcups");
    const Case cases[] = {
        {{"--export", pdf}, designer},
        {{"--export", pdf, "--paper", "A3"}, designerOrCups},
        {{"--holidays", "2027"}, designerOrCups},
        {{"--version"}, designerOrCups},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.front());
        // The loader names every object it opens, for each process (the helper's own are its).
        const RawRun run =
            RunRaw(c.arguments, {"LD_DEBUG=files", "QT_QPA_PLATFORM=offscreen"}, {}, "/dev/null");
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::string self = "file=" + std::string(TAVUCAL_EXE);
        std::string mainProcess; // the lines of the program's own process
        std::string pid;
        for (size_t at = 0; at < run.err.size();) {
            const size_t end = std::min(run.err.find('\n', at), run.err.size());
            const std::string line = run.err.substr(at, end - at);
            at = end + 1;
            const std::string linePid = line.substr(0, line.find(':'));
            if (pid.empty() && line.find("calling init") == std::string::npos &&
                line.find("file=") != std::string::npos)
                pid = linePid; // the first process to speak is the program
            if (linePid == pid)
                mainProcess += line + "\n";
        }
        ASSERT_FALSE(mainProcess.empty()) << run.err;
        EXPECT_NE(mainProcess.find("libQt6Core"), std::string::npos) << mainProcess;
        for (const char* library : c.notLoaded)
            EXPECT_EQ(mainProcess.find(library), std::string::npos) << library;
    }
    // Everything else goes to the designer, which the program loads.
    const RawRun ics = RunRaw({"--export", dir.filePath("events.ics").toStdString()},
                              {"LD_DEBUG=files"}, {}, "/dev/null");
    ASSERT_EQ(ics.exitCode, 0) << ics.err;
    EXPECT_NE(ics.err.find("tavucal-designer.so"), std::string::npos);
    EXPECT_NE(ics.err.find("libical"), std::string::npos);
}

// A display number with no X server behind it.
std::string UnreachableDisplay() {
    for (int n = 917;; ++n)
        if (!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
            return ":" + std::to_string(n);
}

} // namespace

TEST(CommandLine, ExportAndPrintNeverNeedTheDisplayAndTheWindowSaysItCannotReachIt) {
    test_cups::NoPrintServerAtAll noServer;
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    const std::string calendar = SaveCalendar(dir, "cal.cln").toStdString();
    const std::string display = UnreachableDisplay();
    const std::vector<std::string> unset{"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"};
    // An unreachable X display, an unreachable Wayland one, and a platform Qt does not have.
    for (const std::vector<std::string>& env :
         {std::vector<std::string>{"DISPLAY=" + display},
          std::vector<std::string>{"WAYLAND_DISPLAY=tavu-no-such-display"},
          std::vector<std::string>{"QT_QPA_PLATFORM=no-such-platform"}}) {
        SCOPED_TRACE(env.front());
        const std::string png = folder + "/page.png";
        RawRun exported = RunRaw({"--export", png, calendar}, env, unset, "/dev/null");
        EXPECT_EQ(exported.exitCode, 0) << exported.err;
        EXPECT_FALSE(QImage(QString::fromStdString(png)).isNull());
        ::unlink(png.c_str());

        RawRun printed =
            RunRaw({"--print", calendar}, env, unset, folder + "/out.txt", WithoutAnyServer());
        EXPECT_EQ(printed.exitCode, 0) << printed.err;
        EXPECT_TRUE(QFileInfo::exists(dir.filePath("cal.pdf")));
        ::unlink((folder + "/cal.pdf").c_str());

        RawRun window = RunRaw({calendar}, env, unset, "/dev/null");
        EXPECT_EQ(window.exitCode, 1);
        EXPECT_EQ(window.err, "tavucal: 画面 (" + env.front() +
                                  ") に接続できないため、デザイナーのウィンドウを開けません。\n");
    }
}

TEST(CommandLine, AFailedWriteToStandardOutputIsReported) {
    QTemporaryDir dir;
    const std::string calendar = SaveCalendar(dir, "cal.cln").toStdString();
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--holidays", "2027"},
          std::vector<std::string>{"--dump", calendar}, std::vector<std::string>{"--help"}}) {
        SCOPED_TRACE(arguments.front());
        RawRun run = RunRaw(arguments, {}, {}, "/dev/full");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.starts_with("tavucal: 標準出力に書き込めません")) << run.err;
    }
}

TEST(CommandLine, FileNamesThatAreNotUtf8KeepTheirBytes) {
    test_cups::NoPrintServerAtAll noServer;
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    const std::string calendar = folder + "/bad\xff\xfename.cln";
    FixedPrinter printer;
    CTavuCalendarDoc doc(&printer);
    ChangeSettings(doc, [&](CalendarSettings& s) { s.rows = 6; });
    std::string error;
    ASSERT_TRUE(SaveCalendarToPath(doc, calendar, error)) << error;

    RawRun dump = RunRaw({"--dump", calendar}, {}, {}, folder + "/dump.json");
    EXPECT_EQ(dump.exitCode, 0) << dump.err;
    EXPECT_NE(dump.out.find("\"rows\": 6"), std::string::npos) << dump.out;

    const std::string png = folder + "/out\xff\xfe.png";
    RawRun exported =
        RunRaw({"--export", png, calendar}, {"QT_QPA_PLATFORM=offscreen"}, {}, "/dev/null");
    EXPECT_EQ(exported.exitCode, 0) << exported.err;
    struct stat st;
    EXPECT_EQ(::stat(png.c_str(), &st), 0);

    RawRun printed = RunRaw({"--print", calendar}, {"QT_QPA_PLATFORM=offscreen"}, {},
                            folder + "/printed.txt", WithoutAnyServer());
    EXPECT_EQ(printed.exitCode, 0) << printed.err;
}

// A page export leaves no process behind, not even where nobody reaps orphans (a container, a
// service): the run's own children (the printer's helper) are reaped by the run itself.
TEST(CommandLine, AnExportLeavesNothingRunningBehind) {
    QTemporaryDir dir;
    const std::string pdf = dir.filePath("year.pdf").toStdString();
    // Orphans of the run become this process's children, so that one left behind is seen.
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    for (const bool askPrinter : {false, true}) {
        SCOPED_TRACE(askPrinter ? "the printer's paper" : "--paper A4");
        int output[2];
        ASSERT_EQ(pipe(output), 0);
        const pid_t program = ::fork();
        if (program == 0) {
            ::dup2(output[1], 1);
            ::dup2(output[1], 2);
            ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
            if (askPrinter)
                ::execl(TAVUCAL_EXE, TAVUCAL_EXE, "--export", pdf.c_str(), "--year", "2027",
                        static_cast<char*>(nullptr));
            else
                ::execl(TAVUCAL_EXE, TAVUCAL_EXE, "--export", pdf.c_str(), "--year", "2027",
                        "--paper", "A4", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(output[1]);
        std::string said;
        char buffer[256];
        for (ssize_t n; (n = ::read(output[0], buffer, sizeof buffer)) > 0;)
            said.append(buffer, static_cast<size_t>(n));
        ::close(output[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(program, &status, 0), program);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << said;
        EXPECT_EQ(ProbePdf(QString::fromStdString(pdf)).pages, 1);
        ::usleep(100000); // time for a child that would outlive the run to be handed over
        errno = 0;
        EXPECT_EQ(::waitpid(-1, &status, WNOHANG), -1) << "a process of the run was left behind";
        EXPECT_EQ(errno, ECHILD);
    }
    prctl(PR_SET_CHILD_SUBREAPER, 0);
}
