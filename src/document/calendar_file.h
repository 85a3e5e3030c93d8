// The calendar file (.cln): versions 0 to 9 read, version 8 written (9 for a calendar that uses a
// setting version 8 cannot hold), as byte buffers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "document/tavu_calendar_doc.h"

inline constexpr uint32_t kCalendarMagic = 0x74617675; // "tavu" read as a big-endian number
inline constexpr int kCalendarFileVersion = 8;
// Version 8 followed, after the two lists, by the extension block: a DWORD count of entries, then
// each entry as a DWORD tag, a DWORD length and that many bytes. Readers of version 8 stop
// before it.
inline constexpr int kExtendedFileVersion = 9;

// Tags of the extension entries this program writes besides the one-DWORD settings (those are
// the table kIntExtensions in calendar_settings.h).
// A year form older copies do not know (13 and later); the record holds the nearest older one.
inline constexpr uint32_t kTagYearFormat = ExtensionTag("YFMT");
// The full name of a face whose font record holds only its nearest code page 932 form: a DWORD,
// the font's place in the file (0 = year font .. 6 = second spare font), then the name in
// UTF-16LE, without a terminating zero. One entry per such font. A reader takes the name only when
// its code page 932 form is what the record holds: an older program that changed the face leaves
// a name that no longer belongs to it.
inline constexpr uint32_t kTagFullFaceName = ExtensionTag("FACE");
// The event categories: a DWORD count, then each as text colour, back colour, the name's length
// in bytes and the name in UTF-8. Written when the list differs from a new calendar's.
inline constexpr uint32_t kTagCategories = ExtensionTag("ECAT");
// The fields of events beyond the file's record (once, the days a range covers, the category,
// own colours): a DWORD count, then 40 bytes each. An entry names its record by the record's year,
// month, day, text and back colours and the FNV-1a hash of its UTF-8 title, never by its place
// in the list: an older program keeps this block as it found it while it may add, change or
// remove records, and a record it changed no longer matches, so it turns into the plain yearly
// record that program saw rather than taking another's range or year. Of equal records, entries
// are taken in list order.
inline constexpr uint32_t kTagEventFields = ExtensionTag("EVTX");
uint32_t EventTitleHash(std::string_view title);
// Whether a calendar needs the version-9 file: an extended setting or an extended event.
bool UsesExtendedContent(const CalendarContent& content);
// The calendar's identity (CalendarSettings::calendarId): 16 bytes.
inline constexpr uint32_t kTagCalendarId = ExtensionTag("CLID");
// The tag as its four letters, or as "0x..." when they are not all printable ASCII.
std::string ExtensionTagName(uint32_t tag);

// What a layout version carries beyond what every version has.
struct CalendarLayout {
    int version = kCalendarFileVersion; // 0..9
    bool header = true;                 // magic, version, reserved word
    bool fullColours = true;            // the 43-DWORD colour block instead of the 9 old colours
    bool eventListColours = true;
    bool userHolidayColours = true; // read; older versions carry them but ignore them
    bool fillFlags = true;          // read; versions 0 and 1 ignore them and set them to 1
    int fontCount = 7;
    bool portrait = true; // read; versions 0 and 1 ignore it and set it to 1
    bool events = true;
    bool userHolidays = true;
    bool extensions = false; // the extension block after the lists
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
// (NormalizeSettings) after reading. The settings beyond version 8 start from their defaults
// whatever the version, and a version-9 file's extension block sets them; entries with tags this
// program does not know are kept in `unknownExtensions`. Versions above 9 are read as 9; a file
// with the magic and
// version 0 is read as version 1, since the header shows it was written with the version-1
// layout. On failure returns false, leaves `inout` untouched and says in `error` what is wrong
// and where. `info`, when given, receives the version and the records as read.
bool ReadCalendarFile(std::span<const uint8_t> bytes, CalendarContent& inout, std::string& error,
                      CalendarFileInfo* info = nullptr);

// The version-8 file of `content`, or the version-9 file when it uses a setting beyond version 8
// (UsesExtendedSettings): the same bytes with 9 in the version word and the extension block
// after the lists, holding the settings that are not at their defaults and then the unknown
// entries as read. The lists in SpecialDayMap iteration order. A title that code page 932 would
// change is written in the UTF-16 string form so that nothing is lost; a face name, whose record
// has no such form, keeps its nearest code page 932 form there and its full name in the block.
std::vector<uint8_t> WriteCalendarFile(const CalendarContent& content);
