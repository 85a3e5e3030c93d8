// The page drawing: every stage in the order the page has always been painted in.
#include "page/page_painter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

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
    yearFont_ = s.yearFont;
    monthFont_ = s.monthFont;
    weekdayFont_ = s.weekdayFont;
    dateFont_ = s.dateFont;
    eventListFont_ = s.eventListFont;
    entriesValid_ = false;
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
    const CalendarSettings& s = doc_.Settings();
    FittedFonts f{monthFont_, weekdayFont_, dateFont_, {}, {}};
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
    f.cell.lfHeight = 0;
    // Texts in the cells only under a date at the top of its cell.
    if (s.dayCellTexts && s.drawDate && s.datePosition <= kTopRight)
        f.cell = CellTextFont(canvas, eventListFont_, g.cellH);
    if (s.almanac.draw) {
        const PageRect text = g.DayTextRect(first, 1);
        f.almanac = FitAlmanac(canvas, s.almanac, {text.Width(), text.Height()});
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
    if (s.drawDate) {
        canvas.SelectFont(fonts.date);
        FontSpec cued = fonts.date;
        if (s.holidayCue == kCueBold)
            cued.lfWeight = std::max(cued.lfWeight, 700);
        else if (s.holidayCue == kCueUnderline)
            cued.lfUnderline = 1;
        const uint32_t flags = TextFlagsOfPosition(s.datePosition);
        const int days = DaysInMonth(block.year, block.month);
        RangeLanes lanes;
        if (fonts.cell.lfHeight != 0) {
            lanes = LanesOf(canvas, g, block, fonts);
            canvas.SelectFont(fonts.date);
        }
        bool cuedSelected = false;
        for (int d = 1; d <= days; ++d) {
            const PageRect text = g.DayTextRect(block, d);
            const bool carried = carry;
            const DateCellColors c = ColorsOfDate(block.year, block.month, d, carry);
            if (s.dateFill)
                canvas.FillRect(text, c.fill);
            if (s.holidayCue != kCueNone) {
                const bool holiday = IsHolidayDate(block.year, block.month, d, carried);
                if (holiday != cuedSelected) {
                    canvas.SelectFont(holiday ? cued : fonts.date);
                    cuedSelected = holiday;
                }
            }
            const std::string number = std::to_string(d);
            canvas.DrawText(number, text, flags, c.text);
            if (s.holidayCue == kCueCircle && cuedSelected)
                DrawCueCircle(canvas, number, text, flags, c.text);
            if (fonts.cell.lfHeight != 0) {
                DrawDayCellTexts(canvas, g, block, d, fonts, lanes);
                canvas.SelectFont(cuedSelected ? cued : fonts.date);
            } else if (s.holidayColorOverEvent) {
                DrawEventMark(canvas, text, block.year, block.month, d, c.text);
            }
        }
        if (!lanes.rows.empty())
            DrawRangeBars(canvas, g, block, fonts, lanes);
        if (s.neighbourDays)
            DrawNeighbourDays(canvas, g, block, fonts);
        if (s.dateBorder) {
            for (int k = 0; k <= 7; ++k) {
                const int32_t x = SaturatePageUnits(r.left + int64_t{k} * g.cellW);
                canvas.DrawLine(x, daysTop, x, r.bottom, kBlackPen);
            }
            for (int k = 0; k <= 6; ++k) {
                const int32_t y = SaturatePageUnits(daysTop + int64_t{k} * g.cellH);
                canvas.DrawLine(r.left, y, r.right, y, kBlackPen);
            }
        }
    }

    // The notes go over the dates' fills.
    if (s.almanac.draw) {
        const int days = DaysInMonth(block.year, block.month);
        for (int d = 1; d <= days; ++d)
            DrawAlmanacNotes(canvas, s.almanac, fonts.almanac, g, block, d);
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
        if (s.weekdayBorder) {
            const int32_t top = SaturatePageUnits(int64_t{r.top} + g.MH);
            const int32_t bottom = SaturatePageUnits(int64_t{top} + g.WH);
            for (int col = 0; col < 7; ++col) {
                const int32_t left = SaturatePageUnits(r.left + int64_t{col} * g.cellW);
                const int32_t right = SaturatePageUnits(int64_t{left} + g.cellW);
                canvas.DrawLine(left, top, right, top, kBlackPen);
                canvas.DrawLine(right, top, right, bottom, kBlackPen);
                canvas.DrawLine(right, bottom, left, bottom, kBlackPen);
            }
        }
    }
}

std::vector<DayCellLine> CPagePainter::DayCellNotes(int, int, int) const {
    return {};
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
    const int32_t dateHeight = canvas.FontHeight();
    canvas.SelectFont(fonts.cell);
    const int32_t line = canvas.FontHeight() + 1;
    // Lanes leave a row for a name and one for the count.
    lanes.maxLanes = std::max(0, (g.cellH - 20 - dateHeight) / std::max(line, 1) - 2);
    const int days = DaysInMonth(block.year, block.month);
    for (int d = 1; d <= days; ++d) {
        const PageRect cell = g.DayCell(block, d);
        const size_t row = static_cast<size_t>((cell.top - g.DaysTop(block.rect)) / g.cellH);
        if (lanes.rows.size() <= row)
            lanes.rows.resize(row + 1);
        auto& inRow = lanes.rows[row];
        for (const CSpecialDay* e : doc_.EventsByDate().On(block.year, block.month, d))
            if (e->spanDays > 1 && std::find(inRow.begin(), inRow.end(), e) == inRow.end() &&
                static_cast<int>(inRow.size()) < lanes.maxLanes)
                inRow.push_back(e);
    }
    return lanes;
}

void CPagePainter::DrawRangeBars(Canvas& canvas, const CPageGeometry& g, const MonthBlock& block,
                                 const FittedFonts& fonts, const RangeLanes& lanes) const {
    canvas.SelectFont(fonts.date);
    const int32_t dateHeight = canvas.FontHeight();
    canvas.SelectFont(fonts.cell);
    const int32_t line = canvas.FontHeight() + 1;
    const int days = DaysInMonth(block.year, block.month);
    for (size_t row = 0; row < lanes.rows.size(); ++row) {
        for (size_t lane = 0; lane < lanes.rows[row].size(); ++lane) {
            const CSpecialDay* e = lanes.rows[row][lane];
            int first = 0, last = 0;
            for (int d = 1; d <= days; ++d) {
                const PageRect cell = g.DayCell(block, d);
                if (static_cast<size_t>((cell.top - g.DaysTop(block.rect)) / g.cellH) != row)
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
            const PageRect bar{a.left, top, b.right, std::min(top + line - 1, a.bottom)};
            if (bar.IsEmpty())
                continue;
            const DateCellColors c = doc_.EventColors(*e);
            canvas.FillRect(bar, Tint(c.text));
            const int32_t pad = std::min<int32_t>(bar.Width() / 20, 60);
            const PageRect textBox{bar.left + pad, bar.top, bar.right - pad, bar.bottom};
            if (textBox.Width() > 0)
                canvas.DrawText(e->title, textBox, kAlignLeft, c.text);
        }
    }
}

void CPagePainter::DrawNeighbourDays(Canvas& canvas, const CPageGeometry& g,
                                     const MonthBlock& block, const FittedFonts& fonts) const {
    constexpr COLORREF kGrey = 0xA0A0A0;
    canvas.SelectFont(fonts.date);
    const uint32_t flags = TextFlagsOfPosition(doc_.Settings().datePosition);
    const int lead =
        g.cellW > 0 ? static_cast<int>((g.DayCell(block, 1).left - block.rect.left) / g.cellW) : 0;
    const int days = DaysInMonth(block.year, block.month);
    // The cells of the six rows before the 1st and after the last day, by their offset from
    // the 1st: a cell's place is that of day (1 + offset) of this month's grid.
    const int32_t daysTop = g.DaysTop(block.rect);
    for (int cellIndex = 0; cellIndex < 42; ++cellIndex) {
        const int offset = cellIndex - lead; // days after the 1st
        if (offset >= 0 && offset < days)
            continue;
        int y = block.year, m = block.month, d = 1;
        AddDays(y, m, d, offset);
        const int64_t x = block.rect.left + int64_t{cellIndex % 7} * g.cellW;
        const int64_t top = int64_t{daysTop} + int64_t{cellIndex / 7} * g.cellH;
        const PageRect text{static_cast<int32_t>(x + 10), static_cast<int32_t>(top + 10),
                            static_cast<int32_t>(x + g.cellW - 10),
                            static_cast<int32_t>(top + g.cellH - 10)};
        if (!text.IsEmpty())
            canvas.DrawText(std::to_string(d), text, flags, kGrey);
    }
}

void CPagePainter::DrawDayCellTexts(Canvas& canvas, const CPageGeometry& g, const MonthBlock& block,
                                    int day, const FittedFonts& fonts,
                                    const RangeLanes& lanes) const {
    const CalendarSettings& s = doc_.Settings();
    const PageRect text = g.DayTextRect(block, day);
    canvas.SelectFont(fonts.date);
    int64_t below = int64_t{text.top} + canvas.FontHeight();
    // Below the bars of this week.
    const PageRect cell = g.DayCell(block, day);
    const size_t row = static_cast<size_t>((cell.top - g.DaysTop(block.rect)) / g.cellH);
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
    for (const CSpecialDay* e : doc_.EventsByDate().On(block.year, block.month, day))
        if (std::find(barred.begin(), barred.end(), e) == barred.end())
            content.names.push_back({e->title, doc_.EventColors(*e).text});
    content.notes = DayCellNotes(block.year, block.month, day);
    content.ruledLines = s.dayCellRules != 0;
    DrawDayCell(canvas, area, fonts.cell, content);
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
    const ListLayout layout = LayOutEventList(canvas, a, entries, eventListFont_);
    listOmitted_ = layout.omitted;
    ListColors colors;
    colors.text = s.eventListTextColor;
    colors.nationalMark = s.holidayDateTextColor;
    colors.userMark = s.userHolidayTextColor;
    DrawEventListEntries(canvas, layout, entries, colors);
}
