// Merging imported days into the lists.
#include "ical/import_merge.h"

#include <map>
#include <unordered_set>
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

const CSpecialDay* ExistingRecord(const SpecialDayMap& list, const ImportedDay& day,
                                  SpecialDayKind kind) {
    const CSpecialDay record = AsKind(day.record, kind);
    return list.Find(MetKey(list, record));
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
                                          const SpecialDayMap& userHolidays) {
    std::vector<ImportConflict> conflicts;
    for (size_t i = 0; i < days.size(); ++i) {
        if (i < chosen.size() && !chosen[i])
            continue;
        const SpecialDayKind kind = KindOf(days[i], as);
        // The same title again (a file imported twice, a record whose colours were changed
        // since) is no conflict.
        const SpecialDayMap& list = ListOf(kind, events, userHolidays);
        const CSpecialDay* old = ExistingRecord(list, days[i], kind);
        if (old && old->title != days[i].record.title)
            conflicts.push_back({i, kind, *old});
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
    for (size_t i = 0; i < days.size(); ++i) {
        if (i < chosen.size() && !chosen[i])
            continue;
        const SpecialDayKind kind = KindOf(days[i], as);
        const CSpecialDay record = AsKind(days[i].record, kind);
        SpecialDayMap& list = kind == SpecialDayKind::kEvent ? events : userHolidays;
        const DateKey key = MetKey(list, record);
        const CSpecialDay* old = list.Find(key);
        if (!old) {
            write(kind, record, list);
            ++counts.added;
            continue;
        }
        const auto ours = written.find({kind, key});
        if (ours != written.end()) {
            // Another day of this import on the same date joins it.
            Joined& j = ours->second;
            if (j.titles.count(record.title))
                continue;
            CSpecialDay joined = *old;
            const std::string separator = kTitleSeparator;
            if (j.full || joined.title.size() + separator.size() + record.title.size() >
                              kMaxJoinedTitleBytes) {
                j.full = true;
                ++counts.leftOut;
                continue;
            }
            j.titles.insert(record.title);
            joined.title += separator + record.title;
            list.SetAt(key, joined);
            continue;
        }
        if (old->title == record.title) {
            // The same day again: only the colours can be new, and only a replace takes them.
            if (choice == ConflictChoice::kReplace && !(*old == record)) {
                if (key != record.Key())
                    list.RemoveKey(key);
                write(kind, record, list);
                ++counts.replaced;
            } else {
                ++counts.kept;
            }
            continue;
        }
        if (choice == ConflictChoice::kKeep) {
            ++counts.kept;
            continue;
        }
        if (choice == ConflictChoice::kReplace) {
            if (key != record.Key())
                list.RemoveKey(key); // the yearly record gives way to the dated one
            write(kind, record, list);
            ++counts.replaced;
            continue;
        }
        CSpecialDay joined = *old;
        joined.title = JoinTitles(old->title, record.title);
        if (joined == *old) {
            ++counts.kept; // the title is there already
            continue;
        }
        list.SetAt(key, joined);
        Joined& j = written[{kind, key}];
        j.titles.insert(record.title);
        ++counts.joined;
    }
    return counts;
}
