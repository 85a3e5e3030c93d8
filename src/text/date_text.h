// Calendar arithmetic and the written forms of years, months and weekdays (eras, kanji numerals).
// Pure functions; every string is UTF-8.
#pragma once

#include <string>

bool IsLeapYear(int year);

// Days of `month` (1..12) in `year`; 0 for a month outside 1..12.
int DaysInMonth(int year, int month);

// Weekday of a Gregorian date, 0 = Sunday .. 6 = Saturday.
int DayOfWeek(int year, int month, int day);

// The era that `year` falls in: its name goes to `name`, the result is the era's first year minus
// one, so the era year is `year` - result. Years before 701 give "[不明]" and -2.
int FindEra(int year, std::string& name);

// Positional kanji numeral, digit by digit ("一九九八"); "〇" for 0. Negative values give "〇".
std::string FormatKanjiDigits(int value, bool oldForms);

// The year title in one of the 13 forms (0..12); any other form writes the plain year.
std::string FormatYearTitle(int year, int yearFormat);

// Month name for form 0..5; an empty text for a month or form outside the table.
std::string MonthName(int month, int monthFormat);

// Weekday name (0 = Monday .. 6 = Sunday) for form 0..3; an empty text for form 4 (the settings
// list's empty item) and for any weekday or form outside the table.
std::string WeekdayName(int weekday, int weekdayFormat);

// Counts of the tables, for the settings pages and for bringing stored forms into range.
inline constexpr int kYearFormatCount = 13;
inline constexpr int kMonthFormatCount = 6;   // form 5 is in the table but not offered
inline constexpr int kWeekdayFormatCount = 5; // form 4 is the empty item
