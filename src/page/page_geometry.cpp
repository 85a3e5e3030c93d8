// Page layout arithmetic. Every division truncates toward zero; sums are formed in 64 bits so
// that lengths from a damaged file cannot overflow, and saturate when stored.
#include "page/page_geometry.h"

#include <algorithm>
#include <limits>

#include "text/date_text.h"

namespace {

int32_t Sat(int64_t v) {
    return SaturatePageUnits(v);
}

// Every edge is saturated by itself and the edges are not sorted, so margins wider than the page
// give an inverted rectangle, not a swapped one.
PageRect Rect(int64_t l, int64_t t, int64_t r, int64_t b) {
    return {Sat(l), Sat(t), Sat(r), Sat(b)};
}

// The remainder of a negative number is negative in C++, so 7 is added and the remainder taken
// again: -1 gives -1, then 6, then 6.
int Mod7(int v) {
    return ((v % 7) + 7) % 7;
}

} // namespace

// The clamp runs in 64 bits before the cast; narrowing first would drop the high bits and could
// turn a huge length into a small or negative one.
int32_t SaturatePageUnits(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

int32_t EventListSideOf(const CalendarSettings& s) {
    return s.eventListPosition >= kListLeft && s.eventListPosition <= kListBottom
               ? s.eventListPosition
               : kListBottom;
}

// At most one side receives a width and a gap, and with the list off all eight stay 0. The
// constructor can therefore subtract every side without asking where the list is.
EventListReservation ComputeEventListReservation(const CalendarSettings& s) {
    EventListReservation r;
    if (!s.drawEventList)
        return r;
    switch (EventListSideOf(s)) {
    case kListLeft:
        r.EL = s.eventListWidth, r.GL = s.eventListGap;
        break;
    case kListRight:
        r.ER = s.eventListWidth, r.GR = s.eventListGap;
        break;
    case kListTop:
        r.ET = s.eventListWidth, r.GT = s.eventListGap;
        break;
    default:
        r.EB = s.eventListWidth, r.GB = s.eventListGap;
        break;
    }
    return r;
}

// The grid size is clamped before any division by it, while the week start and start month wrap
// round: a start month of 12 becomes 0 and -1 becomes 11. Lengths are worked out in 64 bits in the
// order margins, list, picture band, year band, blocks, and are saturated as they are stored.
CPageGeometry::CPageGeometry(const CalendarSettings& s, PageSize paper, int year,
                             const EventListReservation& e)
    : page(paper), rows(std::clamp(s.rows, 1, 12)), columns(std::clamp(s.columns, 1, 12)),
      weekStart(Mod7(s.weekStart)), startYear(year), startMonth(((s.startMonth % 12) + 12) % 12) {
    YH = s.drawYear ? s.yearHeight : 0;
    MH = s.drawMonth ? s.monthHeight : 0;
    WH = s.drawWeekday ? s.weekdayHeight : 0;
    const int64_t PW = paper.cx, PH = paper.cy;
    const int64_t ML = s.marginLeft, MR = s.marginRight, MT = s.marginTop, MB = s.marginBottom;

    const int64_t left = ML + e.EL + e.GL;
    const int64_t right = PW - MR - e.ER - e.GR;
    int64_t top = MT + e.ET + e.GT;
    const PictureSettings& p = s.pictures;
    // The gap counts only together with a band. This sum comes off the grid's height on either
    // side, but it moves the top edge down only for a band above.
    const int64_t band = p.bandHeight > 0 ? int64_t{p.bandHeight} + p.bandGap : 0;
    if (p.bandHeight > 0) {
        if (p.bandSide == kBandBelowGrid) {
            const int64_t bottom = PH - MB - e.EB - e.GB;
            pictureBand = Rect(left, bottom - p.bandHeight, right, bottom);
        } else {
            pictureBand = Rect(left, top, right, top + p.bandHeight);
            // The top moves before gridTop and yearBand are derived from it, which puts the year
            // band under the picture band.
            top += band;
        }
    }
    gridLeft = Sat(left);
    calendarRight = Sat(right);
    gridTop = Sat(top + YH);
    // Both lengths turn negative when margins and bands exceed the paper. They are kept so;
    // HitTestDate and the border drawing in paintPage test for it.
    const int64_t aw = PW - ML - MR - e.EL - e.GL - e.ER - e.GR;
    const int64_t ah = PH - MT - MB - YH - e.ET - e.GT - e.EB - e.GB - band;
    availW = Sat(aw);
    availH = Sat(ah);
    yearBand = Rect(left, top, right, top + YH);

    const int64_t bands = static_cast<int64_t>(MH) + WH;
    cellRows = s.sharedLastRow ? 5 : 6;
    // The week column is two thirds of a day's width: a block is 23 thirds across.
    const int64_t cw = s.weekNumbers ? (aw / columns) * 3 / 23 : (aw / columns) / 7;
    // With 2310 units for a block, a day is 2310 * 3 / 23 = 301 and the week column 301 * 2 / 3 =
    // 200. The block is then 7 * 301 + 200 = 2307 wide, and the 3 units left over stay unused at
    // the right.
    const int64_t ww = s.weekNumbers ? cw * 2 / 3 : 0;
    const int64_t bw = 7 * cw + ww;
    // The height is rebuilt from the truncated cell height, so the rows fill the block exactly.
    // With 1003 units for a block, bands of 100 and 6 rows, a cell is 903 / 6 = 150 and the block
    // 1000 high.
    const int64_t bh = bands + cellRows * ((ah / rows - bands) / cellRows);
    blockW = Sat(bw);
    blockH = Sat(bh);
    cellW = Sat(cw);
    weekW = Sat(ww);
    cellH = Sat((bh - bands) / cellRows);

    // The area comes from the settings and not from the reservation, so it is filled in even with
    // the list switched off; DrawEventList tests the switch itself.
    const int64_t EW = s.eventListWidth;
    switch (EventListSideOf(s)) {
    case kListLeft:
        eventListArea = Rect(ML, MT, ML + EW, PH - MB);
        break;
    case kListRight:
        eventListArea = Rect(PW - MR - EW, MT, PW - MR, PH - MB);
        break;
    case kListTop:
        eventListArea = Rect(ML, MT, PW - MR, MT + EW);
        break;
    default:
        eventListArea = Rect(ML, PH - MB - EW, PW - MR, PH - MB);
        break;
    }
}

// Lengths do not depend on the month, so the first page's layout is reused and just the start
// moves. With April (3), six blocks and page index 2, first is 3 + 12 = 15: the next year, again
// April. A negative index counts as the first page.
CPageGeometry::CPageGeometry(const CalendarSettings& s, PageSize paper, int year,
                             const EventListReservation& e, int pageIndex)
    : CPageGeometry(s, paper, year, e) {
    const int64_t first = startMonth + int64_t{std::max(pageIndex, 0)} * BlockCount();
    startYear = static_cast<int>(startYear + first / 12);
    startMonth = static_cast<int>(first % 12);
}

// The division is rounded up: five blocks need (12 + 4) / 5 = 3 pages. The clamps must match the
// constructor's, or the count would differ from the blocks drawn.
int PagesForYear(const CalendarSettings& s) {
    const int blocks = std::clamp(s.rows, 1, 12) * std::clamp(s.columns, 1, 12);
    return (12 + blocks - 1) / blocks;
}

// The special value is tested before the clamp, which would otherwise treat it as an ordinary
// number of pages.
int PageCountOf(const CalendarSettings& s) {
    if (s.pageCount == kPagesForYear)
        return PagesForYear(s);
    return std::clamp(s.pageCount, 1, kMaxPageCount);
}

int SheetCountOf(const CalendarSettings& s) {
    return PageCountOf(s) + (s.pictures.cover.enabled ? 1 : 0);
}

// The last month lies months - 1 after the first. Twelve months from April (3) give (3 + 11) / 12
// = 1, the following year; from January they give 11 / 12 = 0, the same year.
int LastYearShown(const CalendarSettings& s, int startYear) {
    const int months = std::clamp(s.rows, 1, 12) * std::clamp(s.columns, 1, 12) * PageCountOf(s);
    return startYear + (std::clamp(s.startMonth, 0, 11) + months - 1) / 12;
}

// Blocks run row by row, and months are counted from January of startYear: with a start in
// November (10), index 2 gives k = 12, which is month 1 of the next year. The index is not
// checked; callers keep it within 0 to BlockCount() - 1.
MonthBlock CPageGeometry::Block(int index) const {
    MonthBlock b;
    b.index = index;
    b.column = index % columns;
    b.row = index / columns;
    const int k = startMonth + index;
    b.month = k % 12 + 1;
    b.year = startYear + k / 12;
    const int64_t x = gridLeft + static_cast<int64_t>(b.column) * blockW;
    const int64_t y = gridTop + static_cast<int64_t>(b.row) * blockH;
    b.rect = Rect(x, y, x + blockW, y + blockH);
    return b;
}

PageRect CPageGeometry::MonthTitleBand(const PageRect& block) const {
    return Rect(block.left, block.top, block.right, static_cast<int64_t>(block.top) + MH);
}

// With weeks starting on Sunday (6), Sunday gives column 0 and Monday (0 - 6, wrapped) column 1.
int CPageGeometry::ColumnOfWeekday(int weekday) const {
    return Mod7(weekday - weekStart);
}

PageRect CPageGeometry::HeaderCell(const PageRect& block, int weekday) const {
    const int64_t x = DaysLeft(block) + static_cast<int64_t>(ColumnOfWeekday(weekday)) * cellW;
    const int64_t top = static_cast<int64_t>(block.top) + MH;
    return Rect(x, top, x + cellW, top + WH);
}

PageRect CPageGeometry::WeekHeadCell(const PageRect& block) const {
    if (weekW <= 0 || WH <= 0)
        return {};
    const int64_t top = static_cast<int64_t>(block.top) + MH;
    return Rect(block.left, top, DaysLeft(block), top + WH);
}

// The week column is part of this area, which is why HitTestDate has to rule it out separately.
PageRect CPageGeometry::DaysArea(const PageRect& block) const {
    return Rect(block.left, static_cast<int64_t>(block.top) + MH + WH, block.right, block.bottom);
}

// DayOfWeek counts from Sunday as 0; adding 6 modulo 7 turns that into the count from Monday used
// here, so Sunday becomes 6 and Monday 0.
int CPageGeometry::ColumnOfDay(int year, int month, int day) const {
    return ColumnOfWeekday((DayOfWeek(year, month, day) + 6) % 7);
}

int CPageGeometry::WeekRowOfDay(const MonthBlock& block, int day) const {
    return (day - 1 + ColumnOfDay(block.year, block.month, 1)) / 7;
}

int CPageGeometry::LastWeekRow(const MonthBlock& block) const {
    return WeekRowOfDay(block, DaysInMonth(block.year, block.month));
}

// In a five-row grid the sixth week is folded into the fifth row. For a 31-day month starting in
// column 5, day 31 falls in row 5 and shares with 24, while 25 has no day a week later and keeps
// its whole cell.
bool CPageGeometry::SharesCell(const MonthBlock& block, int day) const {
    if (cellRows > 5 || LastWeekRow(block) < 5)
        return false;
    const int row = WeekRowOfDay(block, day);
    return row == 5 || (row == 4 && day + 7 <= DaysInMonth(block.year, block.month));
}

PageRect CPageGeometry::GridCell(const MonthBlock& block, int index) const {
    const int64_t x = DaysLeft(block.rect) + static_cast<int64_t>(index % 7) * cellW;
    const int64_t y =
        static_cast<int64_t>(DaysTop(block.rect)) + static_cast<int64_t>(index / 7) * cellH;
    return Rect(x, y, x + cellW, y + cellH);
}

namespace {

// Where day `day` goes in a month whose first day is in column `first` of `days` days.
CPageGeometry::DayPlace PlaceOfDay(const CPageGeometry& g, const MonthBlock& block, int first,
                                   int days, int day) {
    const int col = Mod7(first + day - 1);
    const int row = (day - 1 + first) / 7; // WeekRowOfDay
    // A day of row 5 in a five-row grid is placed in the row 4 cell of its column, the one its
    // partner a week earlier has.
    CPageGeometry::DayPlace place{g.GridCell(block, std::min(row, g.cellRows - 1) * 7 + col)};
    // SharesCell
    place.shared = g.cellRows <= 5 && (days - 1 + first) / 7 >= 5 &&
                   (row == 5 || (row == 4 && day + 7 <= days));
    if (place.shared) {
        // Both halves use the same middle and so meet exactly; with an odd height of 151 the upper
        // half gets 75 units and the lower 76.
        const int32_t middle = SaturatePageUnits(int64_t{place.cell.top} + g.cellH / 2);
        if (row == 5)
            place.cell.top = middle;
        else
            place.cell.bottom = middle;
    }
    return place;
}

} // namespace

PageRect CPageGeometry::DayCell(const MonthBlock& block, int day) const {
    // The month's first weekday places every day (a page asks for thousands of cells).
    return PlaceOfDay(*this, block, ColumnOfDay(block.year, block.month, 1),
                      DaysInMonth(block.year, block.month), day)
        .cell;
}

std::vector<CPageGeometry::DayPlace> CPageGeometry::DayPlaces(const MonthBlock& block) const {
    const int first = ColumnOfDay(block.year, block.month, 1);
    const int days = DaysInMonth(block.year, block.month);
    std::vector<DayPlace> places;
    places.reserve(static_cast<size_t>(days));
    for (int d = 1; d <= days; ++d)
        places.push_back(PlaceOfDay(*this, block, first, days, d));
    return places;
}

PageRect CPageGeometry::WeekCell(const MonthBlock& block, int row) const {
    if (weekW <= 0)
        return {};
    const int64_t y = static_cast<int64_t>(DaysTop(block.rect)) +
                      static_cast<int64_t>(std::min(row, cellRows - 1)) * cellH;
    PageRect cell = Rect(block.rect.left, y, int64_t{block.rect.left} + weekW, y + cellH);
    // The split is the same as for the days in PlaceOfDay, so a week number stands level with its
    // half row. It applies just to months that reach a sixth week.
    if (cellRows == 5 && row >= 4 && LastWeekRow(block) == 5) {
        const int32_t middle = SaturatePageUnits(int64_t{cell.top} + cellH / 2);
        if (row == 5)
            cell.top = middle;
        else
            cell.bottom = middle;
    }
    return cell;
}

// The cells before the 1st come first, and SmallMonthCells relies on that order. Where a sixth
// week is folded in, used exceeds the cell count and no cell after the month is spare: lead 5 and
// 31 days give 36 against 35 cells.
std::vector<int> CPageGeometry::SpareCells(const MonthBlock& block) const {
    std::vector<int> spare;
    const int lead = ColumnOfDay(block.year, block.month, 1);
    const int used = lead + DaysInMonth(block.year, block.month);
    for (int i = 0; i < cellRows * 7; ++i)
        if (i < lead || i >= used)
            spare.push_back(i);
    return spare;
}

PageRect CPageGeometry::DayTextRect(const MonthBlock& block, int day) const {
    return TextRectOf(DayCell(block, day));
}

// A cell under 20 units wide or high gives an inverted rectangle.
PageRect CPageGeometry::TextRectOf(const PageRect& c) {
    return Rect(static_cast<int64_t>(c.left) + 10, static_cast<int64_t>(c.top) + 10,
                static_cast<int64_t>(c.right) - 10, static_cast<int64_t>(c.bottom) - 10);
}

std::optional<DateHit> CPageGeometry::HitTestDate(int32_t x, int32_t y) const {
    if (blockW <= 0 || blockH <= 0 || cellW <= 0 || cellH <= 0)
        return std::nullopt;
    // This must come before the divisions: they truncate toward zero, so a point one unit left of
    // the grid would otherwise land in column 0.
    if (x < gridLeft || y < gridTop)
        return std::nullopt;
    const int64_t c = (static_cast<int64_t>(x) - gridLeft) / blockW;
    const int64_t r = (static_cast<int64_t>(y) - gridTop) / blockH;
    if (c >= columns || r >= rows)
        return std::nullopt;
    const MonthBlock block = Block(static_cast<int>(r * columns + c));
    const PageRect days = DaysArea(block.rect);
    if (!days.Contains(x, y))
        return std::nullopt;
    if (x < DaysLeft(block.rect))
        return std::nullopt; // the week column
    const int64_t cc = (static_cast<int64_t>(x) - DaysLeft(block.rect)) / cellW;
    const int64_t rr = (static_cast<int64_t>(y) - days.top) / cellH;
    if (cc > 6 || rr > cellRows - 1)
        return std::nullopt;
    // The inverse of WeekRowOfDay: with the 1st in column 5, row 1 and column 2 give 7 + 2 - 5 + 1
    // = 5. Spare cells give a number below 1 or past the month's end.
    int64_t day = rr * 7 + cc - ColumnOfDay(block.year, block.month, 1) + 1;
    // The cell's position yields the upper day of a shared cell. The range is tested first, since
    // the calls after it expect a real day.
    if (day >= 1 && day <= DaysInMonth(block.year, block.month) &&
        SharesCell(block, static_cast<int>(day)) &&
        !DayCell(block, static_cast<int>(day)).Contains(x, y))
        day += 7; // the lower half: the day a week later
    if (day < 1 || day > DaysInMonth(block.year, block.month))
        return std::nullopt;
    return DateHit{block.year, block.month, static_cast<int>(day), block.index, days};
}
