// The press PDF as a print shop's tools read it: the boxes (pdfinfo -box), the structure
// (qpdf --check), the fonts (pdffonts), and the plates Ghostscript separates: the marks on every
// plate, black and greys on the black plate alone.
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "render/export_command.h"
#include "render/page_fonts.h"
#include "render/paper_sheet.h"
#include "render/preflight.h"
#include "render/press_pdf.h"
#include "render/qt_canvas.h"
#include "render/separations.h"
#include "support/doc_content.h"

namespace {

QString RunTool(const QString& program, const QStringList& arguments, int* code = nullptr) {
    QProcess p;
    p.start(program, arguments);
    p.waitForFinished(120000);
    if (code)
        *code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput());
}

// pdfinfo -box: "TrimBox: x0 y0 x1 y1" of the first page.
QRectF PdfBox(const QString& info, const char* name) {
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("%1:\\s+([0-9.]+)\\s+([0-9.]+)\\s+([0-9.]+)\\s+([0-9.]+)")
                               .arg(QLatin1String(name)))
            .match(info);
    if (!m.hasMatch())
        return {};
    return QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                  QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
}

// Black text and grey fills only: what a one-colour calendar would print on the black plate.
void MakeGrey(CalendarSettings& s) {
    for (COLORREF* c : {&s.yearTextColor, &s.monthTextColor, &s.workdayHeaderTextColor,
                        &s.holidayHeaderTextColor, &s.workdayDateTextColor, &s.holidayDateTextColor,
                        &s.userHolidayTextColor, &s.eventTextColor, &s.eventListTextColor})
        *c = 0x000000;
    for (COLORREF* c : {&s.yearBackColor, &s.monthBackColor, &s.workdayHeaderBackColor,
                        &s.holidayHeaderBackColor, &s.eventBackColor})
        *c = 0xC0C0C0;
    s.weekdayHeaderBackColors.fill(0xC0C0C0);
    s.weekdayDateTextColors.fill(0x000000);
}

class PressPdfTest : public ::testing::Test {
protected:
    QString Path(const char* name) { return dir.filePath(QLatin1String(name)); }
    QTemporaryDir dir;
    CSheetPrinter paper{QPageSize(QPageSize::A4)};
};

TEST_F(PressPdfTest, BoxesBleedAndMarksOnASheetAroundTheTrim) {
    for (const double bleed : {kDefaultBleedMm, 5.0, 0.0}) {
        SCOPED_TRACE(bleed);
        CTavuCalendarDoc doc(&paper);
        PressSettings press;
        press.bleedMm = bleed;
        std::string error;
        const QString out = Path("press.pdf");
        ASSERT_TRUE(ExportPressPdf(doc, out.toStdString(), press, error)) << error;
        int code = 0;
        const QString info =
            RunTool(QStringLiteral("pdfinfo"), {QStringLiteral("-box"), out}, &code);
        ASSERT_EQ(code, 0) << info.toStdString();
        const QRectF media = PdfBox(info, "MediaBox"), trim = PdfBox(info, "TrimBox"),
                     bleedBox = PdfBox(info, "BleedBox");
        const double mm = 72 / 25.4;
        EXPECT_NEAR(trim.width(), 210 * mm, 0.02);
        EXPECT_NEAR(trim.height(), 297 * mm, 0.02);
        EXPECT_NEAR(trim.left() - bleedBox.left(), bleed * mm, 0.02);
        EXPECT_NEAR(bleedBox.bottom() - trim.bottom(), bleed * mm, 0.02);
        // The marks need room outside the bleed, on every side.
        EXPECT_GE(bleedBox.left() - media.left(), kMarkLengthMm * mm);
        EXPECT_GE(media.bottom() - bleedBox.bottom(), kMarkLengthMm * mm);
        const QString check =
            RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), out}, &code);
        EXPECT_EQ(code, 0) << check.toStdString();
    }
}

TEST_F(PressPdfTest, PdfXInCmykWithMarksOnEveryPlateAndBlackOnTheBlackPlate) {
    struct Case {
        PdfStandard standard;
        const char* subtype;
        const char* version;
    };
    for (const Case& c : {Case{PdfStandard::kX1a, "PDF/X-1a:2001", "1.3"},
                          Case{PdfStandard::kX4, "PDF/X-4", "1.6"}}) {
        SCOPED_TRACE(c.subtype);
        CTavuCalendarDoc doc(&paper);
        ChangeSettings(doc, MakeGrey);
        PressSettings press;
        press.standard = c.standard;
        std::string error;
        const QString out = Path("x.pdf");
        ASSERT_TRUE(ExportPressPdf(doc, out.toStdString(), press, error)) << error;

        int code = 0;
        const QString info =
            RunTool(QStringLiteral("pdfinfo"), {QStringLiteral("-box"), out}, &code);
        ASSERT_EQ(code, 0);
        EXPECT_TRUE(info.contains(QLatin1String(c.subtype))) << info.toStdString();
        EXPECT_TRUE(
            info.contains(QRegularExpression(QStringLiteral("PDF version: +%1\\n").arg(c.version))))
            << info.toStdString();
        EXPECT_NEAR(PdfBox(info, "TrimBox").width(), 210 * 72 / 25.4, 0.02); // kept by pdfwrite
        const QString fonts = RunTool(QStringLiteral("pdffonts"), {out}, &code);
        ASSERT_EQ(code, 0);
        const QStringList rows = fonts.split('\n', Qt::SkipEmptyParts).mid(2);
        ASSERT_FALSE(rows.isEmpty());
        for (const QString& row : rows) // emb, sub, uni: every font embedded
            EXPECT_TRUE(row.contains(QRegularExpression(QStringLiteral(" yes +yes +yes "))))
                << row.toStdString();
        RunTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), out}, &code);
        EXPECT_EQ(code, 0);
        EXPECT_TRUE(RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), out})
                        .split('\n', Qt::SkipEmptyParts)
                        .size() <= 2); // no picture: nothing was flattened into one

        // The plates at 72 dpi: pixel = point, counted from the top.
        std::vector<InkPlate> plates;
        ASSERT_TRUE(SeparatePage(out, 1, 72, plates, error)) << error;
        std::map<QString, const InkPlate*> byName;
        for (const InkPlate& p : plates)
            byName[p.name] = &p;
        ASSERT_EQ(byName.size(), 4u);
        const InkPlate& k = *byName[QStringLiteral("Black")];
        const QRectF trim = PdfBox(info, "TrimBox");
        const QRectF bleedBox = PdfBox(info, "BleedBox");
        const int height = k.height;
        const auto inkAround = [](const InkPlate& p, int x0, int y0, int x1, int y1) {
            int most = 0;
            for (int y = std::max(0, y0); y < std::min(p.height, y1); ++y)
                for (int x = std::max(0, x0); x < std::min(p.width, x1); ++x)
                    most = std::max(most, p.At(x, y));
            return most;
        };
        // A corner mark: the trim line running out to the left of the bleed, near the top.
        const int markY = height - static_cast<int>(trim.bottom());
        const int markX = static_cast<int>(bleedBox.left()) - 15;
        // The centre mark below the bottom edge.
        const int centreX = static_cast<int>(trim.center().x());
        const int centreY = height - static_cast<int>(bleedBox.top()) + 5;
        for (const auto& [name, plate] : byName) {
            SCOPED_TRACE(name.toStdString());
            EXPECT_GT(inkAround(*plate, markX - 2, markY - 2, markX + 3, markY + 3), 64);
            EXPECT_GT(inkAround(*plate, centreX - 2, centreY - 2, centreX + 3, centreY + 3), 64);
        }
        // Inside the bleed: ink on the black plate, none on the others.
        const int x0 = static_cast<int>(bleedBox.left()) + 1,
                  x1 = static_cast<int>(bleedBox.right()) - 1;
        const int y0 = height - static_cast<int>(bleedBox.bottom()) + 1,
                  y1 = height - static_cast<int>(bleedBox.top()) - 1;
        EXPECT_GT(inkAround(k, x0, y0, x1, y1), 200);
        for (const char* colour : {"Cyan", "Magenta", "Yellow"})
            EXPECT_EQ(inkAround(*byName[QLatin1String(colour)], x0, y0, x1, y1), 0) << colour;
    }
}

TEST(PressCanvas, FillsThatReachTheEdgeGoIntoTheBleed) {
    // A page of 100 x 100 units drawn at one pixel a unit, 10 units from the image's corner.
    QImage image(120, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.translate(10, 10);
        CPageFonts fonts;
        CQtCanvas canvas(painter, {-10, -10, 110, 110}, true, fonts);
        canvas.ExtendEdgeFills({100, 100}, 6);
        canvas.FillRect({0, 0, 100, 20}, 0x0000FF);  // the top band: left, top, right
        canvas.FillRect({30, 40, 60, 60}, 0x00FF00); // inside: as it is
    }
    const QRgb red = qRgb(255, 0, 0), white = qRgb(255, 255, 255);
    EXPECT_EQ(image.pixel(5, 5), red);      // the corner of the bleed
    EXPECT_EQ(image.pixel(114, 12), red);   // beyond the right edge
    EXPECT_EQ(image.pixel(117, 12), white); // no further than the bleed
    EXPECT_EQ(image.pixel(50, 31), white);  // not below the band
    EXPECT_EQ(image.pixel(39, 49), white);  // the inner fill did not grow
    EXPECT_EQ(image.pixel(40, 50), qRgb(0, 255, 0));
}

TEST(PressColours, NeutralRgbBecomesGreyAndEverythingElseStays) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"/CSp cs 0 0 0 scn", "/CSp cs /CSpg cs 0 scn"},
        // A colour after the grey takes its own space back.
        {"/CSp cs 0 0 0 scn 1 0 0 scn", "/CSp cs /CSpg cs 0 scn /CSp cs 1 0 0 scn"},
        {"/CSp cs 0.5 0.5 0.5 scn 0.25 0.25 0.25 scn", "/CSp cs /CSpg cs 0.5 scn 0.25 scn"},
        {"/CSp CS 0.5 0.5 0.5 SCN", "/CSp CS /CSpg CS 0.5 SCN"},
        {"0 0 0 rg 0.2 0.2 0.2 RG 1 0 0 rg", "0 g 0.2 G 1 0 0 rg"},
        // Saved and restored: after Q the stream's RGB black is its own again.
        {"/CSp cs q 0 0 0 scn Q 1 0 0 scn", "/CSp cs q /CSpg cs 0 scn Q 1 0 0 scn"},
        // Not colours of the RGB space: patterns, other spaces, text, inline images.
        {"/PCSp cs 0 0 0 /P1 scn", "/PCSp cs 0 0 0 /P1 scn"},
        {"/CS0 cs 0 0 0 scn", "/CS0 cs 0 0 0 scn"},
        {"(0 0 0 rg) Tj <0000> Tj", "(0 0 0 rg) Tj <0000> Tj"},
        {"BI /W 1 /H 1 ID 0 0 0 rg EI", "BI /W 1 /H 1 ID 0 0 0 rg EI"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NeutralsAsGray(c.in, "/CSp", "/CSpg").toStdString(), c.out) << c.in;
}

} // namespace

namespace {

// A PDF of the test's own: a 120 x 90 pixel picture placed 2 x 1.5 inches (60 ppi), one line of
// 0.1 pt, RGB colours, no boxes but the page.
QString PictureAndHairlinePdf(const QString& path) {
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A5));
    writer.setResolution(72);
    QPainter painter(&writer);
    QImage picture(120, 90, QImage::Format_RGB32);
    picture.fill(QColor(200, 40, 40));
    painter.drawImage(QRectF(36, 36, 144, 108), picture);
    painter.setPen(QPen(QColor(0, 0, 255), 0.1));
    painter.drawLine(QPointF(36, 200), QPointF(300, 200));
    painter.end();
    return path;
}

} // namespace

TEST_F(PressPdfTest, PreflightOfAScreenPdfNamesWhatAPressWouldRefuse) {
    const QString pdf = PictureAndHairlinePdf(Path("screen.pdf"));
    PreflightReport report;
    std::string error;
    ASSERT_TRUE(Preflight(pdf, report, error)) << error;
    ASSERT_EQ(report.pages.size(), 1u);
    EXPECT_TRUE(report.pages[0].trim.isEmpty());
    ASSERT_EQ(report.pictures.size(), 1u);
    EXPECT_NEAR(*report.LowestPpi(), 60, 0.5);
    // pdfimages reads the same resolution.
    const QStringList rows = RunTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf})
                                 .split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[2].simplified().split(' ').value(12), QStringLiteral("60"));
    EXPECT_EQ(report.hairlines, 1);
    EXPECT_NEAR(report.thinnestLinePt, 0.1, 0.01);
    EXPECT_TRUE(report.colorSpaces.count(QStringLiteral("DeviceRGB")));
    EXPECT_GT(report.inkMaxPercent, 100); // the red picture converted: M and Y
    const QString text = PreflightText(report);
    for (const char* warning :
         {"仕上がり枠 (TrimBox) がありません", "60 ppi です", "RGB の色があります", "細い線: 1 本"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(warning))) << warning << "\n"
                                                               << text.toStdString();
}

TEST_F(PressPdfTest, PreflightOfThePressPdfFindsItsBoxesAndNoProblem) {
    CTavuCalendarDoc doc(&paper);
    ChangeSettings(doc, MakeGrey);
    PressSettings press;
    press.standard = PdfStandard::kX1a;
    std::string error;
    const QString out = Path("x.pdf");
    ASSERT_TRUE(ExportPressPdf(doc, out.toStdString(), press, error)) << error;
    PreflightReport report;
    ASSERT_TRUE(Preflight(out, report, error)) << error;
    ASSERT_EQ(report.pages.size(), 1u);
    EXPECT_NEAR(report.pages[0].trim.width(), 210 * 72 / 25.4, 0.02);
    EXPECT_NEAR(report.pages[0].bleed.width(), 216 * 72 / 25.4, 0.02);
    EXPECT_FALSE(report.fonts.empty());
    EXPECT_TRUE(report.AllFontsEmbedded());
    EXPECT_FALSE(report.colorSpaces.count(QStringLiteral("DeviceRGB")));
    EXPECT_EQ(report.hairlines, 0); // the page's one-pixel lines are made printable
    // Black only inside the bleed: 100 % at most.
    EXPECT_GT(report.inkMaxPercent, 90);
    EXPECT_LE(report.inkMaxPercent, 100.5);
    EXPECT_FALSE(PreflightText(report).contains(QStringLiteral("警告")))
        << PreflightText(report).toStdString();

    // A file that is not a PDF, or not there: a message, no report.
    QFile junk(Path("junk.pdf"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("%PDF-1.4\nnot really\n");
    junk.close();
    for (const char* name : {"junk.pdf", "missing.pdf"}) {
        error.clear();
        EXPECT_FALSE(Preflight(Path(name), report, error));
        EXPECT_TRUE(QString::fromStdString(error).contains(QLatin1String(name))) << error;
    }
}

namespace {

// A PDF written by hand from its objects' bodies (numbered from 1), with a classic table.
QByteArray HandMadePdf(const QList<QByteArray>& bodies) {
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    for (qsizetype i = 0; i < bodies.size(); ++i) {
        offsets << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + bodies[i] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 " + QByteArray::number(bodies.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype at : offsets)
        pdf += QByteArray::number(at).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(bodies.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

} // namespace

// A form that draws itself ten times over: the check ends, and still reads the page.
TEST_F(PressPdfTest, PreflightOfAFormThatDrawsItselfEnds) {
    const QByteArray form = "/X Do /X Do /X Do /X Do /X Do /X Do /X Do /X Do /X Do /X Do";
    const QByteArray pdf = HandMadePdf({
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 5 0 R "
        "/Resources << /XObject << /X 4 0 R >> >> >>",
        "<< /Type /XObject /Subtype /Form /BBox [0 0 10 10] /Resources << /XObject << /X 4 0 R "
        ">> >> /Length " +
            QByteArray::number(form.size()) + " >>\nstream\n" + form + "\nendstream",
        "<< /Length 20 >>\nstream\n0.1 w 0 0 m 9 9 l S /X Do\nendstream",
    });
    QFile file(Path("loop.pdf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(pdf);
    file.close();
    PreflightReport report;
    std::string error;
    ASSERT_TRUE(Preflight(Path("loop.pdf"), report, error)) << error;
    EXPECT_EQ(report.pages.size(), 1u);
    EXPECT_EQ(report.hairlines, 1);
}

// The year's band on a page without margins touches the trim: as Ghostscript draws the sheet,
// its colour runs to the bleed's edge and stops there.
TEST_F(PressPdfTest, AFillAtTheTrimRunsToTheBleedEdge) {
    CTavuCalendarDoc doc(&paper);
    ChangeSettings(doc, [](CalendarSettings& s) {
        s.marginLeft = s.marginRight = s.marginTop = 0;
        s.yearFill = 1;
        s.yearBackColor = 0x00C000; // green
    });
    std::string error;
    const QString out = Path("edge.pdf");
    ASSERT_TRUE(ExportPressPdf(doc, out.toStdString(), PressSettings{}, error)) << error;
    const QString png = Path("edge.png");
    int code = 0;
    RunTool(QStringLiteral("gs"),
            {QStringLiteral("-q"), QStringLiteral("-dBATCH"), QStringLiteral("-dNOPAUSE"),
             QStringLiteral("-dSAFER"), QStringLiteral("-sDEVICE=png16m"), QStringLiteral("-r72"),
             QStringLiteral("-sOutputFile=") + png, out},
            &code);
    ASSERT_EQ(code, 0);
    const QImage sheet(png);
    ASSERT_FALSE(sheet.isNull());
    const QString info = RunTool(QStringLiteral("pdfinfo"), {QStringLiteral("-box"), out});
    const QRectF bleed = PdfBox(info, "BleedBox"), trim = PdfBox(info, "TrimBox");
    const int top = sheet.height() - static_cast<int>(std::ceil(bleed.bottom())); // from the top
    const int left = static_cast<int>(std::ceil(bleed.left()));
    const int middle = static_cast<int>(trim.center().x());
    const QRgb green = qRgb(0, 192, 0);
    EXPECT_EQ(sheet.pixel(left + 1, top + 1), green);    // the bleed's corner
    EXPECT_EQ(sheet.pixel(middle, top + 1), green);      // above the trim
    EXPECT_NE(sheet.pixel(middle + 20, top - 3), green); // not beyond the bleed
}

// Without Ghostscript a PDF/X cannot be made: the export says so and leaves no file.
TEST_F(PressPdfTest, WithoutGhostscriptPdfXIsRefusedAndNothingIsWritten) {
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", dir.path().toLocal8Bit()); // a folder with no programs
    CTavuCalendarDoc doc(&paper);
    PressSettings press;
    press.standard = PdfStandard::kX4;
    std::string error;
    const bool written = ExportPressPdf(doc, Path("x.pdf").toStdString(), press, error);
    PreflightReport report;
    std::string preflightError;
    // The plates of the preflight need Ghostscript too.
    const bool checked =
        Preflight(PictureAndHairlinePdf(Path("screen.pdf")), report, preflightError);
    qputenv("PATH", path);
    EXPECT_FALSE(written);
    EXPECT_TRUE(QString::fromStdString(error).contains(QStringLiteral("Ghostscript"))) << error;
    EXPECT_FALSE(QFile::exists(Path("x.pdf")));
    EXPECT_FALSE(checked);
    EXPECT_TRUE(QString::fromStdString(preflightError).contains(QStringLiteral("Ghostscript")))
        << preflightError;
}
