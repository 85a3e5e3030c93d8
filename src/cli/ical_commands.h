// `tavucal --import IN.ics ... --save OUT.cln [FILE.cln]` and `tavucal --export OUT.ics
// [FILE.cln]`: iCalendar in and out without a display.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "ical/ical_files.h"
#include "ical/ical_import.h"

struct IcalImportRequest {
    std::string icsPath;
    std::string savePath;                // required
    std::string calendarPath;            // empty: a new calendar
    std::optional<std::string> as;       // "events" (default) or "holidays"
    std::optional<std::string> year;     // the year of the page's first month; default this year
    std::optional<std::string> conflict; // "keep" (default), "replace" or "join"
    // For an address: a netrc file with the login; else TAVUCAL_USER and TAVUCAL_PASSWORD.
    std::optional<std::string> authFile;
};

// Reads FILE (or starts a new calendar), imports the iCalendar file (or the calendar an http,
// https or webcal address, a CalDAV calendar or a vdir folder holds) for the twelve months from
// the calendar's first month in `year`, and saves the result at `savePath` atomically. Events
// that cannot be read and dates that already had a record are listed on `err`, the summary goes
// to `out`. Exit code 0; 2 for a wrong option (nothing read or written); 1 when a file cannot be
// read or the result cannot be saved (nothing written).
int RunIcalImportCommand(const IcalImportRequest& request, std::ostream& out, std::ostream& err);

struct IcalExportRequest {
    std::string outPath;
    std::string calendarPath; // empty: a new calendar
    std::optional<std::string> year;
};

// Writes the calendar's events and user holidays as an iCalendar file, atomically. Exit code 0;
// 2 for a wrong option; 1 when the calendar cannot be read or the file cannot be written.
int RunIcalExportCommand(const IcalExportRequest& request, std::ostream& err);
