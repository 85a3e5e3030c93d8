// The national holidays of Japan under the law in force on each date (1948..2099): named
// holidays (祝日), substitute holidays (振替休日), citizens' holidays (国民の休日) and the one-off days.
#pragma once

#include <optional>
#include <string>

inline constexpr int kFirstHolidayYear = 1948;
inline constexpr int kLastHolidayYear = 2099;

// True on a national holiday; false for any date outside 1948..2099 or that does not exist.
bool IsJapaneseHoliday(int year, int month, int day);

// The holiday's Japanese name ("元日", "振替休日", "国民の休日", ...), or nothing.
std::optional<std::string> NationalHolidayName(int year, int month, int day);
