// Defaults of a new calendar and the range check applied to values read from files.
#include "document/calendar_settings.h"

#include <algorithm>

#include "text/date_text.h"

namespace {

FontSpec MakeFont(int32_t height, const char* face) {
    FontSpec f; // the common template: weight 400, DEFAULT_CHARSET, OUT_TT_PRECIS, CLIP_TT_ALWAYS
    f.lfHeight = height;
    f.SetFaceName(face);
    return f;
}

// Clamps `v` into lo..hi; returns true when it changed.
bool Clamp(int32_t& v, int32_t lo, int32_t hi) {
    int32_t c = std::clamp(v, lo, hi);
    bool changed = c != v;
    v = c;
    return changed;
}

// A value outside the table falls back to the first entry rather than the nearest, since forms
// and positions are names, not magnitudes.
bool InTable(int32_t& v, int32_t count, int32_t fallback) {
    if (v >= 0 && v < count)
        return false;
    v = fallback;
    return true;
}

bool Flag(int32_t& v) {
    if (v == 0 || v == 1)
        return false;
    v = 1; // any non-zero value has always meant "on"
    return true;
}

bool NonNegative(int32_t& v) {
    if (v >= 0)
        return false;
    v = 0;
    return true;
}

} // namespace

std::vector<EventCategory> DefaultCategories() {
    return {
        {"家族", 0x0000C0, 0xE0E8FF}, {"仕事", 0x804000, 0xFFF0E0}, {"学校", 0x006000, 0xE0FFE0}};
}

CalendarSettings DefaultSettings() {
    CalendarSettings s;
    s.yearFont = MakeFont(240, "Times New Roman");
    s.monthFont = MakeFont(180, "Times New Roman");
    s.weekdayFont = MakeFont(120, "ＭＳ ゴシック");
    s.dateFont = MakeFont(120, "ＭＳ ゴシック");
    s.eventListFont = MakeFont(120, "ＭＳ ゴシック");
    s.spareFont1 = MakeFont(120, "");
    s.spareFont2 = MakeFont(120, "");
    return s;
}

CalendarSettings NewCalendarSettings() {
    CalendarSettings s = DefaultSettings();
    s.holidayColorOverEvent = 1;
    s.dayCellTexts = 1;
    s.eventTextColor = 0x008000; // a green that reads on white paper, unlike pure green
    return s;
}

bool NormalizeSettings(CalendarSettings& s) {
    bool changed = false;
    changed |= Clamp(s.rows, 1, 12);
    changed |= Clamp(s.columns, 1, 12);
    for (int32_t* p : {&s.yearPosition, &s.monthPosition, &s.weekdayPosition, &s.datePosition})
        changed |= InTable(*p, kTextPositionCount, kCenter);
    changed |= InTable(s.yearFormat, kYearFormatCount, 0);
    changed |= InTable(s.monthFormat, kMonthFormatCount, 0);
    changed |= InTable(s.weekdayFormat, kWeekdayFormatCount, 0);
    changed |= InTable(s.weekStart, 7, 0);
    changed |= InTable(s.startMonth, 12, 0);
    changed |= InTable(s.eventListPosition, 4, kListBottom);
    for (int32_t* p : {&s.perWeekdayColors,   &s.portrait,
                       &s.drawYear,           &s.drawMonth,
                       &s.drawWeekday,        &s.drawDate,
                       &s.drawEventList,      &s.yearBorder,
                       &s.monthBorder,        &s.weekdayBorder,
                       &s.dateBorder,         &s.eventListBorder,
                       &s.yearFill,           &s.monthFill,
                       &s.weekdayFill,        &s.dateFill,
                       &s.eventListFill,      &s.showGrid,
                       &s.showPrinterMargins, &s.listNationalHolidays,
                       &s.listUserHolidays,   &s.holidayColorOverEvent,
                       &s.dayCellTexts,       &s.dayCellRules,
                       &s.neighbourDays,      &s.sharedLastRow,
                       &s.weekNumbers,        &s.neighbourMonths})
        changed |= Flag(*p);
    for (int32_t& w : s.workday)
        changed |= Flag(w);
    for (int32_t* p :
         {&s.marginLeft, &s.marginRight, &s.marginTop, &s.marginBottom, &s.eventListWidth,
          &s.eventListGap, &s.yearHeight, &s.monthHeight, &s.weekdayHeight})
        changed |= Clamp(*p, 0, kMaxPageLength);
    for (FontSpec* f : {&s.yearFont, &s.monthFont, &s.weekdayFont, &s.dateFont, &s.eventListFont,
                        &s.spareFont1, &s.spareFont2})
        changed |= Clamp(f->lfHeight, -kMaxFontHeight, kMaxFontHeight);
    // A zoom the ladder does not know (33 %) is harmless and stays; a negative one is not.
    changed |= NonNegative(s.zoomPercent);
    if (s.zoomPercent > 800)
        changed |= Clamp(s.zoomPercent, 0, 800);
    if (s.categories.size() > kMaxCategories) {
        s.categories.resize(kMaxCategories);
        changed = true;
    }
    changed |= InTable(s.holidayCue, kHolidayCueCount, kCueNone);
    if (s.pageCount < 0 || s.pageCount > kMaxPageCount) {
        s.pageCount = 1;
        changed = true;
    }
    changed |= NormalizeAlmanacSettings(s.almanac);
    changed |= NormalizeNameBlock(s.nameBlock);
    changed |= NormalizeCalendarSources(s.sources, s.categories.size());
    changed |= NormalizePictures(s.pictures);
    return changed;
}

bool UsesExtendedSettings(const CalendarSettings& s) {
    const CalendarSettings d;
    return std::any_of(std::begin(kIntExtensions), std::end(kIntExtensions),
                       [&](const IntExtension& e) { return s.*e.field != d.*e.field; }) ||
           s.categories != d.categories || StoredYearFormat(s.yearFormat) != s.yearFormat ||
           UsesAlmanacSettings(s.almanac) || UsesNameBlock(s.nameBlock) ||
           UsesCalendarSources(s.sources) || UsesPictures(s.pictures) ||
           !s.unknownExtensions.empty() || !s.calendarId.empty() ||
           std::any_of(kSettingsFonts.begin(), kSettingsFonts.end(),
                       [&s](auto font) { return !(s.*font).FullFaceName().empty(); });
}
