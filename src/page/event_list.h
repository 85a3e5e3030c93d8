// The event list of a page: what it names (events, holidays) in page order, and a layout that
// always fits its box: the font is made smaller down to a minimum, the entries flow into as many
// columns as the box holds, and what still does not fit is counted in a last "ほか N 件" line.
#pragma once

#include <string>
#include <vector>

#include "document/tavu_calendar_doc.h"
#include "page/canvas.h"
#include "page/day_texts.h"

enum class ListKind { kEvent, kNationalHoliday, kUserHoliday, kAlmanac };

struct ListEntry {
    std::string date;  // "01/05", "12/29〜12/31"; "2028/01/10" where the year changes
    std::string title; // UTF-8
    ListKind kind = ListKind::kEvent;
    // The old form of a list line, "date<TAB>title".
    std::string Line() const { return date + "\t" + title; }
};

// The entries of a page showing `months`: each event once, on the first day of the page it
// covers (a once record only in its year), and, as the settings ask, the national and user
// holidays of those months, each holiday line once. Days in page order; within a day by code page
// 932 order of the titles, an event before a holiday of the same title.
std::vector<ListEntry> EventListEntries(const CTavuCalendarDoc& doc,
                                        const std::vector<PageMonth>& months);

// The smallest size (tenths of a point) the list's font is made: smaller would not be read on
// paper. A stored font already smaller keeps its size.
inline constexpr int32_t kMinListFontHeight = 60;

struct ListLayout {
    FontSpec font;          // the fitted font
    PageRect inner;         // the box less its padding: nothing is drawn outside it
    int32_t lineHeight = 0; // page units
    int32_t markWidth = 0, dateWidth = 0, gap = 0, columnWidth = 0, columnGap = 0;
    int columns = 0, rows = 0;
    int shown = 0;   // entries drawn
    int omitted = 0; // entries left out, named by the last line
    // Entries whose date is as wide as the date column: drawn with their title as one text,
    // the gap being the separator's width (half the texts to draw in a long list).
    std::vector<bool> fullDate;
    // Each title's width at the fitted size, rounded up with a margin.
    std::vector<int32_t> titleWidths;
    // What each shown entry draws after its mark: with `oneText` its date and title as one text,
    // else its title (cut with "…" to its room) beside its date; and the "ほか N 件" line.
    std::vector<std::string> texts;
    std::vector<bool> oneText;
    std::string omittedText;
};

// The layout of `entries` in `box` with `font` fitted as said above.
ListLayout LayOutEventList(Canvas& canvas, const PageRect& box,
                           const std::vector<ListEntry>& entries, const FontSpec& font);

// "ほか N 件": the last line of a list that leaves entries out.
std::string OmittedText(int count);

// Draws the entries as laid out: a mark for each kind but events (祝 national, 休 user, 暦
// almanac), the date and the title cut with "…" at its column's edge.
struct ListColors {
    COLORREF text = 0, nationalMark = 0x0000FF, userMark = 0x0000FF, almanacMark = 0x595959;
};
void DrawEventListEntries(Canvas& canvas, const ListLayout& layout,
                          const std::vector<ListEntry>& entries, const ListColors& colors);
