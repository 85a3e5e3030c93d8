// The name block from the command line: --set lines on an exported page as pdftotext reads it,
// in the calendar's own place or the default one, the keys refused, --dump, and --batch: one
// export per row of a CSV list.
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
