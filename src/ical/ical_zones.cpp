// Finding the zone a file means.
#include "ical/ical_zones.h"

#include <unicode/ucal.h>
#include <unicode/ustring.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <string_view>

#include "document/core_text.h"

namespace {

// Real zones change their offsets once or twice a year: an observance that repeats more often,
// or lists more dates than a century of changes needs, is not a zone but a way to make the
// expansion run for minutes.
constexpr int kMaxObservanceDates = 1000;

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The system's zone names by their lower-case spelling.
const std::map<std::string, std::string>& ZoneNamesByLowerCase() {
    static const std::map<std::string, std::string> names = [] {
        std::map<std::string, std::string> m;
        icalarray* zones = icaltimezone_get_builtin_timezones();
        for (size_t i = 0; zones && i < zones->num_elements; ++i) {
            auto* z = static_cast<icaltimezone*>(icalarray_element_at(zones, i));
            if (const char* location = icaltimezone_get_location(z))
                m.emplace(Lower(location), location);
        }
        return m;
    }();
    return names;
}

icaltimezone* BuiltinByName(std::string_view name) {
    if (name.empty())
        return nullptr;
    const std::string n(name);
    if (icaltimezone* z = icaltimezone_get_builtin_timezone(n.c_str()))
        return z;
    const auto& names = ZoneNamesByLowerCase();
    const auto it = names.find(Lower(n));
    return it == names.end() ? nullptr : icaltimezone_get_builtin_timezone(it->second.c_str());
}

// Exporters prefix the Olson name ("/mozilla.org/20050126_1/America/New_York", libical's
// "/freeassociation.sourceforge.net/..."): the name is tried with the prefix taken off one part
// at a time.
icaltimezone* BuiltinWithPrefixes(std::string_view name) {
    while (!name.empty()) {
        if (icaltimezone* z = BuiltinByName(name))
            return z;
        const size_t slash = name.find('/', 1);
        if (slash == std::string_view::npos)
            break;
        name.remove_prefix(slash + 1);
    }
    return nullptr;
}

// "Tokyo Standard Time" and the other names Windows programs write, through CLDR's table.
icaltimezone* WindowsZone(const std::string& name) {
    if (name.size() > 100)
        return nullptr;
    UChar windows[128];
    u_charsToUChars(name.c_str(), windows, static_cast<int32_t>(name.size()) + 1);
    UChar iana[128];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = ucal_getTimeZoneIDForWindowsID(
        windows, static_cast<int32_t>(name.size()), nullptr, iana, 127, &status);
    if (U_FAILURE(status) || length <= 0)
        return nullptr;
    char text[128];
    u_UCharsToChars(iana, text, length);
    text[length] = '\0';
    return BuiltinByName(text);
}

// A zone of a fixed offset from UTC, made once per offset.
icaltimezone* FixedOffsetZone(int minutes) {
    // Made once per offset and kept for the process, as libical keeps its own built-in zones.
    static std::mutex mutex;
    static auto& zones = *new std::map<int, icaltimezone*>;
    const std::lock_guard<std::mutex> lock(mutex);
    if (const auto it = zones.find(minutes); it != zones.end())
        return it->second;
    if (minutes == 0) {
        zones[0] = icaltimezone_get_utc_timezone();
        return zones[0];
    }
    const int a = minutes < 0 ? -minutes : minutes;
    char offset[16], text[512];
    std::snprintf(offset, sizeof offset, "%c%02d%02d", minutes < 0 ? '-' : '+', a / 60, a % 60);
    std::snprintf(text, sizeof text,
                  "BEGIN:VTIMEZONE\r\nTZID:UTC%s\r\nBEGIN:STANDARD\r\nDTSTART:19700101T000000\r\n"
                  "TZOFFSETFROM:%s\r\nTZOFFSETTO:%s\r\nEND:STANDARD\r\nEND:VTIMEZONE\r\n",
                  offset, offset, offset);
    icaltimezone* zone = ZoneFromText(text);
    if (zone)
        zones[minutes] = zone;
    return zone;
}

// "GMT+09:00", "UTC+9", "GMT-0530", "UTC", and Outlook's "(UTC+09:00) Osaka, Sapporo, Tokyo":
// minutes east of UTC.
bool ParseOffset(std::string_view name, int& minutes) {
    if (!name.empty() && name.front() == '(') {
        const size_t close = name.find(')');
        if (close == std::string_view::npos)
            return false;
        name = name.substr(1, close - 1);
    }
    const std::string n = Lower(name);
    std::string_view s = n;
    if (s.rfind("gmt", 0) == 0 || s.rfind("utc", 0) == 0)
        s.remove_prefix(3);
    else
        return false;
    if (s.empty()) {
        minutes = 0;
        return true;
    }
    const int sign = s.front() == '+' ? 1 : s.front() == '-' ? -1 : 0;
    if (!sign)
        return false;
    s.remove_prefix(1);
    int digits[4], count = 0;
    bool colon = false;
    for (char c : s) {
        if (c == ':' && count > 0 && !colon) {
            colon = true;
            if (count == 1)
                digits[1] = digits[0], digits[0] = 0, count = 2;
            continue;
        }
        if (!std::isdigit(static_cast<unsigned char>(c)) || count == 4)
            return false;
        digits[count++] = c - '0';
    }
    int hours, mins = 0;
    if (count == 1 || count == 2) {
        hours = count == 1 ? digits[0] : digits[0] * 10 + digits[1];
    } else if (count == 3 && !colon) {
        hours = digits[0], mins = digits[1] * 10 + digits[2];
    } else if (count == 4) {
        hours = digits[0] * 10 + digits[1], mins = digits[2] * 10 + digits[3];
    } else {
        return false;
    }
    if (hours > 14 || mins > 59)
        return false;
    minutes = sign * (hours * 60 + mins);
    return true;
}

bool ObservanceIsBounded(icalcomponent* observance) {
    int dates = 0;
    for (icalproperty* p = icalcomponent_get_first_property(observance, ICAL_RRULE_PROPERTY); p;
         p = icalcomponent_get_next_property(observance, ICAL_RRULE_PROPERTY)) {
        const icalrecurrencetype r = icalproperty_get_rrule(p);
        if (r.freq != ICAL_YEARLY_RECURRENCE)
            return false;
    }
    for (icalproperty* p = icalcomponent_get_first_property(observance, ICAL_RDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(observance, ICAL_RDATE_PROPERTY))
        if (++dates > kMaxObservanceDates)
            return false;
    return true;
}

bool ZoneIsBounded(icalcomponent* vtimezone) {
    int observances = 0;
    for (icalcomponent* o = icalcomponent_get_first_component(vtimezone, ICAL_ANY_COMPONENT); o;
         o = icalcomponent_get_next_component(vtimezone, ICAL_ANY_COMPONENT)) {
        if (++observances > kMaxObservanceDates || !ObservanceIsBounded(o))
            return false;
    }
    return true;
}

void CheckZones(icalcomponent* c, std::vector<std::string>& warnings) {
    std::vector<icalcomponent*> bad;
    for (icalcomponent* k = icalcomponent_get_first_component(c, ICAL_ANY_COMPONENT); k;
         k = icalcomponent_get_next_component(c, ICAL_ANY_COMPONENT)) {
        if (icalcomponent_isa(k) == ICAL_VTIMEZONE_COMPONENT) {
            if (!ZoneIsBounded(k))
                bad.push_back(k);
        } else if (icalcomponent_isa(k) == ICAL_VCALENDAR_COMPONENT) {
            CheckZones(k, warnings);
        }
    }
    for (icalcomponent* k : bad) {
        icalproperty* id = icalcomponent_get_first_property(k, ICAL_TZID_PROPERTY);
        const char* tzid = id ? icalproperty_get_tzid(id) : nullptr;
        warnings.push_back(
            FormatCoreText(CoreText("Ical", "時間帯「%1」の定義は変わり目が多すぎるため使いません"),
                           {tzid ? tzid : ""}));
        icalcomponent_remove_component(c, k);
        icalcomponent_free(k);
    }
}

const char* CalendarProperty(icalcomponent* root, const char* name) {
    for (icalcomponent* cal = root; cal;) {
        for (icalproperty* p = icalcomponent_get_first_property(cal, ICAL_X_PROPERTY); p;
             p = icalcomponent_get_next_property(cal, ICAL_X_PROPERTY)) {
            const char* n = icalproperty_get_x_name(p);
            if (n && std::strcmp(n, name) == 0)
                return icalproperty_get_x(p);
        }
        if (icalcomponent_isa(cal) == ICAL_VCALENDAR_COMPONENT)
            break;
        cal = icalcomponent_get_first_component(cal, ICAL_VCALENDAR_COMPONENT);
    }
    return nullptr;
}

icaltimezone* ZoneInCalendar(icalcomponent* c, const char* tzid) {
    if (!c)
        return nullptr;
    if (icaltimezone* z = icalcomponent_get_timezone(c, tzid))
        return z;
    for (icalcomponent* k = icalcomponent_get_first_component(c, ICAL_VCALENDAR_COMPONENT); k;
         k = icalcomponent_get_next_component(c, ICAL_VCALENDAR_COMPONENT))
        if (icaltimezone* z = ZoneInCalendar(k, tzid))
            return z;
    return nullptr;
}

} // namespace

icaltimezone* ZoneFromText(const char* vtimezone) {
    icalcomponent* c = icalparser_parse_string(vtimezone);
    icaltimezone* zone = icaltimezone_new();
    if (!c || !zone || !icaltimezone_set_component(zone, c)) {
        if (c)
            icalcomponent_free(c);
        if (zone)
            icaltimezone_free(zone, 1);
        return nullptr;
    }
    return zone;
}

icaltimezone* ZoneForName(const std::string& name) {
    if (name.empty())
        return nullptr;
    if (icaltimezone* z = BuiltinWithPrefixes(name))
        return z;
    if (icaltimezone* z = WindowsZone(name))
        return z;
    int minutes = 0;
    if (ParseOffset(name, minutes))
        return FixedOffsetZone(minutes);
    const std::string lower = Lower(name);
    // The abbreviation Japanese programs write, and the zone data's old alias.
    if (lower == "jst" || lower == "japan" || lower == "tokyo")
        return BuiltinByName("Asia/Tokyo");
    return nullptr;
}

FileZones::FileZones(icalcomponent* root, std::vector<std::string>& warnings) : root_(root) {
    CheckZones(root, warnings);
    if (const char* name = CalendarProperty(root, "X-WR-TIMEZONE")) {
        defaultZone_ = ZoneForName(name);
        if (!defaultZone_)
            warnings.push_back(
                FormatCoreText(CoreText("Ical", "X-WR-TIMEZONE の時間帯「%1」が見つかりません。"
                                                "時刻のない時間帯は日本時間として読みます"),
                               {name}));
    }
}

icaltimezone* FileZones::Find(icalcomponent* event, const char* tzid) const {
    if (!tzid || !*tzid)
        return nullptr;
    for (icalcomponent* c = event; c; c = icalcomponent_get_parent(c))
        if (icaltimezone* z = icalcomponent_get_timezone(c, tzid))
            return z;
    if (icaltimezone* z = ZoneInCalendar(root_, tzid))
        return z;
    return ZoneForName(tzid);
}
