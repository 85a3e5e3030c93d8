// The name block on the drawn page: where each place puts it, lines stacked in order, and fonts
// made smaller when the lines do not fit.
#include <gtest/gtest.h>

#include "document/tavu_calendar_doc.h"
#include "page/name_block_painter.h"
#include "page/page_painter.h"
#include "page/recording_canvas.h"
#include "support/doc_content.h"

namespace {

RecordingCanvas Paint(const CTavuCalendarDoc& doc) {
    CPagePainter painter(doc);
    const PageSize page = doc.GetPaperSize();
    RecordingCanvas canvas({0, 0, page.cx, page.cy}, true);
    painter.paintPage(canvas);
    return canvas;
}

TEST(NameBlockPainter, EachPlacePutsTheLinesInItsBox) {
    CTavuCalendarDoc doc;
    const PageSize page = doc.GetPaperSize();
    ChangeSettings(doc, [](CalendarSettings& s) {
        s.nameBlock.lines[0].text = "株式会社たぶ";
        s.nameBlock.lines[2].text = "03-1234-5678";
    });
    const CalendarSettings& s = doc.Settings();
    const CPageGeometry g(s, page, doc.StartYear(), ComputeEventListReservation(s));

    // Below the grid: in the bottom margin, under everything the grid and the list take.
    RecordingCanvas below = Paint(doc);
    const auto* name = below.FindText("株式会社たぶ");
    const auto* phone = below.FindText("03-1234-5678");
    ASSERT_TRUE(name && phone);
    EXPECT_GE(name->rect.top, page.cy - s.marginBottom);
    EXPECT_LE(phone->rect.bottom, page.cy);
    EXPECT_GE(name->rect.top, g.eventListArea.bottom);
    EXPECT_EQ(phone->rect.top, name->rect.bottom); // the empty line 2 takes no room
    EXPECT_EQ(name->font.lfWeight, 700);

    ChangeSettings(doc, [](CalendarSettings& c) { c.nameBlock.place = kNameAboveGrid; });
    RecordingCanvas above = Paint(doc);
    ASSERT_TRUE(above.FindText("03-1234-5678"));
    EXPECT_LE(above.FindText("03-1234-5678")->rect.bottom, s.marginTop);

    ChangeSettings(doc, [](CalendarSettings& c) {
        c.nameBlock.place = kNameAtMillimetres;
        c.nameBlock.left = 3000;
        c.nameBlock.top = 5000;
        c.nameBlock.width = 8000;
        c.nameBlock.height = 4000;
        c.nameBlock.align = kNameAlignLeft;
    });
    RecordingCanvas placed = Paint(doc);
    const PageRect box{3000, 5000, 11000, 9000};
    ASSERT_TRUE(placed.FindText("株式会社たぶ", &box));
    EXPECT_EQ(placed.FindText("株式会社たぶ")->rect.left, 3000);
    EXPECT_EQ(placed.FindText("株式会社たぶ")->flags & kAlignRight, 0u);
}

TEST(NameBlockPainter, LinesTooTallForTheBoxShrinkInOrderAndStayInside) {
    NameBlock b;
    for (int i = 0; i < kNameLineCount; ++i)
        b.lines[static_cast<size_t>(i)].text = "行" + std::to_string(i + 1);
    const PageRect box{1000, 1000, 6000, 1800}; // 8 mm for six lines of 9-14 pt
    RecordingCanvas canvas({0, 0, 21000, 29700}, true);
    DrawNameBlock(canvas, b, box);
    ASSERT_EQ(canvas.texts.size(), 6u);
    int32_t y = box.top;
    for (size_t i = 0; i < 6; ++i) {
        const auto& t = canvas.texts[i];
        EXPECT_EQ(t.text, "行" + std::to_string(i + 1));
        EXPECT_GE(t.rect.top, y);
        EXPECT_LE(t.rect.bottom, box.bottom);
        EXPECT_LT(std::abs(t.font.lfHeight), std::abs(b.lines[i].font.lfHeight));
        y = t.rect.bottom;
    }
    // The name stays the largest line.
    EXPECT_GT(canvas.texts[0].font.lfHeight, canvas.texts[1].font.lfHeight);

    // Without text nothing is drawn, whatever the box.
    RecordingCanvas empty({0, 0, 21000, 29700}, true);
    DrawNameBlock(empty, NameBlock{}, box);
    EXPECT_TRUE(empty.texts.empty());
}

} // namespace
