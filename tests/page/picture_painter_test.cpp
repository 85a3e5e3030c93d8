// Pictures on the drawn page: the band taken from the grid's room on either side, the page's own
// picture and the elements sharing the band, pictures by millimetres, the cover as the first
// sheet, the logo beside the name block, and the marked box of a picture that is not there.
#include <gtest/gtest.h>

#include "document/tavu_calendar_doc.h"
#include "page/name_block_painter.h"
#include "page/page_painter.h"
#include "page/picture_fit.h"
#include "page/picture_painter.h"
#include "page/recording_canvas.h"
#include "support/doc_content.h"

namespace {

PictureSource At(const char* path) {
    PictureSource s;
    s.absolutePath = path;
    return s;
}

RecordingCanvas Paint(const CTavuCalendarDoc& doc, int sheet,
                      std::vector<std::string> missing = {}) {
    CPagePainter painter(doc);
    painter.SetSheetIndex(sheet);
    const PageSize page = doc.GetPaperSize();
    RecordingCanvas canvas({0, 0, page.cx, page.cy}, true);
    canvas.missingPictures = std::move(missing);
    painter.paintPage(canvas);
    return canvas;
}

TEST(PicturePainter, TheBandTakesItsRoomFromTheGridAboveOrBelow) {
    CTavuCalendarDoc doc;
    const PageSize page = doc.GetPaperSize();
    for (const int32_t side : {kBandAboveGrid, kBandBelowGrid}) {
        SCOPED_TRACE(side);
        ChangeSettings(doc, [&](CalendarSettings& s) {
            s.drawEventList = 0;
            s.pictures.bandSide = side;
            s.pictures.bandHeight = 6000;
            s.pictures.bandPicture = At("/p/every.jpg");
        });
        const CalendarSettings& s = doc.Settings();
        const CPageGeometry g(s, page, 2027, ComputeEventListReservation(s));
        CalendarSettings withoutBand = s;
        withoutBand.pictures = {};
        const CPageGeometry noBand(withoutBand, page, 2027, ComputeEventListReservation(s));
        EXPECT_EQ(g.pictureBand.Height(), 6000);
        EXPECT_EQ(g.availH, noBand.availH - 6000 - s.pictures.bandGap);
        if (side == kBandAboveGrid) {
            EXPECT_EQ(g.pictureBand.top, s.marginTop);
            EXPECT_GE(g.yearBand.top, g.pictureBand.bottom + s.pictures.bandGap);
        } else {
            EXPECT_EQ(g.pictureBand.bottom, page.cy - s.marginBottom);
            EXPECT_LE(int64_t{g.gridTop} + g.availH, g.pictureBand.top);
        }
        const RecordingCanvas c = Paint(doc, 0);
        ASSERT_EQ(c.pictures.size(), 1u);
        EXPECT_EQ(c.pictures[0].box, g.pictureBand);
        EXPECT_EQ(c.pictures[0].ref.path, "/p/every.jpg");
    }
}

TEST(PicturePainter, PagePicturesElementsAndTheCoverGoOnTheirSheets) {
    CTavuCalendarDoc doc;
    ChangeSettings(doc, [](CalendarSettings& s) {
        s.rows = s.columns = 1;
        s.pageCount = kPagesForYear;
        s.pictures.bandHeight = 8000;
        s.pictures.bandPicture = At("/p/every.jpg");
        s.pictures.pagePictures = {At("/p/01.jpg"), {}, At("/p/03.jpg")};
        PictureElement stamp;
        stamp.source = At("/p/stamp.png");
        stamp.place = kPictureAtMillimetres;
        stamp.left = 1000, stamp.top = 2000, stamp.width = 3000, stamp.height = 1500;
        stamp.page = 2;
        s.pictures.elements.push_back(stamp);
        PictureElement beside;
        beside.source = At("/p/beside.png");
        s.pictures.elements.push_back(beside); // in the band, every page
        s.pictures.cover.enabled = 1;
        s.pictures.cover.picture = At("/p/cover.jpg");
        s.pictures.cover.title = "わが家の 2027 年";
    });
    EXPECT_EQ(SheetCountOf(doc.Settings()), 13);

    const RecordingCanvas cover = Paint(doc, 0);
    ASSERT_EQ(cover.pictures.size(), 1u);
    EXPECT_EQ(cover.pictures[0].ref.path, "/p/cover.jpg");
    EXPECT_TRUE(cover.FindText("わが家の 2027 年"));
    EXPECT_EQ(cover.FindText("1"), nullptr); // no month on the cover

    const auto paths = [](const RecordingCanvas& c) {
        std::vector<std::string> p;
        for (const auto& picture : c.pictures)
            p.push_back(picture.ref.path);
        return p;
    };
    // Sheet N is page N - 1: its own picture, or the one for every page, beside the element.
    EXPECT_EQ(paths(Paint(doc, 1)), (std::vector<std::string>{"/p/01.jpg", "/p/beside.png"}));
    EXPECT_EQ(paths(Paint(doc, 2)), (std::vector<std::string>{"/p/every.jpg", "/p/beside.png"}));
    const RecordingCanvas third = Paint(doc, 3);
    EXPECT_EQ(paths(third),
              (std::vector<std::string>{"/p/03.jpg", "/p/beside.png", "/p/stamp.png"}));
    // The two in the band share it side by side; the stamp lies where its millimetres say.
    const PageRect& band = third.pictures[0].box;
    EXPECT_EQ(third.pictures[1].box.left, band.right);
    EXPECT_EQ(third.pictures[0].box.Width() + third.pictures[1].box.Width(),
              CPageGeometry(doc.Settings(), doc.GetPaperSize(), 2027,
                            ComputeEventListReservation(doc.Settings()))
                  .pictureBand.Width());
    EXPECT_EQ(third.pictures[2].box, (PageRect{1000, 2000, 4000, 3500}));
}

TEST(PicturePainter, AMissingPictureIsAMarkedBoxWithItsName) {
    CTavuCalendarDoc doc;
    ChangeSettings(doc, [](CalendarSettings& s) {
        s.pictures.bandHeight = 5000;
        s.pictures.bandPicture = At("/gone/富士山.jpg");
    });
    const RecordingCanvas c = Paint(doc, 0, {"/gone/富士山.jpg"});
    ASSERT_EQ(c.pictures.size(), 1u);
    const PageRect box = c.pictures[0].box;
    const auto* name = c.FindText("富士山.jpg", &box);
    ASSERT_TRUE(name);
    bool outlined = false;
    for (const auto& o : c.outlines)
        outlined |= o.rect == box;
    EXPECT_TRUE(outlined);
    int diagonals = 0;
    for (const auto& l : c.lines)
        diagonals += l.x1 != l.x2 && l.y1 != l.y2 && box.Contains(l.x1, l.y1);
    EXPECT_EQ(diagonals, 2);
}

TEST(PicturePainter, AnEmptyBandIsMarkedOnTheScreenOnly) {
    CTavuCalendarDoc doc;
    ChangeSettings(doc, [](CalendarSettings& s) { s.pictures.bandHeight = 5000; });
    const PageSize page = doc.GetPaperSize();
    const CPageGeometry g(doc.Settings(), page, doc.StartYear(),
                          ComputeEventListReservation(doc.Settings()));
    CPagePainter painter(doc);
    for (const bool printing : {false, true}) {
        RecordingCanvas c({0, 0, page.cx, page.cy}, printing);
        painter.paintPage(c);
        EXPECT_EQ(c.FindText("写真の場所", &g.pictureBand) != nullptr, !printing) << printing;
        EXPECT_TRUE(c.pictures.empty());
    }
}

TEST(PicturePainter, TheLogoTakesTheLeftOfTheNameBlock) {
    CTavuCalendarDoc doc;
    ChangeSettings(doc, [](CalendarSettings& s) {
        s.nameBlock.lines[0].text = "株式会社たぶ";
        s.pictures.logo = At("/p/logo.png");
    });
    const RecordingCanvas c = Paint(doc, 0);
    const PageRect block = NameBlockBox(doc.Settings(), doc.GetPaperSize());
    ASSERT_EQ(c.pictures.size(), 1u);
    EXPECT_EQ(c.pictures[0].fit, kFitContain);
    EXPECT_EQ(c.pictures[0].box.left, block.left);
    EXPECT_EQ(c.pictures[0].box.Width(), block.Height());
    const auto* name = c.FindText("株式会社たぶ");
    ASSERT_TRUE(name);
    EXPECT_GT(name->rect.left, c.pictures[0].box.right);
}

TEST(PictureFit, CoverContainAndStretchAndTheFocus) {
    const PageRect box{0, 0, 1000, 1000};
    const struct {
        const char* what;
        int32_t fit;
        PictureFocus focus;
        FittedPicture want;
    } cases[] = {
        {"cover, middle", kFitCover, {0.5, 0.5}, {50, 0, 100, 100, 0, 0, 1000, 1000}},
        {"cover, left", kFitCover, {0.0, 0.5}, {0, 0, 100, 100, 0, 0, 1000, 1000}},
        {"cover, right", kFitCover, {1.0, 0.5}, {100, 0, 100, 100, 0, 0, 1000, 1000}},
        {"cover, a quarter in", kFitCover, {0.3, 0.5}, {10, 0, 100, 100, 0, 0, 1000, 1000}},
        {"contain", kFitContain, {0, 0}, {0, 0, 200, 100, 0, 250, 1000, 500}},
        {"stretch", kFitStretch, {0, 0}, {0, 0, 200, 100, 0, 0, 1000, 1000}},
    };
    for (const auto& k : cases) {
        const FittedPicture f = FitPicture(200, 100, box, k.fit, k.focus);
        EXPECT_DOUBLE_EQ(f.sourceX, k.want.sourceX) << k.what;
        EXPECT_DOUBLE_EQ(f.sourceWidth, k.want.sourceWidth) << k.what;
        EXPECT_DOUBLE_EQ(f.sourceHeight, k.want.sourceHeight) << k.what;
        EXPECT_DOUBLE_EQ(f.top, k.want.top) << k.what;
        EXPECT_DOUBLE_EQ(f.height, k.want.height) << k.what;
    }
    // 600 pixels over two inches.
    EXPECT_DOUBLE_EQ(EffectivePpi(FitPicture(600, 300, {0, 0, 5080, 2540}, kFitStretch, {})), 300);
    EXPECT_EQ(EffectivePpi(FitPicture(0, 300, box, kFitCover, {})), 0);
}

} // namespace
