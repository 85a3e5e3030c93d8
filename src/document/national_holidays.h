// The national holidays of Japan under the law in force on each date (1948..2099): named
// holidays (祝日), substitute holidays (振替休日), citizens' holidays (国民の休日) and the one-off
// days.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "document/year_range.h"

inline constexpr int kFirstHolidayYear = 1948;
inline constexpr int kLastHolidayYear = 2099;
static_assert(kFirstCalendarYear <= kFirstHolidayYear && kLastHolidayYear <= kLastCalendarYear);

// True on a national holiday; false for any date outside 1948..2099 or that does not exist.
bool IsJapaneseHoliday(int year, int month, int day);

// The holiday's Japanese name ("元日", "振替休日", "国民の休日", ...), or nothing.
std::optional<std::string> NationalHolidayName(int year, int month, int day);

struct NationalHoliday {
    int year;
    int month;
    int day;
    std::string name; // UTF-8
    bool operator==(const NationalHoliday&) const = default;
};

// The year's national holidays in date order; empty for a year outside 1948..2099.
std::vector<NationalHoliday> NationalHolidaysOfYear(int year);

// Day of March of the vernal equinox day and day of September of the autumnal one (1900..2099).
int VernalEquinoxDay(int year);
int AutumnalEquinoxDay(int year);
