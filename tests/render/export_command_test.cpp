// Export of the page: one file per format, a calendar file with the year and pages asked for,
// and what an export that cannot be done says.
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

#include <algorithm>
#include <cmath>
#include <csignal>
#include <optional>
#include <utility>
#include <vector>

#include "document/atomic_file.h"
#include "document/calendar_file.h"
#include "document/calendar_storage.h"
#include "document/calendar_templates.h"
#include "page/page_painter.h"
#include "render/export_command.h"
#include "render/page_renderer.h"
#include "render/paper_sheet.h"
#include "support/doc_content.h"
#include "support/pdf_probe.h"
#include "support/strict_png.h"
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
    PageExportJob r;
    r.outPath = Path("page.pdf");
    std::string error;
    ASSERT_TRUE(ExportCalendarFile(r, error)) << error;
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
    StrictPng strict;
    EXPECT_EQ(ReadStrictPng(Read(path).toStdString(), strict), "");
    EXPECT_EQ(strict.dotsPerMeter, 5906u);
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

    // Read strictly (every CRC, zlib's check, the exact data), the three hold the same pixels.
    const QImage rgb = a.convertToFormat(QImage::Format_RGB32);
    for (const QByteArray& file : {whole.data(), banded.data(), Read(path)}) {
        StrictPng png;
        ASSERT_EQ(ReadStrictPng(file.toStdString(), png), "");
        ASSERT_EQ(png.width, 827u);
        ASSERT_EQ(png.height, 1169u);
        int wrong = 0;
        for (int y = 0; y < rgb.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
            for (int x = 0; x < rgb.width(); ++x)
                wrong += (line[x] & 0xFFFFFFu) != png.pixels[size_t(y) * png.width + size_t(x)];
        }
        EXPECT_EQ(wrong, 0);
    }
}

// The reader above refuses what a lenient decoder would show: each planted fault is found.
TEST(StrictPngReader, RefusesABrokenChecksumCrcOrLength) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CTavuCalendarDoc doc;
    std::string error;
    ASSERT_TRUE(WritePagePng(doc, buffer, 20, 0, error, 7)) << error;
    const std::string good = buffer.data().toStdString();
    StrictPng png;
    ASSERT_EQ(ReadStrictPng(good, png), "");
    const size_t iend = good.size() - 12;
    struct Case {
        const char* what;
        size_t at;
        std::string_view expected;
    };
    // The zlib check is the last 4 bytes of the last IDAT, before its CRC and IEND.
    for (const Case& c :
         {Case{"adler", iend - 5, "zlib"}, Case{"crc", iend - 1, "CRC"}, Case{"ihdr", 16, "CRC"}}) {
        std::string bad = good;
        bad[c.at] = static_cast<char>(bad[c.at] ^ 1);
        if (c.expected == "zlib") { // a sound CRC over the wrong check: only zlib's check tells
            const auto* chunk = reinterpret_cast<const unsigned char*>(bad.data()) + iend - 12;
            const uLong crc = crc32(0, chunk, 8);
            for (int i = 0; i < 4; ++i)
                bad[iend - 4 + size_t(i)] = static_cast<char>(crc >> (24 - 8 * i));
        }
        EXPECT_NE(ReadStrictPng(bad, png).find(c.expected), std::string::npos) << c.what;
    }
    EXPECT_NE(ReadStrictPng(good.substr(0, good.size() - 1), png), "");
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
    PageExportJob r;
    r.outPath = Path("page.SVG");
    r.year = 1999;
    std::string error;
    ASSERT_TRUE(ExportCalendarFile(r, error)) << error;
    QByteArray svg = Read(r.outPath);
    EXPECT_TRUE(svg.contains("<svg"));
    EXPECT_TRUE(svg.contains(">1999<"));
    EXPECT_TRUE(svg.contains(">December<"));
    EXPECT_TRUE(svg.contains(QString::fromUtf8("月").toUtf8()));
}

TEST_F(ExportTest, AYearAcrossPagesIsOnePdfOrOneImagePerPage) {
    // A monthly calendar from April: twelve pages, the last March of the next year.
    PageExportJob r;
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
    ASSERT_TRUE(ExportCalendarFile(r, error)) << error;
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
    for (const char* name : {"half-01.png", "half-02.png"}) {
        StrictPng png;
        EXPECT_EQ(ReadStrictPng(Read(Path(name)).toStdString(), png), "") << name;
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("half.png"))));

    EXPECT_EQ(ExportPagePath("/a/b.c/name.png", 0), "/a/b.c/name-01.png");
    EXPECT_EQ(ExportPagePath("/a/b.c/name", 11), "/a/b.c/name-12");
}

// What cannot be exported says why and leaves no file; the command line's own refusals are the
// program's (tests/cli).
TEST_F(ExportTest, FailuresSayWhyAndLeaveNoFile) {
    CTavuCalendarDoc monthly;
    ChangeSettings(monthly, [](CalendarSettings& s) {
        s.rows = s.columns = 1;
        s.startMonth = 3; // April
    });
    std::string error;
    ASSERT_TRUE(SaveCalendarToPath(monthly, Path("monthly.cln"), error)) << error;
    struct Case {
        const char* what;
        const char* out;
        const char* calendar;
        int year;
        int pages;
        const char* message;
    };
    const Case cases[] = {
        {"an unknown suffix", "page.jpg", "", 0, 0, ".pdf, .png, .svg"},
        {"a calendar that is not there", "page.pdf", "missing.cln", 0, 0, "missing.cln"},
        {"a folder that is not there", "no/such/dir/page.pdf", "", 0, 0, "書き出せません"},
        // Twelve monthly pages from April 2100 end in March 2101; a year of 4 x 3 ends in 2100.
        {"pages past the last year", "page.pdf", "monthly.cln", 2100, kPagesForYear,
         "ページは 2100 年から 2101 年までを表示します。1900 年から 2100 年までに収まるように"},
        {"a start before the first year", "page.png", "", 1899, 0, "1899 年から 1899 年"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PageExportJob job;
        job.outPath = Path(c.out);
        if (*c.calendar)
            job.calendarPath = Path(c.calendar);
        if (c.year) {
            job.year = c.year;
            job.pageCount = c.pages;
        }
        std::string why;
        EXPECT_FALSE(ExportCalendarFile(job, why));
        EXPECT_NE(why.find(c.message), std::string::npos) << why;
        EXPECT_FALSE(QFile::exists(QString::fromStdString(job.outPath)));
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              QStringList{QStringLiteral("monthly.cln")});
    // The range's own ends are drawn: 1900 from January, and a year of 4 x 3 in 2100.
    for (int year : {1900, 2100}) {
        PageExportJob job;
        job.outPath = Path("ends.svg");
        job.year = year;
        job.pageCount = kPagesForYear;
        ASSERT_TRUE(ExportCalendarFile(job, error)) << error;
        EXPECT_TRUE(Read(job.outPath).contains(">" + QByteArray::number(year) + "<"));
    }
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

// The pages of an image export are one set: a page that cannot be written or put in place
// leaves every old page as it was (through the writer's seam: a full disk that strikes at the
// second page is not something a test machine does at will).
TEST_F(ExportTest, AFailedPageLeavesTheOldSetOfPagesWhole) {
    CTavuCalendarDoc doc;
    ChangeSettings(doc, [](CalendarSettings& s) {
        s.rows = 2;
        s.columns = 2;
        s.pageCount = kPagesForYear; // three pages
    });
    std::string error;
    for (const char* suffix : {"png", "svg"}) {
        SCOPED_TRACE(suffix);
        const std::string path = Path((std::string("set.") + suffix).c_str());
        ASSERT_TRUE(ExportPage(doc, path, 30, error)) << error;
        std::vector<QByteArray> old;
        old.reserve(3);
        for (int i = 0; i < 3; ++i)
            old.push_back(Read(ExportPagePath(path, i)));
        ChangeSettings(doc, [](CalendarSettings& s) { s.startMonth = (s.startMonth + 1) % 12; });
        for (const char* call : {"write", "rename"}) {
            SCOPED_TRACE(call);
            int calls = 0;
            SetAtomicFileFaultForTesting([&](const char* name) {
                return std::string(name) == call && ++calls == 2 ? ENOSPC : 0;
            });
            EXPECT_FALSE(ExportPage(doc, path, 30, error));
            SetAtomicFileFaultForTesting({});
            EXPECT_NE(error.find("書き出せません（ディスクに空きがありません）"), std::string::npos)
                << error;
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(Read(ExportPagePath(path, i)), old[static_cast<size_t>(i)]) << i;
        }
    }
    EXPECT_EQ(
        QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden).size(),
        6);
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
// list line and tells the count (the command line says it on standard error); a list that fits
// tells nothing.
TEST_F(ExportTest, EventListLeftOutIsTold) {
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
        PageExportJob job;
        job.calendarPath = Path("many.cln");
        const std::vector<uint8_t> bytes = WriteCalendarFile(c);
        ASSERT_TRUE(SaveBytesToPath(job.calendarPath, bytes, error)) << error;
        job.outPath = Path("many.pdf");
        job.year = 2027;
        ListLeftOut leftOut;
        ASSERT_TRUE(ExportCalendarFile(job, error, nullptr, &leftOut)) << error;
        if (count == 20) {
            EXPECT_TRUE(leftOut.empty());
        } else {
            ASSERT_EQ(leftOut.size(), 1u);
            EXPECT_EQ(leftOut[0].first, 1);
            EXPECT_GT(leftOut[0].second, 0);
            EXPECT_LT(leftOut[0].second, 336);
        }
    }
}

} // namespace
// The size in points of every text of an uncompressed PDF (qpdf --qdf) as printed: the Tf operand
// times the vertical scale of the page's matrices (q, Q, cm) and of the text matrix after it.
std::vector<double> PdfTextSizes(const QString& content) {
    std::vector<double> sizes;
    std::vector<double> stack{1};
    const QRegularExpression cm(R"(^([-0-9.]+) ([-0-9.]+) ([-0-9.]+) ([-0-9.]+) \S+ \S+ cm$)");
    const QRegularExpression tf(
        R"(^/F\w+ ([-0-9.]+) Tf ([-0-9.]+) ([-0-9.]+) ([-0-9.]+) ([-0-9.]+) \S+ \S+ Tm$)");
    for (const QString& line : content.split(QLatin1Char('\n'))) {
        if (line == QLatin1String("q")) {
            stack.push_back(stack.back());
        } else if (line == QLatin1String("Q")) {
            if (stack.size() > 1)
                stack.pop_back();
        } else if (const QRegularExpressionMatch m = cm.match(line); m.hasMatch()) {
            stack.back() *= std::hypot(m.captured(3).toDouble(), m.captured(4).toDouble());
        } else if (const QRegularExpressionMatch t = tf.match(line); t.hasMatch()) {
            sizes.push_back(t.captured(1).toDouble() * stack.back() *
                            std::hypot(t.captured(4).toDouble(), t.captured(5).toDouble()));
        }
    }
    return sizes;
}

// The size chosen is the size printed: a Windows face at a stored height prints at the em that
// face has at that line, whoever stands in for it; the SVG's font-size and the PDF's text size
// (its Tf operand times the text and page matrices' scale) say so.
TEST_F(ExportTest, FacesPrintAtTheirChosenSize) {
    struct Case {
        const char* face;
        double emPerLine; // 1 / the face's line in ems
    };
    for (const Case& c :
         {Case{"ＭＳ 明朝", 1}, Case{"ＭＳ ゴシック", 1}, Case{"ＭＳ Ｐ明朝", 1},
          Case{"ＭＳ Ｐゴシック", 1}, Case{"ＭＳ ＵＩ Gothic", 1}, Case{"メイリオ", 1 / 1.5},
          Case{"Yu Gothic", 1 / 1.36}, Case{"Yu Mincho", 1 / 1.36}, Case{"Arial", 1 / 1.117},
          Case{"Times New Roman", 1 / 1.1074}, Case{"Courier New", 1 / 1.1328},
          Case{"Century", 1 / 1.1816}}) {
        SCOPED_TRACE(c.face);
        FixedPrinter printer;
        CTavuCalendarDoc doc(&printer);
        ChangeSettings(doc, [&](CalendarSettings& s) {
            // One month on the page, with room for every text at its size.
            s.rows = s.columns = 1;
            s.yearHeight = s.monthHeight = 3000;
            s.weekdayHeight = 1500;
            for (FontSpec CalendarSettings::*f : kSettingsFonts) {
                (s.*f).lfHeight = 200; // 20 pt
                (s.*f).SetFaceName(c.face);
            }
        });
        const double points = 20 * c.emPerLine;
        std::string error;
        const std::string svg = Path("faces.svg"), pdf = Path("faces.pdf");
        ASSERT_TRUE(ExportPage(doc, svg, 300, error)) << error;
        const QString svgText = QString::fromUtf8(Read(svg));
        int sizes = 0;
        for (auto it = QRegularExpression(R"re(font-size="([0-9.]+)")re").globalMatch(svgText);
             it.hasNext(); ++sizes)
            EXPECT_NEAR(it.next().captured(1).toDouble() / 35.2778, points, 0.03);
        EXPECT_GT(sizes, 0);

        ASSERT_TRUE(ExportPage(doc, pdf, 300, error)) << error;
        QProcess qpdf;
        qpdf.start(QStringLiteral("qpdf"),
                   {QStringLiteral("--qdf"), QStringLiteral("--object-streams=disable"),
                    QString::fromStdString(pdf), QStringLiteral("-")});
        ASSERT_TRUE(qpdf.waitForFinished(60000));
        const QString content = QString::fromLatin1(qpdf.readAllStandardOutput());
        const std::vector<double> textSizes = PdfTextSizes(content);
        for (double size : textSizes)
            EXPECT_NEAR(size, points, 0.05);
        EXPECT_FALSE(textSizes.empty());
    }
}

// Texts of one face at two sizes print at both: the year at twice the month's size.
TEST_F(ExportTest, OneFaceAtTwoSizesPrintsAtBoth) {
    FixedPrinter printer;
    CTavuCalendarDoc doc(&printer);
    ChangeSettings(doc, [&](CalendarSettings& s) {
        s.rows = s.columns = 1;
        s.yearHeight = s.monthHeight = 3000;
        s.yearFont.lfHeight = 400;
        s.monthFont.lfHeight = 200;
        s.yearFont.SetFaceName("Times New Roman");
        s.monthFont.SetFaceName("Times New Roman");
    });
    std::string error;
    const std::string pdf = Path("two.pdf");
    ASSERT_TRUE(ExportPage(doc, pdf, 300, error)) << error;
    QProcess qpdf;
    qpdf.start(QStringLiteral("qpdf"),
               {QStringLiteral("--qdf"), QStringLiteral("--object-streams=disable"),
                QString::fromStdString(pdf), QStringLiteral("-")});
    ASSERT_TRUE(qpdf.waitForFinished(60000));
    const std::vector<double> sizes =
        PdfTextSizes(QString::fromLatin1(qpdf.readAllStandardOutput()));
    const double month = 20 / 1.1074, year = 40 / 1.1074; // Times New Roman's line is 1.1074 em
    const auto near = [&](double points) {
        return std::count_if(sizes.begin(), sizes.end(),
                             [&](double s) { return std::abs(s - points) < 0.05; });
    };
    EXPECT_EQ(near(year), 1); // the one year title
    EXPECT_GT(near(month), 0);
}

// --fit-paper: the design made for A4 fills an A3 sheet as it filled the A4 one, every text (the
// name block's too) √2 times its size; without it the texts keep their A4 sizes.
TEST_F(ExportTest, FitPaperScalesTheDesignToTheSheet) {
    const auto sizes = [&](bool fit) {
        PageExportJob r;
        r.outPath = Path(fit ? "fit.svg" : "plain.svg");
        r.paper = QPageSize(QPageSize::A3);
        r.fitPaper = fit;
        r.nameLines = {{0, "株式会社サンプル"}, {1, "東京都千代田区"}};
        std::string error;
        EXPECT_TRUE(ExportCalendarFile(r, error)) << error;
        std::vector<double> found;
        const QString svg = QString::fromUtf8(Read(r.outPath));
        for (auto it = QRegularExpression(R"re(font-size="([0-9.]+)")re").globalMatch(svg);
             it.hasNext();)
            found.push_back(it.next().captured(1).toDouble());
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        return found;
    };
    const std::vector<double> plain = sizes(false), fit = sizes(true);
    ASSERT_EQ(plain.size(), fit.size());
    ASSERT_FALSE(plain.empty());
    for (size_t i = 0; i < plain.size(); ++i)
        EXPECT_NEAR(fit[i] / plain[i], std::sqrt(2.0), 0.02) << plain[i];
}

// Long titles wrap in the real faces as on the recording canvas: in the PDF of the writing
// design, as poppler reads it, a title of Latin words and a Japanese one each take three lines
// of their day's cell, one under the other, every word inside the cell, broken between words.
TEST_F(ExportTest, LongTitlesWrapInsideTheirCellsAsAViewerReadsThem) {
    FixedPrinter printer;
    printer.ApplyPrinterOrientation(0);
    CTavuCalendarDoc doc(&printer);
    doc.RefreshPrinterMetrics();
    ChangeContent(doc, [](CalendarContent& content) {
        for (const CalendarTemplate& t : BuiltInTemplates())
            if (t.fileName == "notes.cln")
                content = t.content;
        content.settings.startDate = LocalMidnight(2027, 1, 1);
        content.settings.pageCount = 1;
        content.events.Insert(CSpecialDay(2027, 1, 13, "Quarterly planning review with the team"));
        content.events.Insert(CSpecialDay(2027, 1, 6, "町内会の打ち合わせと資料の準備"));
    });
    std::string error;
    const std::string path = Path("wrap.pdf");
    ASSERT_TRUE(ExportPage(doc, path, 300, error)) << error;
    const PdfProbe pdf = ProbePdf(QString::fromStdString(path));
    ASSERT_TRUE(pdf.ok);
    const CPageGeometry g = CPagePainter(doc).Geometry();
    constexpr double kPointsPerUnit = 72.0 / 2540.0;
    for (const auto& [day, title] :
         {std::pair{13, QStringLiteral("Quarterly planning review with the team")},
          std::pair{6, QStringLiteral("町内会の打ち合わせと資料の準備")}}) {
        SCOPED_TRACE(day);
        const PageRect cell = g.DayCell(g.Block(0), day);
        const QRectF box(cell.left * kPointsPerUnit, cell.top * kPointsPerUnit,
                         cell.Width() * kPointsPerUnit, cell.Height() * kPointsPerUnit);
        const QStringList titleWords = title.split(QLatin1Char(' '));
        QStringList words;
        std::vector<double> tops;
        for (const auto& [word, wordBox] : pdf.words) {
            if (!box.contains(wordBox.center()) || word == QString::number(day))
                continue;
            EXPECT_TRUE(box.adjusted(-0.5, -0.5, 0.5, 0.5).contains(wordBox)) << word.toStdString();
            words << word;
            if (tops.empty() || wordBox.top() > tops.back() + 1)
                tops.push_back(wordBox.top());
        }
        // The title whole, or as much as its lines hold and "…"; Latin words never broken.
        QString joined = words.join(QString());
        if (joined.endsWith(QStringLiteral("…")))
            joined.chop(1);
        const QString bare = QString(title).remove(QLatin1Char(' '));
        EXPECT_TRUE(bare.startsWith(joined)) << joined.toStdString();
        EXPECT_GE(joined.size(), bare.size() * 2 / 3) << joined.toStdString();
        if (titleWords.size() > 1) {
            for (qsizetype i = 0; i + 1 < words.size(); ++i) {
                EXPECT_TRUE(titleWords.contains(words[i])) << words[i].toStdString();
            }
        }
        EXPECT_GE(tops.size(), 3u);
    }
}
