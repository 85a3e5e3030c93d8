// What the page says of a day beyond its number: the names of its holidays and events, for the
// pointer's text and for the holiday lines of the event list.
#pragma once

#include <string>
#include <vector>

#include "document/tavu_calendar_doc.h"

// The day's names, each once, in this order: the national holiday (振替休日 and 国民の休日
// included), the user holiday, the event.
std::vector<std::string> DayNames(const CTavuCalendarDoc& doc, int year, int month, int day);

// "M/D", followed by " - " and the day's names joined by " / " when it has any: the national
// holiday (振替休日 and 国民の休日 included), the user holiday, the event. "1/11 - 成人の日".
std::string PointerText(const CTavuCalendarDoc& doc, int year, int month, int day);

// The months a page shows, as (year, month 1..12) in page order.
struct PageMonth {
    int year = 0;
    int month = 1;
};
