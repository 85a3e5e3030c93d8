// Refreshing a calendar's live sources (document/calendar_sources.h): each source fetched for the
// twelve months from the page's first month, read as an import would read it, and its records put
// in the document in place of its last fetch. A source that cannot be fetched keeps its last
// fetch on the page, and its result says why. The window (on opening, before printing or
// exporting) and the command line (--refresh) call this; neither reads a server otherwise.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "document/tavu_calendar_doc.h"
#include "ical/ical_import.h"
#include "sources/calendar_source.h"
#include "sources/http_client.h"

struct SourceRefreshResult {
    enum class State {
        kUpdated,     // fetched; the source's records are what the fetch gave
        kNotModified, // the server has nothing newer: the records stay, the fetch time is new
        kFailed,      // not fetched (see error): the last fetch stays on the page
        kCancelled,   // not tried or given up by the cancel check: the last fetch stays
    };
    size_t index = 0;  // the source's place in the document's list
    std::string label; // its name for messages (SourceLabel), as it was when fetched
    State state = State::kFailed;
    std::string error;                 // kFailed, kCancelled: why, naming the source
    std::vector<std::string> warnings; // events that could not be read, unreadable vdir files
    size_t records = 0;                // the records the source shows now
    int64_t shownFetchedAt = 0;        // when what it shows was fetched (0: never)
    bool loginRefused = false;         // kFailed because the server refused the password sent
    bool Reached() const { return state == State::kUpdated || state == State::kNotModified; }
};

struct RefreshOptions {
    // The login for a source (its password from the desktop's secret store, the environment or a
    // netrc file); none given: the source's user name alone.
    std::function<Credentials(const CalendarSource&)> credentials;
    int timeoutMs = 15000; // each request
    // Told before source `index` (of `total`) is fetched, and once more with index == total when
    // all are done; false stops the refresh: that source and the rest keep their last fetch.
    std::function<bool(size_t index, size_t total)> progress;
    // Polled during each request: true gives it up at once (a cancel button).
    std::function<bool()> cancelled;
    int64_t now = 0; // the fetch time stored, seconds since 1970 UTC; 0: the clock's
};

// Refreshes every source of `doc` in order, one request at a time, and returns one result per
// source. A fetch goes only to the source it was made for: when the list changed while a
// server answered (the window's event loop runs meanwhile), the refresh stops there. Needs a Qt
// application object (QtNetwork); runs the event loop while it waits, so it is called from the
// user-interface thread (a progress dialog stays live) or the command line.
std::vector<SourceRefreshResult> RefreshSources(CTavuCalendarDoc& doc,
                                                const RefreshOptions& options = {});

// One source fetched for `window` without a document, so that a worker thread may run it (the
// window fetches off its thread, and fetches a source about to be added before the step that
// adds it): `fetch` becomes what the source keeps when it was reached, `foundKind` the kind the
// server turned out to be. `result.index` is left as it is; options.progress is not called.
SourceRefreshResult FetchSource(const CalendarSource& source, const MonthWindow& window,
                                const RefreshOptions& options, SourceFetch& fetch,
                                int32_t& foundKind);

// The records of a fetched calendar as the source keeps them: read for `window` as an import
// reads a file, the days of one date joined into one record as an import joins them, all of them
// events or (kSourceHolidays) yearly holidays whatever the file says; an event's days in a row
// become one range. False with `error` when the
// text is no calendar; events that could not be read go to `warnings`.
bool SourceRecordsOf(const std::string& icalText, const MonthWindow& window, int32_t target,
                     std::vector<SourceRecord>& out, std::vector<std::string>& warnings,
                     std::string& error);

// The name a message gives a source: its own, else its address.
std::string SourceLabel(const CalendarSource& source);
// The sentence for a source that could not be reached: why, and what the page shows instead
// ("the records fetched on 2027-01-01 10:00 stay" or "it shows nothing from it yet").
std::string RefreshFailureText(const SourceRefreshResult& result);
