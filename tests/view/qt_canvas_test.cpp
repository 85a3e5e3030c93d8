// The page drawn with QPainter: pixels of pens, text placement and cutting, the whole page.
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "document/tavu_calender_doc.h"
#include "page/page_painter.h"
#include "text/local_time.h"
#include "view/page_renderer.h"
#include "view/qt_canvas.h"

namespace {

// A white image of `pixels` square showing the page from (0, 0) at `pixelsPerUnit`.
QImage Image(int pixels) {
    QImage image(pixels, pixels, QImage::Format_RGB32);
    // A new QImage has undefined contents, and the tests count anything not white as ink.
    image.fill(Qt::white);
    return image;
}

int InkInColumn(const QImage& image, int x) {
    int ink = 0;
    // Any pixel that is not pure white adds one, faint antialiased ones included.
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
        // Dividing by the scale puts the line near pixel row 100 at each zoom: 100 / 0.0378 is
        // 2645 units, 100 / 2.0 is 50.
        const int32_t y = static_cast<int32_t>(100 / pixelsPerUnit);
        canvas.DrawLine(0, y, static_cast<int32_t>(150 / pixelsPerUnit), y, kBlackPen);
        p.end();
        // Column 50 crosses the line once, so the count is the pen's thickness. A pen that scaled
        // with the page would be two pixels thick at 2.0.
        EXPECT_EQ(InkInColumn(image, 50), 1);
    }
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
    // Heights are in tenths of a point and the page in hundredths of a millimetre: 12 pt is 12 /
    // 72 * 2540 = 423 units. Likewise 12 gives 1.2 pt, or 42 units.
    EXPECT_EQ(canvas.FontHeight(), 423);
    font.lfHeight = 12; // 42 units
    canvas.SelectFont(font);
    EXPECT_EQ(canvas.FontHeight(), 42);
    canvas.DrawText("88", {0, 0, 200, 100}, kAlignRight | kAlignBottom, 0x000000);
    // Nine characters about 42 units wide need far more than the 60 available.
    canvas.DrawText("月曜日月曜日月曜日", {0, 200, 60, 300}, kAlignLeft, 0x0000FF);
    p.end();
    const QRect box(0, 0, 200, 100);
    // The extents start inverted so that the first inked pixel sets them. If nothing is drawn,
    // left and top stay at 400 and the box check fails.
    int left = 400, right = 0, top = 400, bottom = 0, outside = 0;
    for (int y = 0; y < 400; ++y)
        for (int x = 0; x < 400; ++x) {
            QRgb c = image.pixel(x, y);
            if (c == qRgb(255, 255, 255))
                continue;
            // The rows above 200 belong to "88" and those below to the long text, so each is
            // measured on its own.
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
    // Two half-width digits take about 42 units, so right-aligned text starts well past the
    // middle.
    EXPECT_GT(left, 120);
    EXPECT_EQ(outside, 0); // the long text is cut at x = 60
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
    // A zero width would put the stop at 0 and leave the tab untested.
    ASSERT_GT(stop, 0);
    PageSize size = canvas.MeasureText("01/01\tA", true);
    // The five characters of "01/01" end before the first stop, eight average widths in, so "A"
    // begins exactly there.
    EXPECT_EQ(size.cx, stop + canvas.TextWidth("A"));
    EXPECT_EQ(size.cy, 423);
}

TEST(QtCanvasTest, NewCalendarPaintsThePageOnScreen) {
    CTavuCalenderDoc doc;
    doc.settings.startDate = LocalMidnight(2000, 1, 1);
    doc.settings.paperBackColor = 0x00FFFF; // yellow
    CPageRenderer renderer(doc);
    // The layout is built before Draw and the hit test at the end, which both depend on it.
    renderer.RefreshLayout();
    // 96 dpi with 2540 page units to the inch, about 0.0378 pixels a unit; an A4 sheet of 21000 x
    // 29700 units becomes roughly 794 x 1122 pixels.
    const double pixelsPerUnit = 96 / 2540.0;
    QImage image(850, 1200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.scale(pixelsPerUnit, pixelsPerUnit);
    // The rectangle reaches 500 units beyond the sheet on the right and below, to take in the
    // shadow.
    renderer.Draw(p, {0, 0, 21500, 30200}, false);
    p.end();
    EXPECT_EQ(image.pixel(30, 30), qRgb(255, 255, 0));      // paper
    // This pixel is about (21300, 29900) in page units, just past the sheet's lower right corner.
    EXPECT_EQ(image.pixel(805, 1130), qRgb(128, 128, 128)); // shadow
    EXPECT_EQ(image.pixel(300, 100), qRgb(192, 220, 192));  // year band fill (0xC0DCC0)
    // The hit test of the renderer's page agrees with what is drawn.
    EXPECT_TRUE(renderer.Page().HitTestDate(2000 + 5 * 809 + 400, 3500 + 1200 + 100));
}

} // namespace
