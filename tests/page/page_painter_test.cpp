// The drawn page, as the recording canvas keeps it: stages, colours of dates, the event list.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "document/tavu_calendar_doc.h"
#include "page/page_painter.h"
#include "page/recording_canvas.h"
#include "support/doc_content.h"
#include "text/local_time.h"

namespace {

constexpr COLORREF kWork = 0x000000, kHoliday = 0x0000FF, kUser = 0x00AA00, kEvent = 0x00FF00;
constexpr COLORREF kWorkFill = 0xFFFFFF, kHolidayFill = 0xEEEEFF, kUserFill = 0x55AA55,
                   kEventFill = 0x000000;

class PagePainterTest : public ::testing::Test {
protected:
    void SetUp() override {
        ChangeSettings(doc, [](CalendarSettings& s) {
            s.userHolidayTextColor = kUser;
            s.userHolidayBackColor = kUserFill;
            s.holidayDateBackColor = kHolidayFill;
            s.eventTextColor = kEvent;
        });
    }
    // The page of `year` from `startMonth` on (0 = January).
    void Show(int year, int startMonth) {
        ChangeSettings(doc, [&](CalendarSettings& s) {
            s.startDate = LocalMidnight(year, 1, 1);
            s.startMonth = startMonth;
        });
        painter.RefreshLayout();
    }
    RecordingCanvas Paint(bool printing = true) {
        RecordingCanvas canvas({0, 0, 21000, 29700}, printing);
        painter.paintPage(canvas);
        return canvas;
    }
    // The text drawn for day `day` in block `block`.
    const RecordingCanvas::Text& Date(const RecordingCanvas& c, int block, int day) {
        CPageGeometry g = painter.Geometry();
        PageRect rect = g.DayTextRect(g.Block(block), day);
        auto it = std::find_if(c.texts.begin(), c.texts.end(), [&](const auto& t) {
            return t.rect == rect && t.text == std::to_string(day);
        });
        EXPECT_NE(it, c.texts.end()) << "day " << day;
        static RecordingCanvas::Text none;
        return it == c.texts.end() ? none : *it;
    }
    bool Filled(const RecordingCanvas& c, const PageRect& rect, COLORREF color) {
        return std::any_of(c.fills.begin(), c.fills.end(),
                           [&](const auto& f) { return f.rect == rect && f.color == color; });
    }

    CTavuCalendarDoc doc;
    CPagePainter painter{doc};
};

TEST_F(PagePainterTest, SundayHolidayColoursTheMonday) {
    Show(1996, 10); // November 1996
    RecordingCanvas c = Paint();
    EXPECT_EQ(Date(c, 0, 2).color, kHoliday); // Saturday
    EXPECT_EQ(Date(c, 0, 3).color, kHoliday); // Sunday, culture day
    EXPECT_EQ(Date(c, 0, 4).color, kHoliday); // Monday after it
    EXPECT_EQ(Date(c, 0, 5).color, kWork);
}

TEST_F(PagePainterTest, SaturdayHolidayCarryIsUsedUpBySunday) {
    Show(2000, 3); // April 2000 first
    RecordingCanvas c = Paint();
    EXPECT_EQ(Date(c, 0, 28).color, kWork);
    EXPECT_EQ(Date(c, 0, 29).color, kHoliday);
    EXPECT_EQ(Date(c, 0, 30).color, kHoliday);
    EXPECT_EQ(Date(c, 1, 1).color, kWork); // Monday 1 May

    // In a calendar of an older file an event on the Sunday passes the carry on to the Monday
    // in the next block.
    ChangeSettings(doc, [&](CalendarSettings& s) { s.holidayColorOverEvent = 0; });
    doc.SetSpecialDay(SpecialList::kEvents, CSpecialDay(2000, 4, 30, "花見"));
    painter.RefreshLayout();
    c = Paint();
    EXPECT_EQ(Date(c, 0, 30).color, kEvent);
    EXPECT_EQ(Date(c, 1, 1).color, kHoliday);
    EXPECT_EQ(Date(c, 1, 2).color, kWork);
}

TEST_F(PagePainterTest, EventOnAHolidayTakesTheEventColoursInAnOlderFilesCalendar) {
    ChangeSettings(doc, [&](CalendarSettings& s) {
        s.dateFill = 1;
        s.holidayColorOverEvent = 0;
    });
    doc.SetSpecialDay(SpecialList::kEvents, CSpecialDay(1996, 11, 3, "文化祭"));
    Show(1996, 10);
    RecordingCanvas c = Paint();
    const auto& t = Date(c, 0, 3);
    EXPECT_EQ(t.color, kEvent);
    EXPECT_TRUE(Filled(c, t.rect, kEventFill));
    EXPECT_EQ(Date(c, 0, 4).color, kHoliday); // a substitute holiday in its own right
}

TEST_F(PagePainterTest, UserHolidayInBothSchemes) {
    ChangeSettings(doc, [&](CalendarSettings& s) { s.dateFill = 1; });
    doc.SetSpecialDay(SpecialList::kUserHolidays,
                      CSpecialDay(0, 6, 12, "USER設定休日")); // Wednesday in 2002
    Show(2002, 5);
    RecordingCanvas c = Paint();
    EXPECT_EQ(Date(c, 0, 12).color, kUser);
    EXPECT_TRUE(Filled(c, Date(c, 0, 12).rect, kUserFill));
    EXPECT_EQ(Date(c, 0, 13).color, kWork);
    EXPECT_TRUE(Filled(c, Date(c, 0, 13).rect, kWorkFill));

    ChangeSettings(doc, [&](CalendarSettings& s) { s.perWeekdayColors = 1; });
    painter.RefreshLayout();
    c = Paint();
    EXPECT_EQ(Date(c, 0, 12).color, kHoliday);
    EXPECT_TRUE(Filled(c, Date(c, 0, 12).rect, kHolidayFill));
    EXPECT_EQ(Date(c, 0, 15).color, doc.Settings().weekdayDateTextColors[5]); // Saturday
}

TEST_F(PagePainterTest, WithoutDateFillNoDayCellIsFilled) {
    doc.SetSpecialDay(SpecialList::kEvents, CSpecialDay(1996, 11, 10, "x"));
    doc.SetSpecialDay(SpecialList::kUserHolidays, CSpecialDay(0, 11, 13, "y"));
    Show(1996, 0);
    RecordingCanvas c = Paint();
    CPageGeometry g = painter.Geometry();
    for (int i = 0; i < g.BlockCount(); ++i) {
        PageRect days = g.DaysArea(g.Block(i).rect);
        for (const auto& f : c.fills)
            EXPECT_FALSE(days.Intersects(f.rect)) << i;
    }
}

TEST_F(PagePainterTest, PartialRepaintDrawsTheCellsOfAFullPaint) {
    // A user holiday on Sunday 31 October 1999 colours Monday 1 November, the first day of the
    // next block; a repaint of that block alone must agree.
    doc.SetSpecialDay(SpecialList::kUserHolidays, CSpecialDay(0, 10, 31, "USER設定休日"));
    ChangeSettings(doc, [&](CalendarSettings& s) { s.dateFill = 1; });
    Show(1999, 0);
    RecordingCanvas full = Paint(false);
    CPageGeometry g = painter.Geometry();
    const PageRect nov = g.Block(10).rect;
    RecordingCanvas part({nov.left + 100, nov.top + 2000, nov.left + 200, nov.top + 2100}, false);
    painter.paintPage(part);
    EXPECT_EQ(Date(part, 10, 1).color, kHoliday);
    auto inNov = [&](const RecordingCanvas& c) {
        std::vector<std::tuple<std::string, PageRect, COLORREF>> out;
        for (const auto& t : c.texts)
            if (nov.Intersects(t.rect) && t.text != "November")
                out.emplace_back(t.text, t.rect, t.color);
        return out;
    };
    EXPECT_EQ(inNov(part), inNov(full));
    EXPECT_EQ(inNov(part).size(), 30u + 7u); // dates and the header
    // The month title lies outside the clip box, and so do the other blocks.
    EXPECT_FALSE(part.FindText("November"));
    EXPECT_TRUE(full.FindText("November"));
    EXPECT_FALSE(part.FindText("January"));

    // A page that starts with November takes the carry of the Sunday before it.
    Show(1999, 10);
    EXPECT_EQ(Date(Paint(), 0, 1).color, kHoliday);
    EXPECT_EQ(Date(Paint(), 0, 2).color, kWork);
}

TEST_F(PagePainterTest, ScreenDecorationsAndTheirAbsenceWhenPrinting) {
    ChangeSettings(doc, [&](CalendarSettings& s) { s.showGrid = 1; });
    ChangeSettings(doc, [&](CalendarSettings& s) { s.showPrinterMargins = 1; });
    ChangeSettings(doc, [&](CalendarSettings& s) { s.paperBackColor = 0x123456; });
    Show(2000, 0);
    RecordingCanvas screen = Paint(false);
    EXPECT_TRUE(Filled(screen, {0, 0, 21000, 29700}, 0x123456));
    EXPECT_TRUE(Filled(screen, {21000, 500, 21500, 30200}, 0x808080));
    ASSERT_EQ(screen.outlines.size(), 2u);
    EXPECT_EQ(screen.outlines[0].pen.width, 5);
    EXPECT_EQ(screen.outlines[1].rect, doc.GetPrintableRect());
    EXPECT_EQ(screen.outlines[1].pen.style, CanvasPen::kDot);
    int vertical = 0, horizontal = 0;
    for (const auto& l : screen.lines)
        if (l.pen.color == 0xC0C0C0) {
            if (l.x1 == l.x2) {
                ++vertical;
                EXPECT_EQ(l.x1 % 500, 0);
                EXPECT_LE(l.x1, 20500);
            } else {
                ++horizontal;
            }
        }
    EXPECT_EQ(vertical, 41);
    EXPECT_EQ(horizontal, 59);

    RecordingCanvas print = Paint(true);
    EXPECT_TRUE(print.outlines.empty());
    for (const auto& f : print.fills) {
        EXPECT_NE(f.color, 0x123456);
        EXPECT_LE(f.rect.right, 21000);
    }
    for (const auto& l : print.lines)
        EXPECT_NE(l.pen.color, 0xC0C0C0u);
    EXPECT_TRUE(print.FindText("2000"));
}

TEST_F(PagePainterTest, BordersOff) {
    Show(2000, 0);
    RecordingCanvas on = Paint();
    // 4 year outline + 12 title lines + 12 x 21 header lines + 4 + 5 between blocks + 4 list.
    EXPECT_EQ(on.lines.size(), 4u + 12u + 12u * 21u + 9u + 4u);
    ChangeSettings(doc, [](CalendarSettings& s) {
        s.yearBorder = s.monthBorder = s.weekdayBorder = s.eventListBorder = 0;
        s.dateBorder = 1;
    });
    EXPECT_EQ(Paint().lines.size(), 12u * 15u); // only the date grids
    ChangeSettings(doc, [](CalendarSettings& s) { s.dateBorder = 0; });
    RecordingCanvas off = Paint();
    EXPECT_TRUE(off.lines.empty());
    EXPECT_EQ(off.texts.size(), on.texts.size());
}

TEST_F(PagePainterTest, EmptyOrInvertedAreasDrawNothing) {
    // A year band of no height draws no border across the grid.
    ChangeSettings(doc, [](CalendarSettings& s) { s.yearHeight = 0; });
    Show(2000, 0);
    ASSERT_TRUE(painter.Geometry().yearBand.IsEmpty());
    const size_t withBorder = Paint().lines.size();
    ChangeSettings(doc, [](CalendarSettings& s) { s.yearBorder = 0; });
    EXPECT_EQ(withBorder, Paint().lines.size());

    // Margins larger than the page leave blocks of negative height: none is drawn, so nothing
    // lands on the year band.
    ChangeSettings(doc, [](CalendarSettings& s) {
        s.yearBorder = 1;
        s.yearHeight = 2000;
        s.marginBottom = 40000;
        s.drawEventList = 0;
    });
    Show(2000, 0);
    ASSERT_LT(painter.Geometry().Block(0).rect.Height(), 0);
    RecordingCanvas c = Paint();
    EXPECT_TRUE(c.FindText("2000"));
    for (const auto& t : c.texts)
        EXPECT_EQ(t.text, "2000");
    EXPECT_EQ(c.lines.size(), 4u); // the year outline only
    for (const auto& f : c.fills)
        EXPECT_EQ(f.rect, painter.Geometry().yearBand);
}

TEST(PageRectTest, EmptyOrInvertedRectanglesNeverIntersect) {
    const PageRect page{0, 0, 21000, 29700};
    const struct {
        PageRect rect;
        bool intersects;
    } cases[] = {
        {{100, 100, 200, 200}, true},    {{100, 500, 200, 500}, false}, // no height
        {{300, 100, 300, 200}, false},                                  // no width
        {{100, 900, 200, 400}, false},                                  // inverted
        {{900, 100, 400, 200}, false},                                  // inverted
        {{21000, 0, 22000, 100}, false},                                // touching the edge
        {{-100, -100, 1, 1}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.rect.Intersects(page), c.intersects) << c.rect.left << "," << c.rect.top;
        EXPECT_EQ(page.Intersects(c.rect), c.intersects) << c.rect.left << "," << c.rect.top;
    }
}

TEST_F(PagePainterTest, TextsTakeTheirFormsPositionsAndFonts) {
    ChangeSettings(doc, [](CalendarSettings& s) {
        s.yearFormat = 9; // era
        s.monthFormat = 2;
        s.weekdayFormat = 3;
        s.yearPosition = kTopLeft;
        s.datePosition = kBottomRight;
        s.monthPosition = 42; // out of the table: centred
    });
    Show(1998, 0);
    RecordingCanvas c = Paint();
    const auto* year = c.FindText("平成10年");
    ASSERT_TRUE(year);
    EXPECT_EQ(year->flags, 0u);
    EXPECT_EQ(year->font.lfHeight, 240);
    ASSERT_TRUE(c.FindText("1月"));
    EXPECT_EQ(c.FindText("1月")->flags, kAlignVCenter | kAlignHCenter);
    ASSERT_TRUE(c.FindText("Wednesday"));
    EXPECT_EQ(Date(c, 0, 1).flags, kAlignBottom | kAlignRight);
    EXPECT_EQ(FontCellHeight(Date(c, 0, 1).font.lfHeight), 423);
    EXPECT_EQ(FontCellHeight(240), 846);
}

TEST(FontCellHeightTest, TenthsOfAPointBecomePageUnits) {
    struct Case {
        int32_t lfHeight, units;
    };
    for (const Case& c : {Case{120, 423}, Case{240, 846}, Case{-120, 423}, Case{0, 0},
                          Case{INT32_MAX, 1000000}, Case{INT32_MIN, 1000000}}) {
        SCOPED_TRACE(c.lfHeight);
        EXPECT_EQ(FontCellHeight(c.lfHeight), c.units);
    }
}

TEST(CanvasTabsTest, TabStopsOfALongLineStopAtTheEndOfTheRange) {
    RecordingCanvas c;
    FontSpec font;
    font.lfHeight = 6000; // 600 pt: 21165 units high, tab stops 84656 apart
    c.SelectFont(font);
    const int32_t stop = 8 * c.AverageCharWidth();
    const std::string line = "a\tb" + std::string(30000, '\t') + "end";
    const std::vector<TextSegment> segments = c.TabSegments(line);
    ASSERT_EQ(segments.size(), 30002u);
    EXPECT_EQ(segments[1].x, stop);
    EXPECT_EQ(segments[2].x, 2 * stop);
    for (size_t i = 1; i < segments.size(); ++i)
        ASSERT_GE(segments[i].x, segments[i - 1].x) << i;
    EXPECT_EQ(segments.back().x, INT32_MAX);
    EXPECT_EQ(c.MeasureText(line, true).cx, INT32_MAX);
    // A title far longer than any page, without tabs.
    EXPECT_EQ(c.TextWidth(std::string(300000, 'x')), INT32_MAX);
}

TEST_F(PagePainterTest, EventLinesInCodePage932OrderWithinADay) {
    ChangeContent(doc, [](CalendarContent& c) {
        c.events.SetAt(MakeDateKey(12, 24), CSpecialDay(1999, 12, 24, "Xmas"));
        c.events.SetAt(MakeDateKey(1, 1), CSpecialDay(1999, 1, 1, "元日"));
        c.events.SetAt(1, CSpecialDay(1999, 1, 1, "A")); // a second record for the same day
        c.events.SetAt(2, CSpecialDay(1999, 1, 1, "A"));
    });
    Show(2027, 0);
    EXPECT_EQ(painter.ListLines(painter.Geometry()),
              (std::vector<std::string>{"01/01\tA", "01/01\tA", "01/01\t元日", "12/24\tXmas"}));
}

} // namespace
