// The almanac of a Gregorian year, day by day: the lunisolar date and 六曜, the 二十四節気, the
// 雑節, the day's 干支, the moon's phases and age. Computed from the Sun's and the Moon's
// longitudes, 1900-2100, and kept once computed.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace koyomi {

inline constexpr int kFirstYear = 1900;
inline constexpr int kLastYear = 2100;

enum class Rokuyo : std::uint8_t { Taian, Shakku, Sensho, Tomobiki, Senbu, Butsumetsu };

// The 二十四節気, numbered by the Sun's longitude / 15: 0 春分, 1 清明, … 18 冬至, … 23 啓蟄.
inline constexpr int kSolarTermCount = 24;

// The 雑節, as bits of a day's mask.
enum Zassetsu : std::uint16_t {
    kSetsubun = 1 << 0,
    kHiganStart = 1 << 1, // 彼岸の入り, spring or autumn
    kHiganEnd = 1 << 2,   // 彼岸明け
    kShanichi = 1 << 3,
    kHachijuhachiya = 1 << 4,
    kNyubai = 1 << 5,
    kHangesho = 1 << 6,
    kDoyoStart = 1 << 7, // 土用の入り, any of the four
    kNihyakutoka = 1 << 8,
    kNihyakuhatsuka = 1 << 9,
};
inline constexpr int kZassetsuCount = 10;

enum class MoonPhase : std::uint8_t { None, New, FirstQuarter, Full, LastQuarter };

struct AlmanacDay {
    std::int16_t lunarYear;
    std::uint8_t lunarMonth; // 1..12
    bool leapMonth;
    std::uint8_t lunarDay; // 1..30
    Rokuyo rokuyo;
    std::uint8_t sexagenary; // the day's 干支, 0 甲子 .. 59 癸亥
    std::int8_t solarTerm;   // 0..23, or -1
    std::uint16_t zassetsu;  // Zassetsu bits
    MoonPhase moonPhase;
    std::int16_t moonAgeTenths; // days since the new moon at 12:00 JST, in tenths
};

class AlmanacYear {
public:
    int year() const { return m_year; }
    // The day `day` of `month` (both from 1); the date must be in the year.
    const AlmanacDay& day(int month, int day) const;
    const std::vector<AlmanacDay>& days() const { return m_days; }

    // Computes the year afresh (1900..2100); the shared copy is Almanac().
    static std::unique_ptr<AlmanacYear> compute(int year);

private:
    int m_year = 0;
    int m_firstDayNumber = 0;
    std::vector<AlmanacDay> m_days;
};

// The year's almanac, computed on first use and kept; null outside 1900..2100. Thread-safe.
std::shared_ptr<const AlmanacYear> Almanac(int year);

// 六曜 of a lunisolar month and day: (month + day) mod 6, a leap month counting as its number.
Rokuyo RokuyoOf(int lunarMonth, int lunarDay);
// The 干支 of a year (0 甲子 .. 59 癸亥): 2027 is 43, 丁未.
int YearSexagenary(int year);
// The 干支 of a day, given as a day number.
int DaySexagenary(int dayNumber);

// The lunisolar months of the span from one 冬至 month to the next: their first days (day
// numbers), numbers and leap flags, and the first day of the following span. For tests and for
// the year above.
struct LunarMonth {
    int firstDay;
    int year;
    int number;
    bool leap;
};
std::vector<LunarMonth> WinterSolsticeSpan(int solsticeYear, int* nextSpanFirstDay = nullptr);

} // namespace koyomi
