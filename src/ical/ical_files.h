// iCalendar files on disk: reading one for the page's months, writing the two lists as one, and
// the names the window and the command line give them.
#pragma once

#include <string>

#include "document/special_day.h"
#include "ical/ical_import.h"

// Reads the iCalendar file at `path` for `window` (see ReadIcal). On failure `out` is untouched
// and `error` says why, without the path.
bool ReadIcalFromPath(const std::string& path, const MonthWindow& window, IcalImport& out,
                      std::string& error, const IcalProgress& progress = {});
// Writes the two lists as an iCalendar file at `path`, atomically (see WriteIcal; DTSTAMP is
// now). `leftOut`, when given, receives the number of records that have no date.
bool WriteIcalToPath(const std::string& path, const SpecialDayMap& events,
                     const SpecialDayMap& userHolidays, const MonthWindow& window,
                     const std::string& calendarName, const std::string& calendarId,
                     const std::vector<EventCategory>& categories, std::string& error,
                     int* leftOut = nullptr);
// The name a calendar file gives its calendar in an iCalendar file: the file name without .cln;
// empty for a calendar never saved.
std::string IcalCalendarName(const std::string& calendarPath);

// Whether `path` names an iCalendar file (ends in .ics, in any case).
bool IsIcalPath(const std::string& path);
