// Calendar arithmetic and the written forms of years, months and weekdays (eras, kanji numerals).
// Pure functions; every string is UTF-8.
#pragma once

#include <string>

bool IsLeapYear(int year);

// Days of `month` (1..12) in `year`; 0 for a month outside 1..12.
int DaysInMonth(int year, int month);

// Weekday of a Gregorian date, 0 = Sunday .. 6 = Saturday.
int DayOfWeek(int year, int month, int day);

// The ISO 8601 week of a date: weeks run Monday to Sunday, and week 1 is the one that holds the
// year's first Thursday, so the first days of January may lie in the last week of the year
// before (2027-01-03 is week 53 of 2026) and the last days of December in week 1 of the next.
struct IsoWeek {
    int year = 0;
    int week = 1; // 1..53
    bool operator==(const IsoWeek&) const = default;
};
IsoWeek IsoWeekOf(int year, int month, int day);

// The era that `year` falls in: its name goes to `name`, the result is the era's first year minus
// one, so the era year is `year` - result. Years before 701 give "[不明]" and -2.
int FindEra(int year, std::string& name);

// Positional kanji numeral, digit by digit ("一九九八"); "〇" for 0. Negative values give "〇".
std::string FormatKanjiDigits(int value, bool oldForms);

// Kanji numeral written positionally, as a number is read ("十二", "二十", "百五"); "〇" for 0 and
// for negative values.
std::string FormatKanjiNumber(int value);

// The forms of the year title beyond the stored 0..12, as printed calendars write era years.
enum YearForm : int {
    kYearEraGannen = 13,       // 令和元年, 令和8年
    kYearEraGannenFiscal = 14, // 令和元年度
    kYearEraKanji = 15,        // 令和元年, 令和十二年
    kYearEraKanjiFiscal = 16,  // 令和十二年度
    kYearEraChange = 17,       // 平成31年 / 令和元年 in a year of change, else as 13
};

// The year title in one of the forms 0..17; any other form writes the plain year. Forms 0..12
// write the era's first year as 1 ("令和1年", "令和一年"), the later ones as 元年.
std::string FormatYearTitle(int year, int yearFormat);
// The shorter title to draw when a form's title has no room at its size (the change year's
// "平成31年 / 令和元年" becomes "令和元年"); empty when the form has none.
std::string ShortYearTitle(int year, int yearFormat);
// The form an older copy of the program, which knows forms 0..12 only, is given for `yearFormat`:
// the nearest of its own.
int StoredYearFormat(int yearFormat);

// Month name for form 0..5; an empty text for a month or form outside the table.
std::string MonthName(int month, int monthFormat);

// Weekday name (0 = Monday .. 6 = Sunday) for form 0..3; an empty text for form 4 (the settings
// list's empty item) and for any weekday or form outside the table.
std::string WeekdayName(int weekday, int weekdayFormat);

// Counts of the tables, for the settings pages and for bringing stored forms into range.
inline constexpr int kYearFormatCount = 18;
inline constexpr int kOldYearFormatCount = 13; // the forms files of version 8 know
inline constexpr int kMonthFormatCount = 6;    // form 5 is in the table but not offered
inline constexpr int kWeekdayFormatCount = 5;  // form 4 is the empty item
