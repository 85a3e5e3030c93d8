// Where imported days meet records a calendar already has.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include "ical/import_merge.h"

namespace {

ImportedDay Day(int month, int day, std::string title,
                std::optional<SpecialDayKind> kind = std::nullopt) {
    ImportedDay d;
    d.record = CSpecialDay(2026, month, day, std::move(title));
    d.kind = kind;
    return d;
}

std::string TitleAt(const SpecialDayMap& map, int month, int day) {
    const CSpecialDay* r = map.Find(MakeDateKey(month, day));
    return r ? r->title : "-";
}

} // namespace

TEST(ImportMerge, EachChoiceAtAConflict) {
    SpecialDayMap events;
    CSpecialDay old(1990, 5, 3, "結婚記念日");
    old.textColor = 0x00FF00;
    events.Insert(old);
    const std::vector<ImportedDay> days = {Day(5, 3, "憲法記念日"), Day(6, 1, "衣替え")};

    const std::vector<ImportConflict> conflicts =
        FindConflicts(days, {}, SpecialDayKind::kEvent, events, SpecialDayMap());
    ASSERT_EQ(conflicts.size(), 1u);
    EXPECT_EQ(conflicts[0].index, 0u);
    EXPECT_EQ(conflicts[0].existing, old);
    EXPECT_TRUE(FindConflicts(days, {}, SpecialDayKind::kUserHoliday, events, {}).empty());

    struct Case {
        ConflictChoice choice;
        std::string title;
        COLORREF color;
        MergeCounts counts;
    };
    for (const Case& c :
         {Case{ConflictChoice::kKeep, "結婚記念日", 0x00FF00, {1, 0, 0, 1}},
          Case{ConflictChoice::kReplace, "憲法記念日", 0x0000FF, {1, 1, 0, 0}},
          Case{ConflictChoice::kJoin, "結婚記念日・憲法記念日", 0x00FF00, {1, 0, 1, 0}}}) {
        SCOPED_TRACE(c.title);
        SpecialDayMap list = events, holidays;
        const MergeCounts n =
            MergeImport(days, {}, SpecialDayKind::kEvent, c.choice, list, holidays);
        EXPECT_EQ(TitleAt(list, 5, 3), c.title);
        EXPECT_EQ(list.Find(MakeDateKey(5, 3))->textColor, c.color);
        EXPECT_EQ(TitleAt(list, 6, 1), "衣替え");
        EXPECT_TRUE(holidays.IsEmpty());
        EXPECT_EQ(std::tie(n.added, n.replaced, n.joined, n.kept),
                  std::tie(c.counts.added, c.counts.replaced, c.counts.joined, c.counts.kept));
    }
}

TEST(ImportMerge, UncheckedDaysOwnKindsAndDaysSharingADate) {
    SpecialDayMap events, holidays;
    holidays.Insert(CSpecialDay(0, 1, 2, "USER設定休日"));
    const std::vector<ImportedDay> days = {
        Day(1, 1, "初詣"), Day(1, 1, "年賀状"), Day(1, 1, "初詣"),
        Day(1, 2, "休み", SpecialDayKind::kUserHoliday), Day(1, 3, "外した")};
    const MergeCounts n = MergeImport(days, {true, true, true, true, false}, SpecialDayKind::kEvent,
                                      ConflictChoice::kKeep, events, holidays);
    EXPECT_EQ(TitleAt(events, 1, 1), "初詣・年賀状");
    EXPECT_EQ(TitleAt(events, 1, 3), "-");
    EXPECT_EQ(TitleAt(holidays, 1, 2), "USER設定休日"); // kept
    EXPECT_EQ(n.added, 1);
    EXPECT_EQ(n.kept, 1);
}

TEST(ImportMerge, ImportingTwiceChangesNothing) {
    SpecialDayMap events, holidays;
    const std::vector<ImportedDay> days = {Day(3, 3, "ひな祭り"), Day(5, 5, "こどもの日")};
    MergeImport(days, {}, SpecialDayKind::kEvent, ConflictChoice::kJoin, events, holidays);
    const SpecialDayMap once = events;
    EXPECT_TRUE(FindConflicts(days, {}, SpecialDayKind::kEvent, events, holidays).empty());
    for (ConflictChoice choice :
         {ConflictChoice::kKeep, ConflictChoice::kReplace, ConflictChoice::kJoin}) {
        const MergeCounts n =
            MergeImport(days, {}, SpecialDayKind::kEvent, choice, events, holidays);
        EXPECT_EQ(n.Changed(), 0);
        EXPECT_EQ(n.kept, 2);
        EXPECT_EQ(events, once);
    }
}

TEST(ImportMerge, JoiningTwiceAddsNothing) {
    EXPECT_EQ(JoinTitles("A", "B"), "A・B");
    EXPECT_EQ(JoinTitles("A・B", "B"), "A・B");
    EXPECT_EQ(JoinTitles("A・B", "A"), "A・B");
    EXPECT_EQ(JoinTitles("AB", "B"), "AB・B");
    EXPECT_EQ(JoinTitles("", "B"), "B");
}

// A day whose title a record already has is no conflict, whatever its colours; only a replace
// takes its colours.
TEST(ImportMerge, TheSameTitleIsNoConflict) {
    SpecialDayMap events;
    CSpecialDay old(2020, 5, 3, "憲法記念日");
    old.textColor = 0x00FF00;
    events.Insert(old);
    ImportedDay again = Day(5, 3, "憲法記念日");
    again.record.textColor = 0x123456;
    EXPECT_TRUE(FindConflicts({again}, {}, SpecialDayKind::kEvent, events, {}).empty());
    for (const auto& [choice, color] : {std::pair{ConflictChoice::kKeep, COLORREF{0x00FF00}},
                                        std::pair{ConflictChoice::kJoin, COLORREF{0x00FF00}},
                                        std::pair{ConflictChoice::kReplace, COLORREF{0x123456}}}) {
        SpecialDayMap list = events, holidays;
        MergeImport({again}, {}, SpecialDayKind::kEvent, choice, list, holidays);
        EXPECT_EQ(TitleAt(list, 5, 3), "憲法記念日");
        EXPECT_EQ(list.Find(MakeDateKey(5, 3))->textColor, color);
    }
}

// Thousands of days on one date join in linear time into a title of bounded length; the days
// that no longer fit are counted, not silently lost.
TEST(ImportMerge, ManyDaysOnOneDateJoinUpToALimit) {
    std::vector<ImportedDay> days;
    days.reserve(60000);
    for (int i = 0; i < 60000; ++i)
        days.push_back(Day(7, 7, "予定" + std::to_string(i)));
    SpecialDayMap events, holidays;
    const MergeCounts n =
        MergeImport(days, {}, SpecialDayKind::kEvent, ConflictChoice::kJoin, events, holidays);
    const std::string title = TitleAt(events, 7, 7);
    EXPECT_LE(title.size(), kMaxJoinedTitleBytes);
    EXPECT_EQ(title.rfind("予定0・予定1・", 0), 0u);
    EXPECT_EQ(n.added, 1);
    EXPECT_GT(n.leftOut, 59000);
    // "・" is the only character here with the byte 0xBB.
    const auto parts = std::count(title.begin(), title.end(), '\xBB') + 1;
    EXPECT_EQ(n.leftOut + parts, 60000) << "every day is in the title or counted as left out";
}

namespace {

ImportedDay Range(int year, int month, int day, int span, std::string title) {
    ImportedDay d;
    d.record = CSpecialDay(year, month, day, std::move(title));
    d.record.once = year != 0 ? 1 : 0;
    d.record.spanDays = span;
    return d;
}

// "MM-DD+N title" per record, by key (a once record's year left out: all are of 2026).
std::vector<std::string> Records(const SpecialDayMap& map) {
    std::map<std::pair<int, int>, std::string> byDate;
    map.ForEach([&byDate](DateKey, const CSpecialDay& r) {
        char date[16];
        std::snprintf(date, sizeof date, "%02d-%02d+%d ", r.month, r.day, r.spanDays);
        byDate[{r.month, r.day}] = date + r.title;
    });
    std::vector<std::string> out;
    out.reserve(byDate.size());
    for (const auto& [date, text] : byDate)
        out.push_back(text);
    return out;
}

} // namespace

// A range meets the record of its first day. A shorter record there is met by the range's first
// days, and the range goes on from the day after; a longer one keeps its other days as a range
// of their own. Importing the same range again changes nothing.
TEST(ImportMerge, RangesMeetRecordsByTheirDays) {
    using C = ConflictChoice;
    struct Case {
        const char* what;
        std::vector<CSpecialDay> before;
        std::vector<ImportedDay> imported;
        ConflictChoice choice;
        std::vector<std::string> after;
        int conflicts;
    };
    const CSpecialDay single = Range(2026, 8, 12, 1, "山の日").record;
    const CSpecialDay stay = Range(2026, 8, 12, 4, "帰省").record;
    const std::vector<Case> cases = {
        {"nothing there", {}, {Range(2026, 8, 12, 4, "帰省")}, C::kKeep, {"08-12+4 帰省"}, 0},
        {"over a record of another date",
         {Range(2026, 8, 13, 1, "お盆").record},
         {Range(2026, 8, 12, 4, "帰省")},
         C::kKeep,
         {"08-12+4 帰省", "08-13+1 お盆"},
         0},
        {"a day there, kept",
         {single},
         {Range(2026, 8, 12, 4, "帰省")},
         C::kKeep,
         {"08-12+1 山の日", "08-13+3 帰省"},
         1},
        {"a day there, joined",
         {single},
         {Range(2026, 8, 12, 4, "帰省")},
         C::kJoin,
         {"08-12+1 山の日・帰省", "08-13+3 帰省"},
         1},
        {"a day there, replaced",
         {single},
         {Range(2026, 8, 12, 4, "帰省")},
         C::kReplace,
         {"08-12+4 帰省"},
         1},
        {"a longer range there, joined",
         {stay},
         {Range(2026, 8, 12, 1, "山の日")},
         C::kJoin,
         {"08-12+1 帰省・山の日", "08-13+3 帰省"},
         1},
        {"a longer range there, replaced",
         {stay},
         {Range(2026, 8, 12, 2, "墓参り")},
         C::kReplace,
         {"08-12+2 墓参り", "08-14+2 帰省"},
         1},
        {"a longer range there, its rest's day taken: kept",
         {stay, Range(2026, 8, 13, 1, "お盆").record},
         {Range(2026, 8, 12, 1, "山の日")},
         C::kReplace,
         {"08-12+4 帰省", "08-13+1 お盆"},
         1},
        {"a yearly day there",
         {CSpecialDay(2001, 12, 31, "大晦日")},
         {Range(2026, 12, 31, 4, "年越し")},
         C::kJoin,
         {"01-01+3 年越し", "12-31+1 大晦日・年越し"},
         1},
        {"the same range again",
         {stay},
         {Range(2026, 8, 12, 4, "帰省")},
         C::kReplace,
         {"08-12+4 帰省"},
         0},
        {"the same title over more days",
         {Range(2026, 8, 12, 2, "帰省").record},
         {Range(2026, 8, 12, 4, "帰省")},
         C::kKeep,
         {"08-12+4 帰省"},
         0},
        {"the same title over more days, yearly there: the yearly record stays",
         {Range(0, 8, 12, 1, "夏休み").record},
         {Range(2026, 8, 12, 3, "夏休み")},
         C::kJoin,
         {"08-12+1 夏休み", "08-13+2 夏休み"},
         0},
        {"a day of this import with the same title",
         {},
         {Range(2026, 8, 12, 4, "帰省"), Range(2026, 8, 12, 1, "帰省")},
         C::kKeep,
         {"08-12+4 帰省"},
         0},
        {"in the file after a day of the same date, which it joins",
         {},
         {Range(2026, 8, 12, 4, "帰省"), Range(2026, 8, 12, 1, "山の日")},
         C::kKeep,
         {"08-12+1 山の日・帰省", "08-13+3 帰省"},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SpecialDayMap events, holidays;
        for (const CSpecialDay& r : c.before)
            events.Insert(r);
        EXPECT_EQ(FindConflicts(c.imported, {}, SpecialDayKind::kEvent, events, holidays, c.choice)
                      .size(),
                  static_cast<size_t>(c.conflicts));
        MergeImport(c.imported, {}, SpecialDayKind::kEvent, c.choice, events, holidays);
        EXPECT_EQ(Records(events), c.after);
        // Importing the same again changes nothing, whatever the choice.
        const SpecialDayMap once = events;
        const MergeCounts again =
            MergeImport(c.imported, {}, SpecialDayKind::kEvent, c.choice, events, holidays);
        EXPECT_EQ(again.Changed(), 0);
        EXPECT_EQ(Records(events), Records(once));
    }
}

// A replace that cannot be done (the longer record's other days would meet a record of their
// own) is said as a keep where the conflict is listed.
TEST(ImportMerge, AConflictSaysWhatTheMergeDoes) {
    SpecialDayMap events;
    events.Insert(Range(2026, 8, 12, 4, "帰省").record);
    const std::vector<ImportedDay> day = {Range(2026, 8, 12, 1, "山の日")};
    for (const auto& [free, applied] :
         {std::pair{true, ConflictChoice::kReplace}, std::pair{false, ConflictChoice::kKeep}}) {
        SpecialDayMap list = events;
        if (!free)
            list.Insert(Range(2026, 8, 13, 1, "お盆").record);
        const auto conflicts =
            FindConflicts(day, {}, SpecialDayKind::kEvent, list, {}, ConflictChoice::kReplace);
        ASSERT_EQ(conflicts.size(), 1u);
        EXPECT_EQ(conflicts[0].applied, applied);
    }
}

// A user holiday is a day of its own: a range imported as holidays is spread over its days.
TEST(ImportMerge, ARangeAsHolidaysIsItsDays) {
    SpecialDayMap events, holidays;
    const MergeCounts n =
        MergeImport({Range(2026, 12, 30, 4, "年末年始")}, {}, SpecialDayKind::kUserHoliday,
                    ConflictChoice::kKeep, events, holidays);
    EXPECT_EQ(Records(holidays),
              (std::vector<std::string>{"01-01+1 年末年始", "01-02+1 年末年始", "12-30+1 年末年始",
                                        "12-31+1 年末年始"}));
    EXPECT_EQ(n.added, 1) << "one record of the file";
    EXPECT_TRUE(events.IsEmpty());
}

// An event's CATEGORIES give the record the calendar's category of the first name it has.
TEST(ImportMerge, CategoriesByName) {
    const std::vector<EventCategory> categories = DefaultCategories(); // 家族, 仕事, 学校
    struct Case {
        std::vector<std::string> names;
        int32_t category;
    };
    std::vector<ImportedDay> days;
    const std::vector<Case> cases = {
        {{}, -1}, {{"仕事"}, 1}, {{"Work", "学校", "家族"}, 2}, {{"しごと"}, -1}};
    for (const Case& c : cases) {
        days.push_back(Day(1, 5, "x"));
        days.back().categories = c.names;
    }
    AssignCategories(days, categories);
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(days[i].record.category, cases[i].category) << i;
    // A user holiday has no category.
    SpecialDayMap events, holidays;
    MergeImport({days[1]}, {}, SpecialDayKind::kUserHoliday, ConflictChoice::kKeep, events,
                holidays);
    EXPECT_EQ(holidays.Find(MakeDateKey(1, 5))->category, -1);
}
