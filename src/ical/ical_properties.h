// What the import and the export share on top of libical: time zones, the program's own X-
// properties, and the reading of single properties. Internal to src/ical.
#pragma once

#include <libical/ical.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document/special_day.h"
#include "ical/ical_import.h"
#include "ical/ical_zones.h"

// The program's own properties, which carry what a record holds beyond its date and title.
inline constexpr const char* kKindProperty = "X-TAVU-KIND"; // "event" or "holiday"
inline constexpr const char* kYearProperty = "X-TAVU-YEAR";
inline constexpr const char* kTextColorProperty = "X-TAVU-TEXT-COLOR"; // #RRGGBB
inline constexpr const char* kBackColorProperty = "X-TAVU-BACK-COLOR";
inline constexpr const char* kSpareProperty = "X-TAVU-SPARE";
inline constexpr const char* kOwnColorsProperty = "X-TAVU-OWN-COLORS"; // "1": drawn in its colours

// Asia/Tokyo: from the system's zone data when libical finds it, else a fixed +09:00 (Japan has
// kept no summer time since 1951).
icaltimezone* JapanZone();
// The time in Japan; an all-day date or a floating time stays as it is (floating is local).
icaltimetype InJapan(icaltimetype t);

// Parses iCalendar text; null when libical cannot make a component of it. Error states are
// cleared before and after, so that one file's troubles do not show in the next.
icalcomponent* ParseIcalText(const std::string& text);

// `value` of property `p` of `event` in the zone it is meant in: the zone its TZID names (see
// FileZones), or, for a floating time, `floatingZone` (null: it stays floating, which is Japan
// time). A TZID that names no zone is read as Japan time, and `warning` says so.
icaltimetype ResolveTime(const FileZones& zones, icalcomponent* event, icalproperty* p,
                         icaltimetype value, icaltimezone* floatingZone, std::string& warning);
// Keys that match an occurrence against EXDATE and RECURRENCE-ID: the instant in UTC for a time
// with a zone, the wall-clock time for a floating one, the date for an all-day one.
std::string RecurrenceKey(icaltimetype t);
// The date of `t` on its own wall clock, for an EXDATE given as a date.
std::string DateOnlyKey(icaltimetype t);

// What libical could not read of the properties the import relies on: "NAME" and the value, one
// entry per property, in the event's order.
struct BrokenProperty {
    std::string name;
    std::string value;
};
std::vector<BrokenProperty> BrokenProperties(icalcomponent* event);
// A yearly rule on one fixed date, that date being the start's (a birthday, a holiday feed's
// "every 3 May"), with nothing that would leave a year out.
bool IsFixedDateYearly(icalcomponent* event, const icalrecurrencetype& rule, icaltimetype start);
// The SUMMARY, unescaped; a stand-in title when there is none.
std::string EventTitle(icalcomponent* event);

// The program's own properties of one event, as far as it has them.
struct RecordProperties {
    std::optional<SpecialDayKind> kind;
    std::optional<int32_t> year;
    std::optional<COLORREF> textColor, backColor;
    std::optional<int32_t> spare;
    std::optional<int32_t> ownColors;
    // The event's CATEGORIES, each name as written (libical splits a list into its names).
    std::vector<std::string> categories;
    void ApplyTo(CSpecialDay& record) const;
};
RecordProperties ReadRecordProperties(icalcomponent* event);
std::string ColorText(COLORREF color);
std::optional<COLORREF> ParseColor(std::string_view text);
