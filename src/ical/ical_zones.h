// Time zones as the files people import name them: the file's own VTIMEZONEs (checked before
// use), the system's zone data under any spelling of the name, Windows zone names (CLDR's table,
// through ICU), fixed offsets ("GMT+09:00"), and the calendar's default zone (X-WR-TIMEZONE).
// Internal to src/ical.
#pragma once

#include <libical/ical.h>

#include <string>
#include <vector>

class FileZones {
public:
    // Checks the VTIMEZONEs under `root`: one whose observances would take unbounded work to
    // expand (a rule more often than yearly, thousands of dates) is taken out of the tree and
    // named in `warnings`, so that its TZID is looked up like an unknown one.
    FileZones(icalcomponent* root, std::vector<std::string>& warnings);

    // The zone a TZID names, or null when nothing matches. `event` may stand apart from the
    // calendar (events are read one at a time): the calendar's own zones are then looked up too.
    icaltimezone* Find(icalcomponent* event, const char* tzid) const;
    // The zone of floating times in this file (X-WR-TIMEZONE), or null.
    icaltimezone* DefaultZone() const { return defaultZone_; }

private:
    icalcomponent* root_;
    icaltimezone* defaultZone_ = nullptr;
};

// A zone of the system's zone data (or a fixed offset) for `name`, spelled as files spell it:
// the IANA name in any case, with an exporter's prefix ("/mozilla.org/.../Asia/Tokyo"), a
// Windows name ("Tokyo Standard Time"), "GMT+09:00" or "UTC-0500", "JST". Null when none fits.
icaltimezone* ZoneForName(const std::string& name);

// A zone made from the text of one VTIMEZONE, kept by the caller; null when it is not one.
icaltimezone* ZoneFromText(const char* vtimezone);
