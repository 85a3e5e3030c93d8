// The name block from the command line: --set lines on an exported page as pdftotext reads it,
// in the calendar's own place or the default one, the keys refused, --dump, and --batch: one
// export per row of a CSV list, or every row's pages in one PDF.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "cli/batch_command.h"
#include "document/calendar_storage.h"
#include "document/printer_device.h"
#include "document/tavu_calendar_doc.h"
#include "support/doc_content.h"
#include "support/pdf_probe.h"

namespace {

struct TavucalRun {
    int exitCode = -1;
    QString out, err;
};

TavucalRun Tavucal(const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(TAVUCAL_EXE), arguments);
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

constexpr double kPointsPerMm = 72 / 25.4;

TEST(NameBlockCommand, SetLinesAreOnTheExportedPageBelowTheGrid) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("named.pdf");
    const TavucalRun run =
        Tavucal({"--export", pdf, "--year", "2027", "--paper", "A4", "--set", "name.1=株式会社たぶ",
                 "--set", "name.3=03-1234-5678", "--set", "name.4=https://example.jp/"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const PdfProbe probe = ProbePdf(pdf);
    ASSERT_TRUE(probe.ok);
    for (const char* word : {"株式会社たぶ", "03-1234-5678", "https://example.jp/"})
        EXPECT_TRUE(probe.Has(QString::fromUtf8(word))) << word << ": " << probe.text.toStdString();
    // A new calendar has 20 mm margins: the lines lie in the bottom one, in order.
    const QRectF name = probe.Box(QStringLiteral("株式会社たぶ"));
    const QRectF phone = probe.Box(QStringLiteral("03-1234-5678"));
    EXPECT_GT(name.top(), (297 - 20) * kPointsPerMm);
    // Words' boxes are the faces' ascent and descent, which may overlap the next line: their
    // centres give the order.
    const QRectF url = probe.Box(QStringLiteral("https://example.jp/"));
    EXPECT_GT(phone.center().y(), name.bottom() - 1);
    EXPECT_GT(url.center().y(), phone.bottom() - 1);
    EXPECT_LT(url.bottom(), 297 * kPointsPerMm);
}

TEST(NameBlockCommand, TheCalendarsOwnPlaceIsKeptAndDumped) {
    QTemporaryDir dir;
    FixedPrinter printer;
    CTavuCalendarDoc doc(&printer);
    ChangeSettings(doc, [](CalendarSettings& s) {
        s.nameBlock.place = kNameAtMillimetres;
        s.nameBlock.left = 3000;
        s.nameBlock.top = 4000;
        s.nameBlock.width = 10000;
        s.nameBlock.height = 1500;
        s.nameBlock.align = kNameAlignLeft;
        s.nameBlock.lines[0].text = "有限会社こよみ";
    });
    const QString cln = dir.filePath("named.cln");
    std::string error;
    ASSERT_TRUE(SaveCalendarToPath(doc, cln.toStdString(), error)) << error;

    const QString pdf = dir.filePath("over.pdf");
    const TavucalRun run = Tavucal(
        {"--export", pdf, "--year", "2027", "--paper", "A4", "--set", "name.2=電話 0120", cln});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const PdfProbe probe = ProbePdf(pdf);
    const QRectF name = probe.Box(QStringLiteral("有限会社こよみ"));
    ASSERT_FALSE(name.isEmpty()) << probe.text.toStdString();
    EXPECT_NEAR(name.left(), 30 * kPointsPerMm, 1.5);
    EXPECT_GT(name.top(), 40 * kPointsPerMm - 1);
    EXPECT_LT(probe.Box(QStringLiteral("0120")).bottom(), 55 * kPointsPerMm + 1);

    const TavucalRun dump = Tavucal({"--dump", cln});
    ASSERT_EQ(dump.exitCode, 0) << dump.err.toStdString();
    EXPECT_TRUE(dump.out.contains("\"nameBlock\"")) << dump.out.toStdString();
    EXPECT_TRUE(dump.out.contains("\"text\": \"有限会社こよみ\""));
    EXPECT_TRUE(dump.out.contains("\"place\": 2"));
}

TEST(NameBlockCommand, KeysItCannotTakeAreUsageErrors) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath("never.pdf");
    const struct {
        const char* setting;
        const char* said;
    } cases[] = {
        {"logo=", "logo"},
        {"picture.13=a.jpg", "picture.13"},
        {"picture.0=c.png", "picture.0"},
        {"name.7=x", "name.7"},
        {"colour=red", "colour"},
        {"name.1", "KEY=VALUE"},
    };
    for (const auto& c : cases) {
        const TavucalRun run = Tavucal({"--export", pdf, "--set", QString::fromUtf8(c.setting)});
        EXPECT_EQ(run.exitCode, 2) << c.setting;
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.said))) << run.err.toStdString();
        EXPECT_FALSE(QFile::exists(pdf)) << c.setting;
    }
    EXPECT_EQ(Tavucal({"--holidays", "2027", "--set", "name.1=x"}).exitCode, 2);
}

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

TEST(BatchCommand, OneExportPerRowABadRowCountedAndTheRestWritten) {
    QTemporaryDir dir;
    const QString list = dir.filePath("list.csv");
    // Shift_JIS, as a spreadsheet on a Japanese system saves it: name.1, year, name.2.
    const QByteArray header = "name.1,year,name.2\r\n";
    QByteArray rows;
    rows += "\x8a\x94\x8e\xae\x89\xef\x8e\xd0\x20\x41,2027,03-1111-2222\r\n"; // 株式会社 A
    rows += "\"B/C: \"\"D\"\"\",2028,03-3333-4444\r\n";
    rows += "E,1800,x\r\n";       // a year the calendar cannot show
    rows += "F,2027,x,extra\r\n"; // more columns than the header
    rows += "G,2029,03-5555-6666\r\n";
    WriteFile(list, header + rows);
    const QString out = dir.filePath("out");
    ASSERT_TRUE(QDir().mkpath(out));
    const TavucalRun run = Tavucal({"--batch", list, "--export", out + "/{name.1}-{year}.pdf"});
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("CSV の 4 行目")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("CSV の 5 行目"));
    EXPECT_TRUE(run.err.contains("5/5"));
    EXPECT_TRUE(run.err.contains("5 行のうち 2 行"));

    const struct {
        const char* file;
        const char* name;
        const char* phone;
        const char* year;
    } written[] = {
        {"株式会社 A-2027.pdf", "株式会社", "03-1111-2222", "2027"},
        {"B_C_ _D_-2028.pdf", "B/C:", "03-3333-4444", "2028"},
        {"G-2029.pdf", "G", "03-5555-6666", "2029"},
    };
    for (const auto& w : written) {
        const PdfProbe probe = ProbePdf(out + "/" + QString::fromUtf8(w.file));
        ASSERT_TRUE(probe.ok) << w.file << " in " << QDir(out).entryList().join(' ').toStdString();
        for (const char* word : {w.name, w.phone, w.year})
            EXPECT_TRUE(probe.Has(QString::fromUtf8(word))) << w.file << ": " << word;
    }
    EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), 3);
}

TEST(BatchCommand, AHeaderOrPatternItCannotTakeIsAUsageError) {
    QTemporaryDir dir;
    const QString list = dir.filePath("list.csv");
    WriteFile(list, "name.1,picture.13\nA,a.png\n");
    EXPECT_EQ(Tavucal({"--batch", list, "--export", dir.filePath("{name.1}.pdf")}).exitCode, 2);
    WriteFile(list, "name.1\nA\n");
    const TavucalRun run = Tavucal({"--batch", list, "--export", dir.filePath("{name.2}.pdf")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains("{name.2}")) << run.err.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
}

// Page `page` (from 1) of a PDF as pdftotext reads it.
QString PageText(const QString& pdf, int page) {
    return RunTool(QStringLiteral("pdftotext"),
                   {"-f", QString::number(page), "-l", QString::number(page), pdf, "-"});
}

TEST(BatchCommand, WithoutAKeyEveryRowsPagesGoIntoOnePdfInRowOrder) {
    QTemporaryDir dir;
    const QString list = dir.filePath("list.csv");
    WriteFile(list, "name.1,year,name.3\n"
                    "株式会社あさひ,2027,03-1111-0001\n"
                    "株式会社いずみ,1800,03-1111-0002\n" // a year the calendar cannot show
                    "株式会社うみ,2029,03-1111-0003\n"
                    "株式会社えき,2030,03-1111-0004\n");
    const QString pdf = dir.filePath("all.pdf");
    const TavucalRun run = Tavucal(
        {"--batch", list, "--export", pdf, "--paper", "A4", "--pages", "2", "--year", "2026"});
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("CSV の 3 行目")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("4 行のうち 1 行"));
    const PdfProbe probe = ProbePdf(pdf);
    ASSERT_TRUE(probe.ok);
    EXPECT_EQ(probe.pages, 6); // two pages for each good row
    const struct {
        const char *name, *phone, *year;
    } pages[] = {{"株式会社あさひ", "03-1111-0001", "2027"},
                 {"株式会社うみ", "03-1111-0003", "2029"},
                 {"株式会社えき", "03-1111-0004", "2030"}};
    for (int row = 0; row < 3; ++row)
        for (int half = 1; half <= 2; ++half) {
            const QString text = PageText(pdf, 2 * row + half);
            // The second page goes on with the next year's months.
            for (const char* word :
                 {pages[row].name, pages[row].phone, half == 1 ? pages[row].year : ""})
                EXPECT_TRUE(text.contains(QString::fromUtf8(word)))
                    << "page " << 2 * row + half << ": " << word << "\n"
                    << text.toStdString();
            for (int other = 0; other < 3; ++other) {
                if (other != row) {
                    EXPECT_FALSE(text.contains(QString::fromUtf8(pages[other].name)));
                }
            }
        }
}

TEST(BatchCommand, OnePdfOfNoGoodRowIsNotWrittenAndImagesNeedAKey) {
    QTemporaryDir dir;
    const QString list = dir.filePath("list.csv");
    WriteFile(list, "name.1,year\nA,1800\nB,x\n");
    const QString pdf = dir.filePath("none.pdf");
    const TavucalRun run = Tavucal({"--batch", list, "--export", pdf, "--paper", "A4"});
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("2 行のうち 2 行")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("none.pdf")) << run.err.toStdString();
    for (const char* image : {"one.png", "one.svg"}) {
        const TavucalRun refused =
            Tavucal({"--batch", list, "--export", dir.filePath(image), "--paper", "A4"});
        EXPECT_EQ(refused.exitCode, 2) << image;
        EXPECT_TRUE(refused.err.contains("{キー}")) << refused.err.toStdString();
    }
    const TavucalRun press = Tavucal({"--batch", list, "--export", pdf, "--press"});
    EXPECT_EQ(press.exitCode, 2) << press.err.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"list.csv"});
}

// A file that cannot be written: the one PDF's run fails saying where, and a row's file is that
// row's failure, counted, while the other rows are written.
TEST(BatchCommand, AnOutputThatCannotBeWrittenIsToldAndCounted) {
    QTemporaryDir dir;
    const QString list = dir.filePath("list.csv");
    WriteFile(list, "name.1\nA\nB\n");
    const QString nowhere = dir.filePath("missing/all.pdf");
    const TavucalRun one = Tavucal({"--batch", list, "--export", nowhere, "--paper", "A4"});
    EXPECT_EQ(one.exitCode, 1);
    EXPECT_TRUE(one.err.contains(nowhere)) << one.err.toStdString();

    ASSERT_TRUE(QDir().mkpath(dir.filePath("A")));
    const TavucalRun rows =
        Tavucal({"--batch", list, "--export", dir.filePath("{name.1}/page.pdf"), "--paper", "A4"});
    EXPECT_EQ(rows.exitCode, 1);
    EXPECT_TRUE(rows.err.contains("CSV の 3 行目")) << rows.err.toStdString();
    EXPECT_TRUE(rows.err.contains("2 行のうち 1 行")) << rows.err.toStdString();
    EXPECT_TRUE(ProbePdf(dir.filePath("A/page.pdf")).ok);
}

// Page `page` (from 1) as pdftoppm draws it, in grey at a low resolution.
QByteArray Rendered(const QString& pdf, int page) {
    QTemporaryDir dir;
    const QString prefix = dir.filePath("page");
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {"-r", "30", "-gray", "-f", QString::number(page), "-l",
                                         QString::number(page), "-singlefile", pdf, prefix});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    QFile f(prefix + ".pgm");
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A row's pages are drawn over a layout made once: they look as the single export of the same
// settings does, in a file of its own and as pages of the one PDF.
TEST(BatchCommand, ARowsPagesAreTheSingleExportsPages) {
    QTemporaryDir dir;
    const QString list = dir.filePath("list.csv");
    WriteFile(list,
              "name.1,name.2\n有限会社こよみ,大阪市北区 1-2\n株式会社たぶ,東京都千代田区 3-4\n");
    const QStringList common = {"--paper", "A3", "--fit-paper", "--year", "2027", "--pages", "2"};
    const TavucalRun single =
        Tavucal(QStringList{"--export", dir.filePath("single.pdf"), "--set", "name.1=株式会社たぶ",
                            "--set", "name.2=東京都千代田区 3-4"} +
                common);
    ASSERT_EQ(single.exitCode, 0) << single.err.toStdString();
    const QByteArray expected[] = {Rendered(dir.filePath("single.pdf"), 1),
                                   Rendered(dir.filePath("single.pdf"), 2)};
    ASSERT_FALSE(expected[0].isEmpty());
    ASSERT_NE(expected[0], expected[1]);

    ASSERT_TRUE(QDir().mkpath(dir.filePath("out")));
    const TavucalRun files = Tavucal(
        QStringList{"--batch", list, "--export", dir.filePath("out/{name.1}.pdf")} + common);
    ASSERT_EQ(files.exitCode, 0) << files.err.toStdString();
    const QString all = dir.filePath("all.pdf");
    ASSERT_EQ(Tavucal(QStringList{"--batch", list, "--export", all} + common).exitCode, 0);
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(Rendered(dir.filePath("out/株式会社たぶ.pdf"), page), expected[page - 1]);
        EXPECT_NE(Rendered(dir.filePath("out/有限会社こよみ.pdf"), page), expected[page - 1]);
        EXPECT_EQ(Rendered(all, 2 + page), expected[page - 1]);
    }
}

// The 名入れ design on a B3 sheet, scaled up from A4: each row's name over the design's own
// address and telephone, every text larger by the papers' ratio.
TEST(BatchCommand, TheBusinessDesignOnB3TakesEachRowsName) {
    QTemporaryDir dir;
    const QString design =
        QStringLiteral(TAVU_FIXTURES) + QStringLiteral("/../../resources/templates/business.cln");
    const QString list = dir.filePath("list.csv");
    WriteFile(list, "name.1\n有限会社こよみ\n株式会社たぶ\n");
    const QString pdf = dir.filePath("b3.pdf");
    const TavucalRun run = Tavucal({"--batch", list, "--export", pdf, "--paper", "364x515mm",
                                    "--fit-paper", "--year", "2027", design});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const PdfProbe probe = ProbePdf(pdf);
    ASSERT_EQ(probe.pages, 2);
    EXPECT_NEAR(probe.pageSize.width(), 364 * kPointsPerMm, 1);
    const char* names[] = {"有限会社こよみ", "株式会社たぶ"};
    for (int page = 1; page <= 2; ++page) {
        const QString text = PageText(pdf, page);
        EXPECT_TRUE(text.contains(QString::fromUtf8(names[page - 1]))) << text.toStdString();
        EXPECT_TRUE(text.contains("03-0000-0000")) << text.toStdString();
        EXPECT_FALSE(text.contains("株式会社サンプル"));
    }
    // The telephone line's height, A4 against B3 (the design's 10 pt line, about 1.73 times).
    const TavucalRun a4 = Tavucal({"--export", dir.filePath("a4.pdf"), "--paper", "A4", design});
    ASSERT_EQ(a4.exitCode, 0) << a4.err.toStdString();
    const double small = ProbePdf(dir.filePath("a4.pdf")).Box("03-0000-0000").height();
    const double large = probe.Box("03-0000-0000").height();
    ASSERT_GT(small, 0);
    EXPECT_NEAR(large / small, 364.0 / 210, 0.1);
}

TEST(BatchCommand, ValuesAreMadeSafeAsFileNames) {
    const struct {
        const char* value;
        const char* safe;
    } cases[] = {
        {"株式会社たぶ", "株式会社たぶ"},
        {"../../etc/passwd", "_.._etc_passwd"},
        {"a\tb\nc", "a_b_c"},
        {"  .hidden. ", "hidden"},
        {"", "_"},
        {"\xFFok", "_ok"},
        {"<>:\"|?*\\", "________"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SafeFileNamePart(c.value), c.safe) << c.value;
    // Cut at a character boundary.
    std::string longName;
    for (int i = 0; i < 100; ++i)
        longName += "あ";
    const std::string cut = SafeFileNamePart(longName);
    EXPECT_EQ(cut.size(), 120u);
    std::string unknown;
    EXPECT_EQ(BatchOutputPath("out/{a}-{b}.pdf", {"a", "b"}, {"x/y"}, unknown), "out/x_y-_.pdf");
    EXPECT_FALSE(BatchOutputPath("{c}.pdf", {"a"}, {}, unknown));
    EXPECT_EQ(unknown, "c");
}

} // namespace
