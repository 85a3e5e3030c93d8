// Names of holidays and events for the pointer and the event list.
#include "page/day_texts.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "document/national_holidays.h"
#include "page/almanac_notes.h"
#include "text/date_text.h"

std::vector<std::string> DayNames(const CTavuCalendarDoc& doc, int year, int month, int day) {
    std::vector<std::string> names;
    auto add = [&names](const std::string& name) {
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    };
    if (std::optional<std::string> national = NationalHolidayName(year, month, day))
        add(*national);
    if (const CSpecialDay* holiday = doc.ShownUserHolidays().FindDate(month, day))
        add(holiday->title);
    for (const CSpecialDay* event : doc.EventsByDate().On(year, month, day))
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
