// libFuzzer target for the iCalendar import: any input is either refused with a message or read
// into records (days and ranges) on the twelve months asked for, each starting on a real date
// with the error list naming its event; nothing hangs or crashes, and merging the records into
// lists always succeeds.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "ical/ical_import.h"
#include "ical/import_merge.h"

namespace {

bool IsRealDate(const CSpecialDay& r) {
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return r.month >= 1 && r.month <= 12 && r.day >= 1 && r.day <= kDays[r.month - 1];
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte picks the page's first month, so that windows across a year end are met.
    const MonthWindow window{2026, size > 0 ? data[0] % 12 : 0};
    IcalImport import;
    import.calendarName = "untouched";
    std::string error;
    if (!ReadIcal(std::span<const uint8_t>(data, size), window, import, error)) {
        if (error.empty() || import.calendarName != "untouched" || !import.days.empty())
            std::abort();
        return 0;
    }
    for (const ImportedDay& d : import.days)
        if (!IsRealDate(d.record))
            std::abort();
    for (const std::string& e : import.errors)
        if (e.empty())
            std::abort();
    // Each imported record is at most one record of its list, a range of user holidays one a day.
    size_t records = 0;
    for (const ImportedDay& d : import.days) {
        if (d.record.spanDays < 1 || d.record.spanDays > kMaxSpanDays)
            std::abort();
        records += KindOf(d, SpecialDayKind::kEvent) == SpecialDayKind::kUserHoliday
                       ? static_cast<size_t>(d.record.spanDays)
                       : 1;
    }
    SpecialDayMap events, holidays;
    MergeImport(import.days, {}, SpecialDayKind::kEvent, ConflictChoice::kJoin, events, holidays);
    if (static_cast<size_t>(events.GetCount() + holidays.GetCount()) > records)
        std::abort();
    return 0;
}
