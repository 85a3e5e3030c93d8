// The years the program works with: those the almanac covers (its astronomy holds from 1900 to
// 2100). Every command that takes a year and the page's navigation share this one range. The
// national holidays are known for fewer years (national_holidays.h: the holiday law's first year
// to the table's last); outside them a page marks none.
#pragma once

inline constexpr int kFirstCalendarYear = 1900;
inline constexpr int kLastCalendarYear = 2100;

constexpr bool IsCalendarYear(int year) {
    return year >= kFirstCalendarYear && year <= kLastCalendarYear;
}
