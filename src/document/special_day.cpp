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
    if (buckets_.empty())
        return nullptr;
    for (const Entry& e : buckets_[BucketOf(key)])
        if (e.key == key)
            return &e.record;
    return nullptr;
}

bool SpecialDayMap::Lookup(DateKey key, CSpecialDay& out) const {
    const CSpecialDay* found = Find(key);
    if (!found)
        return false;
    out = *found;
    return true;
}

void SpecialDayMap::SetAt(DateKey key, const CSpecialDay& record) {
    if (buckets_.empty())
        buckets_.resize(kBucketCount);
    auto& bucket = buckets_[BucketOf(key)];
    for (Entry& e : bucket) {
        if (e.key == key) {
            e.record = record;
            return;
        }
    }
    bucket.push_back({key, record});
    ++count_;
}

bool SpecialDayMap::RemoveKey(DateKey key) {
    if (buckets_.empty())
        return false;
    auto& bucket = buckets_[BucketOf(key)];
    auto it =
        std::find_if(bucket.begin(), bucket.end(), [key](const Entry& e) { return e.key == key; });
    if (it == bucket.end())
        return false;
    bucket.erase(it);
    --count_;
    return true;
}

void SpecialDayMap::RemoveAll() {
    buckets_.clear();
    count_ = 0;
}

std::vector<CSpecialDay> SpecialDayMap::InOrder() const {
    std::vector<CSpecialDay> out;
    out.reserve(static_cast<size_t>(count_));
    ForEach([&](DateKey, const CSpecialDay& r) { out.push_back(r); });
    return out;
}

bool SpecialDayMap::operator==(const SpecialDayMap& other) const {
    if (count_ != other.count_)
        return false;
    std::vector<std::pair<DateKey, CSpecialDay>> a, b;
    ForEach([&](DateKey k, const CSpecialDay& r) { a.emplace_back(k, r); });
    other.ForEach([&](DateKey k, const CSpecialDay& r) { b.emplace_back(k, r); });
    return a == b;
}
