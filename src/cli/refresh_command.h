// `--refresh` on the command line: the sources a calendar keeps fetched anew before a page export
// or a print, or alone (`tavucal --refresh --save OUT.cln FILE.cln`) to keep the new fetch.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "document/tavu_calendar_doc.h"

// Refreshes the sources of `doc` with the logins of `authFile` (netrc form, by each source's
// host) or of TAVUCAL_USER and TAVUCAL_PASSWORD (for a source with no user name or that one).
// Each source that cannot be reached is said on `err` with what the page shows instead; the
// page keeps its last fetch. False with `error` when the login file cannot be read (nothing is
// fetched then); `allReached` says whether every source was refreshed.
bool RefreshCalendarSources(CTavuCalendarDoc& doc, const std::optional<std::string>& authFile,
                            std::ostream& err, std::string& error, bool* allReached = nullptr);

struct RefreshRequest {
    std::string calendarPath; // required
    std::string savePath;     // required
    std::optional<std::string> authFile;
};

// Reads the calendar, refreshes its sources and saves it at `savePath` atomically (the sources
// that could be reached with their new records, the others with their last ones). Exit code 0;
// 2 for a wrong option; 1 when the calendar cannot be read or saved, or a source could not be
// refreshed (the file is saved all the same).
int RunRefreshCommand(const RefreshRequest& request, std::ostream& out, std::ostream& err);
