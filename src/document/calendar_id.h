// The identity of a calendar (32 hex digits), which its events carry into iCalendar UIDs so that
// two calendars imported into one program never replace each other's events.
#pragma once

#include <string>

// A new identity, from the system's random source.
std::string NewCalendarId();
// The identity of a calendar file that has none of its own (written by an older copy), derived
// from its absolute path: the same for every export of that file, from the window or the
// command line.
std::string CalendarIdForPath(const std::string& path);
