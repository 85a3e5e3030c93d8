// The page drawn with QPainter: pixels of pens, text placement and cutting, the whole page.
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <optional>

#include "document/picture_settings.h"
#include "document/tavu_calendar_doc.h"
#include "page/page_painter.h"
#include "render/page_renderer.h"
#include "render/picture_cache.h"
#include "render/qt_canvas.h"
#include "support/doc_content.h"
#include "text/local_time.h"

namespace {

// A white image of `pixels` square showing the page from (0, 0) at `pixelsPerUnit`.
QImage Image(int pixels) {
    QImage image(pixels, pixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

int InkInColumn(const QImage& image, int x) {
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        ink += image.pixel(x, y) != qRgb(255, 255, 255);
    return ink;
}

TEST(QtCanvasTest, OneUnitPensStayOnePixelAtEveryZoom) {
    for (double pixelsPerUnit : {0.0378, 0.3, 2.0}) {
        SCOPED_TRACE(pixelsPerUnit);
        QImage image = Image(200);
        QPainter p(&image);
        p.scale(pixelsPerUnit, pixelsPerUnit);
        CPageFonts fonts;
        CQtCanvas canvas(p, {0, 0, 100000, 100000}, false, fonts);
        const int32_t y = static_cast<int32_t>(100 / pixelsPerUnit);
        canvas.DrawLine(0, y, static_cast<int32_t>(150 / pixelsPerUnit), y, kBlackPen);
        p.end();
        EXPECT_EQ(InkInColumn(image, 50), 1);
    }
}

// The window's canvas does not scale a picture for a new size on its own thread: the first paint
// shows the placeholder (or a copy of another size), a worker scales it once however often the
// page is painted meanwhile, and after pictureReady the paint shows the smoothly scaled picture.
TEST(QtCanvasTest, TheWindowScalesAPictureForANewSizeOnAWorker) {
    QTemporaryDir dir;
    QImage source(64, 32, QImage::Format_RGB32);
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 32; ++y)
            source.setPixel(x, y, qRgb(x * 4, y * 8, x < 32 ? 255 : 0));
    const QString path = dir.filePath(QStringLiteral("p.png"));
    ASSERT_TRUE(source.save(path));
    const PictureRef ref{path.toStdString(), {}, "p.png"};
    CPictureCache cache;
    ASSERT_FALSE(cache.Get(ref)->image.isNull()); // decoded already: only the scaling is left
    int ready = 0;
    QEventLoop loop;
    QObject::connect(&cache, &CPictureCache::pictureReady, &loop, [&] {
        ++ready;
        loop.quit();
    });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    const PageRect box{10, 10, 110, 60};
    auto paint = [&](double scale) {
        QImage image = Image(static_cast<int>(120 * scale));
        QPainter p(&image);
        p.scale(scale, scale);
        CPageFonts fonts;
        CQtCanvas canvas(p, {0, 0, 1000, 1000}, false, fonts);
        canvas.SetPictures(&cache, false, nullptr, 1);
        EXPECT_TRUE(canvas.DrawPicture(ref, box, kFitStretch, {}));
        p.end();
        return image;
    };
    const QImage first = paint(2);
    EXPECT_EQ(first.pixel(60, 50), qRgb(0xE8, 0xE8, 0xE8));
    paint(2); // asked again, whether or not the worker is done
    loop.exec();
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(cache.ScalingsMade(), 1);
    const QImage scaled = source.scaled(200, 100, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage shown = paint(2);
    EXPECT_EQ(shown.copy(20, 20, 200, 100), scaled);
    EXPECT_EQ(cache.ScalingsMade(), 1);

    // A new size: meanwhile the copy at hand is stretched, not the placeholder.
    const QImage meanwhile = paint(3);
    EXPECT_NE(meanwhile.pixel(40, 40), qRgb(0xE8, 0xE8, 0xE8));
    EXPECT_EQ(qBlue(meanwhile.pixel(40, 40)), 255);
    EXPECT_EQ(qBlue(meanwhile.pixel(300, 40)), 0);
    loop.exec();
    EXPECT_EQ(cache.ScalingsMade(), 2);
    EXPECT_EQ(paint(3).copy(30, 30, 300, 150),
              source.scaled(300, 150, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

TEST(QtCanvasTest, TextIsAlignedAndCutAtItsRectangle) {
    QImage image = Image(400);
    QPainter p(&image);
    CPageFonts fonts;
    CQtCanvas canvas(p, {0, 0, 400, 400}, true, fonts);
    FontSpec font;
    font.lfHeight = 120; // 42 pixels at one pixel a unit
    font.SetFaceName("ＭＳ ゴシック");
    canvas.SelectFont(font);
    EXPECT_EQ(canvas.FontHeight(), 423);
    font.lfHeight = 12; // 42 units
    canvas.SelectFont(font);
    EXPECT_EQ(canvas.FontHeight(), 42);
    canvas.DrawText("88", {0, 0, 200, 100}, kAlignRight | kAlignBottom, 0x000000);
    canvas.DrawText("月曜日月曜日月曜日", {0, 200, 60, 300}, kAlignLeft, 0x0000FF);
    p.end();
    const QRect box(0, 0, 200, 100);
    int left = 400, right = 0, top = 400, bottom = 0, outside = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x) {
            QRgb c = image.pixel(x, y);
            if (c == qRgb(255, 255, 255))
                continue;
            if (y < 200) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            } else if (x >= 60 || y >= 300) {
                ++outside;
            }
        }
    EXPECT_TRUE(box.contains(left, top));
    EXPECT_GT(right, 185); // right aligned
    EXPECT_GT(bottom, 80); // bottom aligned
    EXPECT_GT(left, 120);
    EXPECT_EQ(outside, 0); // the long text is cut at x = 60
}

// Texts of one face and colour drawn in turn are drawn together, to the same pixels; anything
// else drawn between them still covers the texts before it and lies under those after it.
TEST(QtCanvasTest, TextsDrawnTogetherKeepThePixelsAndTheOrder) {
    CPageFonts fonts;
    FontSpec font;
    font.lfHeight = 30; // 106 units: each text fits its rectangle, so none is cut
    font.SetFaceName("ＭＳ ゴシック");
    const char* texts[] = {"1", "2", "日曜", "31", "Mo"};
    const auto paint = [&](bool canvasPerText, bool fillBetween) {
        QImage image = Image(400);
        QPainter p(&image);
        p.scale(0.5, 0.5);
        std::optional<CQtCanvas> canvas;
        for (int i = 0; i < 5; ++i) {
            if (canvasPerText || !canvas) {
                canvas.reset();
                canvas.emplace(p, PageRect{0, 0, 800, 800}, true, fonts);
                canvas->SelectFont(font);
            }
            const int32_t top = 20 + i * 130;
            canvas->DrawText(texts[i], {20, top, 500, top + 120}, kAlignLeft,
                             i == 4 ? 0x0000FF : 0);
            if (fillBetween && i == 1) // over the first two texts' left part
                canvas->FillRect({0, 0, 60, 270}, 0xFFFFFF);
        }
        canvas.reset();
        p.end();
        return image;
    };
    const QImage together = paint(false, false);
    int covered = 0; // ink where the fill goes
    for (int x = 0; x < 30; ++x)
        for (int y = 0; y < 135; ++y)
            covered += together.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_GT(covered, 20);
    EXPECT_TRUE(together == paint(true, false));
    const QImage filled = paint(false, true);
    EXPECT_TRUE(filled == paint(true, true));
    for (int x = 0; x < 30; ++x) // the fill covers what was drawn before it
        for (int y = 0; y < 135; ++y)
            ASSERT_EQ(filled.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
    EXPECT_GT(InkInColumn(filled, 20), 0); // and lies under what came after it
}

TEST(QtCanvasTest, MeasuredTabsLandOnDefaultStops) {
    QImage image = Image(10);
    QPainter p(&image);
    CPageFonts fonts;
    CQtCanvas canvas(p, {0, 0, 10, 10}, true, fonts);
    FontSpec font;
    font.lfHeight = 120;
    font.SetFaceName("ＭＳ ゴシック");
    canvas.SelectFont(font);
    const int32_t stop = 8 * canvas.AverageCharWidth();
    ASSERT_GT(stop, 0);
    PageSize size = canvas.MeasureText("01/01\tA", true);
    EXPECT_EQ(size.cx, stop + canvas.TextWidth("A"));
    EXPECT_EQ(size.cy, 423);
}

TEST(QtCanvasTest, NewCalendarPaintsThePageOnScreen) {
    CTavuCalendarDoc doc;
    ChangeSettings(doc, [&](CalendarSettings& s) { s.startDate = LocalMidnight(2000, 1, 1); });
    ChangeSettings(doc, [&](CalendarSettings& s) { s.paperBackColor = 0x00FFFF; }); // yellow
    CPageRenderer renderer(doc);
    renderer.RefreshLayout();
    const double pixelsPerUnit = 96 / 2540.0;
    QImage image(850, 1200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.scale(pixelsPerUnit, pixelsPerUnit);
    renderer.Draw(p, {0, 0, 21500, 30200}, false);
    p.end();
    EXPECT_EQ(image.pixel(30, 30), qRgb(255, 255, 0));      // paper
    EXPECT_EQ(image.pixel(805, 1130), qRgb(128, 128, 128)); // shadow
    EXPECT_EQ(image.pixel(300, 100), qRgb(192, 220, 192));  // year band fill (0xC0DCC0)
    // The hit test of the renderer's page agrees with what is drawn.
    EXPECT_TRUE(renderer.Page().HitTestDate(2000 + 5 * 809 + 400, 3500 + 1200 + 100));
}

} // namespace

namespace {

FontSpec Face(const char* face, int32_t lfHeight) {
    FontSpec font;
    font.lfHeight = lfHeight;
    font.SetFaceName(face);
    return font;
}

// Ink bounding box of everything not white.
QRect Ink(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

// Texts are drawn from shaped glyphs kept with the layout; the pixels must be those of drawing
// the string itself, fallback glyphs and lines included, at screen and print scales.
TEST(QtCanvasTest, KeptGlyphsDrawTheSamePixelsAsTheString) {
    FontSpec underlined = Face("Times New Roman", 120);
    underlined.lfUnderline = 1;
    underlined.lfStrikeOut = 1;
    const struct {
        FontSpec font;
        const char* text;
    } cases[] = {{Face("ＭＳ ゴシック", 120), "2027年 1月 令和9年"},
                 {Face("Times New Roman", 240), "January 漢字 fallback"},
                 {underlined, "Underlined ｶﾅ"}};
    for (double pixelsPerUnit : {96 / 2540.0, 0.3}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(pixelsPerUnit));
            CPageFonts fonts;
            const PageFont& font = fonts.Get(c.font);
            const auto paint = [&](auto draw) {
                QImage image = Image(600);
                QPainter p(&image);
                p.setRenderHint(QPainter::Antialiasing);
                p.scale(pixelsPerUnit, pixelsPerUnit);
                draw(p);
                p.end();
                return image;
            };
            const QImage expected = paint([&](QPainter& p) {
                p.setFont(font.font);
                p.drawText(QPointF(100, 100 + font.ascent), QString::fromUtf8(c.text));
            });
            for (int pass = 0; pass < 2; ++pass) { // shaped, then kept
                const QImage got = paint([&](QPainter& p) {
                    CQtCanvas canvas(p, {0, 0, 1000000, 1000000}, true, fonts);
                    canvas.SelectFont(c.font);
                    canvas.DrawText(c.text, {100, 100, 900000, 900000}, kAlignLeft, 0);
                });
                EXPECT_EQ(Ink(got), Ink(expected));
                EXPECT_TRUE(got == expected);
            }
        }
    }
}

// lfWidth stretches the face to that average character width; lfEscapement turns the text
// counterclockwise about the point it is aligned at.
TEST(QtCanvasTest, StoredWidthStretchesAndEscapementTurnsTheText) {
    CPageFonts fonts;
    FontSpec plain = Face("ＭＳ ゴシック", 45); // 158 units high
    QImage image = Image(10);
    QPainter p(&image);
    CQtCanvas canvas(p, {0, 0, 10, 10}, true, fonts);
    canvas.SelectFont(plain);
    const int32_t natural = canvas.TextWidth("ABCD");
    const int32_t average = canvas.AverageCharWidth();
    FontSpec wide = plain;
    wide.lfWidth = average * 2;
    canvas.SelectFont(wide);
    EXPECT_EQ(canvas.AverageCharWidth(), average * 2);
    EXPECT_NEAR(canvas.TextWidth("ABCD"), natural * 2, natural * 0.02);
    EXPECT_EQ(canvas.FontHeight(), 158); // the height stays
    p.end();

    // The ink of "ABCD" drawn in the box (100, 100)-(1100, 1100); `leftRise` is how much higher
    // the ink of the left half sits than that of the right half.
    struct Drawn {
        QRect ink;
        double leftRise = 0;
    };
    const auto draw = [&](const FontSpec& font, uint32_t flags) {
        QImage out = Image(1200);
        QPainter q(&out);
        CQtCanvas c(q, {0, 0, 1200, 1200}, true, fonts);
        c.SelectFont(font);
        c.DrawText("ABCD", {100, 100, 1100, 1100}, flags, 0);
        c.Flush();
        q.end();
        Drawn d{Ink(out)};
        double sum[2] = {0, 0}, count[2] = {0, 0};
        for (int y = 0; y < out.height(); ++y)
            for (int x = 0; x < out.width(); ++x)
                if (out.pixel(x, y) != qRgb(255, 255, 255)) {
                    const int half = x < d.ink.center().x() ? 0 : 1;
                    sum[half] += y;
                    ++count[half];
                }
        d.leftRise = sum[1] / std::max(1.0, count[1]) - sum[0] / std::max(1.0, count[0]);
        return d;
    };
    const QRect normal = draw(plain, kAlignLeft | kAlignTop).ink;
    const QRect stretched = draw(wide, kAlignLeft | kAlignTop).ink;
    EXPECT_NEAR(stretched.width(), normal.width() * 2, normal.width() * 0.05);
    EXPECT_EQ(stretched.top(), normal.top());
    EXPECT_NEAR(stretched.left(), normal.left(), 4); // left aligned: it grows to the right
    const QRect right = draw(wide, kAlignRight | kAlignTop).ink;
    EXPECT_NEAR(right.right(), 1100, 30); // and right aligned to the left (bearings aside)

    // A quarter turn about the centre of the box stands the line upright across the centre.
    FontSpec turned = plain;
    turned.lfEscapement = 900;
    const QRect centred = draw(plain, kAlignHCenter | kAlignVCenter).ink;
    const QRect upright = draw(turned, kAlignHCenter | kAlignVCenter).ink;
    EXPECT_NEAR(upright.height(), centred.width(), 6);
    EXPECT_NEAR(upright.width(), centred.height(), 6);
    EXPECT_NEAR(upright.center().x(), centred.center().x(), 20);
    EXPECT_NEAR(upright.center().y(), centred.center().y(), 20);
    // Counterclockwise, as on paper: at 45 degrees the line rises to the right.
    turned.lfEscapement = 450;
    EXPECT_LT(draw(turned, kAlignHCenter | kAlignVCenter).leftRise, -50);
    turned.lfEscapement = -450;
    EXPECT_GT(draw(turned, kAlignHCenter | kAlignVCenter).leftRise, 50);
}
