// The page layout in page units: year band, event list, month blocks and their cells, and the hit
// test that finds the date drawn under a point. Drawing and hit testing share this one object.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "document/calendar_settings.h"
#include "document/page_units.h"

// A 64-bit page coordinate brought into the 32-bit range (lengths from a damaged file can add up
// past it).
int32_t SaturatePageUnits(int64_t v);

// The room the event list takes on each side of the page (width and gap), fixed by the layout
// refresh.
struct EventListReservation {
    int32_t EL = 0, ER = 0, ET = 0, EB = 0; // list width on the left, right, top, bottom
    int32_t GL = 0, GR = 0, GT = 0, GB = 0; // gap between the list and the calendar
    bool operator==(const EventListReservation&) const = default;
};

// A side outside 0..3 (only a damaged file could hold one) is taken as the bottom.
int32_t EventListSideOf(const CalendarSettings& s);
EventListReservation ComputeEventListReservation(const CalendarSettings& s);

// One month block: its rectangle, its place in the grid and its month.
struct MonthBlock {
    int index = 0;
    int column = 0;
    int row = 0;
    int year = 0;
    int month = 1; // 1..12
    PageRect rect;
};

// The date under a point, and the days area of the block it lies in.
struct DateHit {
    int year = 0;
    int month = 1;
    int day = 1;
    int blockIndex = 0;
    PageRect daysArea;
    bool operator==(const DateHit&) const = default;
};

// A calendar across pages: page 1 is the page as set up, and each next page starts with the month
// after the last one of the page before. The pages it takes to show twelve months from the first
// (a 1 x 1 grid twelve, 2 x 3 two, anything of twelve months or more one).
int PagesForYear(const CalendarSettings& s);
// The pages printed and exported for the `pageCount` setting: 1..12, or PagesForYear.
int PageCountOf(const CalendarSettings& s);
// The sheets an export or print makes: the pages, and before them the cover when it is set.
int SheetCountOf(const CalendarSettings& s);
// The year of the last month the PageCountOf pages show, the first month lying in `startYear`.
int LastYearShown(const CalendarSettings& s, int startYear);

class CPageGeometry {
public:
    // `startYear` is the local year of startDate; `paper` the paper size in page units.
    CPageGeometry(const CalendarSettings& s, PageSize paper, int startYear,
                  const EventListReservation& reservation);
    // Page `pageIndex` (0 for the first) of a calendar across pages.
    CPageGeometry(const CalendarSettings& s, PageSize paper, int startYear,
                  const EventListReservation& reservation, int pageIndex);

    PageSize page;
    int rows = 1, columns = 1; // at least 1, so nothing divides by zero
    int weekStart = 0;         // 0..6
    int startYear = 0;
    int startMonth = 0;             // 0..11
    int32_t YH = 0, MH = 0, WH = 0; // band heights, 0 for a band not drawn
    int32_t gridLeft = 0, gridTop = 0, calendarRight = 0;
    int32_t availW = 0, availH = 0;
    int32_t blockW = 0, blockH = 0;
    int32_t cellW = 0, cellH = 0;
    // Rows of day cells in a block: 6, or 5 where the last row's days share the cells above.
    int cellRows = 6;
    int32_t weekW = 0; // the week numbers' column at the block's left, 0 without one
    PageRect yearBand;
    PageRect eventListArea;
    // The picture band above the year band or below the grid (empty without one); the grid
    // gives up its height and gap.
    PageRect pictureBand;

    bool operator==(const CPageGeometry&) const = default;

    int BlockCount() const { return rows * columns; }
    MonthBlock Block(int index) const;

    PageRect MonthTitleBand(const PageRect& block) const;
    // Column 0..6 of weekday w (0 = Monday) in the header and in the day rows.
    int ColumnOfWeekday(int weekday) const;
    PageRect HeaderCell(const PageRect& block, int weekday) const;
    // The week column's head in the weekday band, empty without the column or the band.
    PageRect WeekHeadCell(const PageRect& block) const;
    int32_t DaysTop(const PageRect& block) const {
        return SaturatePageUnits(static_cast<int64_t>(block.top) + MH + WH);
    }
    PageRect DaysArea(const PageRect& block) const;
    // The cell of day `day` of the block's month, and the cell shrunk by 10 units on every side
    // (where the date's fill and text go).
    // A day that shares its cell takes the upper half (23, 24) or the lower half (30, 31).
    PageRect DayCell(const MonthBlock& block, int day) const;
    PageRect DayTextRect(const MonthBlock& block, int day) const;
    // The text rectangle of a day cell (DayTextRect of its day).
    static PageRect TextRectOf(const PageRect& cell);
    // DayCell of every day of the block's month, day 1 first, and whether each shares its cell
    // (SharesCell): one weekday computed for the month.
    struct DayPlace {
        PageRect cell;
        bool shared = false;
    };
    std::vector<DayPlace> DayPlaces(const MonthBlock& block) const;
    // The left edge of the day cells: the block's, right of the week column.
    int32_t DaysLeft(const PageRect& block) const {
        return SaturatePageUnits(int64_t{block.left} + weekW);
    }
    // The week row 0..5 day `day` falls in, counted as if every block had six rows.
    int WeekRowOfDay(const MonthBlock& block, int day) const;
    // The week row (0..5) of the month's last day.
    int LastWeekRow(const MonthBlock& block) const;
    // Whether the day shares its cell with the day a week before or after it.
    bool SharesCell(const MonthBlock& block, int day) const;
    // Cell `index` (0..cellRows * 7 - 1, row by row) of the block's grid, whole.
    PageRect GridCell(const MonthBlock& block, int index) const;
    // The week column's box of week row `row` (a half for a shared row), empty without one.
    PageRect WeekCell(const MonthBlock& block, int row) const;
    // Cells that hold no day of the month, by their index in GridCell's order.
    std::vector<int> SpareCells(const MonthBlock& block) const;

    // The date drawn at (x, y): the point must lie in a block's days area (left and top edges
    // included) on a cell that holds a day of the block's month. Nothing for the month title,
    // the weekday header, empty cells, the space the rounding leaves right and below the blocks,
    // and for blocks too cramped to have cells.
    std::optional<DateHit> HitTestDate(int32_t x, int32_t y) const;

private:
    int ColumnOfDay(int year, int month, int day) const;
};
