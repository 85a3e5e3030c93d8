// Special-day records and the map whose iteration order decides the byte order of saved files.
#include <gtest/gtest.h>

#include "document/special_day.h"
#include "text/local_time.h"

namespace {

// Exercises special-day records and the map that stores them by a key of month and day. The map
// cases build records through a shared helper with a fixed year, insert them, and read the keys
// back in visiting order or look single dates up. The expected orders are exact because saved
// files depend on them.
CSpecialDay Day(int month, int day, const char* title) {
    return CSpecialDay(2000, month, day, title);
}

std::vector<DateKey> Keys(const SpecialDayMap& map) {
    std::vector<DateKey> keys;
    map.ForEach([&](DateKey k, const CSpecialDay&) { keys.push_back(k); });
    return keys;
}

} // namespace

TEST(SpecialDay, NewRecordIsTodayTitledAnniversary) {
    CSpecialDay d;
    CivilDate today = LocalDateOf(CurrentTime());
    EXPECT_EQ(d.year, today.year);
    EXPECT_EQ(d.month, today.month);
    EXPECT_EQ(d.day, today.day);
    EXPECT_EQ(d.title, "記念日");
    EXPECT_EQ(d.textColor, 0x0000FFu);
    EXPECT_EQ(d.backColor, 0xFFFFFFu);
    EXPECT_EQ(d.spare, 0);
}

TEST(SpecialDay, KeysCarryMonthAndDayOnly) {
    // The key is month * 256 + day, so 12/31 gives 3072 + 31 = 3103. The year has no part in it.
    EXPECT_EQ(MakeDateKey(1, 1), 257u);
    EXPECT_EQ(MakeDateKey(12, 31), 3103u);
    EXPECT_EQ(MakeDateKey(2, 29), 541u);
    EXPECT_EQ(Day(5, 3, "x").Key(), MakeDateKey(5, 3));
}

TEST(SpecialDayMap, IteratesBucketsInOrderNewestFirstWithinABucket) {
    // Buckets: 1/1 (257) -> 16, 1/2 -> 16, 1/17 (273) -> 0, 2/1 (513) -> 15, 12/24 (3096) -> 6,
    // 5/3 (1283) -> 12. 1/1 and 1/2 share bucket 16: the later insertion comes first.
    SpecialDayMap map;
    // The buckets listed above equal (key >> 4) % 17: for 2/1, 513 >> 4 is 32, and 32 % 17 is 15.
    for (auto [m, d] : {std::pair{1, 1}, {1, 2}, {1, 17}, {2, 1}, {12, 24}, {5, 3}})
        map.Insert(Day(m, d, "x"));
    EXPECT_EQ(Keys(map), (std::vector<DateKey>{273, 3096, 1283, 513, 258, 257}));

    // Replacing keeps the place; removing and inserting again puts the key first in its bucket.
    map.Insert(Day(1, 1, "replaced"));
    EXPECT_EQ(Keys(map), (std::vector<DateKey>{273, 3096, 1283, 513, 258, 257}));
    map.RemoveKey(257);
    map.Insert(Day(1, 1, "again"));
    EXPECT_EQ(Keys(map), (std::vector<DateKey>{273, 3096, 1283, 513, 257, 258}));
    EXPECT_EQ(map.GetCount(), 6);
}

TEST(SpecialDayMap, InsertReplacesTheWholeRecord) {
    SpecialDayMap map;
    CSpecialDay first = Day(5, 3, "憲法記念日");
    // Values the second record does not share, so a merge of old and new fields would fail the
    // comparison below.
    first.textColor = 1;
    first.spare = 7;
    map.Insert(first);
    // Another year but the same key, 1283, so this replaces the first record instead of adding
    // one.
    CSpecialDay second(1999, 5, 3, "別の日");
    map.Insert(second);
    CSpecialDay out;
    ASSERT_TRUE(map.Lookup(MakeDateKey(5, 3), out));
    EXPECT_EQ(out, second);
    EXPECT_EQ(map.GetCount(), 1);
}

TEST(SpecialDayMap, EmptyMapFindsNothingAndLeavesTheOutParameter) {
    SpecialDayMap map;
    EXPECT_FALSE(map.HasBucketArray());
    CSpecialDay out = Day(7, 7, "untouched");
    EXPECT_FALSE(map.Lookup(MakeDateKey(7, 7), out));
    EXPECT_EQ(out.title, "untouched");
    EXPECT_FALSE(map.RemoveKey(257));

    map.Insert(Day(7, 7, "x"));
    EXPECT_TRUE(map.HasBucketArray());
    // Keys 1799 and 1800 fall in the same bucket, so the miss depends on comparing the full key.
    EXPECT_FALSE(map.Lookup(MakeDateKey(7, 8), out));
    map.RemoveAll();
    EXPECT_EQ(map.GetCount(), 0);
    EXPECT_FALSE(map.HasBucketArray());
    EXPECT_FALSE(map.Contains(MakeDateKey(7, 7)));
}

TEST(SpecialDayMap, ImpossibleDatesAreKeptButMatchNoRealDay) {
    SpecialDayMap map;
    map.Insert(Day(0, 40, "damaged"));
    map.Insert(Day(13, 1, "damaged too"));
    // Day 257 reaches into the month bits: its key is that of 1 January.
    map.Insert(Day(0, 257, "aliased"));
    map.Insert(Day(1, -1, "negative"));
    EXPECT_EQ(map.GetCount(), 4);
    // Contains goes by key alone, so the record with month 0 and day 257 answers for 1/1, while
    // FindDate below must still return null for that date.
    EXPECT_TRUE(map.Contains(MakeDateKey(1, 1)));
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= 31; ++d)
            EXPECT_EQ(map.FindDate(m, d), nullptr) << m << "/" << d;
}
