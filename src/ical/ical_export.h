// Writing a calendar's events and user holidays as iCalendar (RFC 5545), through libical.
#pragma once

#include <cstdint>
#include <string>

#include "document/special_day.h"
#include "ical/ical_import.h"

struct IcalExport {
    std::string text; // the iCalendar file, CRLF line ends, folded as RFC 5545 says
    int written = 0;
    int leftOut = 0; // records whose date no year has (a damaged file's 31 April)
};

// Every record as an all-day VEVENT on its date in the twelve months of `window`, recurring
// yearly as a record does, with a UID that stays the same for the same record, DTSTAMP
// `stampUtc` (seconds since 1970 UTC) and the program's X- properties, so that reading the file
// back for the same window gives the same records. `calendarName`, when not empty, becomes
// X-WR-CALNAME, the name calendar programs show for the file.
// `calendarId` (see document/calendar_id.h) makes the UIDs the calendar's own.
IcalExport WriteIcal(const SpecialDayMap& events, const SpecialDayMap& userHolidays,
                     const MonthWindow& window, int64_t stampUtc,
                     const std::string& calendarName = {}, const std::string& calendarId = {});
