// The events of a calendar by date: which records fall on a day of a given year, with ranges
// spread over every day they cover and records kept for one year only in that year.
#pragma once

#include <array>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "document/special_day.h"

// The day of the year, 0 for 1 January .. 365 for 31 December of a leap year.
int DayOfYear(int year, int month, int day);
// The date `days` days after (before, when negative) the given one.
void AddDays(int& year, int& month, int& day, int days);

// The start (in `year`) of the record's occurrence that begins in that year, or false when it
// has none there: a once record of another year, or 29 February of a yearly record in a common
// year.
bool OccurrenceStart(const CSpecialDay& r, int year);

// A date index of an event map. It points into the map, so it is built again whenever the map
// changes; each year is worked out on its first question, in time linear in the records.
class EventDays {
public:
    explicit EventDays(const SpecialDayMap& events);
    // Records of several lists, in their order (they must outlive the index).
    explicit EventDays(std::vector<const CSpecialDay*> records);

    // The records on that date: single-day records before ranges, a once record before a
    // yearly one, otherwise in map order.
    std::span<const CSpecialDay* const> On(int year, int month, int day) const;
    const CSpecialDay* First(int year, int month, int day) const {
        const auto on = On(year, month, day);
        return on.empty() ? nullptr : on.front();
    }

private:
    using YearTable = std::array<std::vector<const CSpecialDay*>, 366>;
    const YearTable& Year(int year) const;

    std::vector<const CSpecialDay*> records_;
    mutable std::map<int, YearTable> years_;
};

// The last day of a record's range (its start for a single day): a once record's in its own
// year; a yearly one's reckoned in a leap year (2000), as the page reckons it, the year left 0.
void LastDayOf(const CSpecialDay& r, int& year, int& month, int& day);

// "MM/DD" for a single day, "MM/DD〜MM/DD" for a range: the date column of the event list.
std::string EventDateText(const CSpecialDay& r);
