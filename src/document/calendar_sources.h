// The live sources a calendar keeps: subscription addresses, CalDAV calendars and vdir folders
// whose events (or holidays) the page shows beside the user's own records, and what each gave at
// its last fetch.
//
// What came from a source is never merged into the user's lists. Each source keeps its last
// fetch (the records, when it was fetched, the server's ETag and Last-Modified) in the calendar
// file, so that a calendar closed and opened again without the network still shows it. A refresh
// replaces one source's fetch as a whole; removing a source removes its records; the user's
// editing works on the user's lists only and never sees them. The document offers the lists the
// page shows (see CTavuCalendarDoc::EventsByDate and ShownUserHolidays): the user's records and
// every source's, built again whenever either changes, so page/ and view/ code reads one index.
//
// A source holds a user name but never a password or token: those live in the desktop's secret
// store (the window) or come from the environment or a netrc file (the command line).
//
// In the file the sources are one entry of the version-9 extension block, written only when the
// calendar has sources, so a calendar without any is still the version-8 file it was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using COLORREF = uint32_t; // 0x00BBGGRR

// How a source is fetched. kSourceAsk: an address whose server is asked whether it is a CalDAV
// calendar or an .ics file; a folder is always a vdir.
enum CalendarSourceKind : int32_t {
    kSourceAsk = 0,
    kSourceSubscription =
        1,             // an .ics address (http, https, webcal), fetched with a conditional GET
    kSourceCalDav = 2, // a CalDAV calendar collection, asked for the page's months
    kSourceVdir = 3,   // a folder of .ics files, one event each
};
inline constexpr int32_t kSourceKindCount = 4;

// The list a source's records show in.
enum CalendarSourceTarget : int32_t { kSourceEvents = 0, kSourceHolidays = 1 };

// One record a source gave: the fields of a special day (see CSpecialDay), without a category
// (the source's own shows).
struct SourceRecord {
    int32_t year = 0, month = 0, day = 0;
    std::string title; // UTF-8
    COLORREF textColor = 0x0000FF, backColor = 0xFFFFFF;
    int32_t once = 0;      // 1: only in `year`
    int32_t spanDays = 1;  // 1..366
    int32_t ownColors = 0; // 1: drawn in its own colours rather than the source's category's
    bool operator==(const SourceRecord&) const = default;
};

// What a source gave the last time it could be fetched.
struct SourceFetch {
    int64_t fetchedAt = 0; // seconds since 1970-01-01 UTC; 0: never fetched
    // The twelve months the fetch covered: the first month's year and 0-based month.
    int32_t year = 0, startMonth = 0;
    std::string etag, lastModified; // the server's validators, for a conditional GET
    // The records, as an import of the fetched text would make them (events may be once records
    // and ranges; holidays are yearly). Each shows in the source's category, whatever it says.
    std::vector<SourceRecord> records;
    bool operator==(const SourceFetch&) const = default;
};

struct CalendarSource {
    std::string name;               // UTF-8, the name the user gave it; may be empty
    std::string url;                // an http, https or webcal address, or a folder's path
    int32_t kind = kSourceAsk;      // CalendarSourceKind
    std::string user;               // the login name, or empty; never a password
    int32_t target = kSourceEvents; // CalendarSourceTarget
    int32_t category = -1;          // the calendar's category its events show in, or -1 for none
    SourceFetch last;
    bool operator==(const CalendarSource&) const = default;
};

// At most this many sources in a calendar, each with at most this many records: a family's few
// calendars, and far more days than twelve months hold.
inline constexpr size_t kMaxCalendarSources = 32;
inline constexpr size_t kMaxSourceRecords = 100000;

// Whether two lists name the same sources with the same settings, whatever each fetched last.
bool SameSourceSettings(const std::vector<CalendarSource>& a, const std::vector<CalendarSource>& b);

// A source of `incoming` that `current` has too (the same address and list) takes the
// current one's fetch when that is newer: what a server gave is no edit of the user's, so neither
// an undo nor a settings sheet opened before a refresh takes it back.
void KeepNewerFetches(std::vector<CalendarSource>& incoming,
                      const std::vector<CalendarSource>& current);

bool UsesCalendarSources(const std::vector<CalendarSource>& sources);
// Brings kinds, targets, categories (against `categoryCount`), the covered months and the
// records' fields into range, and drops sources and records beyond the limits; true when
// anything changed.
bool NormalizeCalendarSources(std::vector<CalendarSource>& sources, size_t categoryCount);

// The longest range a record covers (kMaxSpanDays of special_day.h).
inline constexpr int32_t kMaxSourceSpanDays = 366;

// The sources' extension entry (empty for none) and reading one back: false with `error` for a
// payload that is not one, `sources` untouched then.
uint32_t CalendarSourcesTag();
// Whether the entry is of a later layout than this program writes: the file reader keeps such an
// entry as it found it (an unknown entry), so that a newer program's sources survive a save here.
bool IsLaterCalendarSourcesLayout(const std::string& payload);
std::string CalendarSourcesPayload(const std::vector<CalendarSource>& sources);
bool ReadCalendarSourcesPayload(const std::string& payload, std::vector<CalendarSource>& sources,
                                std::string& error);
