// Merging imported records (days and ranges) into the lists.
#include "ical/import_merge.h"

#include <algorithm>
#include <map>
#include <unordered_set>
#include <utility>

#include "document/event_days.h"

namespace {

// FindConflicts looks up records through this, while MergeImport picks its list by the same test
// on its own. Both must keep agreeing, or the conflicts shown to the user would not be those the
// merge meets.
const SpecialDayMap& ListOf(SpecialDayKind kind, const SpecialDayMap& events,
                            const SpecialDayMap& userHolidays) {
    return kind == SpecialDayKind::kEvent ? events : userHolidays;
}

// User holidays recur every year: only events keep the year of a dated event.
CSpecialDay AsKind(CSpecialDay record, SpecialDayKind kind) {
    if (kind == SpecialDayKind::kUserHoliday) {
        record.once = 0;
        record.category = -1; // holidays are drawn as holidays
    }
    return record;
}

CSpecialDay RestAfter(const CSpecialDay& r, int n);

// The records `record` is in its kind's list: an event as it is, a holiday as one record per day
// (a user holiday is a day of its own; the list holds no ranges).
std::vector<CSpecialDay> AsRecords(const CSpecialDay& record, SpecialDayKind kind) {
    CSpecialDay r = AsKind(record, kind);
    if (kind == SpecialDayKind::kEvent || r.spanDays <= 1)
        return {r};
    std::vector<CSpecialDay> days;
    const int span = std::min(r.spanDays, kMaxSpanDays);
    days.reserve(static_cast<size_t>(span));
    for (int k = 0; k < span; ++k) {
        CSpecialDay day = k == 0 ? r : RestAfter(r, k);
        day.spanDays = 1;
        days.push_back(day);
    }
    return days;
}

// The key of the record a day meets: its own, or for a dated event the yearly record of that
// date, which shows on the day as well.
DateKey MetKey(const SpecialDayMap& list, const CSpecialDay& record) {
    const DateKey own = record.Key();
    if (!record.once || list.Find(own))
        return own;
    const DateKey yearly = MakeDateKey(record.month, record.day);
    return list.Find(yearly) ? yearly : own;
}

// The part of `r` from its day `n` on (0 < n < spanDays), keyed on that day. A yearly range is
// reckoned in a leap year, as the page reckons it.
CSpecialDay RestAfter(const CSpecialDay& r, int n) {
    CSpecialDay rest = r;
    int y = r.once ? r.year : 2000, m = r.month, d = r.day;
    AddDays(y, m, d, n);
    if (r.once)
        rest.year = y;
    rest.month = m;
    rest.day = d;
    rest.spanDays = r.spanDays - n;
    return rest;
}

int SpanOf(const CSpecialDay& r) {
    return std::clamp(r.spanDays, 1, kMaxSpanDays);
}

// Whether a record that meets a shorter one takes its place whole: when it replaces it, or when
// it is the same event over more days (of one year both, or yearly both: a dated range does not
// turn a yearly record into a record of one year). Otherwise it gives its first days to that one.
bool TakesThePlace(const CSpecialDay& old, const CSpecialDay& record, ConflictChoice choice) {
    return choice == ConflictChoice::kReplace ||
           (old.title == record.title && (old.once != 0) == (record.once != 0));
}

// Calls visit(piece, key, old) for the parts of `record` as they meet the records of `list`: a
// record that meets a shorter one (and does not take its place) gives that one's days to it (as
// the same days imported one by one would) and goes on from the day after, where it may meet
// another. `old` is the record of `key` that the piece meets, or null (the piece is then the
// rest of the record, whole). `visit` may change the list.
template <typename Visit>
void ForEachPiece(const SpecialDayMap& list, CSpecialDay piece, ConflictChoice choice,
                  Visit&& visit) {
    for (;;) {
        const DateKey key = MetKey(list, piece);
        const CSpecialDay* old = list.Find(key);
        const int n = old ? SpanOf(*old) : SpanOf(piece);
        if (!old || n >= SpanOf(piece) || TakesThePlace(*old, piece, choice)) {
            visit(piece, key, old);
            return;
        }
        CSpecialDay head = piece;
        head.spanDays = n;
        const CSpecialDay rest = RestAfter(piece, n);
        visit(head, key, old);
        piece = rest;
    }
}

// What MergeImport does where `record` meets `old`: `choice`, but a replace by a shorter record
// keeps `old` where the rest of its days cannot go (their first day holds a record).
ConflictChoice AppliedChoice(const SpecialDayMap& list, const CSpecialDay& old,
                             const CSpecialDay& record, ConflictChoice choice) {
    if (choice != ConflictChoice::kReplace || SpanOf(old) <= SpanOf(record))
        return choice;
    return list.Contains(RestAfter(old, SpanOf(record)).Key()) ? ConflictChoice::kKeep : choice;
}

} // namespace

std::vector<CSpecialDay> MetRecords(const SpecialDayMap& list, const ImportedDay& day,
                                    SpecialDayKind kind, ConflictChoice choice) {
    std::vector<CSpecialDay> met;
    for (const CSpecialDay& r : AsRecords(day.record, kind))
        ForEachPiece(list, r, choice, [&met](const CSpecialDay&, DateKey, const CSpecialDay* old) {
            if (old)
                met.push_back(*old);
        });
    return met;
}

void AssignCategories(std::vector<ImportedDay>& days,
                      const std::vector<EventCategory>& categories) {
    for (ImportedDay& day : days) {
        for (const std::string& name : day.categories) {
            const auto found =
                std::find_if(categories.begin(), categories.end(),
                             [&name](const EventCategory& c) { return c.name == name; });
            if (found != categories.end()) {
                day.record.category = static_cast<int32_t>(found - categories.begin());
                break;
            }
        }
    }
}

SpecialDayKind KindOf(const ImportedDay& day, SpecialDayKind as) {
    return day.kind.value_or(as);
}

std::string JoinTitles(const std::string& existing, const std::string& added) {
    const std::string kSeparator = kTitleSeparator;
    if (existing.empty())
        return added;
    size_t from = 0;
    while (true) {
        const size_t at = existing.find(kSeparator, from);
        if (existing.compare(from, at == std::string::npos ? std::string::npos : at - from,
                             added) == 0)
            return existing;
        if (at == std::string::npos)
            break;
        from = at + kSeparator.size();
    }
    return existing + kSeparator + added;
}

std::vector<ImportConflict> FindConflicts(const std::vector<ImportedDay>& days,
                                          const std::vector<bool>& chosen, SpecialDayKind as,
                                          const SpecialDayMap& events,
                                          const SpecialDayMap& userHolidays,
                                          ConflictChoice choice) {
    std::vector<ImportConflict> conflicts;
    for (size_t i = 0; i < days.size(); ++i) {
        if (i < chosen.size() && !chosen[i])
            continue;
        const SpecialDayKind kind = KindOf(days[i], as);
        // The same title again (a file imported twice, a record whose colours were changed
        // since) is no conflict.
        const SpecialDayMap& list = ListOf(kind, events, userHolidays);
        for (const CSpecialDay& r : AsRecords(days[i].record, kind))
            ForEachPiece(list, r, choice,
                         [&](const CSpecialDay& piece, DateKey, const CSpecialDay* old) {
                             if (old && old->title != piece.title)
                                 conflicts.push_back(
                                     {i, kind, *old, AppliedChoice(list, *old, piece, choice)});
                         });
    }
    return conflicts;
}

MergeCounts MergeImport(const std::vector<ImportedDay>& days, const std::vector<bool>& chosen,
                        SpecialDayKind as, ConflictChoice choice, SpecialDayMap& events,
                        SpecialDayMap& userHolidays) {
    MergeCounts counts;
    // The records this import has written, per list and date, with the titles joined into each:
    // a second day there joins the first, in time linear in what is joined.
    struct Joined {
        std::unordered_set<std::string> titles;
        bool full = false;
    };
    std::map<std::pair<SpecialDayKind, DateKey>, Joined> written;
    auto write = [&](SpecialDayKind kind, const CSpecialDay& record, SpecialDayMap& list) {
        list.SetAt(record.Key(), record);
        Joined& j = written[{kind, record.Key()}];
        j.titles.insert(record.title);
    };
    // What became of one piece; a record counts once, as its most telling piece (a range whose
    // first day joined a record and whose rest went in on its own counts as joined).
    enum Outcome { kNothing, kKept, kAdded, kJoined, kReplaced };
    auto merge = [&](SpecialDayKind kind, SpecialDayMap& list, const CSpecialDay& record,
                     DateKey key, const CSpecialDay* found) -> Outcome {
        if (!found) {
            write(kind, record, list);
            return kAdded;
        }
        const CSpecialDay old = *found;
        // The piece meets a longer record: that record's first days are the ones concerned, and
        // its others stay as they are, as a range from the day after the piece.
        const bool longer = SpanOf(old) > SpanOf(record);
        const CSpecialDay rest = longer ? RestAfter(old, SpanOf(record)) : CSpecialDay();
        const bool restFits = longer && rest.Key() != key && !list.Contains(rest.Key());
        const auto ours = written.find({kind, key});
        if (ours != written.end()) {
            // Another record of this import on the same date joins it.
            Joined& j = ours->second;
            if (j.titles.count(record.title)) {
                if (old.title == record.title && SpanOf(record) > SpanOf(old)) {
                    // The same event over more days.
                    if (key != record.Key())
                        list.RemoveKey(key);
                    write(kind, record, list);
                }
                return kNothing;
            }
            CSpecialDay joined = old;
            const std::string separator = kTitleSeparator;
            if (j.full || joined.title.size() + separator.size() + record.title.size() >
                              kMaxJoinedTitleBytes) {
                j.full = true;
                ++counts.leftOut;
                return kNothing;
            }
            j.titles.insert(record.title);
            joined.title += separator + record.title;
            list.SetAt(key, joined);
            return kNothing;
        }
        if (old.title == record.title) {
            if (SpanOf(record) > SpanOf(old)) {
                // The same event over more days: the record grows to them.
                if (key != record.Key())
                    list.RemoveKey(key);
                write(kind, record, list);
                return kAdded;
            }
            // The same days again: only the colours can be new, and only a replace takes them.
            if (choice == ConflictChoice::kReplace && !longer && !(old == record)) {
                if (key != record.Key())
                    list.RemoveKey(key);
                write(kind, record, list);
                return kReplaced;
            }
            return kKept;
        }
        if (choice == ConflictChoice::kKeep)
            return kKept;
        if (choice == ConflictChoice::kReplace) {
            if (AppliedChoice(list, old, record, choice) == ConflictChoice::kKeep)
                return kKept; // the record's other days have nowhere to go
            if (key != record.Key())
                list.RemoveKey(key); // the yearly record gives way to the dated one
            write(kind, record, list);
            if (longer)
                list.SetAt(rest.Key(), rest);
            return kReplaced;
        }
        CSpecialDay joined = old;
        joined.title = JoinTitles(old.title, record.title);
        if (joined == old)
            return kKept; // the title is there already
        if (restFits) {
            // The joined title stays on the piece's days, not on all of the longer record's
            // (where the rest's day is taken, the whole record carries it).
            joined.spanDays = SpanOf(record);
            list.SetAt(rest.Key(), rest);
        }
        list.SetAt(key, joined);
        Joined& j = written[{kind, key}];
        j.titles.insert(record.title);
        return kJoined;
    };
    // Shorter records first, so that a day of this import is in place before a range that
    // starts on it arrives (the range then gives it its first day, whatever the file's order).
    std::vector<size_t> order;
    order.reserve(days.size());
    for (size_t i = 0; i < days.size(); ++i)
        if (i >= chosen.size() || chosen[i])
            order.push_back(i);
    auto span = [&](size_t i) {
        return KindOf(days[i], as) == SpecialDayKind::kEvent ? SpanOf(days[i].record) : 1;
    };
    std::stable_sort(order.begin(), order.end(),
                     [&span](size_t a, size_t b) { return span(a) < span(b); });
    for (const size_t i : order) {
        const SpecialDayKind kind = KindOf(days[i], as);
        SpecialDayMap& list = kind == SpecialDayKind::kEvent ? events : userHolidays;
        Outcome outcome = kNothing;
        for (const CSpecialDay& r : AsRecords(days[i].record, kind))
            ForEachPiece(list, r, choice,
                         [&](const CSpecialDay& piece, DateKey key, const CSpecialDay* old) {
                             outcome = std::max(outcome, merge(kind, list, piece, key, old));
                         });
        counts.added += outcome == kAdded;
        counts.replaced += outcome == kReplaced;
        counts.joined += outcome == kJoined;
        counts.kept += outcome == kKept;
    }
    return counts;
}
