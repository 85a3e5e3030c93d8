// Putting imported days into a calendar's two lists: which kind each goes to, where a date
// already has a record, and what the user chose to do there.
#pragma once

#include <string>
#include <vector>

#include "document/special_day.h"
#include "ical/ical_import.h"

enum class ConflictChoice {
    kKeep,    // the record already there stays; the imported one is left out
    kReplace, // the imported record takes its place
    kJoin,    // one record, the titles joined: "A・B"
};

// The list an imported day goes to: its own kind when the file said, else `as`.
SpecialDayKind KindOf(const ImportedDay& day, SpecialDayKind as);

// A date where an imported day meets a record the calendar already has.
struct ImportConflict {
    size_t index;         // into the imported days
    SpecialDayKind kind;  // the list concerned
    CSpecialDay existing; // the record already there
};

// The conflicts of the chosen days (a record equal to the one already there is none) (`chosen[i]`
// says whether day i is imported) with `events` and `userHolidays`, in the order of the days.
// The record already there that an imported day meets in `list` (its kind's): the record of its
// key or, for a dated event, the yearly record of its date; null when there is none.
const CSpecialDay* ExistingRecord(const SpecialDayMap& list, const ImportedDay& day,
                                  SpecialDayKind kind);

std::vector<ImportConflict> FindConflicts(const std::vector<ImportedDay>& days,
                                          const std::vector<bool>& chosen, SpecialDayKind as,
                                          const SpecialDayMap& events,
                                          const SpecialDayMap& userHolidays);

// Titles of one date are joined with this, up to a joined title of this many bytes; the days
// beyond are left out (a file with thousands of events on one date).
inline constexpr const char* kTitleSeparator = "・";
inline constexpr size_t kMaxJoinedTitleBytes = 4096;

struct MergeCounts {
    int added = 0, replaced = 0, joined = 0, kept = 0;
    int leftOut = 0; // days not joined because their date's title reached its length
    int Changed() const { return added + replaced + joined; }
};

// Merges the chosen days into the two lists. Days of the import on the same date and list join
// each other; a day meeting an existing record is treated as `choice` says. A day that would
// leave the record as it is counts as kept, so importing a file twice changes nothing.
MergeCounts MergeImport(const std::vector<ImportedDay>& days, const std::vector<bool>& chosen,
                        SpecialDayKind as, ConflictChoice choice, SpecialDayMap& events,
                        SpecialDayMap& userHolidays);

// "A・B"; a title already among A's parts is not added again, so importing twice changes nothing.
std::string JoinTitles(const std::string& existing, const std::string& added);
