// The national holidays of Japan, computed a year at a time from the law in force on each date.
#include "document/national_holidays.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

#include "text/date_text.h"

namespace {

enum HolidayName : uint8_t {
    kNoHoliday,
    kNewYear,
    kComingOfAge,
    kFoundation,
    kEmperorsBirthday,
    kVernalEquinox,
    kGreenery,
    kShowa,
    kConstitution,
    kChildren,
    kMarine,
    kMountain,
    kRespectForAged,
    kAutumnalEquinox,
    kHealthSports,
    kSports,
    kCulture,
    kLabourThanksgiving,
    kSubstitute,
    kCitizens,
    kAkihitoWedding,
    kShowaFuneral,
    kEnthronementCeremony,
    kNaruhitoWedding,
    kEnthronement,
    kNameCount
};

constexpr std::array<const char*, kNameCount> kNames = {
    "",
    "元日",
    "成人の日",
    "建国記念の日",
    "天皇誕生日",
    "春分の日",
    "みどりの日",
    "昭和の日",
    "憲法記念日",
    "こどもの日",
    "海の日",
    "山の日",
    "敬老の日",
    "秋分の日",
    "体育の日",
    "スポーツの日",
    "文化の日",
    "勤労感謝の日",
    "振替休日",
    "国民の休日",
    "皇太子明仁親王の結婚の儀",
    "昭和天皇の大喪の礼",
    "即位礼正殿の儀",
    "皇太子徳仁親王の結婚の儀",
    "天皇の即位の日",
};

// A year's holidays are kept by month * 32 + day, so a lookup needs no day-of-year arithmetic
// and a date that does not exist simply finds an empty slot.
constexpr int kSlotCount = 13 * 32;
constexpr int Slot(int month, int day) {
    return month * 32 + day;
}

using YearTable = std::array<uint8_t, kSlotCount>;
constexpr int kYearCount = kLastHolidayYear - kFirstHolidayYear + 1;

// Dates as yyyymmdd, to compare against the days the rules came into force.
constexpr int Ymd(int year, int month, int day) {
    return year * 10000 + month * 100 + day;
}

int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if (a % b != 0 && (a < 0) != (b < 0))
        --q;
    return q;
}

// Day of the month of the equinox day, with floor on both integer parts: before 1980 the
// quotients are negative and truncation would give a day too early (20 March 1971).
int EquinoxDay(int year, int64_t microDaysBefore1980, int64_t microDaysFrom1980) {
    int64_t c = year < 1980 ? microDaysBefore1980 : microDaysFrom1980;
    int64_t n = year - 1980;
    return static_cast<int>(FloorDiv(c + 242194 * n, 1000000) - FloorDiv(n, 4));
}

int NthMonday(int year, int month, int n) {
    int firstMonday = 1 + (8 - DayOfWeek(year, month, 1)) % 7;
    return firstMonday + 7 * (n - 1);
}

YearTable ComputeYear(int y) {
    YearTable names{};
    // Named holidays and the two 2019 days: the only days that trigger substitutes and that
    // count as the neighbours of a citizens' holiday.
    std::array<bool, kSlotCount> named{};
    auto addNamed = [&](int month, int day, HolidayName name) {
        names[Slot(month, day)] = name;
        named[Slot(month, day)] = true;
    };

    if (y >= 1949) {
        addNamed(1, 1, kNewYear);
        addNamed(1, y < 2000 ? 15 : NthMonday(y, 1, 2), kComingOfAge);
        addNamed(3, VernalEquinoxDay(y), kVernalEquinox);
        addNamed(5, 3, kConstitution);
        addNamed(5, 5, kChildren);
    }
    if (y >= 1967)
        addNamed(2, 11, kFoundation);
    if (y >= 1949 && y <= 1988)
        addNamed(4, 29, kEmperorsBirthday);
    else if (y >= 1989 && y <= 2018)
        addNamed(12, 23, kEmperorsBirthday);
    else if (y >= 2020)
        addNamed(2, 23, kEmperorsBirthday);
    if (y >= 1989 && y <= 2006)
        addNamed(4, 29, kGreenery);
    if (y >= 2007) {
        addNamed(4, 29, kShowa);
        addNamed(5, 4, kGreenery);
    }
    // The Olympic years moved three holidays; their usual days were ordinary days then.
    if (y == 2020) {
        addNamed(7, 23, kMarine);
        addNamed(7, 24, kSports);
        addNamed(8, 10, kMountain);
    } else if (y == 2021) {
        addNamed(7, 22, kMarine);
        addNamed(7, 23, kSports);
        addNamed(8, 8, kMountain);
    } else {
        if (y >= 1996 && y <= 2002)
            addNamed(7, 20, kMarine);
        else if (y >= 2003)
            addNamed(7, NthMonday(y, 7, 3), kMarine);
        if (y >= 2016)
            addNamed(8, 11, kMountain);
        if (y >= 2020)
            addNamed(10, NthMonday(y, 10, 2), kSports);
    }
    if (y >= 1966 && y <= 2002)
        addNamed(9, 15, kRespectForAged);
    else if (y >= 2003)
        addNamed(9, NthMonday(y, 9, 3), kRespectForAged);
    addNamed(9, AutumnalEquinoxDay(y), kAutumnalEquinox);
    if (y >= 1966 && y <= 1999)
        addNamed(10, 10, kHealthSports);
    else if (y >= 2000 && y <= 2019)
        addNamed(10, NthMonday(y, 10, 2), kHealthSports);
    addNamed(11, 3, kCulture);
    addNamed(11, 23, kLabourThanksgiving);
    if (y == 2019) {
        addNamed(5, 1, kEnthronement);
        addNamed(10, 22, kEnthronementCeremony);
    }

    // The year's days in order, so that the rules can look at the next and previous day.
    std::array<int, 366> slots{};
    int dayCount = 0;
    for (int month = 1; month <= 12; ++month)
        for (int day = 1; day <= DaysInMonth(y, month); ++day)
            slots[static_cast<size_t>(dayCount++)] = Slot(month, day);
    auto ymdOf = [&](int i) {
        int slot = slots[static_cast<size_t>(i)];
        return Ymd(y, slot / 32, slot % 32);
    };
    const int jan1 = DayOfWeek(y, 1, 1);
    auto weekdayOf = [&](int i) { return (jan1 + i) % 7; };

    for (int i = 0; i < dayCount; ++i) {
        int slot = slots[static_cast<size_t>(i)];
        if (!named[slot] || weekdayOf(i) != 0 || ymdOf(i) < Ymd(1973, 4, 12))
            continue;
        int j = i + 1;
        // From 2007 the substitute skips the holidays that follow (a Sunday 3 May gives 6 May).
        if (y >= 2007)
            while (j < dayCount && named[slots[static_cast<size_t>(j)]])
                ++j;
        if (j < dayCount && names[slots[static_cast<size_t>(j)]] == kNoHoliday)
            names[slots[static_cast<size_t>(j)]] = kSubstitute;
    }

    for (int i = 1; i + 1 < dayCount; ++i) {
        int slot = slots[static_cast<size_t>(i)];
        if (ymdOf(i) < Ymd(1985, 12, 27) || names[slot] != kNoHoliday)
            continue;
        if (!named[slots[static_cast<size_t>(i - 1)]] || !named[slots[static_cast<size_t>(i + 1)]])
            continue;
        if (y < 2007 && weekdayOf(i) == 0)
            continue;
        names[slot] = kCitizens;
    }

    // These days trigger neither rule, so they come last.
    struct OneOff {
        int year, month, day;
        HolidayName name;
    };
    static constexpr OneOff kOneOffs[] = {
        {1959, 4, 10, kAkihitoWedding},
        {1989, 2, 24, kShowaFuneral},
        {1990, 11, 12, kEnthronementCeremony},
        {1993, 6, 9, kNaruhitoWedding},
    };
    for (const OneOff& o : kOneOffs)
        if (o.year == y && names[Slot(o.month, o.day)] == kNoHoliday)
            names[Slot(o.month, o.day)] = o.name;
    return names;
}

// Each year is computed once, the first time it is asked for: a page shows one or two years,
// and computing every year up front costs more than drawing the page. A year's table never
// changes afterwards, so callers may ask in any order and from any thread.
const YearTable& TableOf(int year) {
    struct Year {
        std::atomic<bool> ready{false};
        YearTable names{};
    };
    static std::array<Year, kYearCount> years; // constant-initialised: no start-up cost
    static std::mutex computing;
    Year& y = years[static_cast<size_t>(year - kFirstHolidayYear)];
    if (!y.ready.load(std::memory_order_acquire)) {
        std::lock_guard<std::mutex> lock(computing);
        if (!y.ready.load(std::memory_order_relaxed)) {
            y.names = ComputeYear(year);
            y.ready.store(true, std::memory_order_release);
        }
    }
    return y.names;
}

HolidayName NameOf(int year, int month, int day) {
    if (year < kFirstHolidayYear || year > kLastHolidayYear || month < 1 || month > 12 || day < 1 ||
        day > 31)
        return kNoHoliday;
    return static_cast<HolidayName>(TableOf(year)[Slot(month, day)]);
}

} // namespace

int VernalEquinoxDay(int year) {
    return EquinoxDay(year, 20835700, 20843100);
}
int AutumnalEquinoxDay(int year) {
    return EquinoxDay(year, 23258800, 23248800);
}

bool IsJapaneseHoliday(int year, int month, int day) {
    return NameOf(year, month, day) != kNoHoliday;
}

std::optional<std::string> NationalHolidayName(int year, int month, int day) {
    HolidayName name = NameOf(year, month, day);
    if (name == kNoHoliday)
        return std::nullopt;
    return std::string(kNames[name]);
}

std::vector<NationalHoliday> NationalHolidaysOfYear(int year) {
    std::vector<NationalHoliday> holidays;
    if (year < kFirstHolidayYear || year > kLastHolidayYear)
        return holidays;
    for (int month = 1; month <= 12; ++month)
        for (int day = 1; day <= DaysInMonth(year, month); ++day)
            if (HolidayName name = NameOf(year, month, day); name != kNoHoliday)
                holidays.push_back({year, month, day, kNames[name]});
    return holidays;
}
