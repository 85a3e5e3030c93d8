// One event or user holiday, its key and the map that holds them.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "document/calendar_settings.h"

// Key of a special day: (month << 8) | day, without a year, so special days recur every year.
// A record kept for one year only has (year << 16) on top, so that the same date of two years
// holds two records and neither meets the yearly record of that date.
using DateKey = uint32_t;
inline constexpr DateKey MakeDateKey(int month, int day) {
    return (static_cast<uint32_t>(month) << 8) | static_cast<uint32_t>(day);
}
inline constexpr DateKey MakeOnceKey(int year, int month, int day) {
    return (static_cast<uint32_t>(year) << 16) | MakeDateKey(month, day);
}

// The longest range a record covers, in days: a year and a leap day.
inline constexpr int32_t kMaxSpanDays = 366;

struct CSpecialDay {
    // A new record is dated today, titled "記念日", red on white.
    CSpecialDay();
    CSpecialDay(int year, int month, int day, std::string title);

    // The year the record was made in (no lookup uses it) or, for a record kept for one year
    // only, that year.
    int32_t year;
    int32_t month;     // 1..12 (a damaged file may hold others; such a record never matches a date)
    int32_t day;       // 1..31
    std::string title; // UTF-8
    COLORREF textColor = 0x0000FF;
    COLORREF backColor = 0xFFFFFF;
    int32_t spare = 0;

    // Beyond what the record of the file holds (the extension block carries them).
    int32_t once = 0;      // 1: only in `year`, else every year
    int32_t spanDays = 1;  // 1..kMaxSpanDays: the days covered from the start date on
    int32_t category = -1; // the calendar's category of that number, or -1 for none
    // 1: drawn in textColor and backColor; 0: in the category's colours, or without one in the
    // design's event colours (as every record of older files is).
    int32_t ownColors = 0;

    DateKey Key() const { return once ? MakeOnceKey(year, month, day) : MakeDateKey(month, day); }
    // Whether a field beyond the file's record differs from a plain yearly record's.
    bool IsExtended() const {
        return once != 0 || spanDays != 1 || category != -1 || ownColors != 0;
    }
    bool operator==(const CSpecialDay&) const = default;
};

// A hash map from DateKey to CSpecialDay in the shape the calendar file's byte order depends on:
// 17 buckets, a key's bucket is (key >> 4) mod 17, and iteration visits buckets 0..16 in order
// with the most recently inserted entry of a bucket first. Replacing a record keeps its place.
// Lookups go through a hash table of its own, so that a damaged file with a great many distinct
// keys is read in linear time; only iteration follows the 17-bucket order.
class SpecialDayMap {
public:
    static constexpr int kBucketCount = 17;

    // Copies the record under `key` into `out`; false (and `out` untouched) when absent.
    bool Lookup(DateKey key, CSpecialDay& out) const;
    const CSpecialDay* Find(DateKey key) const;
    bool Contains(DateKey key) const { return Find(key) != nullptr; }
    // The record of that month and day; a record whose stored date differs (a damaged one whose
    // day of 256 or more reaches into the month bits of its key) is not that date's.
    const CSpecialDay* FindDate(int month, int day) const;
    // Inserts or replaces the record under `key`.
    void SetAt(DateKey key, const CSpecialDay& record);
    // Inserts or replaces under the record's own key.
    void Insert(const CSpecialDay& record) { SetAt(record.Key(), record); }
    bool RemoveKey(DateKey key);
    void RemoveAll();
    int GetCount() const { return static_cast<int>(entries_.size()); }
    bool IsEmpty() const { return entries_.empty(); }
    // Whether the bucket array exists (created by the first insertion, dropped by RemoveAll).
    bool HasBucketArray() const { return hasBucketArray_; }

    // Visits every (key, record) pair in iteration order. The map must not change meanwhile.
    template <typename F> void ForEach(F&& visit) const {
        for (const auto* e : Ordered())
            visit(e->first, e->second.record);
    }
    // The records in iteration order.
    std::vector<CSpecialDay> InOrder() const;
    // The bytes of all titles together (UTF-8), to size a buffer before writing them.
    size_t TitleBytes() const {
        size_t n = 0;
        for (const auto& [key, e] : entries_)
            n += e.record.title.size();
        return n;
    }

    bool operator==(const SpecialDayMap& other) const;

private:
    struct Entry {
        CSpecialDay record;
        uint64_t sequence; // insertion order; a replacement keeps it
    };
    using Table = std::unordered_map<DateKey, Entry>;
    static int BucketOf(DateKey key) { return static_cast<int>((key >> 4) % kBucketCount); }
    std::vector<const Table::value_type*> Ordered() const;

    Table entries_;
    uint64_t nextSequence_ = 0;
    bool hasBucketArray_ = false;
};
