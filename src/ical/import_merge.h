// Putting imported records (single days and ranges) into a calendar's two lists: which kind each
// goes to, where a date already has a record, and what the user chose to do there.
//
// A record's key is its first day, so an imported range meets the record of that day. Where it
// meets a shorter record, that record's days are treated as the same days imported one by one
// would be (kept, replaced or joined), and the range goes on as a range from the day after. Where
// a shorter import meets a longer record, the choice concerns the longer record's first days;
// its other days stay, as a range of their own from the day after. A range that replaces a
// shorter record, or has its title (the same event over more days), takes its place whole.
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

// Gives each imported record the number of the first of its CATEGORIES that names one of
// `categories` (the calendar's), the names compared as written; a record with none keeps none.
// (A user holiday has no category: the merge leaves it out there.)
void AssignCategories(std::vector<ImportedDay>& days, const std::vector<EventCategory>& categories);

// The list an imported day goes to: its own kind when the file said, else `as`.
SpecialDayKind KindOf(const ImportedDay& day, SpecialDayKind as);

// A date where an imported day meets a record the calendar already has.
struct ImportConflict {
    size_t index;         // into the imported days
    SpecialDayKind kind;  // the list concerned
    CSpecialDay existing; // the record already there
    // What the merge will do there: the choice, or kKeep where a replace cannot be done (the
    // longer record's other days would have nowhere to go).
    ConflictChoice applied = ConflictChoice::kKeep;
};

// The records already there that an imported record meets in `list` (its kind's), in date order:
// the record of its key or, for a dated event, the yearly record of its date, and for a range the
// records it meets further on (see above); empty when there is none.
std::vector<CSpecialDay> MetRecords(const SpecialDayMap& list, const ImportedDay& day,
                                    SpecialDayKind kind, ConflictChoice choice);

// The conflicts of the chosen records (a record with the title already there is none)
// (`chosen[i]` says whether record i is imported) with `events` and `userHolidays`, in the order
// of the records; a range may meet several (which depends on `choice`: a range that replaces a
// shorter record takes its place whole, and so does the same title over more days).

std::vector<ImportConflict> FindConflicts(const std::vector<ImportedDay>& days,
                                          const std::vector<bool>& chosen, SpecialDayKind as,
                                          const SpecialDayMap& events,
                                          const SpecialDayMap& userHolidays,
                                          ConflictChoice choice = ConflictChoice::kKeep);

// Titles of one date are joined with this, up to a joined title of this many bytes; the days
// beyond are left out (a file with thousands of events on one date).
inline constexpr const char* kTitleSeparator = "・";
inline constexpr size_t kMaxJoinedTitleBytes = 4096;

struct MergeCounts {
    int added = 0, replaced = 0, joined = 0, kept = 0;
    int leftOut = 0; // records not joined because their date's title reached its length
    int Changed() const { return added + replaced + joined; }
};

// Merges the chosen records into the two lists. Records of the import on the same date and list
// join each other; a record meeting an existing one is treated as `choice` says. A record that
// would leave the list as it is counts as kept, so importing a file twice changes nothing. Each
// imported record is counted once: replaced or joined when any of its days were, else added when
// any of its days went in as a record of its own, else kept.
MergeCounts MergeImport(const std::vector<ImportedDay>& days, const std::vector<bool>& chosen,
                        SpecialDayKind as, ConflictChoice choice, SpecialDayMap& events,
                        SpecialDayMap& userHolidays);

// "A・B"; a title already among A's parts is not added again, so importing twice changes nothing.
std::string JoinTitles(const std::string& existing, const std::string& added);
