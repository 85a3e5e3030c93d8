// The event list: its entries and its fitted layout.
#include "page/event_list.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <unordered_set>

#include "document/core_text.h"
#include "document/national_holidays.h"
#include "page/almanac_notes.h"
#include "text/cp932.h"
#include "text/date_text.h"

namespace {

struct DayEntry {
    std::string sortKey; // code page 932 bytes of the title
    int kindOrder = 0;   // events before holidays of the same title
    ListEntry entry;
};

std::string DateText(int month, int day) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d", month, day);
    return text;
}

// The byte length of the longest prefix of `text` that ends on a character boundary and is no
// longer than `limit` bytes.
size_t CharBoundary(std::string_view text, size_t limit) {
    limit = std::min(limit, text.size());
    while (limit > 0 && limit < text.size() &&
           (static_cast<unsigned char>(text[limit]) & 0xC0) == 0x80)
        --limit;
    return limit;
}

// `text` cut to the longest start that, with "…", fits `room`; the whole text when it fits.
std::string Elided(const Canvas& canvas, const std::string& text, int32_t room) {
    if (canvas.TextWidth(text) <= room)
        return text;
    static const std::string kEllipsis = "…";
    size_t lo = 0, hi = text.size();
    while (lo < hi) {
        const size_t mid = CharBoundary(text, (lo + hi + 1) / 2);
        if (mid <= lo) {
            // No boundary between lo and the middle: try the next character.
            size_t next = lo + 1;
            while (next < hi && (static_cast<unsigned char>(text[next]) & 0xC0) == 0x80)
                ++next;
            if (next > hi || canvas.TextWidth(text.substr(0, next) + kEllipsis) > room)
                break;
            lo = next;
            continue;
        }
        if (canvas.TextWidth(text.substr(0, mid) + kEllipsis) <= room)
            lo = mid;
        else
            hi = mid - 1;
    }
    lo = CharBoundary(text, lo);
    return lo == 0 && canvas.TextWidth(kEllipsis) > room ? std::string()
                                                         : text.substr(0, lo) + kEllipsis;
}

const char* MarkOf(ListKind kind) {
    switch (kind) {
    case ListKind::kNationalHoliday:
        return "祝";
    case ListKind::kUserHoliday:
        return "休";
    case ListKind::kAlmanac:
        return "暦";
    case ListKind::kEvent:
        break;
    }
    return "";
}

// Between a date and its title where the two are drawn as one text.
constexpr const char* kSeparator = "  ";

struct Measured {
    int32_t lineHeight, mark, date, title, gap;
};

} // namespace

std::string OmittedText(int count) {
    return FormatCoreText(CoreText("EventList", "ほか %1 件"), {std::to_string(count)});
}

std::vector<ListEntry> EventListEntries(const CTavuCalendarDoc& doc,
                                        const std::vector<PageMonth>& months) {
    const CalendarSettings& s = doc.Settings();
    const EventDays& byDate = doc.EventsByDate();
    std::vector<ListEntry> out;
    std::unordered_set<const CSpecialDay*> listed;
    std::set<std::string> holidayLines; // a holiday a later year repeats word for word, once
    std::set<std::pair<int, int>> done; // a month shown twice lists once
    int holidaysYear = 0;
    std::vector<NationalHoliday> holidays;
    int shownYear = months.empty() ? 0 : months.front().year;
    std::vector<DayEntry> day;
    for (const PageMonth& m : months) {
        if (!done.insert({m.year, m.month}).second)
            continue;
        if (s.listNationalHolidays && (holidays.empty() || holidaysYear != m.year)) {
            holidays = NationalHolidaysOfYear(m.year);
            holidaysYear = m.year;
        }
        const int days = DaysInMonth(m.year, m.month);
        // The almanac's names of the month (節気, 雑節), by day.
        std::vector<std::vector<std::string>> almanac(static_cast<size_t>(days) + 1);
        for (const std::string& line : AlmanacListLines(s.almanac, {m})) {
            const size_t tab = line.find('\t');
            if (tab == std::string::npos || tab < 5)
                continue;
            const int d = std::atoi(line.c_str() + 3);
            if (d >= 1 && d <= days)
                almanac[static_cast<size_t>(d)].push_back(line.substr(tab + 1));
        }
        for (int d = 1; d <= days; ++d) {
            day.clear();
            const std::string date = DateText(m.month, d);
            for (const CSpecialDay* e : byDate.On(m.year, m.month, d)) {
                if (!listed.insert(e).second)
                    continue;
                // A range that began before the page is listed from its own start.
                day.push_back({Utf8ToCp932(e->title).bytes,
                               0,
                               {EventDateText(*e), e->title, ListKind::kEvent}});
            }
            auto holiday = [&](const std::string& name, ListKind kind) {
                if (holidayLines.insert(date + "\t" + name).second)
                    day.push_back({Utf8ToCp932(name).bytes, 1, {date, name, kind}});
            };
            if (s.listNationalHolidays)
                for (const NationalHoliday& h : holidays)
                    if (h.month == m.month && h.day == d)
                        holiday(h.name, ListKind::kNationalHoliday);
            if (s.listUserHolidays)
                if (const CSpecialDay* h = doc.ShownUserHolidays().FindDate(m.month, d))
                    holiday(h->title, ListKind::kUserHoliday);
            for (const std::string& name : almanac[static_cast<size_t>(d)])
                holiday(name, ListKind::kAlmanac);
            if (day.empty())
                continue;
            std::stable_sort(day.begin(), day.end(), [](const DayEntry& a, const DayEntry& b) {
                return a.sortKey != b.sortKey ? a.sortKey < b.sortKey : a.kindOrder < b.kindOrder;
            });
            for (DayEntry& e : day) {
                if (m.year != shownYear) {
                    e.entry.date = std::to_string(m.year) + "/" + e.entry.date;
                    shownYear = m.year;
                }
                out.push_back(std::move(e.entry));
            }
        }
    }
    return out;
}

namespace {

// The box of the list's slot `i`: down the rows of a column, then the next column.
PageRect SlotOf(const ListLayout& l, int i) {
    if (l.rows <= 0)
        return {}; // a list without a slot
    const int col = i / l.rows, row = i % l.rows;
    const int32_t left =
        l.inner.left + static_cast<int32_t>(int64_t{col} * (l.columnWidth + l.columnGap));
    const int32_t top = l.inner.top + row * l.lineHeight;
    return PageRect{left, top, std::min(left + l.columnWidth, l.inner.right),
                    std::min(top + l.lineHeight, l.inner.bottom)};
}

} // namespace

ListLayout LayOutEventList(Canvas& canvas, const PageRect& box,
                           const std::vector<ListEntry>& entries, const FontSpec& font) {
    ListLayout l;
    // Padding keeps the texts off a border: 1 mm, less in a small box.
    const int32_t pad = std::clamp(std::min(box.Width(), box.Height()) / 10, 0, 100);
    l.inner = {box.left + pad, box.top + pad, box.right - pad, box.bottom - pad};
    const int32_t innerW = std::max(l.inner.Width(), 0), innerH = std::max(l.inner.Height(), 0);
    const int n = static_cast<int>(entries.size());
    const bool marks = std::any_of(entries.begin(), entries.end(),
                                   [](const ListEntry& e) { return e.kind != ListKind::kEvent; });

    // The widths at the stored size, measured once; smaller sizes scale them.
    const int32_t stored = std::max(std::abs(font.lfHeight), 1);
    canvas.SelectFont(font);
    int32_t dateW0 = 0, titleW0 = 0;
    l.titleWidths.reserve(entries.size());
    for (const ListEntry& e : entries) {
        dateW0 = std::max(dateW0, canvas.TextWidth(e.date));
        l.titleWidths.push_back(canvas.TextWidth(e.title));
        titleW0 = std::max(titleW0, l.titleWidths.back());
    }
    const int32_t markW0 = marks ? canvas.TextWidth("祝") : 0;

    auto measure = [&](int32_t size) {
        canvas.SelectFont(ResizedFont(font, size));
        Measured m;
        // A unit of slack over the measured (rounded) sizes: a text its box cuts costs a clip.
        m.lineHeight = std::max(canvas.FontHeight() + 1, 1);
        m.gap = std::max(canvas.AverageCharWidth(), 1);
        auto scaled = [&](int32_t w) {
            return static_cast<int32_t>(std::ceil(static_cast<double>(w) * size / stored));
        };
        m.mark = marks ? scaled(markW0) + m.gap / 2 : 0;
        m.date = scaled(dateW0);
        m.title = scaled(titleW0);
        return m;
    };
    // How many entries fit at a size, and with how many columns.
    auto capacity = [&](const Measured& m, int& columns, int& rows, int32_t& columnWidth) {
        rows = innerH / m.lineHeight;
        const int32_t colGap = 2 * m.gap;
        const int64_t natural = int64_t{m.mark} + m.date + m.gap + m.title;
        const int64_t width = std::clamp<int64_t>(natural, 1, std::max(innerW, 1));
        columns = static_cast<int>(std::max<int64_t>(1, (innerW + colGap) / (width + colGap)));
        // Only as many columns as the entries need; those share the box's width.
        if (rows > 0)
            columns = std::min(columns, std::max(1, (n + rows - 1) / rows));
        columnWidth = static_cast<int32_t>(
            std::max<int64_t>(0, (innerW - int64_t{colGap} * (columns - 1)) / columns));
        return int64_t{rows} * columns;
    };

    const int32_t minSize = std::min(stored, kMinListFontHeight);
    int32_t size = stored;
    Measured m = measure(size);
    int columns = 0, rows = 0;
    int32_t columnWidth = 0;
    int64_t cap = capacity(m, columns, rows, columnWidth);
    if (cap < n && size > minSize) {
        // The room an entry takes grows with the square of the size: start where that says.
        const double ratio = cap > 0 ? std::sqrt(static_cast<double>(cap) / n) : 0.5;
        int32_t next = std::clamp(static_cast<int32_t>(size * ratio), minSize, size - 1);
        for (int i = 0; i < 200; ++i) {
            size = next;
            m = measure(size);
            cap = capacity(m, columns, rows, columnWidth);
            if (cap >= n || size <= minSize)
                break;
            next = std::max(minSize, std::min(size - 1, size * 19 / 20));
        }
    }
    l.font = ResizedFont(font, size);
    canvas.SelectFont(l.font);
    // The titles' widths at the drawn size, scaled from the stored one with a margin for
    // rounding: only a title that may not fit is measured again to be cut.
    for (int32_t& w : l.titleWidths)
        w = static_cast<int32_t>(std::ceil(static_cast<double>(w) * size / stored * 1.03)) + 2;
    l.lineHeight = m.lineHeight;
    // The dates and marks measured at the size they are drawn at: a text cut by its own box
    // costs a clip each, and the scaled estimate may fall a unit short.
    int32_t dateW = 0;
    std::vector<int32_t> widths(entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        widths[i] = i > 0 && entries[i].date == entries[i - 1].date
                        ? widths[i - 1]
                        : canvas.TextWidth(entries[i].date);
        dateW = std::max(dateW, widths[i]);
    }
    l.fullDate.resize(entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
        l.fullDate[i] = widths[i] == dateW;
    l.markWidth = marks ? canvas.TextWidth("祝") + m.gap / 2 : 0;
    const int32_t columnGap = 2 * m.gap; // as the columns were counted
    // The gap is what the separator adds after a date of the column's width.
    for (size_t i = 0; i < entries.size(); ++i) {
        if (l.fullDate[i]) {
            m.gap = std::max(canvas.TextWidth(entries[i].date + kSeparator) - dateW, 1);
            break;
        }
    }
    l.dateWidth = dateW + 1;
    l.gap = m.gap;
    l.columnGap = columnGap;
    l.columns = rows > 0 ? columns : 0;
    l.rows = rows;
    l.columnWidth = columnWidth;
    const int64_t slots = int64_t{l.rows} * l.columns;
    if (slots >= n) {
        l.shown = n;
    } else {
        // The last slot names what is left out; with no slot at all nothing is drawn.
        l.shown = static_cast<int>(std::max<int64_t>(slots - 1, 0));
        l.omitted = n - l.shown;
    }
    // What each slot draws, measured and cut here once, so that drawing measures nothing.
    l.texts.resize(static_cast<size_t>(l.shown));
    l.oneText.resize(static_cast<size_t>(l.shown));
    for (int i = 0; i < l.shown; ++i) {
        const size_t k = static_cast<size_t>(i);
        const ListEntry& e = entries[k];
        const PageRect r = SlotOf(l, i);
        const int32_t x = r.left + l.markWidth;
        if (l.fullDate[k] && x + l.dateWidth + l.gap < r.right) {
            const int32_t room = r.right - (x + l.dateWidth + l.gap) - 1;
            const std::string title =
                l.titleWidths[k] <= room ? e.title : Elided(canvas, e.title, room);
            l.texts[k] = title.empty() ? e.date : e.date + kSeparator + title;
            l.oneText[k] = true;
            continue;
        }
        const int32_t titleLeft = std::min(x + l.dateWidth, r.right) + l.gap;
        if (titleLeft < r.right)
            l.texts[k] = Elided(canvas, e.title, r.right - titleLeft - 1);
    }
    // A box with no room for a line has no slot to say it in.
    if (l.omitted > 0 && slots > 0)
        l.omittedText = Elided(canvas, OmittedText(l.omitted), SlotOf(l, l.shown).Width() - 1);
    return l;
}

void DrawEventListEntries(Canvas& canvas, const ListLayout& l,
                          const std::vector<ListEntry>& entries, const ListColors& colors) {
    if (l.rows <= 0 || l.columns <= 0)
        return;
    canvas.SelectFont(l.font);
    for (int i = 0; i < l.shown; ++i) {
        const size_t k = static_cast<size_t>(i);
        const ListEntry& e = entries[k];
        const PageRect r = SlotOf(l, i);
        int32_t x = r.left;
        if (l.markWidth > 0) {
            if (e.kind != ListKind::kEvent) {
                const COLORREF c = e.kind == ListKind::kNationalHoliday ? colors.nationalMark
                                   : e.kind == ListKind::kUserHoliday   ? colors.userMark
                                                                        : colors.almanacMark;
                canvas.DrawText(MarkOf(e.kind),
                                {x, r.top, std::min(x + l.markWidth, r.right), r.bottom},
                                kAlignLeft, c);
            }
            x += l.markWidth;
        }
        const std::string& text = l.texts[k];
        if (l.oneText[k]) {
            canvas.DrawText(text, {x, r.top, r.right, r.bottom}, kAlignLeft, colors.text);
            continue;
        }
        const int32_t dateRight = std::min(x + l.dateWidth, r.right);
        if (dateRight > x)
            canvas.DrawText(e.date, {x, r.top, dateRight, r.bottom}, kAlignLeft, colors.text);
        x = dateRight + l.gap;
        if (x < r.right && !text.empty())
            canvas.DrawText(text, {x, r.top, r.right, r.bottom}, kAlignLeft, colors.text);
    }
    if (l.omitted > 0 && int64_t{l.rows} * l.columns > 0)
        canvas.DrawText(l.omittedText, SlotOf(l, l.shown), kAlignLeft, colors.text);
}
