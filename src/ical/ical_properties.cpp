// Time zones, single properties and the program's own X- properties, on libical.
#include "ical/ical_properties.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "document/core_text.h"

namespace {

// Used only when the system's zone data has no Asia/Tokyo.
constexpr const char* kFixedJapanZone = "BEGIN:VTIMEZONE\r\n"
                                        "TZID:Asia/Tokyo\r\n"
                                        "BEGIN:STANDARD\r\n"
                                        "DTSTART:19700101T000000\r\n"
                                        "TZOFFSETFROM:+0900\r\n"
                                        "TZOFFSETTO:+0900\r\n"
                                        "TZNAME:JST\r\n"
                                        "END:STANDARD\r\n"
                                        "END:VTIMEZONE\r\n";

icaltimezone* MakeFixedJapanZone() {
    icaltimezone* zone = ZoneFromText(kFixedJapanZone);
    return zone ? zone : icaltimezone_get_utc_timezone(); // cannot happen with the text above
}

std::string DateText(const icaltimetype& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d", t.year, t.month, t.day);
    return buf;
}

std::string TimeText(const icaltimetype& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02d%02d%02d", t.hour, t.minute, t.second);
    return buf;
}

const char* XValue(icalcomponent* event, const char* name) {
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_X_PROPERTY)) {
        const char* n = icalproperty_get_x_name(p);
        if (n && std::strcmp(n, name) == 0)
            return icalproperty_get_x(p);
    }
    return nullptr;
}

std::optional<int32_t> ParseInt(const char* text) {
    if (!text)
        return std::nullopt;
    int32_t v = 0;
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, v);
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return v;
}

bool IsEmptyArray(const short* a) {
    return a[0] == ICAL_RECURRENCE_ARRAY_MAX;
}
bool IsAtMost(const short* a, int value) {
    return IsEmptyArray(a) || (a[0] == value && a[1] == ICAL_RECURRENCE_ARRAY_MAX);
}

} // namespace

icaltimezone* JapanZone() {
    static icaltimezone* const zone = [] {
        icaltimezone* z = icaltimezone_get_builtin_timezone("Asia/Tokyo");
        return z ? z : MakeFixedJapanZone();
    }();
    return zone;
}

icaltimetype InJapan(icaltimetype t) {
    if (t.is_date || (!t.zone && !icaltime_is_utc(t)))
        return t;
    return icaltime_convert_to_zone(t, JapanZone());
}

icalcomponent* ParseIcalText(const std::string& text) {
    icalerror_set_errors_are_fatal(0);
    icalerror_clear_errno();
    icalcomponent* c = icalparser_parse_string(text.c_str());
    icalerror_clear_errno();
    return c;
}

icaltimetype ResolveTime(const FileZones& zones, icalcomponent* event, icalproperty* p,
                         icaltimetype value, icaltimezone* floatingZone, std::string& warning) {
    icaltimetype out = value;
    if (value.is_date || icaltime_is_utc(value))
        return out;
    icalparameter* param = icalproperty_get_first_parameter(p, ICAL_TZID_PARAMETER);
    const char* tzid = param ? icalparameter_get_tzid(param) : nullptr;
    if (!tzid || !*tzid) {
        if (floatingZone)
            out = icaltime_set_timezone(&out, floatingZone);
        return out;
    }
    icaltimezone* zone = zones.Find(event, tzid);
    if (!zone) {
        warning = FormatCoreText(
            CoreText("Ical", "時間帯「%1」が見つからないため日本時間として読みました"), {tzid});
        zone = JapanZone();
    }
    return icaltime_set_timezone(&out, zone);
}

std::string RecurrenceKey(icaltimetype t) {
    if (t.is_date)
        return "D" + DateText(t);
    if (!t.zone && !icaltime_is_utc(t))
        return "F" + DateText(t) + TimeText(t);
    const icaltimetype u = icaltime_convert_to_zone(t, icaltimezone_get_utc_timezone());
    return "U" + DateText(u) + TimeText(u);
}

std::string DateOnlyKey(icaltimetype t) {
    return "D" + DateText(t);
}

std::vector<BrokenProperty> BrokenProperties(icalcomponent* event) {
    // libical replaces a value it cannot read with an X-LIC-ERROR naming the property; other
    // properties' troubles (an attendee, a location) do not concern the import. Nor does an
    // empty SUMMARY or UID, which phones write for untitled events: the day still has its date.
    static constexpr const char* kUsed[] = {"DTSTART", "DTEND",  "DURATION",
                                            "RRULE",   "EXRULE", "RDATE",
                                            "EXDATE",  "STATUS", "RECURRENCE-ID"};
    std::vector<BrokenProperty> broken;
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_XLICERROR_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_XLICERROR_PROPERTY)) {
        const std::string text = icalproperty_get_xlicerror(p) ? icalproperty_get_xlicerror(p) : "";
        for (const char* name : kUsed) {
            if (text.find(std::string(" ") + name + " property") == std::string::npos)
                continue;
            const size_t colon = text.rfind(": ");
            broken.push_back({name, colon == std::string::npos ? "" : text.substr(colon + 2)});
            break;
        }
    }
    return broken;
}

bool IsFixedDateYearly(icalcomponent* event, const icalrecurrencetype& r, icaltimetype start) {
    if (r.freq != ICAL_YEARLY_RECURRENCE || r.interval > 1 || r.count != 0 ||
        !icaltime_is_null_time(r.until))
        return false;
    for (const short* a :
         {r.by_second, r.by_minute, r.by_hour, r.by_day, r.by_year_day, r.by_week_no, r.by_set_pos})
        if (!IsEmptyArray(a))
            return false;
    if (!IsAtMost(r.by_month, start.month) || !IsAtMost(r.by_month_day, start.day))
        return false;
    // Left-out or added years need the real expansion.
    return !icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY) &&
           !icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY);
}

std::string EventTitle(icalcomponent* event) {
    const char* summary = icalcomponent_get_summary(event);
    return summary && *summary ? std::string(summary) : std::string("(タイトルなし)");
}

void RecordProperties::ApplyTo(CSpecialDay& record) const {
    if (year)
        record.year = *year;
    if (textColor)
        record.textColor = *textColor;
    if (backColor)
        record.backColor = *backColor;
    if (spare)
        record.spare = *spare;
    if (ownColors)
        record.ownColors = *ownColors != 0 ? 1 : 0;
}

RecordProperties ReadRecordProperties(icalcomponent* event) {
    RecordProperties p;
    if (const char* kind = XValue(event, kKindProperty)) {
        if (std::strcmp(kind, "event") == 0)
            p.kind = SpecialDayKind::kEvent;
        else if (std::strcmp(kind, "holiday") == 0)
            p.kind = SpecialDayKind::kUserHoliday;
    }
    p.year = ParseInt(XValue(event, kYearProperty));
    p.spare = ParseInt(XValue(event, kSpareProperty));
    p.ownColors = ParseInt(XValue(event, kOwnColorsProperty));
    for (icalproperty* c = icalcomponent_get_first_property(event, ICAL_CATEGORIES_PROPERTY); c;
         c = icalcomponent_get_next_property(event, ICAL_CATEGORIES_PROPERTY))
        if (const char* name = icalproperty_get_categories(c); name && *name)
            p.categories.emplace_back(name);
    if (const char* c = XValue(event, kTextColorProperty))
        p.textColor = ParseColor(c);
    if (const char* c = XValue(event, kBackColorProperty))
        p.backColor = ParseColor(c);
    return p;
}

// COLORREF is 0x00BBGGRR; written the way colours are written everywhere else, #RRGGBB. A high
// byte (never set by the colour dialog) is kept in front: #XXRRGGBB.
std::string ColorText(COLORREF c) {
    char buf[16];
    const unsigned r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF, x = c >> 24;
    if (x)
        std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", x, r, g, b);
    else
        std::snprintf(buf, sizeof buf, "#%02X%02X%02X", r, g, b);
    return buf;
}

std::optional<COLORREF> ParseColor(std::string_view text) {
    if (text.empty() || text[0] != '#' || (text.size() != 7 && text.size() != 9))
        return std::nullopt;
    uint32_t v = 0;
    auto [ptr, ec] = std::from_chars(text.data() + 1, text.data() + text.size(), v, 16);
    if (ec != std::errc() || ptr != text.data() + text.size())
        return std::nullopt;
    const uint32_t x = text.size() == 9 ? v >> 24 : 0;
    const uint32_t r = (v >> 16) & 0xFF, g = (v >> 8) & 0xFF, b = v & 0xFF;
    return (x << 24) | (b << 16) | (g << 8) | r;
}
