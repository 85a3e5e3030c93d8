// Page layout: band and block rectangles, months across year ends, day cells and the hit test.
#include <gtest/gtest.h>

#include <climits>

#include "document/tavu_calendar_doc.h"
#include "page/page_geometry.h"
#include "text/date_text.h"

namespace {

CPageGeometry Geometry(const CalendarSettings& s, int year = 1999) {
    return CPageGeometry(s, {21000, 29700}, year, ComputeEventListReservation(s));
}

TEST(PageGeometryTest, FourListPositionsOnA4) {
    struct Case {
        int32_t position;
        int32_t availW, availH, gridLeft, gridTop, blockW, blockH, cellW, cellH;
        PageRect yearBand, listArea;
    };
    const Case cases[] = {
        {kListBottom,
         17000,
         18700,
         2000,
         3500,
         5663,
         4674,
         809,
         579,
         {2000, 2000, 19000, 3500},
         {2000, 22700, 19000, 27700}},
        {kListTop,
         17000,
         18700,
         2000,
         9000,
         5663,
         4674,
         809,
         579,
         {2000, 7500, 19000, 9000},
         {2000, 2000, 19000, 7000}},
        {kListLeft,
         11500,
         24200,
         7500,
         3500,
         3829,
         6048,
         547,
         808,
         {7500, 2000, 19000, 3500},
         {2000, 2000, 7000, 27700}},
        {kListRight,
         11500,
         24200,
         2000,
         3500,
         3829,
         6048,
         547,
         808,
         {2000, 2000, 13500, 3500},
         {14000, 2000, 19000, 27700}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        CalendarSettings s = DefaultSettings();
        s.eventListPosition = c.position;
        CPageGeometry g = Geometry(s);
        EXPECT_EQ(g.availW, c.availW);
        EXPECT_EQ(g.availH, c.availH);
        EXPECT_EQ(g.gridLeft, c.gridLeft);
        EXPECT_EQ(g.gridTop, c.gridTop);
        EXPECT_EQ(g.blockW, c.blockW);
        EXPECT_EQ(g.blockH, c.blockH);
        EXPECT_EQ(g.cellW, c.cellW);
        EXPECT_EQ(g.cellH, c.cellH);
        EXPECT_EQ(g.yearBand, c.yearBand);
        EXPECT_EQ(g.eventListArea, c.listArea);
    }
}

TEST(PageGeometryTest, BandsNotDrawnTakeNoRoom) {
    CalendarSettings s = DefaultSettings();
    s.drawYear = 0;
    s.drawWeekday = 0;
    s.drawEventList = 0;
    CPageGeometry g = Geometry(s);
    EXPECT_EQ(g.gridTop, 2000);
    EXPECT_EQ(g.availH, 25700);
    MonthBlock b = g.Block(0);
    EXPECT_EQ(g.DaysTop(b.rect), b.rect.top + 700); // right below the month title
    s.drawEventList = 1;
    s.eventListPosition = kListTop;
    EXPECT_EQ(Geometry(s).gridTop, 7500); // below a top list
}

TEST(PageGeometryTest, MonthsRunAcrossTheYearEnd) {
    CalendarSettings s = DefaultSettings();
    s.startMonth = 3;
    CPageGeometry g = Geometry(s, 1999);
    ASSERT_EQ(g.BlockCount(), 12);
    EXPECT_EQ(g.Block(0).year, 1999);
    EXPECT_EQ(g.Block(0).month, 4);
    EXPECT_EQ(g.Block(8).month, 12);
    EXPECT_EQ(g.Block(9).year, 2000);
    EXPECT_EQ(g.Block(9).month, 1);
    EXPECT_EQ(g.Block(11).month, 3);
    MonthBlock b = g.Block(5); // row 1, column 2
    EXPECT_EQ(b.rect, (PageRect{2000 + 2 * 5663, 3500 + 4674, 2000 + 3 * 5663, 3500 + 2 * 4674}));
}

TEST(PageGeometryTest, DayCellsOfFebruary1999AndMarch1998) {
    CalendarSettings s = DefaultSettings(); // weekStart Monday
    s.startMonth = 1;
    CPageGeometry feb = Geometry(s, 1999);
    MonthBlock b = feb.Block(0);
    const int32_t x = b.rect.left, top = feb.DaysTop(b.rect);
    EXPECT_EQ(feb.DayCell(b, 1), (PageRect{x, top, x + 809, top + 579})); // column 0
    EXPECT_EQ(feb.DayCell(b, 28).top, top + 3 * 579);                     // fourth row
    EXPECT_EQ(feb.DayTextRect(b, 1), (PageRect{x + 10, top + 10, x + 799, top + 569}));

    s.startMonth = 2;
    CPageGeometry mar = Geometry(s, 1998);
    b = mar.Block(0);
    EXPECT_EQ(mar.DayCell(b, 1).left, x + 6 * 809);   // a Sunday, last column
    EXPECT_EQ(mar.DayCell(b, 31).top, top + 5 * 579); // needs the sixth row

    s.weekStart = 6; // Sunday first
    CPageGeometry sun = Geometry(s, 1998);
    EXPECT_EQ(sun.DayCell(sun.Block(0), 1).left, x);
    EXPECT_EQ(sun.HeaderCell(b.rect, 0).left, x + 809); // Monday second
}

TEST(PageGeometryTest, HitTestFindsTheDrawnCell) {
    CalendarSettings s = DefaultSettings();
    s.rows = 12;
    s.columns = 12;
    s.startMonth = 5;
    CPageGeometry g = Geometry(s, 2000);
    for (int i : {0, 77, 143}) {
        MonthBlock b = g.Block(i);
        for (int d = 1; d <= DaysInMonth(b.year, b.month); ++d) {
            PageRect c = g.DayCell(b, d);
            for (auto [x, y] : {std::pair{c.left, c.top}, std::pair{c.right - 1, c.bottom - 1}}) {
                std::optional<DateHit> hit = g.HitTestDate(x, y);
                ASSERT_TRUE(hit) << i << " " << d;
                EXPECT_EQ(hit->blockIndex, i);
                EXPECT_EQ(hit->day, d);
                EXPECT_EQ(hit->month, b.month);
                EXPECT_EQ(hit->year, b.year);
                EXPECT_EQ(hit->daysArea, g.DaysArea(b.rect));
            }
        }
    }
    MonthBlock last = g.Block(143); // k = 148: May of the year + 12
    EXPECT_EQ(last.year, 2012);
    EXPECT_EQ(last.month, 5);
}

TEST(PageGeometryTest, HitTestGivesNothingOffTheDates) {
    CalendarSettings s = DefaultSettings();
    s.startMonth = 1;
    CPageGeometry g = Geometry(s, 1999); // February 1999: rows 4 and 5 empty
    MonthBlock b = g.Block(0);
    const PageRect days = g.DaysArea(b.rect);
    EXPECT_FALSE(g.HitTestDate(b.rect.left + 5, b.rect.top + 5));           // month title
    EXPECT_FALSE(g.HitTestDate(b.rect.left + 5, g.DaysTop(b.rect) - 1));    // weekday header
    EXPECT_FALSE(g.HitTestDate(days.left + 5, days.top + 4 * g.cellH + 5)); // empty cell
    EXPECT_FALSE(g.HitTestDate(g.gridLeft - 1, days.top + 5));
    // The rounding remainder right of the last column belongs to no block.
    EXPECT_FALSE(g.HitTestDate(g.gridLeft + 3 * g.blockW, days.top + 5));
    EXPECT_FALSE(g.HitTestDate(g.gridLeft + g.availW - 1, days.top + 5));
}

TEST(PageGeometryTest, CrampedOrDamagedSettingsNeverDivideByZero) {
    CalendarSettings s = DefaultSettings();
    s.rows = 0;
    s.columns = -3;
    s.weekStart = -8;
    s.startMonth = 40;
    s.eventListPosition = 9;
    CPageGeometry g = Geometry(s);
    EXPECT_EQ(g.BlockCount(), 1);
    EXPECT_EQ(g.eventListArea, (PageRect{2000, 22700, 19000, 27700}));
    EXPECT_GE(g.weekStart, 0);
    s = DefaultSettings();
    s.marginLeft = s.marginRight = 2147483647;
    s.monthHeight = 2147483647;
    CPageGeometry huge = Geometry(s);
    EXPECT_LE(huge.blockW, 0);
    for (int32_t x : {0, 5000, 2147483647, -2147483647 - 1})
        EXPECT_FALSE(huge.HitTestDate(x, 10000));
    // Bands that reach past the 32-bit range below a block's top stop at its end.
    s = DefaultSettings();
    s.monthHeight = s.weekdayHeight = 2147483000;
    CPageGeometry tall = Geometry(s);
    const MonthBlock first = tall.Block(0);
    EXPECT_EQ(tall.DaysTop(first.rect), 2147483647);
    EXPECT_EQ(tall.DayCell(first, 1).top, 2147483647);
    EXPECT_FALSE(tall.HitTestDate(tall.gridLeft + 10, tall.gridTop + 10));
    s = DefaultSettings();
    s.rows = 12;
    s.monthHeight = 3000; // bands taller than a block: the week rows vanish
    CPageGeometry flat = Geometry(s);
    EXPECT_LE(flat.cellH, 0);
    EXPECT_FALSE(flat.HitTestDate(flat.gridLeft + 10, flat.gridTop + 10));
}

} // namespace

TEST(CalendarPages, EachPageStartsWhereThePreviousStopped) {
    CalendarSettings s = DefaultSettings();
    s.rows = s.columns = 1;
    s.startMonth = 3; // April
    EXPECT_EQ(PagesForYear(s), 12);
    const EventListReservation e = ComputeEventListReservation(s);
    for (int page = 0; page < 12; ++page) {
        SCOPED_TRACE(page);
        const MonthBlock b = CPageGeometry(s, {21000, 29700}, 2027, e, page).Block(0);
        EXPECT_EQ(b.month, (3 + page) % 12 + 1);
        EXPECT_EQ(b.year, page < 9 ? 2027 : 2028);
    }
    EXPECT_EQ(CPageGeometry(s, {21000, 29700}, 2027, e, 11).Block(0).month, 3); // March 2028

    s.rows = 2;
    s.columns = 3;
    s.startMonth = 0;
    EXPECT_EQ(PagesForYear(s), 2);
    const CPageGeometry second(s, {21000, 29700}, 2027, e, 1);
    EXPECT_EQ(second.Block(0).month, 7);
    EXPECT_EQ(second.Block(5).month, 12);
    EXPECT_EQ(second.startYear, 2027);

    struct Case {
        int rows, columns, pageCount, pages;
    } cases[] = {{4, 3, kPagesForYear, 1}, {5, 5, kPagesForYear, 1},
                 {1, 5, kPagesForYear, 3}, {1, 1, 1, 1},
                 {2, 3, 12, 12},           {1, 1, 99, 12}};
    for (const Case& k : cases) {
        s.rows = k.rows;
        s.columns = k.columns;
        s.pageCount = k.pageCount;
        EXPECT_EQ(PageCountOf(s), k.pages) << k.rows << " x " << k.columns;
    }
}
