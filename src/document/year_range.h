// The years the program works with: those the table of national holidays covers (the holiday
// law's first year to the table's last). Every command that takes a year, the page's navigation
// and the holiday list share this one range.
#pragma once

inline constexpr int kFirstCalendarYear = 1948;
inline constexpr int kLastCalendarYear = 2099;

constexpr bool IsCalendarYear(int year) {
    return year >= kFirstCalendarYear && year <= kLastCalendarYear;
}
