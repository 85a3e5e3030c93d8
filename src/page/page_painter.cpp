// The page drawing: every stage in the order the page has always been painted in.
#include "page/page_painter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "document/event_days.h"
#include "document/national_holidays.h"
#include "page/name_block_painter.h"
#include "page/picture_painter.h"
#include "text/cp932.h"
#include "text/date_text.h"

namespace {

constexpr COLORREF kShadowColor = 0x808080;
constexpr CanvasPen kPageEdgePen{0x000000, 5, CanvasPen::kSolid};
constexpr CanvasPen kMarginPen{0xFFFF00, 1, CanvasPen::kDot}; // cyan
constexpr CanvasPen kGridPen{0xC0C0C0, 1, CanvasPen::kSolid}; // silver
constexpr COLORREF kWeekNumberColor = 0x595959;               // 7 : 1 on white

// The week column's head: 週, or Wk beside English weekday names.
const char* WeekColumnHead(int32_t weekdayFormat) {
    return weekdayFormat >= 2 ? "Wk" : "週";
}

// The day before a date, across month and year ends.
void PreviousDay(int& year, int& month, int& day) {
    if (--day >= 1)
        return;
    if (--month < 1) {
        month = 12;
        --year;
    }
    day = DaysInMonth(year, month);
}

int32_t WidestText(const Canvas& canvas, const std::vector<std::string>& texts) {
    int32_t w = 0;
    for (const std::string& t : texts)
        w = std::max(w, canvas.TextWidth(t));
    return w;
}

// The height the date takes in its box with the selected font: its line, or the holiday's
// circle round it where that is the cue (a circle never larger than the box).
int32_t DateBandHeight(const Canvas& canvas, int32_t holidayCue, int32_t boxHeight) {
    const int32_t h = canvas.FontHeight();
    int32_t band = h;
    if (holidayCue == kCueCircle)
        band = std::max(h, std::max(canvas.TextWidth("30"), h) * 5 / 4 + 2);
    return std::min(band, boxHeight);
}

// The cells of the small calendars that are drawn: none where their font came out too small.
std::vector<std::vector<int>> DrawnSmallMonthCells(const CPageGeometry& g, const MonthBlock& block,
                                                   const FittedFonts& fonts) {
    if (fonts.small.lfHeight == 0 && fonts.smallWide.lfHeight == 0)
        return {};
    std::vector<std::vector<int>> cells = CPagePainter::SmallMonthCells(g, block);
    if (cells.size() != 2 || (cells[0].size() > 1 ? fonts.smallWide : fonts.small).lfHeight == 0)
        return {};
    return cells;
}

} // namespace

FontSpec FitFont(Canvas& canvas, const FontSpec& font, const std::vector<std::string>& texts,
                 PageSize room, bool air) {
    canvas.SelectFont(font);
    int32_t h = canvas.FontHeight();
    int32_t w = WidestText(canvas, texts);
    if (h <= room.cy && w <= room.cx)
        return font; // drawn exactly as stored
    if (air) {
        // A quarter of the line's height free on each side: the room shrinks with the size, so
        // the text is fitted to a room that leaves it, which is the same once it fits.
        const auto fitted = [&](int32_t height, int32_t width) {
            return int64_t{height} * 3 / 2 <= room.cy && int64_t{width} + height / 2 <= room.cx;
        };
        int32_t size = std::abs(font.lfHeight);
        while (size > 1) {
            // Linear growth gives the first guess; steps down from there until it fits.
            const double ratio =
                std::min(room.cy > 0 ? static_cast<double>(room.cy) / (1.5 * std::max(h, 1)) : 0.0,
                         room.cx > 0 ? static_cast<double>(room.cx) / (w + h / 2.0 + 1) : 0.0);
            size = std::clamp(static_cast<int32_t>(size * std::min(ratio, 1.0)), 1, size - 1);
            canvas.SelectFont(ResizedFont(font, size));
            h = canvas.FontHeight();
            w = WidestText(canvas, texts);
            if (fitted(h, w))
                break;
        }
        FontSpec result = ResizedFont(font, std::max(size, 1));
        canvas.SelectFont(result);
        return result;
    }
    int32_t size = std::abs(font.lfHeight);
    // Text grows about linearly with its size: start from the size the ratio gives, then step
    // down until the measured text fits.
    for (int i = 0; i < 64 && size > 1; ++i) {
        double ratio = 1.0;
        if (h > room.cy)
            ratio = std::min(ratio, room.cy > 0 ? static_cast<double>(room.cy) / h : 0.0);
        if (w > room.cx)
            ratio = std::min(ratio, room.cx > 0 ? static_cast<double>(room.cx) / w : 0.0);
        const int32_t next = static_cast<int32_t>(size * ratio);
        size = std::clamp(next, 1, size - 1);
        canvas.SelectFont(ResizedFont(font, size));
        h = canvas.FontHeight();
        w = WidestText(canvas, texts);
        if (h <= room.cy && w <= room.cx)
            break;
    }
    FontSpec fitted = ResizedFont(font, std::max(size, 1));
    canvas.SelectFont(fitted);
    return fitted;
}

CPagePainter::CPagePainter(const CTavuCalendarDoc& doc) : doc_(doc) {
    RefreshLayout();
}

void CPagePainter::RefreshLayout() {
    const CalendarSettings& s = doc_.Settings();
    reservation_ = ComputeEventListReservation(s);
    for (size_t w = 0; w < 7; ++w) {
        WeekdayColors& c = colors_[w];
        if (s.perWeekdayColors) {
            c = {s.weekdayHeaderTextColors[w], s.weekdayHeaderBackColors[w],
                 s.weekdayDateTextColors[w], s.weekdayDateBackColors[w]};
        } else if (s.workday[w]) {
            c = {s.workdayHeaderTextColor, s.workdayHeaderBackColor, s.workdayDateTextColor,
                 s.workdayDateBackColor};
        } else {
            c = {s.holidayHeaderTextColor, s.holidayHeaderBackColor, s.holidayDateTextColor,
                 s.holidayDateBackColor};
        }
    }
    // The head takes the colours most of the band's columns show, the first column's on a tie.
    int most = 0;
    for (int column = 0; column < 7; ++column) {
        const WeekdayColors& c = colors_[static_cast<size_t>(((column + s.weekStart) % 7 + 7) % 7)];
        const int count = static_cast<int>(
            std::count_if(colors_.begin(), colors_.end(), [&](const WeekdayColors& o) {
                return o.headerText == c.headerText && o.headerFill == c.headerFill;
            }));
        if (count > most) {
            most = count;
            weekHeadColors_ = c;
        }
    }
    yearFont_ = s.yearFont;
    monthFont_ = s.monthFont;
    weekdayFont_ = s.weekdayFont;
    dateFont_ = s.dateFont;
    eventListFont_ = s.eventListFont;
    entriesValid_ = false;
    layoutValid_ = false;
    fitted_.reset();
    notes_.clear();
}

void CPagePainter::RefreshLists() {
    entriesValid_ = false;
    layoutValid_ = false;
}

std::vector<PageMonth> CPagePainter::PageMonths(const CPageGeometry& g) {
    std::vector<PageMonth> months;
    months.reserve(static_cast<size_t>(g.BlockCount()));
    for (int i = 0; i < g.BlockCount(); ++i) {
        const MonthBlock b = g.Block(i);
        months.push_back({b.year, b.month});
    }
    return months;
}

const std::vector<ListEntry>& CPagePainter::ListEntries(const CPageGeometry& g) const {
    std::vector<PageMonth> months = PageMonths(g);
    const bool same = entriesValid_ && months.size() == entriesMonths_.size() &&
                      std::equal(months.begin(), months.end(), entriesMonths_.begin(),
                                 [](const PageMonth& a, const PageMonth& b) {
                                     return a.year == b.year && a.month == b.month;
                                 });
    if (!same) {
        entries_ = EventListEntries(doc_, months);
        entriesMonths_ = std::move(months);
        entriesValid_ = true;
        layoutValid_ = false;
    }
    return entries_;
}

std::vector<std::string> CPagePainter::ListLines(const CPageGeometry& g) const {
    std::vector<std::string> lines;
    for (const ListEntry& e : ListEntries(g))
        lines.push_back(e.Line());
    return lines;
}

FittedFonts CPagePainter::FitFonts(Canvas& canvas, const CPageGeometry& g) const {
    const Canvas::MeasureSource measurer = canvas.Measurer();
    if (!measurer.source)
        return MakeFittedFonts(canvas, g);
    if (!fitted_ || !(measurer == fittedMeasurer_) || !(fittedFor_ && *fittedFor_ == g)) {
        fitted_ = MakeFittedFonts(canvas, g);
        fittedFor_ = g;
        fittedMeasurer_ = measurer;
    }
    return *fitted_;
}

const AlmanacDayNotes& CPagePainter::NotesOf(const AlmanacFit& fit, int year, int month,
                                             int day) const {
    // Checked once for each block drawn (DrawMonthBlock forgets the check).
    if (&fit != notesCheckedFor_) {
        const AlmanacSettings& a = doc_.Settings().almanac;
        if (!(fit == notesFit_) || !(a == notesSettings_)) {
            notes_.clear();
            notesFit_ = fit;
            notesSettings_ = a;
        }
        notesCheckedFor_ = &fit;
    }
    const uint32_t key = static_cast<uint32_t>(year) << 9 | static_cast<uint32_t>(month) << 5 |
                         static_cast<uint32_t>(day);
    auto it = notes_.find(key);
    if (it == notes_.end())
        it = notes_.emplace(key, AlmanacNotesOf(notesSettings_, fit, year, month, day)).first;
    return it->second;
}

FittedFonts CPagePainter::MakeFittedFonts(Canvas& canvas, const CPageGeometry& g) const {
    const CalendarSettings& s = doc_.Settings();
    FittedFonts f{monthFont_, weekdayFont_, dateFont_, {}, {}, dateFont_, {}, {}, {}, {}};
    if (g.BlockCount() == 0)
        return f;
    const MonthBlock first = g.Block(0);
    if (s.drawMonth) {
        std::vector<std::string> names;
        for (const PageMonth& m : PageMonths(g))
            if (names.size() < 12)
                names.push_back(MonthName(m.month, s.monthFormat));
        const PageRect band = g.MonthTitleBand(first.rect);
        f.month = FitFont(canvas, monthFont_, names, {band.Width(), band.Height()});
    }
    if (s.drawWeekday) {
        std::vector<std::string> names;
        names.reserve(7);
        for (int w = 0; w < 7; ++w)
            names.push_back(WeekdayName(w, s.weekdayFormat));
        const PageRect cell = g.HeaderCell(first.rect, 0);
        f.weekday = FitFont(canvas, weekdayFont_, names, {cell.Width(), cell.Height()});
        const PageRect head = g.WeekHeadCell(first.rect);
        if (!head.IsEmpty())
            f.weekHead = FitFont(canvas, f.weekday, {WeekColumnHead(s.weekdayFormat)},
                                 {head.Width(), head.Height()});
    }
    if (s.drawDate) {
        static const std::vector<std::string> kDays = [] {
            std::vector<std::string> days;
            for (int d = 1; d <= 31; ++d)
                days.push_back(std::to_string(d));
            return days;
        }();
        const PageRect text = g.DayTextRect(first, 1);
        // Bold holidays must fit too: the plain dates take the size the bold ones fit at.
        FontSpec widest = dateFont_;
        if (s.holidayCue == kCueBold)
            widest.lfWeight = std::max(widest.lfWeight, 700);
        f.date = FitFont(canvas, widest, kDays, {text.Width(), text.Height()}, true);
        f.date.lfWeight = dateFont_.lfWeight;
    }
    f.sharedDate = f.date;
    if (s.drawDate && s.sharedLastRow) {
        static const std::vector<std::string> kShared = {"23", "24", "30", "31"};
        FontSpec widest = dateFont_;
        if (s.holidayCue == kCueBold)
            widest.lfWeight = std::max(widest.lfWeight, 700);
        const int32_t half = g.cellH / 2 - 20;
        f.sharedDate = FitFont(canvas, widest, kShared, {g.cellW - 20, half}, true);
        f.sharedDate.lfWeight = dateFont_.lfWeight;
    }
    if (s.weekNumbers && g.weekW > 0) {
        // Half a cell high at most, so that a shared row holds two.
        FontSpec base = ResizedFont(weekdayFont_, std::abs(weekdayFont_.lfHeight));
        f.week = FitFont(canvas, base, {"53"}, {g.weekW - 40, g.cellH / 2 - 20});
    }
    f.small.lfHeight = f.smallWide.lfHeight = 0;
    if (s.neighbourMonths && s.drawDate) {
        // Seven columns and eight lines (the month, the weekdays, six weeks) in a cell or two; a
        // tenth of each column and a sixth of each line left free so that the numbers stand
        // apart.
        static const std::vector<std::string> kNumbers = [] {
            std::vector<std::string> n{"月"};
            for (int d = 10; d <= 31; ++d)
                n.push_back(std::to_string(d));
            return n;
        }();
        for (const int cells : {1, 2}) {
            const PageSize room{(g.cellW * cells - 40) / 7 * 9 / 10, (g.cellH - 40) / 8 * 5 / 6};
            FontSpec fitted = FitFont(canvas, dateFont_, kNumbers, room);
            if (std::abs(fitted.lfHeight) < kMinCellFontHeight)
                fitted.lfHeight = 0;
            (cells == 1 ? f.small : f.smallWide) = fitted;
        }
    }
    f.cell.lfHeight = 0;
    // Texts in the cells only under a date at the top of its cell.
    if (s.dayCellTexts && s.drawDate && s.datePosition <= kTopRight)
        f.cell = CellTextFont(canvas, eventListFont_, g.cellH);
    if (f.cell.lfHeight != 0) {
        // The holidays' names of the page whole where a smaller size down to the smallest lets
        // them (an event too long wraps or is cut with "…").
        std::vector<std::string> names;
        for (const PageMonth& m : PageMonths(g))
            for (int d = 1; d <= DaysInMonth(m.year, m.month); ++d)
                if (std::optional<std::string> name = NationalHolidayName(m.year, m.month, d))
                    names.push_back(std::move(*name));
        const int32_t width = g.cellW - 20;
        const int32_t room = width - 2 * std::min<int32_t>(width / 20, 60) - 1;
        canvas.SelectFont(f.cell);
        if (!names.empty() && WidestText(canvas, names) > room) {
            const FontSpec fitted = FitFont(canvas, f.cell, names, {room, g.cellH});
            f.cell = ResizedFont(f.cell, std::max(std::abs(fitted.lfHeight), kMinCellFontHeight));
        }
    }
    if (s.almanac.draw) {
        // The notes take the room the date leaves: below it, or the larger side of a date in
        // the middle of its cell.
        const PageRect text = g.DayTextRect(first, 1);
        int32_t room = text.Height();
        if (s.drawDate) {
            canvas.SelectFont(f.date);
            const int32_t date = DateBandHeight(canvas, s.holidayCue, room);
            room = (TextFlagsOfPosition(s.datePosition) & kAlignVCenter) ? (room - date) / 2
                                                                         : room - date;
        }
        f.almanac = FitAlmanac(canvas, s.almanac, {text.Width(), std::max(room, 0)});
    }
    return f;
}

CPageGeometry CPagePainter::Geometry() const {
    return CPageGeometry(doc_.Settings(), doc_.GetPaperSize(), doc_.StartYear(), reservation_,
                         pageIndex_);
}

DateCellColors CPagePainter::ColorsOfDate(int year, int month, int day, bool& carry) const {
    const CalendarSettings& s = doc_.Settings();
    const int w = (DayOfWeek(year, month, day) + 6) % 7;
    const WeekdayColors& wc = colors_[static_cast<size_t>(w)];
    DateCellColors c{wc.dateText, wc.dateFill};
    const CSpecialDay* event = doc_.FindEvent(year, month, day);
    if (event && !s.holidayColorOverEvent)
        return doc_.EventColors(*event); // the carry passes over an event day
    const bool national = doc_.IsNationalHoliday(year, month, day);
    const bool offDay = !s.workday[static_cast<size_t>(w)];
    bool holiday = false;
    if (!s.perWeekdayColors) {
        if (national || offDay || carry) {
            c = doc_.IsUserHoliday(year, month, day)
                    ? DateCellColors{s.userHolidayTextColor, s.userHolidayBackColor}
                    : DateCellColors{s.holidayDateTextColor, s.holidayDateBackColor};
            carry = offDay && national;
            holiday = true;
        }
    } else if (national || carry) {
        c = {s.holidayDateTextColor, s.holidayDateBackColor};
        carry = offDay && national;
        holiday = true;
    }
    if (event) {
        // A holiday keeps its text colour; the event shows through the fill (and its mark).
        const DateCellColors e = doc_.EventColors(*event);
        c = {holiday ? c.text : e.text, e.fill};
    }
    return c;
}

bool CPagePainter::CarryBefore(int year, int month, int day) const {
    // After any day but an event day the carry is "a holiday on a non-working weekday"; an event
    // day passes on what it got, unless holidays keep their colour over events. So the carry is
    // decided by the last day before that counts.
    const bool eventsPass = !doc_.Settings().holidayColorOverEvent;
    for (int i = 0; i < 366; ++i) {
        PreviousDay(year, month, day);
        if (eventsPass && doc_.FindEvent(year, month, day))
            continue;
        const int w = (DayOfWeek(year, month, day) + 6) % 7;
        return !doc_.Settings().workday[static_cast<size_t>(w)] &&
               doc_.IsNationalHoliday(year, month, day);
    }
    return false; // every day of the year is an event: nothing ever sets the carry
}

void CPagePainter::DrawCueCircle(Canvas& canvas, const std::string& number, const PageRect& rect,
                                 uint32_t flags, COLORREF color) {
    // Round the number where the text's alignment puts it, a little wider than the number and
    // never past its box.
    const int32_t w = canvas.TextWidth(number), h = canvas.FontHeight();
    const int64_t cx = (flags & kAlignRight)     ? int64_t{rect.right} - w / 2
                       : (flags & kAlignHCenter) ? (int64_t{rect.left} + rect.right) / 2
                                                 : int64_t{rect.left} + w / 2;
    const int64_t cy = (flags & kAlignBottom)    ? int64_t{rect.bottom} - h / 2
                       : (flags & kAlignVCenter) ? (int64_t{rect.top} + rect.bottom) / 2
                                                 : int64_t{rect.top} + h / 2;
    int64_t r = std::max(w, h) * 5 / 8;
    r = std::min({r, cx - rect.left, rect.right - cx, cy - rect.top, rect.bottom - cy});
    if (r <= 0)
        return;
    canvas.DrawDisc({SaturatePageUnits(cx - r), SaturatePageUnits(cy - r),
                     SaturatePageUnits(cx + r), SaturatePageUnits(cy + r)},
                    Canvas::DiscFill::None, color);
}

bool CPagePainter::IsHolidayDate(int year, int month, int day, bool carried) const {
    const CalendarSettings& s = doc_.Settings();
    if (doc_.IsNationalHoliday(year, month, day) || doc_.IsUserHoliday(year, month, day) || carried)
        return true;
    const int w = (DayOfWeek(year, month, day) + 6) % 7;
    if (s.workday[static_cast<size_t>(w)])
        return false;
    return !s.perWeekdayColors || w == 6;
}

void CPagePainter::paintPage(Canvas& canvas) const {
    const CalendarSettings& s = doc_.Settings();
    const CPageGeometry g = Geometry();
    const int32_t PW = g.page.cx, PH = g.page.cy;

    if (!canvas.IsPrinting()) {
        constexpr int32_t d = kPageShadowOffset;
        canvas.FillRect({PW, d, PW + d, d + PH}, kShadowColor);
        canvas.FillRect({d, PH, PW, PH + d}, kShadowColor);
        canvas.FillRect({0, 0, PW, PH}, s.paperBackColor);
        canvas.DrawRectangle({0, 0, PW, PH}, kPageEdgePen);
        if (s.showPrinterMargins)
            canvas.DrawRectangle(doc_.GetPrintableRect(), kMarginPen);
        if (s.showGrid) {
            if (s.gridPitchX > 0)
                for (int64_t x = s.gridPitchX; x < PW; x += s.gridPitchX)
                    canvas.DrawLine(static_cast<int32_t>(x), 1, static_cast<int32_t>(x), PH - 1,
                                    kGridPen);
            if (s.gridPitchY > 0)
                for (int64_t y = s.gridPitchY; y < PH; y += s.gridPitchY)
                    canvas.DrawLine(1, static_cast<int32_t>(y), PW - 1, static_cast<int32_t>(y),
                                    kGridPen);
        }
    }

    if (cover_) {
        DrawCover(canvas, g);
        return;
    }
    DrawPagePictures(canvas, s, g, pageIndex_);

    const PageRect clip = canvas.ClipBox();
    if (s.drawYear && g.yearBand.Intersects(clip)) {
        const PageRect& b = g.yearBand;
        if (s.yearFill)
            canvas.FillRect(b, s.yearBackColor);
        if (s.yearBorder) {
            canvas.DrawLine(b.left, b.top, b.right - 1, b.top, kBlackPen);
            canvas.DrawLine(b.right - 1, b.top, b.right - 1, b.bottom - 1, kBlackPen);
            canvas.DrawLine(b.right - 1, b.bottom - 1, b.left, b.bottom - 1, kBlackPen);
            canvas.DrawLine(b.left, b.bottom - 1, b.left, b.top, kBlackPen);
        }
        // Fitted to its band as the other texts are, rather than cut at it.
        std::string title = AlmanacYearTitle(g.startYear, s.yearFormat, s.almanac);
        // A form with a shorter title takes it where the long one has no room at its size.
        if (!ShortYearTitle(g.startYear, s.yearFormat).empty()) {
            canvas.SelectFont(yearFont_);
            if (canvas.TextWidth(title) > b.Width() || canvas.FontHeight() > b.Height())
                title = AlmanacYearTitle(g.startYear, kYearEraGannen, s.almanac);
        }
        FitFont(canvas, yearFont_, {title}, {b.Width(), b.Height()});
        canvas.DrawText(title, b, TextFlagsOfPosition(s.yearPosition), s.yearTextColor);
    }

    std::optional<FittedFonts> fonts;
    for (int i = 0; i < g.BlockCount(); ++i) {
        const MonthBlock block = g.Block(i);
        if (!block.rect.Intersects(clip))
            continue;
        if (!fonts)
            fonts = FitFonts(canvas, g);
        bool carry = CarryBefore(block.year, block.month, 1);
        DrawMonthBlock(canvas, g, block, *fonts, carry);
    }

    // Under margins larger than the page the grid is inverted; its lines would cross the year.
    if (s.monthBorder && g.availW > 0 && g.availH > 0) {
        for (int k = 0; k <= g.columns; ++k) {
            const int32_t x = SaturatePageUnits(g.gridLeft + int64_t{k} * g.blockW);
            canvas.DrawLine(x, g.gridTop, x, SaturatePageUnits(int64_t{g.gridTop} + g.availH),
                            kBlackPen);
        }
        for (int k = 0; k <= g.rows; ++k) {
            const int32_t y = SaturatePageUnits(g.gridTop + int64_t{k} * g.blockH);
            canvas.DrawLine(g.gridLeft, y, SaturatePageUnits(int64_t{g.gridLeft} + g.availW), y,
                            kBlackPen);
        }
    }

    DrawEventList(canvas, g);
    const PageRect nameBox = NameBlockBox(s, g.page);
    // The logo takes the left of the block only where the block is drawn at all.
    if (s.nameBlock.HasText() || s.pictures.logo.IsEmpty()) {
        DrawNameBlock(canvas, s.nameBlock, NameLinesBox(s, nameBox));
        DrawPlacedPicture(canvas, s.pictures.logo, {kFitContain}, LogoBox(s, nameBox));
    } else {
        DrawPlacedPicture(canvas, s.pictures.logo, {kFitContain}, nameBox);
    }
}

void CPagePainter::SetSheetIndex(int sheet) {
    const bool cover = doc_.Settings().pictures.cover.enabled != 0;
    pageIndex_ = cover ? std::max(sheet - 1, 0) : sheet;
    cover_ = cover && sheet == 0;
}

void CPagePainter::DrawCover(Canvas& canvas, const CPageGeometry& g) const {
    const CalendarSettings& s = doc_.Settings();
    const CoverPage& c = s.pictures.cover;
    DrawPlacedPicture(canvas, c.picture, c.framing, CoverPictureBox(s, g.page));
    const PageRect title = CoverTitleBox(s, g.page);
    if (title.IsEmpty() || !title.Intersects(canvas.ClipBox()))
        return;
    const std::string text =
        !c.title.empty() ? c.title : AlmanacYearTitle(g.startYear, s.yearFormat, s.almanac);
    FitFont(canvas, yearFont_, {text}, {title.Width(), title.Height()});
    canvas.DrawText(text, title, kAlignHCenter | kAlignVCenter, s.yearTextColor);
}

void CPagePainter::DrawMonthBlock(Canvas& canvas, const CPageGeometry& g, const MonthBlock& block,
                                  bool& carry) const {
    DrawMonthBlock(canvas, g, block, FitFonts(canvas, g), carry);
}

void CPagePainter::DrawMonthBlock(Canvas& canvas, const CPageGeometry& g, const MonthBlock& block,
                                  const FittedFonts& fonts, bool& carry) const {
    notesCheckedFor_ = nullptr;
    const CalendarSettings& s = doc_.Settings();
    const PageRect& r = block.rect;
    const PageRect clip = canvas.ClipBox();

    const PageRect title = g.MonthTitleBand(r);
    if (s.drawMonth && title.Intersects(clip)) {
        if (s.monthFill)
            canvas.FillRect(title, s.monthBackColor);
        if (s.monthBorder)
            canvas.DrawLine(r.left, title.bottom, r.right, title.bottom, kBlackPen);
        canvas.SelectFont(fonts.month);
        canvas.DrawText(MonthName(block.month, s.monthFormat), title,
                        TextFlagsOfPosition(s.monthPosition), s.monthTextColor);
    }

    const int32_t daysTop = g.DaysTop(r);
    const bool cellTexts = fonts.cell.lfHeight != 0;
    if (s.drawDate) {
        const auto cuedOf = [&](FontSpec font) {
            if (s.holidayCue == kCueBold)
                font.lfWeight = std::max(font.lfWeight, 700);
            else if (s.holidayCue == kCueUnderline)
                font.lfUnderline = 1;
            return font;
        };
        // The four fonts a date may take: shared or not, a holiday's cue or not.
        const std::array<FontSpec, 4> dateFonts = {fonts.date, cuedOf(fonts.date), fonts.sharedDate,
                                                   cuedOf(fonts.sharedDate)};
        const uint32_t flags = TextFlagsOfPosition(s.datePosition);
        const int days = DaysInMonth(block.year, block.month);
        RangeLanes lanes;
        if (cellTexts)
            lanes = LanesOf(canvas, g, block, fonts);
        int selected = -1;
        // The event marks go on after the dates: a line between two dates would end the run of
        // date glyphs the canvas draws as one.
        struct Mark {
            PageRect text;
            int day;
            COLORREF drawn;
        };
        std::vector<Mark> marks;
        for (int d = 1; d <= days; ++d) {
            const PageRect text = g.DayTextRect(block, d);
            const bool carried = carry;
            const DateCellColors c = ColorsOfDate(block.year, block.month, d, carry);
            if (s.dateFill)
                canvas.FillRect(text, c.fill);
            const bool cuedDay =
                s.holidayCue != kCueNone && IsHolidayDate(block.year, block.month, d, carried);
            const int font = (g.SharesCell(block, d) ? 2 : 0) + (cuedDay ? 1 : 0);
            if (font != selected) {
                canvas.SelectFont(dateFonts[static_cast<size_t>(font)]);
                selected = font;
            }
            const std::string number = std::to_string(d);
            canvas.DrawText(number, text, flags, c.text);
            if (s.holidayCue == kCueCircle && cuedDay)
                DrawCueCircle(canvas, number, text, flags, c.text);
            if (cellTexts) {
                DrawDayCellTexts(canvas, g, block, d, fonts, lanes);
                selected = -1;
            } else if (s.holidayColorOverEvent) {
                marks.push_back({text, d, c.text});
            }
        }
        for (const Mark& m : marks)
            DrawEventMark(canvas, m.text, block.year, block.month, m.day, m.drawn);
        if (!lanes.rows.empty())
            DrawRangeBars(canvas, g, block, fonts, lanes);
        DrawSmallMonths(canvas, g, block, fonts);
        const std::vector<std::vector<int>> smallCells = DrawnSmallMonthCells(g, block, fonts);
        if (s.neighbourDays)
            DrawNeighbourDays(canvas, g, block, fonts);
        if (g.weekW > 0)
            DrawWeekNumbers(canvas, g, block, fonts);
        if (s.dateBorder) {
            const int32_t daysLeft = g.DaysLeft(r);
            if (g.weekW > 0)
                canvas.DrawLine(r.left, daysTop, r.left, r.bottom, kBlackPen);
            // The line between the two cells of a small calendar is left out there.
            for (int k = 0; k <= 7; ++k) {
                const int32_t x = SaturatePageUnits(daysLeft + int64_t{k} * g.cellW);
                const bool split = std::any_of(smallCells.begin(), smallCells.end(),
                                               [&](const std::vector<int>& pair) {
                                                   return pair.size() == 2 && pair[1] % 7 == k;
                                               });
                if (!split) {
                    canvas.DrawLine(x, daysTop, x, r.bottom, kBlackPen);
                    continue;
                }
                const int row = smallCells[0][1] / 7;
                const int32_t gapTop = SaturatePageUnits(daysTop + int64_t{row} * g.cellH);
                const int32_t gapBottom = SaturatePageUnits(int64_t{gapTop} + g.cellH);
                if (gapTop > daysTop)
                    canvas.DrawLine(x, daysTop, x, gapTop, kBlackPen);
                if (gapBottom < r.bottom)
                    canvas.DrawLine(x, gapBottom, x, r.bottom, kBlackPen);
            }
            for (int k = 0; k <= g.cellRows; ++k) {
                const int32_t y = SaturatePageUnits(daysTop + int64_t{k} * g.cellH);
                canvas.DrawLine(r.left, y, r.right, y, kBlackPen);
            }
            // A dotted line parts the two days of a shared cell.
            for (int d = 1; d <= days; ++d) {
                if (!g.SharesCell(block, d) || g.WeekRowOfDay(block, d) != 5)
                    continue;
                const PageRect lower = g.DayCell(block, d);
                canvas.DrawLine(lower.left + g.cellW / 10, lower.top, lower.right - g.cellW / 10,
                                lower.top, {0x000000, 1, CanvasPen::kDot});
            }
        }
    }

    // The notes go over the dates' fills, in the part of the cell the date leaves (in cells
    // with texts, in the cells' layout).
    if (s.almanac.draw && !cellTexts) {
        const int days = DaysInMonth(block.year, block.month);
        const std::vector<CPageGeometry::DayPlace> places = g.DayPlaces(block);
        const NotesBeside measures = s.drawDate ? MeasureNotesBeside(canvas, fonts) : NotesBeside{};
        for (int d = 1; d <= days && d <= static_cast<int>(places.size()); ++d) {
            const CPageGeometry::DayPlace& place = places[static_cast<size_t>(d - 1)];
            if (!place.cell.Intersects(clip))
                continue; // its notes stay in its cell
            if (s.drawDate)
                DrawNotesBesideDate(canvas, block, d, place, fonts, measures);
            else
                DrawAlmanacNotes(canvas, s.almanac, fonts.almanac, g, block, d,
                                 NotesOf(fonts.almanac, block.year, block.month, d));
        }
    }

    // The header goes over the dates and, inside a visible block, is drawn without a clip test.
    if (s.drawWeekday) {
        canvas.SelectFont(fonts.weekday);
        const uint32_t flags = TextFlagsOfPosition(s.weekdayPosition);
        for (int w = 0; w < 7; ++w) {
            const PageRect cell = g.HeaderCell(r, w);
            const WeekdayColors& wc = colors_[static_cast<size_t>(w)];
            if (s.weekdayFill)
                canvas.FillRect(cell, wc.headerFill);
            canvas.DrawText(WeekdayName(w, s.weekdayFormat), cell, flags, wc.headerText);
        }
        // The week column's head, a cell of the band in its colours and font.
        const PageRect head = g.WeekHeadCell(r);
        if (!head.IsEmpty()) {
            if (s.weekdayFill)
                canvas.FillRect(head, weekHeadColors_.headerFill);
            canvas.SelectFont(fonts.weekHead);
            canvas.DrawText(WeekColumnHead(s.weekdayFormat), head, flags,
                            weekHeadColors_.headerText);
        }
        if (s.weekdayBorder) {
            const int32_t top = SaturatePageUnits(int64_t{r.top} + g.MH);
            const int32_t bottom = SaturatePageUnits(int64_t{top} + g.WH);
            if (!head.IsEmpty()) {
                canvas.DrawLine(head.left, top, head.right, top, kBlackPen);
                canvas.DrawLine(head.right, top, head.right, bottom, kBlackPen);
                canvas.DrawLine(head.right, bottom, head.left, bottom, kBlackPen);
            }
            for (int col = 0; col < 7; ++col) {
                const int32_t left = SaturatePageUnits(g.DaysLeft(r) + int64_t{col} * g.cellW);
                const int32_t right = SaturatePageUnits(int64_t{left} + g.cellW);
                canvas.DrawLine(left, top, right, top, kBlackPen);
                canvas.DrawLine(right, top, right, bottom, kBlackPen);
                canvas.DrawLine(right, bottom, left, bottom, kBlackPen);
            }
        }
    }
}

namespace {

// A light tint of `c` for a bar behind text of that colour.
COLORREF Tint(COLORREF c) {
    auto mix = [&](int shift) {
        const int v = static_cast<int>((c >> shift) & 0xFF);
        return static_cast<COLORREF>(v + (255 - v) * 4 / 5) << shift;
    };
    return mix(0) | mix(8) | mix(16);
}

} // namespace

CPagePainter::RangeLanes CPagePainter::LanesOf(Canvas& canvas, const CPageGeometry& g,
                                               const MonthBlock& block,
                                               const FittedFonts& fonts) const {
    RangeLanes lanes;
    canvas.SelectFont(fonts.date);
    const int32_t dateHeight = DateBandHeight(canvas, doc_.Settings().holidayCue, g.cellH - 20);
    canvas.SelectFont(fonts.cell);
    const int32_t line = canvas.FontHeight() + 1;
    // Lanes leave a row for a name and one for the count.
    lanes.maxLanes = std::max(0, (g.cellH - 20 - dateHeight) / std::max(line, 1) - 2);
    const int days = DaysInMonth(block.year, block.month);
    for (int d = 1; d <= days; ++d) {
        const size_t row = static_cast<size_t>(g.WeekRowOfDay(block, d));
        if (lanes.rows.size() <= row)
            lanes.rows.resize(row + 1);
        auto& inRow = lanes.rows[row];
        for (const CSpecialDay* e : doc_.EventsByDate().On(block.year, block.month, d))
            if (e->spanDays > 1 && std::find(inRow.begin(), inRow.end(), e) == inRow.end() &&
                static_cast<int>(inRow.size()) < lanes.maxLanes)
                inRow.push_back(e);
    }
    // Half cells have no room for bars: in the rows of shared cells ranges are named in each
    // of their days' cells instead.
    for (int d = 1; d <= days; ++d)
        if (g.SharesCell(block, d))
            lanes.rows[static_cast<size_t>(g.WeekRowOfDay(block, d))].clear();
    return lanes;
}

void CPagePainter::DrawRangeBars(Canvas& canvas, const CPageGeometry& g, const MonthBlock& block,
                                 const FittedFonts& fonts, const RangeLanes& lanes) const {
    canvas.SelectFont(fonts.date);
    const int32_t dateHeight = DateBandHeight(canvas, doc_.Settings().holidayCue, g.cellH - 20);
    canvas.SelectFont(fonts.cell);
    const int32_t line = canvas.FontHeight() + 1;
    const int days = DaysInMonth(block.year, block.month);
    for (size_t row = 0; row < lanes.rows.size(); ++row) {
        for (size_t lane = 0; lane < lanes.rows[row].size(); ++lane) {
            const CSpecialDay* e = lanes.rows[row][lane];
            int first = 0, last = 0;
            for (int d = 1; d <= days; ++d) {
                if (static_cast<size_t>(g.WeekRowOfDay(block, d)) != row)
                    continue;
                const auto on = doc_.EventsByDate().On(block.year, block.month, d);
                if (std::find(on.begin(), on.end(), e) == on.end())
                    continue;
                if (!first)
                    first = d;
                last = d;
            }
            if (!first)
                continue;
            const PageRect a = g.DayTextRect(block, first), b = g.DayTextRect(block, last);
            const int32_t top = a.top + dateHeight + static_cast<int32_t>(lane) * line;
            // Never below the shortest cell the bar crosses (a half of a shared cell).
            int32_t bottom = std::min(top + line - 1, a.bottom);
            for (int d = first; d <= last; ++d)
                bottom = std::min(bottom, g.DayTextRect(block, d).bottom);
            const PageRect bar{a.left, top, b.right, bottom};
            if (bar.Height() < line - 1)
                continue;
            if (bar.IsEmpty())
                continue;
            const DateCellColors c = doc_.EventColors(*e);
            canvas.FillRect(bar, Tint(c.text));
            const int32_t pad = std::min<int32_t>(bar.Width() / 20, 60);
            const PageRect textBox{bar.left + pad, bar.top, bar.right - pad, bar.bottom};
            // Cut with "…" where it is longer than its bar, as the cells' titles are.
            const std::string title = FitCellText(canvas, e->title, textBox.Width() - 1);
            if (!title.empty())
                canvas.DrawText(title, textBox, kAlignLeft, c.text);
        }
    }
}

void CPagePainter::DrawNeighbourDays(Canvas& canvas, const CPageGeometry& g,
                                     const MonthBlock& block, const FittedFonts& fonts) const {
    constexpr COLORREF kGrey = 0xA0A0A0;
    canvas.SelectFont(fonts.date);
    const uint32_t flags = TextFlagsOfPosition(doc_.Settings().datePosition);
    const int lead = g.ColumnOfWeekday((DayOfWeek(block.year, block.month, 1) + 6) % 7);
    std::vector<int> small;
    for (const std::vector<int>& cells : DrawnSmallMonthCells(g, block, fonts))
        small.insert(small.end(), cells.begin(), cells.end());
    // A spare cell's place is that of day (1 + offset) of this month's grid.
    for (const int cellIndex : g.SpareCells(block)) {
        if (std::find(small.begin(), small.end(), cellIndex) != small.end())
            continue;
        int y = block.year, m = block.month, d = 1;
        AddDays(y, m, d, cellIndex - lead);
        const PageRect cell = g.GridCell(block, cellIndex);
        const PageRect text{cell.left + 10, cell.top + 10, cell.right - 10, cell.bottom - 10};
        if (!text.IsEmpty())
            canvas.DrawText(std::to_string(d), text, flags, kGrey);
    }
}

std::vector<std::vector<int>> CPagePainter::SmallMonthCells(const CPageGeometry& g,
                                                            const MonthBlock& block) {
    const std::vector<int> spare = g.SpareCells(block);
    if (spare.size() < 2)
        return {};
    const int lead = g.ColumnOfWeekday((DayOfWeek(block.year, block.month, 1) + 6) % 7);
    const int last = spare.back();
    const int after = static_cast<int>(spare.size()) - lead;
    // Four in a row: before the 1st (one row), or the last four of the last row.
    if (lead >= 4)
        return {{0, 1}, {2, 3}};
    if (after >= 4 && last % 7 == 6 && (last - 3) / 7 == last / 7)
        return {{last - 3, last - 2}, {last - 1, last}};
    if (lead >= 2)
        return {{0}, {1}};
    if (after >= 2)
        return {{last - 1}, {last}};
    return {{spare.front()}, {last}};
}

PageRect CPagePainter::SmallMonthBox(const CPageGeometry& g, const MonthBlock& block,
                                     const std::vector<int>& cells) {
    PageRect box = g.GridCell(block, cells.front());
    box.right = g.GridCell(block, cells.back()).right;
    return box;
}

void CPagePainter::DrawSmallMonths(Canvas& canvas, const CPageGeometry& g, const MonthBlock& block,
                                   const FittedFonts& fonts) const {
    const CalendarSettings& s = doc_.Settings();
    const std::vector<std::vector<int>> cells = DrawnSmallMonthCells(g, block, fonts);
    if (cells.empty())
        return;
    canvas.SelectFont(cells[0].size() > 1 ? fonts.smallWide : fonts.small);
    const int32_t fontHeight = canvas.FontHeight();
    for (int k = 0; k < 2; ++k) {
        int year = block.year, month = block.month + (k == 0 ? -1 : 1);
        if (month < 1) {
            month = 12;
            --year;
        } else if (month > 12) {
            month = 1;
            ++year;
        }
        const PageRect cell = SmallMonthBox(g, block, cells[static_cast<size_t>(k)]);
        const PageRect box{cell.left + 20, cell.top + 20, cell.right - 20, cell.bottom - 20};
        const int32_t column = box.Width() / 7;
        // The lines share the cell's height (the font fits an eighth of it).
        const int32_t line = std::max(fontHeight, box.Height() / 8);
        if (column <= 0 || line * 8 > box.Height())
            continue;
        const int lead = g.ColumnOfWeekday((DayOfWeek(year, month, 1) + 6) % 7);
        const int days = DaysInMonth(year, month);
        const int weeks = (lead + days + 6) / 7;
        // The month's name, the weekdays' initials and the weeks, centred in the cell.
        int32_t top = box.top + (box.Height() - line * (2 + weeks)) / 2;
        canvas.DrawText(MonthName(month, 2), {box.left, top, box.right, top + line}, kAlignHCenter,
                        s.eventListTextColor);
        top += line;
        for (int w = 0; w < 7; ++w) {
            const int32_t x = box.left + g.ColumnOfWeekday(w) * column;
            canvas.DrawText(WeekdayName(w, 0), {x, top, x + column, top + line}, kAlignHCenter,
                            colors_[static_cast<size_t>(w)].dateText);
        }
        top += line;
        for (int d = 1; d <= days; ++d) {
            const int index = lead + d - 1;
            const int32_t x = box.left + (index % 7) * column;
            const int32_t y = top + (index / 7) * line;
            const int w = (DayOfWeek(year, month, d) + 6) % 7;
            const COLORREF color = doc_.IsNationalHoliday(year, month, d)
                                       ? s.holidayDateTextColor
                                       : colors_[static_cast<size_t>(w)].dateText;
            canvas.DrawText(std::to_string(d), {x, y, x + column, y + line}, kAlignHCenter, color);
        }
    }
}

void CPagePainter::DrawWeekNumbers(Canvas& canvas, const CPageGeometry& g, const MonthBlock& block,
                                   const FittedFonts& fonts) const {
    canvas.SelectFont(fonts.week);
    // At the height the dates stand at in their cells, centred across the column.
    const uint32_t flags = kAlignHCenter | (TextFlagsOfPosition(doc_.Settings().datePosition) &
                                            (kAlignVCenter | kAlignBottom));
    const int lead = g.ColumnOfWeekday((DayOfWeek(block.year, block.month, 1) + 6) % 7);
    const int last = g.LastWeekRow(block);
    for (int row = 0; row <= last; ++row) {
        // The ISO week the row's Thursday lies in: the one most of the row's days belong to,
        // whichever weekday the rows start on.
        const int thursday = g.ColumnOfWeekday(3);
        int y = block.year, m = block.month, d = 1;
        AddDays(y, m, d, row * 7 + thursday - lead);
        const PageRect cell = g.WeekCell(block, row);
        const PageRect text{cell.left + 10, cell.top + 10, cell.right - 10, cell.bottom - 10};
        if (!text.IsEmpty())
            canvas.DrawText(std::to_string(IsoWeekOf(y, m, d).week), text, flags, kWeekNumberColor);
    }
}

void CPagePainter::DrawDayCellTexts(Canvas& canvas, const CPageGeometry& g, const MonthBlock& block,
                                    int day, const FittedFonts& fonts,
                                    const RangeLanes& lanes) const {
    const CalendarSettings& s = doc_.Settings();
    const PageRect text = g.DayTextRect(block, day);
    canvas.SelectFont(g.SharesCell(block, day) ? fonts.sharedDate : fonts.date);
    int64_t below = int64_t{text.top} + DateBandHeight(canvas, s.holidayCue, text.Height());
    // Below the bars of this week.
    const size_t row = static_cast<size_t>(g.WeekRowOfDay(block, day));
    const std::vector<const CSpecialDay*> none;
    const auto& barred = row < lanes.rows.size() ? lanes.rows[row] : none;
    canvas.SelectFont(fonts.cell);
    below += static_cast<int64_t>(barred.size()) * (canvas.FontHeight() + 1);
    const PageRect area{text.left, static_cast<int32_t>(std::min<int64_t>(below, text.bottom)),
                        text.right, text.bottom};
    DayCellContent content;
    if (std::optional<std::string> name = NationalHolidayName(block.year, block.month, day))
        content.names.push_back({*name, s.holidayDateTextColor});
    else if (const CSpecialDay* h = doc_.ShownUserHolidays().FindDate(block.month, day))
        content.names.push_back({h->title, s.userHolidayTextColor});
    content.holidayLines = static_cast<int>(content.names.size());
    for (const CSpecialDay* e : doc_.EventsByDate().On(block.year, block.month, day))
        if (std::find(barred.begin(), barred.end(), e) == barred.end())
            content.names.push_back({e->title, doc_.EventColors(*e).text});
    if (s.almanac.draw) {
        const AlmanacDayNotes& notes = NotesOf(fonts.almanac, block.year, block.month, day);
        content.notes = notes.lines;
        content.phase = notes.phase;
        content.phaseFill = notes.phaseFill;
        content.notesFont = fonts.almanac.font;
        content.notesColor = s.almanac.textColor;
        const uint32_t flags = TextFlagsOfPosition(s.almanac.position);
        content.notesAlign = flags & (kAlignHCenter | kAlignRight);
        content.notesAtFoot = (flags & kAlignBottom) != 0;
    }
    content.ruledLines = s.dayCellRules != 0;
    DrawDayCell(canvas, area, fonts.cell, content);
}

CPagePainter::NotesBeside CPagePainter::MeasureNotesBeside(Canvas& canvas,
                                                           const FittedFonts& fonts) const {
    const int32_t holidayCue = doc_.Settings().holidayCue;
    NotesBeside m;
    canvas.SelectFont(fonts.date);
    m.dateBand = DateBandHeight(canvas, holidayCue, INT32_MAX);
    canvas.SelectFont(fonts.sharedDate);
    m.sharedDateBand = DateBandHeight(canvas, holidayCue, INT32_MAX);
    canvas.SelectFont(fonts.almanac.font);
    m.line = canvas.FontHeight() + 1;
    return m;
}

void CPagePainter::DrawNotesBesideDate(Canvas& canvas, const MonthBlock& block, int day,
                                       const CPageGeometry::DayPlace& place,
                                       const FittedFonts& fonts, const NotesBeside& m) const {
    const AlmanacSettings& a = doc_.Settings().almanac;
    const PageRect text = CPageGeometry::TextRectOf(place.cell);
    const int32_t height = std::min(place.shared ? m.sharedDateBand : m.dateBand, text.Height());
    const uint32_t dateFlags = TextFlagsOfPosition(doc_.Settings().datePosition);
    const int32_t dateTop = (dateFlags & kAlignBottom)    ? text.bottom - height
                            : (dateFlags & kAlignVCenter) ? text.top + (text.Height() - height) / 2
                                                          : text.top;
    const PageRect above{text.left, text.top, text.right, dateTop};
    const PageRect below{text.left, dateTop + height, text.right, text.bottom};
    const uint32_t flags = TextFlagsOfPosition(a.position);
    // The side the notes' position asks for, or the other where that one has no room for a line.
    const int32_t line = m.line;
    const bool wantAbove = (flags & (kAlignBottom | kAlignVCenter)) == 0;
    PageRect area = wantAbove ? above : below;
    if (area.Height() < line)
        area = wantAbove ? below : above;
    if (area.Height() < line)
        return;
    const AlmanacDayNotes& notes = NotesOf(fonts.almanac, block.year, block.month, day);
    DayCellContent content;
    content.notes = notes.lines;
    content.phase = notes.phase;
    content.phaseFill = notes.phaseFill;
    content.notesFont = fonts.almanac.font;
    content.notesColor = a.textColor;
    content.notesAlign = flags & (kAlignHCenter | kAlignRight);
    content.notesAtFoot = area.top != above.top || (flags & kAlignBottom) != 0;
    DrawDayCell(canvas, area, fonts.almanac.font, content);
}

void CPagePainter::DrawEventMark(Canvas& canvas, const PageRect& text, int year, int month, int day,
                                 COLORREF drawn) const {
    const CSpecialDay* event = doc_.FindEvent(year, month, day);
    if (!event)
        return;
    const COLORREF color = doc_.EventColors(*event).text;
    if (color == drawn)
        return; // the number already says it
    // A bar along the foot of the date's box, a third of its width, in the event's colour.
    const int32_t w = text.Width(), h = text.Height();
    if (w < 3 || h < 3)
        return;
    const int32_t thick = std::clamp(h / 12, 1, 60);
    const int32_t y = text.bottom - thick / 2 - 1;
    const CanvasPen pen{color, thick, CanvasPen::kSolid};
    canvas.DrawLine(text.left + w / 3, y, text.right - w / 3, y, pen);
}

void CPagePainter::DrawEventList(Canvas& canvas, const CPageGeometry& g) const {
    const CalendarSettings& s = doc_.Settings();
    listOmitted_ = 0;
    if (!s.drawEventList)
        return;
    const PageRect a = g.eventListArea;
    if (s.eventListFill)
        canvas.FillRect(a, s.eventListBackColor);
    if (s.eventListBorder) {
        canvas.DrawLine(a.left, a.top, a.right, a.top, kBlackPen);
        canvas.DrawLine(a.right, a.top, a.right, a.bottom, kBlackPen);
        canvas.DrawLine(a.right, a.bottom, a.left, a.bottom, kBlackPen);
        canvas.DrawLine(a.left, a.bottom, a.left, a.top, kBlackPen);
    }
    const std::vector<ListEntry>& entries = ListEntries(g);
    if (entries.empty() || a.IsEmpty())
        return;
    // Laid out once for the entries, the box and the canvas's measures: a repaint only draws.
    const Canvas::MeasureSource measurer = canvas.Measurer();
    if (!layoutValid_ || measurer.source == nullptr || !(measurer == layoutMeasurer_) ||
        !(a == layoutBox_)) {
        layout_ = LayOutEventList(canvas, a, entries, eventListFont_);
        layoutMeasurer_ = measurer;
        layoutBox_ = a;
        layoutValid_ = true;
    }
    const ListLayout& layout = layout_;
    listOmitted_ = layout.omitted;
    ListColors colors;
    colors.text = s.eventListTextColor;
    colors.nationalMark = s.holidayDateTextColor;
    colors.userMark = s.userHolidayTextColor;
    DrawEventListEntries(canvas, layout, entries, colors);
}
