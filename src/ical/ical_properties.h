// What the import and the export share on top of libical: time zones, the program's own X-
// properties, and the reading of single properties. Internal to src/ical.
#pragma once

#include <libical/ical.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "document/special_day.h"
#include "ical/ical_import.h"

// The program's own properties, which carry what a record holds beyond its date and title.
inline constexpr const char* kKindProperty = "X-TAVU-KIND"; // "event" or "holiday"
inline constexpr const char* kYearProperty = "X-TAVU-YEAR";
inline constexpr const char* kTextColorProperty = "X-TAVU-TEXT-COLOR"; // #RRGGBB
inline constexpr const char* kBackColorProperty = "X-TAVU-BACK-COLOR";
inline constexpr const char* kSpareProperty = "X-TAVU-SPARE";

// Asia/Tokyo: from the system's zone data when libical finds it, else a fixed +09:00 (Japan has
// kept no summer time since 1951).
icaltimezone* JapanZone();
// The time in Japan; an all-day date or a floating time stays as it is (floating is local).
icaltimetype InJapan(icaltimetype t);

// Parses iCalendar text; null when libical cannot make a component of it. Error states are
// cleared before and after, so that one file's troubles do not show in the next.
icalcomponent* ParseIcalText(const std::string& text);

// `value` of property `p` of `event` with the zone its TZID names (looked up in the file's own
// VTIMEZONEs, then in the zone data). False with `error` for a zone that is nowhere.
bool ResolveTime(icalcomponent* event, icalproperty* p, icaltimetype value, icaltimetype& out,
                 std::string& error);
// Keys that match an occurrence against EXDATE and RECURRENCE-ID: the instant in UTC for a time
// with a zone, the wall-clock time for a floating one, the date for an all-day one.
std::string RecurrenceKey(icaltimetype t);
// The date of `t` on its own wall clock, for an EXDATE given as a date.
std::string DateOnlyKey(icaltimetype t);

// False with `error` when libical could not read a property the import relies on.
bool CheckParseErrors(icalcomponent* event, std::string& error);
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
    void ApplyTo(CSpecialDay& record) const;
};
RecordProperties ReadRecordProperties(icalcomponent* event);
std::string ColorText(COLORREF color);
std::optional<COLORREF> ParseColor(std::string_view text);
