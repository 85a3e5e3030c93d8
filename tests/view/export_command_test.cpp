// Export of the page: one file per format, and the refusals of the command.
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sstream>

#include "document/calendar_storage.h"
#include "text/local_time.h"
#include "view/export_command.h"

namespace {

// Exports calendars into a temporary folder that each test gets afresh, then judges the result by
// reading back the files left there. Some tests go through RunExportCommand, which takes a
// request, reports on a stream and returns an exit code; others call ExportPage with a document, a
// resolution and an error string. The ending of the output name selects PDF, PNG or SVG. A file
// that cannot be opened reads as empty, so a missing export shows up as a failed content check.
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
    // MediaBox holds the page size in points, 72 to the inch; the two captures are width and
    // height.
    QRegularExpressionMatch box = QRegularExpression(R"(/MediaBox \[0 0 ([0-9.]+) ([0-9.]+)\])")
                                      .match(QString::fromLatin1(pdf));
    ASSERT_TRUE(box.hasMatch());
    // 210 / 25.4 * 72 is about 595.3 and 297 / 25.4 * 72 about 841.9; the tolerance leaves room
    // for a size rounded to whole points.
    EXPECT_NEAR(box.captured(1).toDouble(), 210 / 25.4 * 72, 0.5); // points
    EXPECT_NEAR(box.captured(2).toDouble(), 297 / 25.4 * 72, 0.5);
    EXPECT_TRUE(pdf.contains("/FontFile")); // embedded

    // A landscape printer gives a landscape page.
    FixedPrinter printer;
    printer.ApplyPrinterOrientation(0);
    // The document is given the printer's address, so the printer is declared first and outlives
    // it.
    CTavuCalenderDoc doc(&printer);
    std::string error;
    // Writes over the portrait file from above, so the swapped width and height below also show
    // that an existing file is replaced.
    ASSERT_TRUE(ExportPage(doc, r.outPath, 300, error)) << error;
    box = QRegularExpression(R"(/MediaBox \[0 0 ([0-9.]+) ([0-9.]+)\])")
              .match(QString::fromLatin1(Read(r.outPath)));
    ASSERT_TRUE(box.hasMatch());
    EXPECT_NEAR(box.captured(1).toDouble(), 297 / 25.4 * 72, 0.5);
    EXPECT_NEAR(box.captured(2).toDouble(), 210 / 25.4 * 72, 0.5);
}

TEST_F(ExportTest, PngAtTheAskedResolutionOnWhitePaper) {
    CTavuCalenderDoc doc;
    // Yellow, with red in the low byte. The screen shows this colour as the paper, but an export
    // must leave it out.
    doc.settings.paperBackColor = 0x00FFFF;
    std::string error;
    const std::string path = Path("page.png");
    ASSERT_TRUE(ExportPage(doc, path, 150, error)) << error;
    QImage image(QString::fromStdString(path));
    // 210 / 25.4 * 150 = 1240.2 and 297 / 25.4 * 150 = 1753.9, each rounded to the nearest pixel.
    EXPECT_EQ(image.size(), QSize(1240, 1754)); // 210 x 297 mm at 150 dpi
    EXPECT_EQ(image.pixel(10, 10), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(image.width() - 3, image.height() - 3), qRgb(255, 255, 255));
}

TEST_F(ExportTest, SvgCarriesTheTexts) {
    ExportRequest r;
    // The upper-case ending must be recognised as SVG too.
    r.outPath = Path("page.SVG");
    r.year = 1999;
    std::ostringstream err;
    ASSERT_EQ(RunExportCommand(r, err), 0) << err.str();
    QByteArray svg = Read(r.outPath);
    EXPECT_TRUE(svg.contains("<svg"));
    // The angle brackets require the year to be a whole text node, which fails if glyphs are
    // written as outlines or the text is split up.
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
    CTavuCalenderDoc monthly;
    // One month to a page, which makes the year twelve pages.
    monthly.settings.rows = monthly.settings.columns = 1;
    // Months count from 0 here, so 3 is April.
    monthly.settings.startMonth = 3;
    const std::string calendar = Path("monthly.cln");
    std::string error;
    // The request names a calendar by path, so the document has to be saved before the command can
    // load it.
    ASSERT_TRUE(SaveCalendarToPath(monthly, calendar, error)) << error;
    r.calendarPath = calendar;
    std::ostringstream err;
    ASSERT_EQ(RunExportCommand(r, err), 0) << err.str();
    // With several images only the numbered names are written, not the plain one.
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
        // April to December fill pages 1 to 9; page 10 is January, where the year title has to
        // move on to 2028.
        EXPECT_TRUE(svg.contains(page <= 9 ? ">2027<" : ">2028<"));
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("month-13.svg"))));

    // 2 x 3: two pages in one PDF, and two PNG files.
    CTavuCalenderDoc half;
    // Six months to a page, so twelve months need two pages.
    half.settings.rows = 2;
    half.settings.columns = 3;
    half.settings.pageCount = kPagesForYear;
    ASSERT_TRUE(ExportPage(half, Path("half.pdf"), 72, error)) << error;
    const QString pdf = QString::fromLatin1(Read(Path("half.pdf")));
    // The lookahead keeps the page tree's /Pages entry from being counted as a page.
    EXPECT_EQ(pdf.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s\\w])"))), 2);
    ASSERT_TRUE(ExportPage(half, Path("half.png"), 30, error)) << error;
    EXPECT_FALSE(QImage(QString::fromStdString(Path("half-01.png"))).isNull());
    EXPECT_FALSE(QImage(QString::fromStdString(Path("half-02.png"))).isNull());
    EXPECT_FALSE(QFile::exists(QString::fromStdString(Path("half.png"))));

    // The page argument counts from 0 and the number in the name from 1, with two digits. It goes
    // before the ending of the file name; the dot in the folder b.c must not be taken for one.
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
    };
    // A year of 0 or an empty calendar leaves the request's default in place. The resolution
    // counts as asked for only with dpiGiven, so 300 is refused for a PDF when given but ignored
    // otherwise.
    const Case cases[] = {
        {"page.jpg", 300, false, 0, "", 2, ".pdf, .png, .svg"},
        {"page", 300, false, 0, "", 2, ".pdf, .png, .svg"},
        {"page.png", 300, false, 1970, "", 2, "--year"},
        {"page.png", 0, true, 0, "", 2, "--dpi"},
        {"page.png", 5000, true, 0, "", 2, "--dpi"},
        {"page.pdf", 300, true, 0, "", 2, "--dpi は PNG"},
        {"page.svg", 150, true, 0, "", 2, "--dpi は PNG"},
        {"page.pdf", 300, false, 0, "missing.cln", 1, "missing.cln"},
        {"no/such/dir/page.pdf", 300, false, 0, "", 1, "書き込めません"},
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
        std::ostringstream err;
        EXPECT_EQ(RunExportCommand(r, err), c.exitCode);
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // check.
        EXPECT_EQ(err.str().rfind("tavucal: ", 0), 0u) << err.str();
        EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
        EXPECT_FALSE(QFile::exists(QString::fromStdString(r.outPath)));
    }
    // Looks at the whole folder, to catch leftovers under other names and a created "no" directory
    // that the check on outPath would miss.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 0);
}

TEST_F(ExportTest, AFailedExportKeepsTheOldFile) {
    const std::string path = Path("keep.png");
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
    f.close();
    CTavuCalenderDoc doc;
    std::string error;
    // Resolution 0 makes the export fail. The old bytes survive only if the target is not
    // truncated before the new content is complete.
    EXPECT_FALSE(ExportPage(doc, path, 0, error));
    EXPECT_EQ(Read(path), QByteArray("old"));
}

} // namespace
