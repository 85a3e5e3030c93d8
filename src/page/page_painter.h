// Draws the calendar page onto a Canvas: paper, grid, year band, month blocks with their
// colours, lines between blocks and the event list. Holds what the layout refresh derives from
// the settings (event list reservation, colours by weekday, fonts, sorted event lines).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "document/tavu_calendar_doc.h"
#include "page/almanac_notes.h"
#include "page/canvas.h"
#include "page/day_cell.h"
#include "page/day_texts.h"
#include "page/event_list.h"
#include "page/page_geometry.h"

// On the screen the paper casts a shadow this many page units to the right and below.
inline constexpr int32_t kPageShadowOffset = 500;

struct WeekdayColors {
    COLORREF headerText = 0, headerFill = 0, dateText = 0, dateFill = 0;
    bool operator==(const WeekdayColors&) const = default;
};

// The fonts the month titles, weekday headers and dates are drawn with: the stored ones, or where
// a text of the group is taller or wider than its box, the largest size at which every text of
// the group fits (the stored font itself never changes).
struct FittedFonts {
    FontSpec month, weekday, date;
    FontSpec cell;       // the day cells' texts; lfHeight 0 where the cells show their dates alone
    AlmanacFit almanac;  // the 暦注 element's font and lines
    FontSpec sharedDate; // the dates of the cells two days share (fitted to a half cell)
    FontSpec week;       // the week numbers (fitted to their column)
    FontSpec weekHead;   // the week column's head: the weekday band's font, fitted to the head
    // The small calendars of the months before and after in one cell and across two; lfHeight 0
    // where they would be too small to read.
    FontSpec small, smallWide;
};

// `font` when every one of `texts` fits in `room` (width and height), else `font` at the largest
// size at which they all do (at least 0.1 pt). Leaves the returned font selected on `canvas`.
// With `air`, a font that has to be made smaller is made small enough to leave a quarter of its
// height free on each side of the widest and tallest text (a font that fits stays as stored).
FontSpec FitFont(Canvas& canvas, const FontSpec& font, const std::vector<std::string>& texts,
                 PageSize room, bool air = false);

class CPagePainter {
public:
    // Runs the layout refresh once, so the painter can draw at once.
    explicit CPagePainter(const CTavuCalendarDoc& doc);

    // Rebuilds the event list reservation, the weekday colours, the fonts and the event lines
    // from the document.
    void RefreshLayout();
    // After a change of the events or holidays alone: the event lines are made anew, the rest
    // of the layout (fonts, fitted sizes, the notes) stays.
    void RefreshLists();

    // The geometry of the page as the settings stand now.
    CPageGeometry Geometry() const;
    // Which page of a calendar across pages is drawn and hit-tested (0, the first, by default):
    // page N starts where page N - 1 stopped.
    void SetPageIndex(int index) {
        pageIndex_ = index;
        cover_ = false;
    }
    int PageIndex() const { return pageIndex_; }
    // Sheet `sheet` of an export or print (SheetCountOf): with a cover, sheet 0 is the cover and
    // sheet N is page N - 1; without one, sheet N is page N.
    void SetSheetIndex(int sheet);
    bool IsCoverPage() const { return cover_; }
    std::optional<DateHit> HitTestDate(int32_t x, int32_t y) const {
        return Geometry().HitTestDate(x, y);
    }

    // The whole page, bounded by the canvas's clip box.
    void paintPage(Canvas& canvas) const;
    // The cover: its picture and title on the paper.
    void DrawCover(Canvas& canvas, const CPageGeometry& geometry) const;
    // One block; `carry` enters as the holiday carry of the day before the block's first day
    // and leaves as that of its last day.
    void DrawMonthBlock(Canvas& canvas, const CPageGeometry& geometry, const MonthBlock& block,
                        bool& carry) const;
    void DrawMonthBlock(Canvas& canvas, const CPageGeometry& geometry, const MonthBlock& block,
                        const FittedFonts& fonts, bool& carry) const;
    // The fonts that make the page's month, weekday and date texts fit their boxes.
    // The fitted fonts of the page at `geometry`, made once per layout for canvases that
    // measure alike (Canvas::Measurer).
    FittedFonts FitFonts(Canvas& canvas, const CPageGeometry& geometry) const;
    FittedFonts MakeFittedFonts(Canvas& canvas, const CPageGeometry& geometry) const;
    // The notes of a day as the cells show them with `fit` (AlmanacNotesOf), made once per
    // layout.
    const AlmanacDayNotes& NotesOf(const AlmanacFit& fit, int year, int month, int day) const;
    void DrawEventList(Canvas& canvas, const CPageGeometry& geometry) const;
    // The texts of one large day cell below its date (day_cell.h), the almanac's notes among
    // them.
    // Ranges draw as bars across the days of each week, one lane each, above the names.
    struct RangeLanes {
        std::vector<std::vector<const CSpecialDay*>> rows; // per week row, the lanes in order
        int maxLanes = 0;
    };
    RangeLanes LanesOf(Canvas& canvas, const CPageGeometry& geometry, const MonthBlock& block,
                       const FittedFonts& fonts) const;
    void DrawRangeBars(Canvas& canvas, const CPageGeometry& geometry, const MonthBlock& block,
                       const FittedFonts& fonts, const RangeLanes& lanes) const;
    void DrawDayCellTexts(Canvas& canvas, const CPageGeometry& geometry, const MonthBlock& block,
                          int day, const FittedFonts& fonts, const RangeLanes& lanes) const;
    // The previous and next months' days in the block's empty cells, greyed.
    void DrawNeighbourDays(Canvas& canvas, const CPageGeometry& geometry, const MonthBlock& block,
                           const FittedFonts& fonts) const;
    // The almanac's notes of a cell that shows its date alone, above or below the date as their
    // position asks and there is room, never over it.
    // The measures the notes beside the dates take, the same for every cell of a page.
    struct NotesBeside {
        int32_t dateBand = 0, sharedDateBand = 0; // DateBandHeight before a box cuts it
        int32_t line = 0;                         // a line of the notes
    };
    NotesBeside MeasureNotesBeside(Canvas& canvas, const FittedFonts& fonts) const;
    void DrawNotesBesideDate(Canvas& canvas, const MonthBlock& block, int day,
                             const CPageGeometry::DayPlace& place, const FittedFonts& fonts,
                             const NotesBeside& measures) const;
    // The ISO week numbers of the block's rows in their column.
    void DrawWeekNumbers(Canvas& canvas, const CPageGeometry& geometry, const MonthBlock& block,
                         const FittedFonts& fonts) const;
    // The spare cells the small calendars of the months before and after take (indices of
    // CPageGeometry::GridCell), the month before's first: two side by side for each where four
    // in a row are spare before the 1st or after the last day, else one each; none where fewer
    // than two are spare.
    static std::vector<std::vector<int>> SmallMonthCells(const CPageGeometry& geometry,
                                                         const MonthBlock& block);
    // The box of a small calendar's cells.
    static PageRect SmallMonthBox(const CPageGeometry& geometry, const MonthBlock& block,
                                  const std::vector<int>& cells);
    // The small calendars of the months before and after in their cells.
    void DrawSmallMonths(Canvas& canvas, const CPageGeometry& geometry, const MonthBlock& block,
                         const FittedFonts& fonts) const;
    // Where holidays keep their colour over events: the mark of the day's event under its date
    // (`drawn` is the colour the number got; a mark in the same colour is left out).
    void DrawEventMark(Canvas& canvas, const PageRect& text, int year, int month, int day,
                       COLORREF drawn) const;

    // The colours of a date cell; updates the holiday carry that passes to the next day.
    DateCellColors ColorsOfDate(int year, int month, int day, bool& carry) const;
    // The carry entering a date, as drawing day by day up to it would leave it: the colour of a
    // day never depends on what was painted before.
    bool CarryBefore(int year, int month, int day) const;
    // Whether a date is drawn as a holiday (a national or user holiday, a substitute holiday, a
    // day off in the holiday colours, Sunday among per-weekday colours) and so takes the
    // settings' holiday cue; `carried` is the carry entering the day.
    bool IsHolidayDate(int year, int month, int day, bool carried) const;
    // The holiday cue kCueCircle: a circle in `color` round `number` as drawn in `rect`.
    static void DrawCueCircle(Canvas& canvas, const std::string& number, const PageRect& rect,
                              uint32_t flags, COLORREF color);

    const EventListReservation& Reservation() const { return reservation_; }
    const std::array<WeekdayColors, 7>& Colors() const { return colors_; }
    // The week column's head is a cell of the weekday band: the header text and fill most of the
    // band's columns have (on a tie, those of the column beside the head).
    const WeekdayColors& WeekHeadColors() const { return weekHeadColors_; }
    // The entries the event list names on the page as it stands (EventListEntries), kept until
    // the months or the layout change.
    const std::vector<ListEntry>& ListEntries(const CPageGeometry& geometry) const;
    // The same as "date<TAB>title" lines.
    std::vector<std::string> ListLines(const CPageGeometry& geometry) const;
    // How many entries the last painted event list left out ("ほか N 件"); 0 when all showed.
    int OmittedListEntries() const { return listOmitted_; }
    // The months the page shows, in page order.
    static std::vector<PageMonth> PageMonths(const CPageGeometry& geometry);

private:
    const CTavuCalendarDoc& doc_;
    EventListReservation reservation_;
    std::array<WeekdayColors, 7> colors_{};
    WeekdayColors weekHeadColors_;
    FontSpec yearFont_, monthFont_, weekdayFont_, dateFont_, eventListFont_;
    int pageIndex_ = 0;
    bool cover_ = false;
    mutable bool entriesValid_ = false;
    mutable std::vector<PageMonth> entriesMonths_;
    mutable std::vector<ListEntry> entries_;
    mutable int listOmitted_ = 0;
    // The event list's layout for entries_, kept while the box and the canvas's measures stay.
    mutable bool layoutValid_ = false;
    mutable ListLayout layout_;
    mutable Canvas::MeasureSource layoutMeasurer_;
    mutable PageRect layoutBox_;
    // The fitted fonts, kept while the layout, the geometry and the canvas's measures stay.
    mutable std::optional<FittedFonts> fitted_;
    mutable std::optional<CPageGeometry> fittedFor_;
    mutable Canvas::MeasureSource fittedMeasurer_;
    // The days' notes for notesFit_ and notesSettings_, by day (NotesKey).
    mutable std::unordered_map<uint32_t, AlmanacDayNotes> notes_;
    mutable AlmanacFit notesFit_;
    mutable AlmanacSettings notesSettings_;
    mutable const AlmanacFit* notesCheckedFor_ = nullptr; // the fit compared in this block
};
