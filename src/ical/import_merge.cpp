// Merging imported days into the lists.
#include "ical/import_merge.h"

#include <set>
#include <utility>

namespace {

const SpecialDayMap& ListOf(SpecialDayKind kind, const SpecialDayMap& events,
                            const SpecialDayMap& userHolidays) {
    return kind == SpecialDayKind::kEvent ? events : userHolidays;
}

// User holidays recur every year: only events keep the year of a dated event.
CSpecialDay AsKind(CSpecialDay record, SpecialDayKind kind) {
    if (kind == SpecialDayKind::kUserHoliday)
        record.once = 0;
    return record;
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

} // namespace

SpecialDayKind KindOf(const ImportedDay& day, SpecialDayKind as) {
    return day.kind.value_or(as);
}

std::string JoinTitles(const std::string& existing, const std::string& added) {
    static const std::string kSeparator = "・";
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

const CSpecialDay* ExistingRecord(const SpecialDayMap& list, const ImportedDay& day,
                                  SpecialDayKind kind) {
    const CSpecialDay record = AsKind(day.record, kind);
    return list.Find(MetKey(list, record));
}

std::vector<ImportConflict> FindConflicts(const std::vector<ImportedDay>& days,
                                          const std::vector<bool>& chosen, SpecialDayKind as,
                                          const SpecialDayMap& events,
                                          const SpecialDayMap& userHolidays) {
    std::vector<ImportConflict> conflicts;
    for (size_t i = 0; i < days.size(); ++i) {
        if (i < chosen.size() && !chosen[i])
            continue;
        const SpecialDayKind kind = KindOf(days[i], as);
        const CSpecialDay record = AsKind(days[i].record, kind);
        // The same record again (a file imported twice) is no conflict.
        const SpecialDayMap& list = ListOf(kind, events, userHolidays);
        const CSpecialDay* old = list.Find(MetKey(list, record));
        if (old && !(*old == record))
            conflicts.push_back({i, kind, *old});
    }
    return conflicts;
}

MergeCounts MergeImport(const std::vector<ImportedDay>& days, const std::vector<bool>& chosen,
                        SpecialDayKind as, ConflictChoice choice, SpecialDayMap& events,
                        SpecialDayMap& userHolidays) {
    MergeCounts counts;
    // Keys this import has written, per list: a second day there joins the first.
    std::set<std::pair<SpecialDayKind, DateKey>> written;
    for (size_t i = 0; i < days.size(); ++i) {
        if (i < chosen.size() && !chosen[i])
            continue;
        const SpecialDayKind kind = KindOf(days[i], as);
        const CSpecialDay record = AsKind(days[i].record, kind);
        SpecialDayMap& list = kind == SpecialDayKind::kEvent ? events : userHolidays;
        const DateKey key = MetKey(list, record);
        const CSpecialDay* old = list.Find(key);
        if (!old) {
            list.SetAt(key, record);
            written.insert({kind, key});
            ++counts.added;
            continue;
        }
        const bool ours = written.count({kind, key}) > 0;
        if (!ours && (choice == ConflictChoice::kKeep || *old == record)) {
            ++counts.kept;
            continue;
        }
        if (!ours && choice == ConflictChoice::kReplace) {
            if (key != record.Key())
                list.RemoveKey(key); // the yearly record gives way to the dated one
            list.SetAt(record.Key(), record);
            written.insert({kind, record.Key()});
            ++counts.replaced;
            continue;
        }
        CSpecialDay joined = *old;
        joined.title = JoinTitles(old->title, record.title);
        if (!ours && joined == *old) {
            ++counts.kept; // the title is there already
            continue;
        }
        list.SetAt(key, joined);
        if (!ours) {
            written.insert({kind, key});
            ++counts.joined;
        }
    }
    return counts;
}
