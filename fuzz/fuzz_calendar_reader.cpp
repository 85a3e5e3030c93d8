// libFuzzer target for the calendar file reader: any input either fails and leaves the content
// untouched, or reads into a calendar that writes and reads back to the same calendar.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "document/calendar_file.h"

namespace {

bool SameCalendar(const CalendarContent& a, const CalendarContent& b) {
    // A read-back reverses the order within a bucket; a second one restores it.
    return a.settings == b.settings && a.events.GetCount() == b.events.GetCount() &&
           a.userHolidays.GetCount() == b.userHolidays.GetCount();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const CalendarContent kStart{DefaultSettings(), {}, {}};
    CalendarContent content = kStart;
    CalendarFileInfo info;
    std::string error;
    if (!ReadCalendarFile(std::span<const uint8_t>(data, size), content, error, &info)) {
        if (error.empty() || !(content == kStart))
            std::abort();
        return 0;
    }
    std::vector<uint8_t> once = WriteCalendarFile(content);
    CalendarContent back = kStart;
    if (!ReadCalendarFile(once, back, error) || !SameCalendar(content, back))
        std::abort();
    CalendarContent twice = kStart;
    if (!ReadCalendarFile(WriteCalendarFile(back), twice, error) || !(twice == content))
        std::abort();
    return 0;
}
