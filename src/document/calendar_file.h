// The calendar file (.cln): versions 0 to 8 read, version 8 written, as byte buffers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "document/tavu_calender_doc.h"

inline constexpr uint32_t kCalendarMagic = 0x74617675; // "tavu" read as a big-endian number
inline constexpr int kCalendarFileVersion = 8;

// What a layout version carries beyond what every version has.
struct CalendarLayout {
    int version = kCalendarFileVersion; // 0..8
    bool header = true;                 // magic, version, reserved word
    bool fullColours = true;            // the 43-DWORD colour block instead of the 9 old colours
    bool eventListColours = true;
    bool userHolidayColours = true; // read; older versions carry them but ignore them
    bool fillFlags = true;          // read; versions 0 and 1 ignore them and set them to 1
    int fontCount = 7;
    bool portrait = true; // read; versions 0 and 1 ignore it and set it to 1
    bool events = true;
    bool userHolidays = true;
};
CalendarLayout CalendarLayoutOf(int layoutVersion);

struct CalendarFileInfo {
    int version = 0;       // as stored; 0 for a file without the header
    int layoutVersion = 0; // the layout it was read with
    // The records in file order, duplicates included.
    std::vector<CSpecialDay> eventRecords, userHolidayRecords;
};

// Reads a calendar file into `inout`, which should hold the document's current content: fields
// and lists a version does not carry keep their values. Values are brought into range
// (NormalizeSettings) after reading. Versions above 8 are read as 8; a file with the magic and
// version 0 is read as version 1, since the header shows it was written with the version-1
// layout. On failure returns false, leaves `inout` untouched and says in `error` what is wrong
// and where. `info`, when given, receives the version and the records as read.
bool ReadCalendarFile(std::span<const uint8_t> bytes, CalendarContent& inout, std::string& error,
                      CalendarFileInfo* info = nullptr);

// The version-8 file of `content`; the lists in SpecialDayMap iteration order. A title with a
// character code page 932 lacks is written in the UTF-16 string form so that nothing is lost.
std::vector<uint8_t> WriteCalendarFile(const CalendarContent& content);
