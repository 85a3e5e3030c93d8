// Writing a calendar's events and user holidays as iCalendar (RFC 5545), through libical.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document/special_day.h"
#include "ical/ical_import.h"

struct IcalExport {
    std::string text; // the iCalendar file, CRLF line ends, folded as RFC 5545 says
    int written = 0;
    int leftOut = 0; // records whose date no year has (a damaged file's 31 April)
};

// Every record as an all-day VEVENT: a yearly record on its date in the twelve months of
// `window` with RRULE:FREQ=YEARLY, a once record as a single event in its own year (no rule,
// wherever the window is), a range as one event whose DTEND is the day after its last day; with
// a UID that stays the same for the same record (a once record's carries its year), DTSTAMP
// `stampUtc` (seconds since 1970 UTC) and the program's X- properties, so that reading the file
// back for the same window gives the same records (a range comes back as one range). An event's
// category of `categories` (the calendar's) is written as CATEGORIES with its name, which other
// programs show and the import gives back. User holidays are yearly, as the page treats them.
// `calendarName`, when not empty, becomes X-WR-CALNAME, the name calendar programs show for the
// file. The user's records only: what came from a calendar's sources is theirs to export.
// `calendarId` (see document/calendar_id.h) makes the UIDs the calendar's own.
IcalExport WriteIcal(const SpecialDayMap& events, const SpecialDayMap& userHolidays,
                     const MonthWindow& window, int64_t stampUtc,
                     const std::string& calendarName = {}, const std::string& calendarId = {},
                     const std::vector<EventCategory>& categories = {});
