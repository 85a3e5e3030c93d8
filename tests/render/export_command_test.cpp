// Export of the page: one file per format, and the refusals of the command.
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include "document/calendar_file.h"
#include "document/calendar_storage.h"
#include "page/page_painter.h"
#include "render/export_command.h"
#include "render/page_renderer.h"
#include "render/paper_sheet.h"
#include "support/doc_content.h"
#include "text/local_time.h"

namespace {

class ExportTest : public ::testing::Test {
protected:
    std::string Path(const char* name) { return dir.filePath(name).toStdString(); }
    QByteArray Read(const std::string& path) {
        QFile f(QString::fromStdString(path));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
};

TEST_F(ExportTest, PdfHasThePaperSize) {
    ExportRequest r;
    r.outPath = Path("page.pdf");
    std::ostringstream err;
    ASSERT_EQ(RunExportCommand(r, err), 0) << err.str();
    QByteArray pdf = Read(r.outPath);
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    QRegularExpressionMatch box = QRegularExpression(R"(/MediaBox \[0 0 ([0-9.]+) ([0-9.]+)\])")
                                      .match(QString::fromLatin1(pdf));
    ASSERT_TRUE(box.hasMatch());
    EXPECT_NEAR(box.captured(1).toDouble(), 210 / 25.4 * 72, 0.5); // points
    EXPECT_NEAR(box.captured(2).toDouble(), 297 / 25.4 * 72, 0.5);
    EXPECT_TRUE(pdf.contains("/FontFile")); // embedded

    // A landscape printer gives a landscape page.
    FixedPrinter printer;
    printer.ApplyPrinterOrientation(0);
    CTavuCalendarDoc doc(&printer);
    std::string error;
    ASSERT_TRUE(ExportPage(doc, r.outPath, 300, error)) << error;
    box = QRegularExpression(R"(/MediaBox \[0 0 ([0-9.]+) ([0-9.]+)\])")
              .match(QString::fromLatin1(Read(r.outPath)));
    ASSERT_TRUE(box.hasMatch());
    EXPECT_NEAR(box.captured(1).toDouble(), 297 / 25.4 * 72, 0.5);
    EXPECT_NEAR(box.captured(2).toDouble(), 210 / 25.4 * 72, 0.5);
}

TEST_F(ExportTest, PngAtTheAskedResolutionOnWhitePaper) {
    CTavuCalendarDoc doc;
    ChangeSettings(doc, [&](CalendarSettings& s) { s.paperBackColor = 0x00FFFF; });
    std::string error;
    const std::string path = Path("page.png");
    ASSERT_TRUE(ExportPage(doc, path, 150, error)) << error;
    QImage image(QString::fromStdString(path));
    EXPECT_EQ(image.size(), QSize(1240, 1754)); // 210 x 297 mm at 150 dpi
    EXPECT_EQ(image.pixel(10, 10), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(image.width() - 3, image.height() - 3), qRgb(255, 255, 255));
}

// The PNG is painted and encoded a band at a time, each band compressed in pieces side by side;
// the pixels must be those of one image of the whole sheet, also where a band ends inside a
// text, a fill or a line, and the file must decode as one valid PNG.
TEST_F(ExportTest, PngInBandsIsTheWholeSheetImage) {
    CTavuCalendarDoc doc;
    ChangeSettings(doc, [&](CalendarSettings& s) { s.startDate = LocalMidnight(2027, 1, 1); });
    ChangeSettings(doc, [&](CalendarSettings& s) { s.drawEventList = 1; });
    doc.SetSpecialDay(SpecialList::kEvents, CSpecialDay(2027, 1, 1, "元日の集い"));
    std::string error;
    QBuffer whole, banded;
    whole.open(QIODevice::WriteOnly);
    banded.open(QIODevice::WriteOnly);
    ASSERT_TRUE(WritePagePng(doc, whole, 100, 0, error, 100000)) << error; // one band
    // 37 rows: boundaries fall across the year title, the month blocks and their lines.
    ASSERT_TRUE(WritePagePng(doc, banded, 100, 0, error, 37)) << error;
    QImage a, b;
    ASSERT_TRUE(a.loadFromData(whole.data(), "PNG"));
    ASSERT_TRUE(b.loadFromData(banded.data(), "PNG"));
    EXPECT_EQ(a.size(), QSize(827, 1169));
    EXPECT_EQ(a.dotsPerMeterX(), 3937);
    EXPECT_EQ(b.convertToFormat(QImage::Format_RGB32), a.convertToFormat(QImage::Format_RGB32));
    // Not blank: the bands hold the page.
    int ink = 0;
    for (int y = 0; y < a.height(); y += 3)
        for (int x = 0; x < a.width(); x += 3)
            ink += a.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(ink, 5000);
    // And the default bands of an export make the same image.
    const std::string path = Path("page.png");
    ASSERT_TRUE(ExportPage(doc, path, 100, error)) << error;
    EXPECT_EQ(QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32),
              a.convertToFormat(QImage::Format_RGB32));
}

// Viewers built on librsvg drew no line of the SVG at all: every line must have a width of its
// own. Rendered by rsvg-convert, the borders of the year band, a month block and the event list
// and the line under a month title are ink where the page geometry puts them.
TEST_F(ExportTest, SvgLinesAreDrawnByLibrsvg) {
    CTavuCalendarDoc doc;
    ChangeSettings(doc, [&](CalendarSettings& s) { s.startDate = LocalMidnight(2027, 1, 1); });
    std::string error;
    const std::string svg = Path("page.svg");
    ASSERT_TRUE(ExportPage(doc, svg, 300, error)) << error;
    EXPECT_LT(Read(svg).size(), 80 * 1024); // compact: runs share groups and paths

    const double dpi = 192;
    const QString png = QString::fromStdString(Path("rsvg.png"));
    QProcess rsvg;
    rsvg.start(QStringLiteral("rsvg-convert"),
               {QStringLiteral("--dpi-x"), QString::number(dpi), QStringLiteral("--dpi-y"),
                QString::number(dpi), QStringLiteral("-b"), QStringLiteral("white"),
                QStringLiteral("-o"), png, QString::fromStdString(svg)});
    ASSERT_TRUE(rsvg.waitForFinished(60000));
    ASSERT_EQ(rsvg.exitCode(), 0) << rsvg.readAllStandardError().toStdString();
    QImage image(png);
    ASSERT_FALSE(image.isNull());

    CPageRenderer renderer(doc);
    const CPageGeometry g = renderer.Page().Geometry();
    const PageRect block = g.Block(0).rect;
    const QTransform toPixels = PageOnSheet(doc, dpi);
    // The darkest pixel within a pixel of the page point (x, y).
    const auto darkest = [&](int32_t x, int32_t y) {
        const QPoint p = toPixels.map(QPointF(x, y)).toPoint();
        int best = 255;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                best = std::min(best, qGray(image.pixel(p.x() + dx, p.y() + dy)));
        return best;
    };
    const struct {
        const char* what;
        int32_t x, y;
    } lines[] = {
        {"year band, top", (g.yearBand.left + g.yearBand.right) / 2, g.yearBand.top},
        {"month block, left", block.left, (block.top + block.bottom) / 2},
        {"under the month title", (block.left + block.right) / 2,
         g.MonthTitleBand(block).bottom - 1},
        {"event list, left", g.eventListArea.left,
         (g.eventListArea.top + g.eventListArea.bottom) / 2},
    };
    for (const auto& line : lines) {
        SCOPED_TRACE(line.what);
        EXPECT_LT(darkest(line.x, line.y), 100);
    }
    // Away from every line the paper stays white.
    EXPECT_EQ(darkest((g.eventListArea.left + g.eventListArea.right) / 2,
                      (g.eventListArea.top + g.eventListArea.bottom) / 2),
              255);
}

TEST_F(ExportTest, SvgCarriesTheTexts) {
    ExportRequest r;
    r.outPath = Path("page.SVG");
    r.year = 1999;
    std::ostringstream err;
    ASSERT_EQ(RunExportCommand(r, err), 0) << err.str();
    QByteArray svg = Read(r.outPath);
    EXPECT_TRUE(svg.contains("<svg"));
    EXPECT_TRUE(svg.contains(">1999<"));
    EXPECT_TRUE(svg.contains(">December<"));
    EXPECT_TRUE(svg.contains(QString::fromUtf8("月").toUtf8()));
}

TEST_F(ExportTest, AYearAcrossPagesIsOnePdfOrOneImagePerPage) {
    // A monthly calendar from April: twelve pages, the last March of the next year.
    ExportRequest r;
    r.outPath = Path("month.svg");
    r.year = 2027;
    r.pageCount = kPagesForYear;
    FixedPrinter printer;
    r.printer = &printer;
    CTavuCalendarDoc monthly;
    ChangeSettings(monthly, [](CalendarSettings& s) {
        s.rows = s.columns = 1;
        s.startMonth = 3;
    });
    const std::string calendar = Path("monthly.cln");
    std::string error;
    ASSERT_TRUE(SaveCalendarToPath(monthly, calendar, error)) << error;
    r.calendarPath = calendar;
    std::ostringstream err;
    ASSERT_EQ(RunExportCommand(r, err), 0) << err.str();
    EXPECT_FALSE(QFile::exists(QString::fromStdString(r.outPath)));
    for (int page = 1; page <= 12; ++page) {
        SCOPED_TRACE(page);
        const QByteArray svg = Read(Path(QStringLiteral("month-%1.svg")
                                             .arg(page, 2, 10, QLatin1Char('0'))
                                             .toLatin1()
                                             .constData()));
        ASSERT_TRUE(svg.contains("<svg"));
        static const char* const kMonths[] = {"April",    "May",       "June",     "July",
                                              "August",   "September", "October",  "November",
                                              "December", "January",   "February", "March"};
        EXPECT_TRUE(svg.contains(QByteArray(">") + kMonths[page - 1] + "<"));
        EXPECT_TRUE(svg.contains(page <= 9 ? ">2027<" : ">2028<"));
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("month-13.svg"))));

    // 2 x 3: two pages in one PDF, and two PNG files.
    CTavuCalendarDoc half;
    ChangeSettings(half, [](CalendarSettings& s) {
        s.rows = 2;
        s.columns = 3;
        s.pageCount = kPagesForYear;
    });
    ASSERT_TRUE(ExportPage(half, Path("half.pdf"), 72, error)) << error;
    const QString pdf = QString::fromLatin1(Read(Path("half.pdf")));
    EXPECT_EQ(pdf.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s\\w])"))), 2);
    ASSERT_TRUE(ExportPage(half, Path("half.png"), 30, error)) << error;
    EXPECT_FALSE(QImage(QString::fromStdString(Path("half-01.png"))).isNull());
    EXPECT_FALSE(QImage(QString::fromStdString(Path("half-02.png"))).isNull());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("half.png"))));

    EXPECT_EQ(ExportPagePath("/a/b.c/name.png", 0), "/a/b.c/name-01.png");
    EXPECT_EQ(ExportPagePath("/a/b.c/name", 11), "/a/b.c/name-12");
}

TEST_F(ExportTest, RefusalsSayWhyAndLeaveNoFile) {
    struct Case {
        const char* out;
        int dpi;
        bool dpiGiven;
        int year;
        const char* calendar;
        int exitCode; // 2 wrong use, 1 a failure while working
        const char* message;
        const char* paper = "";
    };
    const Case cases[] = {
        {"page.jpg", 300, false, 0, "", 2, ".pdf, .png, .svg"},
        {"page", 300, false, 0, "", 2, ".pdf, .png, .svg"},
        {"page.png", 300, false, 1970, "", 2, "--year"},
        {"page.png", 0, true, 0, "", 2, "--dpi"},
        {"page.png", 5000, true, 0, "", 2, "--dpi"},
        {"page.pdf", 300, true, 0, "", 2, "--dpi は PNG"},
        {"page.svg", 150, true, 0, "", 2, "--dpi は PNG"},
        {"page.pdf", 300, false, 0, "missing.cln", 1, "missing.cln"},
        {"no/such/dir/page.pdf", 300, false, 0, "", 1, "書き出せません"},
        {"page.pdf", 300, false, 0, "", 2, "--paper", "A9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        ExportRequest r;
        r.outPath = Path(c.out);
        r.dpi = c.dpi;
        r.dpiGiven = c.dpiGiven;
        if (c.year)
            r.year = c.year;
        if (*c.calendar)
            r.calendarPath = Path(c.calendar);
        r.paper = c.paper;
        std::ostringstream err;
        EXPECT_EQ(RunExportCommand(r, err), c.exitCode);
        EXPECT_EQ(err.str().rfind("tavucal: ", 0), 0u) << err.str();
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        EXPECT_FALSE(QFile::exists(QString::fromStdString(r.outPath)));
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 0);
}

TEST_F(ExportTest, AFailedExportKeepsTheOldFile) {
    const std::string path = Path("keep.png");
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
    f.close();
    CTavuCalendarDoc doc;
    std::string error;
    EXPECT_FALSE(ExportPage(doc, path, 0, error));
    EXPECT_EQ(Read(path), QByteArray("old"));

    // A disk that takes no more (here a file size limit) is reported with its reason in the
    // program's words, libpng adding nothing of its own, and leaves the old file and no other.
    rlimit before{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto oldHandler = ::signal(SIGXFSZ, SIG_IGN);
    testing::internal::CaptureStderr();
    rlimit small = before;
    small.rlim_cur = 8192;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::vector<std::pair<std::string, std::string>> failures;
    for (const char* name : {"keep.png", "keep.svg", "keep.pdf"}) {
        const bool ok = ExportPage(doc, Path(name), 300, error);
        failures.emplace_back(name, ok ? "written" : error);
    }
    ::setrlimit(RLIMIT_FSIZE, &before);
    const std::string stderrText = testing::internal::GetCapturedStderr();
    ::signal(SIGXFSZ, oldHandler);
    for (const auto& [name, message] : failures)
        EXPECT_EQ(message, Path(name.c_str()) + ": 書き出せません（ファイルが大きすぎます）");
    EXPECT_EQ(stderrText.find("libpng"), std::string::npos) << stderrText;
    EXPECT_EQ(Read(path), QByteArray("old"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
              QStringList{QStringLiteral("keep.png")});
}

TEST(PaperByName, KnowsTheCommonPapersAndMillimetreSizes) {
    struct Case {
        const char* name;
        std::optional<QSizeF> mm;
    };
    const Case cases[] = {
        {"A4", QSizeF(210, 297)},
        {"a3", QSizeF(297, 420)},
        {"B4", QSizeF(257, 364)},
        {"b5", QSizeF(182, 257)}, // the Japanese B sizes
        {"Letter", QSizeF(215.9, 279.4)},
        {"LEGAL", QSizeF(215.9, 355.6)},
        {"Tabloid", QSizeF(279.4, 431.8)},
        {"100x148mm", QSizeF(100, 148)},
        {"297X210mm", QSizeF(297, 210)},
        {"100.5x148.25mm", QSizeF(100.5, 148.25)},
        {"A9", std::nullopt},
        {"100x148", std::nullopt},
        {"9x100mm", std::nullopt},
        {"100x2001mm", std::nullopt},
        {"x148mm", std::nullopt},
        {"100x148mmm", std::nullopt},
        {"-100x148mm", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<QPageSize> paper = PaperByName(QString::fromLatin1(c.name));
        ASSERT_EQ(paper.has_value(), c.mm.has_value());
        if (!paper)
            continue;
        const QSizeF mm = paper->size(QPageSize::Millimeter);
        EXPECT_NEAR(mm.width(), c.mm->width(), 0.2);
        EXPECT_NEAR(mm.height(), c.mm->height(), 0.2);
    }
}

TEST_F(ExportTest, EveryFormatTakesTheSheetsExactSize) {
    CSheetPrinter letter(*PaperByName(QStringLiteral("Letter")), true);
    CTavuCalendarDoc doc(&letter);
    ASSERT_EQ(doc.Settings().portrait, 0);
    std::string error;
    ASSERT_TRUE(ExportPage(doc, Path("page.pdf"), 300, error)) << error;
    const QRegularExpressionMatch box =
        QRegularExpression(R"(/MediaBox \[0 0 ([0-9.]+) ([0-9.]+)\])")
            .match(QString::fromLatin1(Read(Path("page.pdf"))));
    EXPECT_EQ(box.captured(1).toDouble(), 792);
    EXPECT_EQ(box.captured(2).toDouble(), 612);
    ASSERT_TRUE(ExportPage(doc, Path("page.png"), 100, error)) << error;
    EXPECT_EQ(QImage(QString::fromStdString(Path("page.png"))).size(), QSize(1100, 850));
    ASSERT_TRUE(ExportPage(doc, Path("page.svg"), 300, error)) << error;
    EXPECT_TRUE(Read(Path("page.svg")).contains(R"(width="279.4mm" height="215.9mm")"));
}

} // namespace

TEST_F(ExportTest, ReplacesOnlyRegularFilesKeepingTheirModeAndFollowsLinks) {
    CTavuCalendarDoc doc;
    std::string error;
    // A pipe (which nothing reads) and a device are refused and stay what they were.
    ASSERT_EQ(::mkfifo(Path("pipe.png").c_str(), 0644), 0);
    ASSERT_EQ(::symlink("/dev/null", Path("null.svg").c_str()), 0);
    for (const char* name : {"pipe.png", "null.svg"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(ExportPage(doc, Path(name), 72, error));
        EXPECT_EQ(error, Path(name) + ": 書き出せません（通常のファイルではありません）");
    }
    struct stat st;
    ASSERT_EQ(::stat(Path("pipe.png").c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));

    // A replaced file keeps its permission bits, a read-only one too where it may be written.
    for (const auto& [name, mode] : {std::pair{"private.pdf", 0600}, std::pair{"kept.svg", 0444}}) {
        SCOPED_TRACE(name);
        QFile old(dir.filePath(name));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        ASSERT_EQ(::chmod(Path(name).c_str(), mode), 0);
        const bool writable = ::access(Path(name).c_str(), W_OK) == 0; // root may write it
        EXPECT_EQ(ExportPage(doc, Path(name), 72, error), writable) << error;
        EXPECT_EQ(Read(Path(name)) == "old", !writable);
        ASSERT_EQ(::stat(Path(name).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, static_cast<unsigned>(mode));
    }

    // A link whose target does not exist yet: the target is made, the link stays.
    ASSERT_EQ(::symlink("made.png", Path("link.png").c_str()), 0);
    ASSERT_TRUE(ExportPage(doc, Path("link.png"), 72, error)) << error;
    ASSERT_EQ(::lstat(Path("link.png").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_FALSE(QImage(dir.filePath("made.png")).isNull());
}

namespace {

// A list too long for its box: the export draws what fits, counts the rest in the page's last
// list line and says the count on standard error; a list that fits says nothing.
TEST_F(ExportTest, EventListLeftOutIsSaidOnStandardError) {
    for (int count : {20, 2000}) {
        SCOPED_TRACE(count);
        CalendarContent c{NewCalendarSettings(), {}, {}};
        c.settings.eventListWidth = 1500; // a band of 15 mm
        for (int i = 0; i < count; ++i) {
            CSpecialDay r(2027, 1 + i % 12, 1 + (i / 12) % 28, "予定 " + std::to_string(i));
            r.once = 1;
            r.year = 2027 + i / 336;
            c.events.Insert(r);
        }
        std::string error;
        ExportRequest r;
        r.calendarPath = Path("many.cln");
        const std::vector<uint8_t> bytes = WriteCalendarFile(c);
        ASSERT_TRUE(SaveBytesToPath(r.calendarPath, bytes, error)) << error;
        r.outPath = Path("many.pdf");
        r.year = 2027;
        std::ostringstream err;
        ASSERT_EQ(RunExportCommand(r, err), 0) << err.str();
        if (count == 20) {
            EXPECT_EQ(err.str(), "");
        } else {
            const QRegularExpressionMatch m =
                QRegularExpression("1 ページ目の予定一覧に入りきらない ([0-9]+) 件を省きました")
                    .match(QString::fromStdString(err.str()));
            ASSERT_TRUE(m.hasMatch()) << err.str();
            EXPECT_GT(m.captured(1).toInt(), 0);
            EXPECT_LT(m.captured(1).toInt(), 336);
        }
    }
}

} // namespace
