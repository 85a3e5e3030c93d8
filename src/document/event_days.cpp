// The date index of the events.
#include "document/event_days.h"

#include <algorithm>
#include <cstdio>

#include "text/date_text.h"

int DayOfYear(int year, int month, int day) {
    int n = day - 1;
    for (int m = 1; m < month; ++m)
        n += DaysInMonth(year, m);
    return n;
}

void AddDays(int& year, int& month, int& day, int days) {
    day += days;
    while (day > DaysInMonth(year, month)) {
        day -= DaysInMonth(year, month);
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    while (day < 1) {
        if (--month < 1) {
            month = 12;
            --year;
        }
        day += DaysInMonth(year, month);
    }
}

bool OccurrenceStart(const CSpecialDay& r, int year) {
    if (r.once && r.year != year)
        return false;
    return r.month >= 1 && r.month <= 12 && r.day >= 1 && r.day <= DaysInMonth(year, r.month);
}

EventDays::EventDays(const SpecialDayMap& events)
    : EventDays([&events] {
          std::vector<const CSpecialDay*> records;
          records.reserve(static_cast<size_t>(events.GetCount()));
          events.ForEach([&records](DateKey, const CSpecialDay& r) { records.push_back(&r); });
          return records;
      }()) {}

EventDays::EventDays(std::vector<const CSpecialDay*> records) : records_(std::move(records)) {
    // The order every day's list keeps: single days first, once before yearly, then map order.
    std::stable_sort(records_.begin(), records_.end(), [](const auto* a, const auto* b) {
        const int ra = (a->spanDays > 1) * 2 + !a->once, rb = (b->spanDays > 1) * 2 + !b->once;
        return ra < rb;
    });
}

const EventDays::YearTable& EventDays::Year(int year) const {
    auto found = years_.find(year);
    if (found != years_.end())
        return found->second;
    YearTable& table = years_[year];
    const int length = IsLeapYear(year) ? 366 : 365;
    for (const CSpecialDay* r : records_) {
        const int span = std::clamp(r->spanDays, 1, kMaxSpanDays);
        // A range that starts in the year before may reach into this one.
        for (int from : {year - 1, year}) {
            if ((from < year && span == 1) || !OccurrenceStart(*r, from))
                continue;
            int first = DayOfYear(from, r->month, r->day);
            if (from < year)
                first -= IsLeapYear(from) ? 366 : 365;
            const int last = std::min(first + span - 1, length - 1);
            for (int d = std::max(first, 0); d <= last; ++d)
                table[static_cast<size_t>(d)].push_back(r);
        }
    }
    return table;
}

std::span<const CSpecialDay* const> EventDays::On(int year, int month, int day) const {
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return {};
    return Year(year)[static_cast<size_t>(DayOfYear(year, month, day))];
}

void LastDayOf(const CSpecialDay& r, int& year, int& month, int& day) {
    year = r.once ? r.year : 2000;
    month = r.month;
    day = r.day;
    AddDays(year, month, day, std::clamp(r.spanDays, 1, kMaxSpanDays) - 1);
    if (!r.once)
        year = 0;
}

std::string EventDateText(const CSpecialDay& r) {
    char text[32];
    if (r.spanDays <= 1) {
        std::snprintf(text, sizeof text, "%02d/%02d", r.month, r.day);
        return text;
    }
    // A yearly range is reckoned in a leap year: its end then never falls a day short.
    int y = 0, m = 0, d = 0;
    LastDayOf(r, y, m, d);
    std::snprintf(text, sizeof text, "%02d/%02d〜%02d/%02d", r.month, r.day, m, d);
    return text;
}
