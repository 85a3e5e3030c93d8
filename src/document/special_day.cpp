// Special-day records and their map.
#include "document/special_day.h"

#include <algorithm>

#include "text/local_time.h"

CSpecialDay::CSpecialDay() : title("記念日") {
    CivilDate today = LocalDateOf(CurrentTime());
    year = today.year;
    month = today.month;
    day = today.day;
}

CSpecialDay::CSpecialDay(int y, int m, int d, std::string t)
    : year(y), month(m), day(d), title(std::move(t)) {}

const CSpecialDay* SpecialDayMap::Find(DateKey key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second.record;
}

const CSpecialDay* SpecialDayMap::FindDate(int month, int day) const {
    const CSpecialDay* found = Find(MakeDateKey(month, day));
    return found && found->month == month && found->day == day ? found : nullptr;
}

bool SpecialDayMap::Lookup(DateKey key, CSpecialDay& out) const {
    const CSpecialDay* found = Find(key);
    if (!found)
        return false;
    out = *found;
    return true;
}

void SpecialDayMap::SetAt(DateKey key, const CSpecialDay& record) {
    hasBucketArray_ = true;
    auto [it, inserted] = entries_.try_emplace(key, Entry{record, nextSequence_});
    if (inserted)
        ++nextSequence_;
    else
        it->second.record = record;
}

bool SpecialDayMap::RemoveKey(DateKey key) {
    return entries_.erase(key) != 0;
}

void SpecialDayMap::RemoveAll() {
    entries_.clear();
    hasBucketArray_ = false;
}

std::vector<const SpecialDayMap::Table::value_type*> SpecialDayMap::Ordered() const {
    std::vector<const Table::value_type*> order;
    order.reserve(entries_.size());
    for (const auto& e : entries_)
        order.push_back(&e);
    // Buckets in order; within a bucket the newest entry first, as at the head of its chain.
    std::sort(order.begin(), order.end(), [](const auto* a, const auto* b) {
        int ba = BucketOf(a->first), bb = BucketOf(b->first);
        if (ba != bb)
            return ba < bb;
        return a->second.sequence > b->second.sequence;
    });
    return order;
}

std::vector<CSpecialDay> SpecialDayMap::InOrder() const {
    std::vector<CSpecialDay> out;
    out.reserve(entries_.size());
    ForEach([&](DateKey, const CSpecialDay& r) { out.push_back(r); });
    return out;
}

bool SpecialDayMap::operator==(const SpecialDayMap& other) const {
    if (GetCount() != other.GetCount())
        return false;
    std::vector<std::pair<DateKey, CSpecialDay>> a, b;
    ForEach([&](DateKey k, const CSpecialDay& r) { a.emplace_back(k, r); });
    other.ForEach([&](DateKey k, const CSpecialDay& r) { b.emplace_back(k, r); });
    return a == b;
}
