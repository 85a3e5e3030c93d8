// Pictures as the exports draw them, read by independent tools: the crop of cover, contain and
// stretch and the focus in the pixels of a PNG (the strict reader), the resolution pdfimages
// finds in a PDF and the export's warning under 300 ppi, the missing picture's box and report,
// the SVG's embedded picture as rsvg-convert draws it, a press PDF's picture reaching the bleed
// edge as Ghostscript draws it, and the cache that decodes on its workers.
#include <QBuffer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>

#include "page/picture_fit.h"
#include "render/export_command.h"
#include "render/paper_sheet.h"
#include "render/picture_cache.h"
#include "render/picture_check.h"
#include "render/preflight.h"
#include "render/press_pdf.h"
#include "render/svg_canvas.h"
#include "support/doc_content.h"
#include "support/strict_png.h"

namespace {

constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kWhite = 0xFFFFFF;

QString RunTool(const QString& program, const QStringList& arguments, int* code = nullptr) {
    QProcess p;
    p.start(program, arguments);
    p.waitForFinished(120000);
    if (code)
        *code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput());
}

class PictureExport : public ::testing::Test {
protected:
    std::string Path(const char* name) { return dir.filePath(QLatin1String(name)).toStdString(); }
    // A picture of `w` x `h` pixels, its left half red and its right half blue.
    std::string TwoHalves(const char* name, int w, int h, const char* format = "PNG") {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(QColor(Qt::blue));
        QPainter(&image).fillRect(0, 0, w / 2, h, Qt::red);
        const std::string path = Path(name);
        EXPECT_TRUE(image.save(QString::fromStdString(path), format));
        return path;
    }
    // One picture by millimetres on a white page without anything else.
    void PlaceOne(CTavuCalendarDoc& doc, const std::string& path, PageRect box, int32_t fit,
                  int32_t focusX = kFocusScale / 2) {
        ChangeSettings(doc, [&](CalendarSettings& s) {
            s.paperBackColor = 0xFFFFFF;
            s.drawYear = s.drawMonth = s.drawWeekday = s.drawDate = s.drawEventList = 0;
            s.monthBorder = 0;
            PictureElement e;
            e.source = PictureSourceOfFile(path);
            e.place = kPictureAtMillimetres;
            e.left = box.left, e.top = box.top, e.width = box.Width(), e.height = box.Height();
            e.framing = {fit, focusX, kFocusScale / 2};
            s.pictures.elements = {e};
        });
    }
    QTemporaryDir dir;
    CSheetPrinter paper{QPageSize(QPageSize::A4)};
};

// The colour of the PNG's pixel at page point (x, y) in page units.
uint32_t PixelAt(const StrictPng& png, const CTavuCalendarDoc& doc, int dpi, double x, double y) {
    const QPointF p = PageOnSheet(doc, dpi).map(QPointF(x, y));
    const auto px = static_cast<uint32_t>(p.x()), py = static_cast<uint32_t>(p.y());
    if (px >= png.width || py >= png.height)
        return 0xDEAD;
    return png.pixels[py * png.width + px];
}

TEST_F(PictureExport, CoverContainAndStretchCropAsTheirFitSays) {
    const std::string picture = TwoHalves("halves.png", 200, 100);
    const PageRect box{4000, 4000, 8000, 8000}; // a 40 mm square
    const int dpi = 100;
    // Points across the box's middle row at 10 %, 40 %, 60 %, 90 % of its width, and one in its
    // top tenth.
    const struct {
        const char* what;
        int32_t fit;
        int32_t focusX;
        uint32_t at10, at40, at60, at90, top;
    } cases[] = {
        {"cover round the middle", kFitCover, 5000, kRed, kRed, kBlue, kBlue, kRed},
        {"cover at the left edge", kFitCover, 0, kRed, kRed, kRed, kRed, kRed},
        {"cover at the right edge", kFitCover, kFocusScale, kBlue, kBlue, kBlue, kBlue, kBlue},
        {"contain", kFitContain, 5000, kRed, kRed, kBlue, kBlue, kWhite},
        {"stretch", kFitStretch, 0, kRed, kRed, kBlue, kBlue, kRed},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        CTavuCalendarDoc doc(&paper);
        PlaceOne(doc, picture, box, k.fit, k.focusX);
        const std::string out = Path("fit.png");
        std::string error;
        std::vector<PictureUse> uses;
        ASSERT_TRUE(ExportPage(doc, out, dpi, error, nullptr, nullptr, &uses)) << error;
        QFile f(QString::fromStdString(out));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        StrictPng png;
        ASSERT_EQ(ReadStrictPng(std::string_view(bytes.data(), bytes.size()), png), "");
        const double mid = (box.top + box.bottom) / 2.0;
        const auto at = [&](double fraction) {
            return PixelAt(png, doc, dpi, box.left + fraction * box.Width(), mid);
        };
        EXPECT_EQ(at(0.1), k.at10);
        EXPECT_EQ(at(0.4), k.at40);
        EXPECT_EQ(at(0.6), k.at60);
        EXPECT_EQ(at(0.9), k.at90);
        EXPECT_EQ(
            PixelAt(png, doc, dpi, box.left + 0.1 * box.Width(), box.top + 0.05 * box.Height()),
            k.top);
        EXPECT_EQ(PixelAt(png, doc, dpi, box.left - 300, mid), kWhite); // nothing outside the box
        ASSERT_EQ(uses.size(), 1u);
        EXPECT_TRUE(uses[0].error.empty());
    }
}

TEST_F(PictureExport, PdfimagesFindsThePlacedResolutionAndACoarsePictureIsNamed) {
    const std::string fine = TwoHalves("fine.png", 600, 300);
    const std::string coarse = TwoHalves("coarse.jpg", 100, 50, "JPEG");
    // Two inches by one: 600 pixels across make 300 ppi, 100 make 50.
    const PageRect box{2000, 2000, 2000 + 5080, 2000 + 2540};
    for (const auto& [path, ppi] : {std::pair{fine, 300}, std::pair{coarse, 50}}) {
        SCOPED_TRACE(path);
        CTavuCalendarDoc doc(&paper);
        PlaceOne(doc, path, box, kFitStretch);
        const std::string out = Path("ppi.pdf");
        std::string error;
        std::vector<PictureUse> uses;
        ASSERT_TRUE(ExportPage(doc, out, 300, error, nullptr, nullptr, &uses)) << error;
        int code = 0;
        const QString list = RunTool(QStringLiteral("pdfimages"),
                                     {QStringLiteral("-list"), QString::fromStdString(out)}, &code);
        ASSERT_EQ(code, 0);
        // page num type width height color comp bpc enc interp object ID x-ppi y-ppi ...
        const QRegularExpressionMatch m =
            QRegularExpression(
                QStringLiteral(
                    R"(\n\s*1\s+\d+\s+image\s+(\d+)\s+(\d+)\s+\S+\s+\d+\s+\d+\s+\S+\s+\S+\s+\d+\s+\d+\s+(\d+)\s+(\d+))"))
                .match(list);
        ASSERT_TRUE(m.hasMatch()) << list.toStdString();
        EXPECT_NEAR(m.captured(3).toInt(), ppi, 1) << list.toStdString();
        EXPECT_NEAR(m.captured(4).toInt(), ppi, 1);
        ASSERT_EQ(uses.size(), 1u);
        EXPECT_NEAR(uses[0].ppi, ppi, 0.01);
        // The preflight of the file finds the same.
        PreflightReport report;
        ASSERT_TRUE(Preflight(QString::fromStdString(out), report, error)) << error;
        ASSERT_TRUE(report.LowestPpi());
        EXPECT_NEAR(*report.LowestPpi(), ppi, 1);
        const std::string warning = PictureUseWarning(uses[0]);
        if (ppi < 300) {
            EXPECT_NE(warning.find("coarse.jpg"), std::string::npos) << warning;
            EXPECT_NE(warning.find("50 ppi"), std::string::npos) << warning;
        } else {
            EXPECT_EQ(warning, "");
        }
    }
}

TEST_F(PictureExport, AMissingOrUnreadablePictureIsAMarkedBoxAndReported) {
    QFile broken(QString::fromStdString(Path("broken.png")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("\x89PNG\r\n\x1a\nnot a picture at all");
    broken.close();
    for (const char* name : {"missing.png", "broken.png"}) {
        SCOPED_TRACE(name);
        CTavuCalendarDoc doc(&paper);
        const PageRect box{4000, 4000, 12000, 8000};
        PlaceOne(doc, Path(name), box, kFitCover);
        const std::string out = Path("missing.png.out.png");
        std::string error;
        std::vector<PictureUse> uses;
        ASSERT_TRUE(ExportPage(doc, out, 100, error, nullptr, nullptr, &uses)) << error;
        ASSERT_EQ(uses.size(), 1u);
        EXPECT_FALSE(uses[0].error.empty());
        const std::string warning = PictureUseWarning(uses[0]);
        EXPECT_NE(warning.find(name), std::string::npos) << warning;
        // The box's outline is drawn where the picture would be; the rest of the page is white.
        const QImage image(QString::fromStdString(out));
        const QPointF corner =
            PageOnSheet(doc, 100).map(QPointF(box.left, (box.top + box.bottom) / 2.0));
        EXPECT_LT(qGray(image.pixel(static_cast<int>(corner.x()), static_cast<int>(corner.y()))),
                  200);
    }
}

TEST_F(PictureExport, TheSvgCarriesThePictureAsADataUri) {
    const std::string picture = TwoHalves("halves.jpg", 200, 100, "JPEG");
    CTavuCalendarDoc doc(&paper);
    const PageRect box{4000, 4000, 8000, 8000};
    PlaceOne(doc, picture, box, kFitCover, 0);
    const std::string out = Path("page.svg");
    std::string error;
    ASSERT_TRUE(ExportPage(doc, out, 100, error)) << error;
    QFile f(QString::fromStdString(out));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("href=\"data:image/jpeg;base64,"));
    const QString png = dir.filePath(QStringLiteral("svg.png"));
    int code = 0;
    // 210 mm at 100 dpi.
    RunTool(QStringLiteral("rsvg-convert"),
            {QStringLiteral("--dpi-x=100"), QStringLiteral("--dpi-y=100"), QStringLiteral("-o"),
             png, QString::fromStdString(out)},
            &code);
    ASSERT_EQ(code, 0);
    const QImage drawn(png);
    ASSERT_FALSE(drawn.isNull());
    const double px = 100 / 2540.0;
    // Cover at the left edge: red across the whole box (JPEG colours are near, not exact).
    for (const double fraction : {0.1, 0.9}) {
        const QColor c =
            drawn.pixelColor(static_cast<int>((box.left + fraction * box.Width()) * px),
                             static_cast<int>(6000 * px));
        EXPECT_GT(c.red(), 200) << fraction;
        EXPECT_LT(c.blue(), 60) << fraction;
    }
    // Left of the box the page is empty (the SVG has no paper of its own).
    const QColor outside =
        drawn.pixelColor(static_cast<int>(3700 * px), static_cast<int>(6000 * px));
    EXPECT_TRUE(outside.alpha() == 0 || outside == Qt::white) << outside.name().toStdString();
}

// A picture across the top of a page without margins runs on into the bleed, to its edge.
TEST_F(PictureExport, APressPictureAtTheTrimReachesTheBleedEdge) {
    QImage red(300, 100, QImage::Format_RGB32);
    red.fill(QColor(Qt::red));
    const std::string path = Path("red.png");
    ASSERT_TRUE(red.save(QString::fromStdString(path)));
    CTavuCalendarDoc doc(&paper);
    const PageSize page = doc.GetPaperSize();
    PlaceOne(doc, path, {0, 0, page.cx, 6000}, kFitCover);
    const QString out = QString::fromStdString(Path("press.pdf"));
    std::string error;
    std::vector<PictureUse> uses;
    ASSERT_TRUE(ExportPressPdf(doc, out.toStdString(), PressSettings{}, error, nullptr, &uses))
        << error;
    ASSERT_EQ(uses.size(), 1u);
    const QString png = dir.filePath(QStringLiteral("press.png"));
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
    const QRegularExpressionMatch m =
        QRegularExpression(
            QStringLiteral(R"(BleedBox:\s+([0-9.]+)\s+([0-9.]+)\s+([0-9.]+)\s+([0-9.]+))"))
            .match(info);
    ASSERT_TRUE(m.hasMatch()) << info.toStdString();
    const int left = static_cast<int>(std::ceil(m.captured(1).toDouble()));
    const int top = sheet.height() - static_cast<int>(std::floor(m.captured(4).toDouble()));
    const int middle = sheet.width() / 2;
    // Ghostscript's colour conversion may leave red a step off 255.
    const auto isRed = [&](int x, int y) {
        const QRgb c = sheet.pixel(x, y);
        return qRed(c) > 240 && qGreen(c) < 16 && qBlue(c) < 16;
    };
    EXPECT_TRUE(isRed(left + 1, top + 1)); // the bleed's corner
    EXPECT_TRUE(isRed(middle, top + 1));   // above the trim
    EXPECT_FALSE(isRed(middle, top - 3));  // not past the bleed
}

TEST(PictureCacheTest, RequestDecodesOnAWorkerAndSignalsOnceReady) {
    QTemporaryDir dir;
    QImage image(64, 32, QImage::Format_RGB32);
    image.fill(QColor(Qt::green));
    const QString path = dir.filePath(QStringLiteral("g.png"));
    ASSERT_TRUE(image.save(path));
    CPictureCache cache;
    const PictureRef ref{path.toStdString(), {}, "g.png"};
    QEventLoop loop;
    int ready = 0;
    QObject::connect(&cache, &CPictureCache::pictureReady, &loop, [&] {
        ++ready;
        loop.quit();
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    EXPECT_EQ(cache.Request(ref), nullptr); // a placeholder meanwhile
    // Asked again before the signal: the worker may have finished already, but it decodes once.
    cache.Request(ref);
    loop.exec();
    EXPECT_EQ(ready, 1);
    const auto decoded = cache.Request(ref);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->image.size(), QSize(64, 32));
    EXPECT_EQ(cache.Get(ref), decoded); // the same decoding, not another

    // Scaled once per size; a changed file is another picture.
    const QImage a = cache.Scaled(ref, *decoded, decoded->image.rect(), QSize(16, 8));
    EXPECT_EQ(a.size(), QSize(16, 8));
    EXPECT_EQ(cache.Scaled(ref, *decoded, decoded->image.rect(), QSize(16, 8)).cacheKey(),
              a.cacheKey());
    const std::string before = CPictureCache::IdentityOf(ref);
    QImage(10, 10, QImage::Format_RGB32).save(path);
    EXPECT_NE(CPictureCache::IdentityOf(ref), before);
    EXPECT_EQ(cache.Get(ref)->image.size(), QSize(10, 10));
    // A file that is not there is said at once, without a worker.
    const auto gone =
        cache.Request({dir.filePath(QStringLiteral("none.png")).toStdString(), {}, "none"});
    ASSERT_TRUE(gone);
    EXPECT_TRUE(gone->image.isNull());
    EXPECT_FALSE(gone->error.empty());
}

} // namespace

namespace {

// What the window shows before any export: the same resolutions and errors the export reports.
TEST_F(PictureExport, TheCheckFindsWhatTheExportReportsWithoutDrawing) {
    const std::string fine = TwoHalves("fine.png", 600, 300);
    const std::string coarse = TwoHalves("coarse.jpg", 100, 50, "JPEG");
    CTavuCalendarDoc doc(&paper);
    PlaceOne(doc, fine, {2000, 2000, 2000 + 5080, 2000 + 2540}, kFitStretch);
    ChangeSettings(doc, [&](CalendarSettings& s) {
        s.pictures.bandHeight = 2540;
        s.pictures.bandPicture = PictureSourceOfFile(coarse);
        s.pictures.logo = PictureSourceOfFile(Path("gone.png"));
        s.nameBlock.lines[0].text = "たぶ";
    });
    const std::vector<PictureUse> checked = CheckPictures(doc);
    std::vector<PictureUse> exported;
    std::string error;
    ASSERT_TRUE(ExportPage(doc, Path("check.pdf"), 300, error, nullptr, nullptr, &exported))
        << error;
    ASSERT_EQ(checked.size(), 3u);
    ASSERT_EQ(exported.size(), 3u);
    for (size_t i = 0; i < checked.size(); ++i) {
        SCOPED_TRACE(checked[i].name);
        EXPECT_EQ(checked[i].path, exported[i].path);
        EXPECT_NEAR(checked[i].ppi, exported[i].ppi, 0.01);
        EXPECT_EQ(checked[i].error.empty(), exported[i].error.empty());
    }
}

} // namespace

namespace {

// The picture of every page is decoded once and written once: each page's image is the same
// PDF object.
TEST_F(PictureExport, APictureOnEveryPageIsOneObjectOfThePdf) {
    const std::string picture = TwoHalves("every.jpg", 900, 300, "JPEG");
    CTavuCalendarDoc doc(&paper);
    ChangeSettings(doc, [&](CalendarSettings& s) {
        s.pageCount = 3;
        s.pictures.bandHeight = 5000;
        s.pictures.bandPicture = PictureSourceOfFile(picture);
    });
    const std::string out = Path("every.pdf");
    std::string error;
    ASSERT_TRUE(ExportPage(doc, out, 300, error)) << error;
    const QString list = RunTool(QStringLiteral("pdfimages"),
                                 {QStringLiteral("-list"), QString::fromStdString(out)});
    // page num type ... object ID
    const QRegularExpression row(
        QStringLiteral(R"(^\s*(\d+)\s+\d+\s+image(?:\s+\S+){7}\s+(\d+)\s+0\s)"),
        QRegularExpression::MultilineOption);
    QList<int> pages;
    QSet<int> objects;
    for (auto it = row.globalMatch(list); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        pages.push_back(m.captured(1).toInt());
        objects.insert(m.captured(2).toInt());
    }
    EXPECT_EQ(pages, (QList<int>{1, 2, 3})) << list.toStdString();
    EXPECT_EQ(objects.size(), 1) << list.toStdString();
}

} // namespace

namespace {

// A camera's JPEG stands on its side with an EXIF orientation: it is drawn, measured and carried
// into the SVG turned upright.
TEST_F(PictureExport, AnExifTurnedJpegIsTakenUpright) {
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(QColor(Qt::blue));
    QPainter(&image).fillRect(0, 0, 100, 100, Qt::red);
    QByteArray jpeg;
    {
        QBuffer out(&jpeg);
        out.open(QIODevice::WriteOnly);
        ASSERT_TRUE(image.save(&out, "JPEG"));
    }
    // An EXIF block after the start marker: one entry, Orientation (0x0112) = 6, "turn 90°
    // clockwise to show".
    const char exif[] = "\xFF\xE1\x00\x22"
                        "Exif\0\0"
                        "II*\0\x08\0\0\0"
                        "\x01\0"
                        "\x12\x01\x03\0\x01\0\0\0\x06\0\0\0"
                        "\0\0\0\0";
    jpeg.insert(2, QByteArray(exif, sizeof exif - 1));
    const std::string path = Path("turned.jpg");
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(jpeg);
    file.close();
    const PictureRef ref{path, {}, "turned.jpg"};
    EXPECT_EQ(CPictureCache::Decode(ref).image.size(), QSize(100, 200));

    CTavuCalendarDoc doc(&paper);
    // 100 pixels across half an inch: 200 ppi upright (400 if it were taken as it is stored).
    PlaceOne(doc, path, {2000, 2000, 2000 + 1270, 2000 + 2540}, kFitStretch);
    const std::vector<PictureUse> checked = CheckPictures(doc);
    ASSERT_EQ(checked.size(), 1u);
    EXPECT_NEAR(checked[0].ppi, 200, 0.01);
    const std::string svg = PageSvgDocument(doc);
    // Not the file as it is (a viewer might not turn it) but the upright picture as a PNG.
    EXPECT_NE(svg.find("data:image/png;base64,"), std::string::npos);
    EXPECT_NE(svg.find("<image width=\"100\" height=\"200\""), std::string::npos);
}

} // namespace
