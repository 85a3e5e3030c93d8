// Records to VEVENTs.
#include "ical/ical_export.h"

#include <libical/ical.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "ical/ical_properties.h"

namespace {

constexpr const char* kProductId = "-//tavu's Software Lab.//tavu's Calendar//JA";

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

icaltimetype DateValue(int y, int m, int d) {
    icaltimetype t = icaltime_null_date();
    t.year = y, t.month = m, t.day = d;
    return t;
}

void AddX(icalcomponent* event, const char* name, const std::string& value) {
    icalproperty* p = icalproperty_new_x(value.c_str());
    icalproperty_set_x_name(p, name);
    icalcomponent_add_property(event, p);
}

// The date the record's event starts on: a once record's in its own year, wherever the window
// is (the file keeps it whole); a yearly record's in the window, 29 February of a common year
// going to the leap year before, so that the yearly rule meets it there and after.
bool StartDate(const CSpecialDay& r, const MonthWindow& window, icaltimetype& out) {
    if (r.month < 1 || r.month > 12 || r.day < 1 || r.day > 31)
        return false;
    if (r.once) {
        if (r.year < 1 || r.year > 9999 || r.day > icaltime_days_in_month(r.month, r.year))
            return false;
        out = DateValue(r.year, r.month, r.day);
        return true;
    }
    int year = window.YearOf(r.month);
    if (r.month == 2 && r.day == 29)
        while (!IsLeap(year))
            --year;
    if (r.day > icaltime_days_in_month(r.month, year))
        return false;
    out = DateValue(year, r.month, r.day);
    return true;
}

icalcomponent* MakeEvent(const CSpecialDay& r, SpecialDayKind kind, icaltimetype date,
                         icaltimetype stamp, const std::string& calendarId,
                         const std::vector<EventCategory>& categories) {
    const bool holiday = kind == SpecialDayKind::kUserHoliday;
    // A once record's UID carries its year: the same date of two years is two events.
    char uid[128];
    char day[16];
    if (r.once)
        std::snprintf(day, sizeof day, "%04d%02d%02d", static_cast<int>(r.year), r.month, r.day);
    else
        std::snprintf(day, sizeof day, "%02d%02d", r.month, r.day);
    std::snprintf(uid, sizeof uid, "tavucal-%s%s%s-%s@tavu-calendar", calendarId.c_str(),
                  calendarId.empty() ? "" : "-", holiday ? "holiday" : "event", day);
    icalcomponent* e = icalcomponent_new(ICAL_VEVENT_COMPONENT);
    icalcomponent_add_property(e, icalproperty_new_uid(uid));
    icalcomponent_add_property(e, icalproperty_new_dtstamp(stamp));
    icalcomponent_add_property(e, icalproperty_new_dtstart(date));
    // An all-day event ends on the day after its last (RFC 5545 3.6.1): a range is one event.
    icaltimetype next = date;
    icaltime_adjust(&next, std::clamp(r.spanDays, 1, kMaxSpanDays), 0, 0, 0);
    icalcomponent_add_property(e, icalproperty_new_dtend(next));
    if (!r.once) {
        struct icalrecurrencetype rule;
        icalrecurrencetype_clear(&rule);
        rule.freq = ICAL_YEARLY_RECURRENCE;
        icalcomponent_add_property(e, icalproperty_new_rrule(rule));
    }
    icalcomponent_add_property(e, icalproperty_new_summary(r.title.c_str()));
    if (!holiday && r.category >= 0 && static_cast<size_t>(r.category) < categories.size() &&
        !categories[static_cast<size_t>(r.category)].name.empty())
        icalcomponent_add_property(
            e,
            icalproperty_new_categories(categories[static_cast<size_t>(r.category)].name.c_str()));
    icalcomponent_add_property(e, icalproperty_new_transp(ICAL_TRANSP_TRANSPARENT));
    AddX(e, kKindProperty, holiday ? "holiday" : "event");
    AddX(e, kYearProperty, std::to_string(r.year));
    AddX(e, kTextColorProperty, ColorText(r.textColor));
    AddX(e, kBackColorProperty, ColorText(r.backColor));
    if (r.spare != 0)
        AddX(e, kSpareProperty, std::to_string(r.spare));
    if (!holiday && r.ownColors != 0)
        AddX(e, kOwnColorsProperty, "1");
    return e;
}

} // namespace

IcalExport WriteIcal(const SpecialDayMap& events, const SpecialDayMap& userHolidays,
                     const MonthWindow& window, int64_t stampUtc, const std::string& calendarName,
                     const std::string& calendarId, const std::vector<EventCategory>& categories) {
    IcalExport result;
    std::unique_ptr<icalcomponent, decltype(&icalcomponent_free)> cal(
        icalcomponent_new(ICAL_VCALENDAR_COMPONENT), &icalcomponent_free);
    icalcomponent_add_property(cal.get(), icalproperty_new_version("2.0"));
    icalcomponent_add_property(cal.get(), icalproperty_new_prodid(kProductId));
    icalcomponent_add_property(cal.get(), icalproperty_new_calscale("GREGORIAN"));
    if (!calendarName.empty())
        AddX(cal.get(), "X-WR-CALNAME", calendarName);
    const icaltimetype stamp = icaltime_from_timet_with_zone(static_cast<time_t>(stampUtc), 0,
                                                             icaltimezone_get_utc_timezone());

    for (SpecialDayKind kind : {SpecialDayKind::kEvent, SpecialDayKind::kUserHoliday}) {
        // In the order of the page, so that the file reads like the calendar.
        std::vector<std::pair<icaltimetype, CSpecialDay>> dated;
        const SpecialDayMap& list = kind == SpecialDayKind::kEvent ? events : userHolidays;
        list.ForEach([&](DateKey key, const CSpecialDay& record) {
            CSpecialDay r = record;
            if (kind == SpecialDayKind::kUserHoliday)
                r.once = 0; // the page marks a holiday every year
            icaltimetype date;
            if (key == record.Key() && StartDate(r, window, date))
                dated.emplace_back(date, r);
            else
                ++result.leftOut;
        });
        std::sort(dated.begin(), dated.end(), [](const auto& a, const auto& b) {
            return icaltime_compare_date_only(a.first, b.first) < 0;
        });
        for (const auto& [date, r] : dated) {
            icalcomponent_add_component(cal.get(),
                                        MakeEvent(r, kind, date, stamp, calendarId, categories));
            ++result.written;
        }
    }
    char* text = icalcomponent_as_ical_string_r(cal.get());
    result.text = text ? text : "";
    std::free(text);
    return result;
}
