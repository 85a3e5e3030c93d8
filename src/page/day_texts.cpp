// Names of holidays and events for the pointer and the event list.
#include "page/day_texts.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "document/national_holidays.h"
#include "page/almanac_notes.h"
#include "text/date_text.h"

namespace {

std::string ListLine(int month, int day, const std::string& title) {
    char date[32];
    std::snprintf(date, sizeof date, "%02d/%02d\t", month, day);
    return date + title;
}

} // namespace

std::vector<std::string> DayNames(const CTavuCalendarDoc& doc, int year, int month, int day) {
    std::vector<std::string> names;
    auto add = [&names](const std::string& name) {
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    };
    if (std::optional<std::string> national = NationalHolidayName(year, month, day))
        add(*national);
    if (const CSpecialDay* holiday = doc.UserHolidays().FindDate(month, day))
        add(holiday->title);
    if (const CSpecialDay* event = doc.FindEvent(month, day))
        add(event->title);
    return names;
}

std::string PointerText(const CTavuCalendarDoc& doc, int year, int month, int day) {
    std::string text = std::to_string(month) + "/" + std::to_string(day);
    std::vector<std::string> names = DayNames(doc, year, month, day);
    // The day's notes of the almanac come after its holidays and events.
    for (const std::string& note : AlmanacPointerNames(doc.Settings().almanac, year, month, day))
        if (std::find(names.begin(), names.end(), note) == names.end())
            names.push_back(note);
    for (size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? " - " : " / ") + names[i];
    return text;
}

std::vector<std::string> HolidayLines(const CTavuCalendarDoc& doc,
                                      const std::vector<PageMonth>& months) {
    const CalendarSettings& s = doc.Settings();
    std::vector<std::string> lines;
    if (!s.listNationalHolidays && !s.listUserHolidays)
        return lines;
    std::set<std::string> seen;
    auto add = [&](std::string line) {
        if (seen.insert(line).second)
            lines.push_back(std::move(line));
    };
    std::set<std::pair<int, int>> done; // a month shown twice (a page of 13 months) lists once
    int holidaysYear = 0;
    std::vector<NationalHoliday> holidays;
    for (const PageMonth& m : months) {
        if (!done.insert({m.year, m.month}).second)
            continue;
        if (s.listNationalHolidays) {
            if (holidays.empty() || holidaysYear != m.year) {
                holidays = NationalHolidaysOfYear(m.year);
                holidaysYear = m.year;
            }
            for (const NationalHoliday& h : holidays)
                if (h.month == m.month)
                    add(ListLine(h.month, h.day, h.name));
        }
        if (s.listUserHolidays) {
            const int days = DaysInMonth(m.year, m.month);
            doc.UserHolidays().ForEach([&](DateKey, const CSpecialDay& h) {
                if (h.month == m.month && h.day >= 1 && h.day <= days)
                    add(ListLine(h.month, h.day, h.title));
            });
        }
    }
    return lines;
}
