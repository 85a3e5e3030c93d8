// Reading iCalendar (RFC 5545) files into special-day records, on libical: the VEVENTs of a file
// become records on the twelve months a page shows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "document/special_day.h"

// Files larger than this are refused before parsing.
inline constexpr size_t kMaxIcalFileSize = 16u << 20;

enum class SpecialDayKind { kEvent, kUserHoliday };

// The twelve months a page shows: from month `startMonth` + 1 (0 = January) of `year` on.
struct MonthWindow {
    int year = 2026;
    int startMonth = 0; // 0..11
    // Whether (y, m) is one of the twelve months.
    bool Contains(int y, int m) const;
    // The year in which month m (1..12) is shown.
    int YearOf(int m) const { return m - 1 >= startMonth ? year : year + 1; }
};

// One record an event makes: a day, or a range of days (record.spanDays) from the occurrence's
// first day to its last, which may reach beyond the twelve months. One line of the import dialog.
struct ImportedDay {
    CSpecialDay record;                 // year 0 for a fixed-date yearly event or yearly range
    std::optional<SpecialDayKind> kind; // set for files this program wrote; else the user chooses
    bool recurring = false;
    // The event's CATEGORIES as written; AssignCategories (import_merge.h) gives the record the
    // calendar's category of one of these names.
    std::vector<std::string> categories;
};

struct IcalImport {
    std::vector<ImportedDay> days;   // in the order of the file's events, each by date
    std::vector<std::string> errors; // one per event that could not be read, naming its line
    // What was read otherwise than written or left out (a broken end date, an unknown zone
    // read as Japan time), naming the line; the events themselves came in.
    std::vector<std::string> warnings;
    int outOfRange = 0;       // events with no day in the twelve months
    int cancelled = 0;        // events (and single occurrences) marked STATUS:CANCELLED
    std::string calendarName; // X-WR-CALNAME, when the file has one
};

// Reads an iCalendar file for `window`. A file that cannot be read as a whole (too large, not
// iCalendar, cut short, not text) gives false with the reason in `error` and `out` untouched.
// Otherwise each VEVENT is read on its own: a broken one is listed in `out.errors` and the rest
// still come through. Timed events fall on their date in Japan time (Asia/Tokyo), whatever the
// machine's own time zone; recurrences are expanded with a bound on the work done.
//
// Each occurrence that covers a day of the window is one record: an event over several days (an
// all-day DTEND days later, a timed event past midnight) one range of its first to its last day,
// kept whole even where it reaches beyond the window. A plain yearly event is one yearly record
// or range; other repeating events give one record of its year per occurrence. Occurrences of an
// event that share a day join into one range. An occurrence longer than kMaxSpanDays keeps its
// days in the window, and days outside the program's years (1900 to 2100) are left out; both are
// said in `warnings`.
//
// `progress`, when given, is called as the events are read with the number done and the number
// in all; when it returns false the reading stops, with false and `error` saying it was cancelled.
using IcalProgress = std::function<bool(size_t done, size_t total)>;
bool ReadIcal(std::span<const uint8_t> bytes, const MonthWindow& window, IcalImport& out,
              std::string& error, const IcalProgress& progress = {});
