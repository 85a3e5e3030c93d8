// The settings record of a calendar: every value that decides how the printed page looks.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "document/almanac_settings.h"
#include "document/calendar_sources.h"
#include "document/font_spec.h"
#include "document/name_block.h"
#include "document/picture_settings.h"

using COLORREF = uint32_t; // 0x00BBGGRR

// The five drawn text elements, in the fixed order of the document and the file.
enum TextElement : int32_t {
    kYearElement = 0,
    kMonthElement = 1,
    kWeekdayElement = 2,
    kDateElement = 3,
    kEventListElement = 4,
};

// Where a text sits in its box, in the order of the dialog's radio buttons.
enum TextPosition : int32_t {
    kTopLeft = 0,
    kTopCenter = 1,
    kTopRight = 2,
    kMiddleLeft = 3,
    kCenter = 4,
    kMiddleRight = 5,
    kBottomLeft = 6,
    kBottomCenter = 7,
    kBottomRight = 8,
};
inline constexpr int kTextPositionCount = 9;

// The side of the page on which the event list band lies.
enum EventListSide : int32_t {
    kListLeft = 0,
    kListRight = 1,
    kListTop = 2,
    kListBottom = 3,
};

// What tells a holiday's date from a working day's besides its colour, which about one man in
// twenty cannot see.
enum HolidayCue : int32_t {
    kCueNone = 0,      // the colour alone, as older calendars
    kCueBold = 1,      // the date in bold
    kCueUnderline = 2, // the date underlined
    kCueCircle = 3,    // a circle round the date, in its colour
};
inline constexpr int32_t kHolidayCueCount = 4;

// Pages printed and exported: 1..12, or as many as it takes to show twelve months.
inline constexpr int32_t kPagesForYear = 0;
inline constexpr int32_t kMaxPageCount = 12;

// An entry of the calendar file's extension block that this program does not know: kept as read
// and written back unchanged, so that a newer program's settings survive a save here.
struct ExtensionEntry {
    uint32_t tag = 0;    // four ASCII letters, the first in the lowest byte
    std::string payload; // the entry's bytes
    bool operator==(const ExtensionEntry&) const = default;
};

// A kind of event (家族, 仕事 ...): its name and the colours its records are drawn in.
struct EventCategory {
    std::string name; // UTF-8
    COLORREF textColor = 0x000000;
    COLORREF backColor = 0xFFFFFF;
    bool operator==(const EventCategory&) const = default;
};
// The categories a calendar starts with.
std::vector<EventCategory> DefaultCategories();
// At most this many categories: a short list to choose from, not a database.
inline constexpr size_t kMaxCategories = 32;

// Field order follows the document's declaration order. Flags are 0/1, lengths are 0.01 mm,
// weekday arrays start with Monday.
struct CalendarSettings {
    int32_t perWeekdayColors = 0;
    int32_t portrait = 1;

    COLORREF paperBackColor = 0xF0FFFF;
    COLORREF yearTextColor = 0x000000, yearBackColor = 0xC0DCC0;
    COLORREF monthTextColor = 0x000000, monthBackColor = 0x808080;
    COLORREF workdayHeaderTextColor = 0x000000, workdayHeaderBackColor = 0xC0C0C0;
    COLORREF holidayHeaderTextColor = 0x0000FF, holidayHeaderBackColor = 0xC0C0C0;
    COLORREF workdayDateTextColor = 0x000000, workdayDateBackColor = 0xFFFFFF;
    COLORREF holidayDateTextColor = 0x0000FF, holidayDateBackColor = 0xFFFFFF;
    COLORREF userHolidayTextColor = 0x0000FF, userHolidayBackColor = 0xFFFFFF;
    COLORREF eventTextColor = 0x00FF00, eventBackColor = 0x000000;
    COLORREF eventListBackColor = 0xFFFFFF, eventListTextColor = 0x000000;
    std::array<COLORREF, 7> weekdayHeaderTextColors{0, 0, 0, 0, 0, 0, 0};
    std::array<COLORREF, 7> weekdayHeaderBackColors{0xC0C0C0, 0xC0C0C0, 0xC0C0C0, 0xC0C0C0,
                                                    0xC0C0C0, 0x0000FF, 0x0000FF};
    std::array<COLORREF, 7> weekdayDateTextColors{0, 0, 0, 0, 0, 0x0000FF, 0x0000FF};
    std::array<COLORREF, 7> weekdayDateBackColors{0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
                                                  0xFFFFFF, 0xFFFFFF, 0xFFFFFF};

    int32_t drawYear = 1, drawMonth = 1, drawWeekday = 1, drawDate = 1, drawEventList = 1;
    int32_t yearBorder = 1, monthBorder = 1, weekdayBorder = 1, dateBorder = 0, eventListBorder = 1;
    int32_t yearFill = 1, monthFill = 1, weekdayFill = 1, dateFill = 0, eventListFill = 0;
    std::array<int32_t, 7> workday{1, 1, 1, 1, 1, 0, 0};

    int32_t yearPosition = kCenter, monthPosition = kCenter, weekdayPosition = kCenter,
            datePosition = kCenter;
    int32_t yearFormat = 0, monthFormat = 0, weekdayFormat = 0;
    int32_t dateFormat = 0; // no form is defined; only stored
    int32_t weekStart = 0;  // 0 = Monday .. 6 = Sunday
    int32_t startMonth = 0; // 0 = January
    int32_t rows = 4, columns = 3;
    int32_t marginLeft = 2000, marginRight = 2000, marginTop = 2000, marginBottom = 2000;
    int32_t eventListWidth = 5000;
    int32_t eventListPosition = kListBottom;
    int32_t eventListGap = 500;
    int32_t yearHeight = 1500, monthHeight = 700, weekdayHeight = 500;

    FontSpec yearFont, monthFont, weekdayFont, dateFont, eventListFont, spareFont1, spareFont2;

    int32_t gridPitchX = 500, gridPitchY = 500; // never changed, never stored
    int64_t startDate = 0; // seconds since 1970-01-01 UTC; its local year is the page's year
    int32_t spareValue = 0;
    int32_t showGrid = 0;
    int32_t showPrinterMargins = 0;
    int32_t zoomPercent = 0; // 0 = fit the page to the window

    // Settings beyond version 8 of the file. A calendar that keeps them all at these defaults
    // (and has no unknown entries) is written as version 8.
    int32_t listNationalHolidays = 0; // the event list also names the national holidays
    int32_t listUserHolidays = 0;     // ... and the user holidays
    int32_t pageCount = 1;            // 1..12, or kPagesForYear
    // A holiday keeps its text colour on a day that has an event; the event shows through the
    // cell's fill. Off for calendars of older files (they draw as they did), on for new ones.
    int32_t holidayColorOverEvent = 0;
    std::vector<EventCategory> categories = DefaultCategories();
    // Large day cells carry the holiday's name and the day's events below the date (a cell whose
    // date stands at its top and that holds at least five lines of the cell font).
    int32_t dayCellTexts = 0;
    int32_t dayCellRules = 0;  // ruled lines across the cell's writing space
    int32_t neighbourDays = 0; // the days of the months before and after in empty cells, greyed
    // 23 and 30, 24 and 31 share a cell (each in a half) where a month would need a sixth row:
    // the grid has five rows of cells.
    int32_t sharedLastRow = 0;
    int32_t weekNumbers = 0;     // a column of ISO 8601 week numbers before the days
    int32_t neighbourMonths = 0; // small calendars of the months before and after in spare cells
    int32_t holidayCue = 0;      // HolidayCue: what marks a holiday's date besides its colour
    AlmanacSettings almanac;     // the 暦注 element and the almanac's other places
    NameBlock nameBlock;         // the 名入れ欄
    PictureSettings pictures;    // pictures on the page, the cover, the logo
    // The calendar's own identity (32 hex digits), given when it is first written as iCalendar so
    // that its events keep UIDs no other calendar has; empty until then.
    std::string calendarId;
    // The live sources and what each gave at its last fetch: kept beside the user's lists,
    // never in them (see calendar_sources.h).
    std::vector<CalendarSource> sources;
    std::vector<ExtensionEntry> unknownExtensions;

    bool operator==(const CalendarSettings&) const = default;
};

// The seven fonts in the order of the document and the file.
inline constexpr std::array<FontSpec CalendarSettings::*, 7> kSettingsFonts = {
    &CalendarSettings::yearFont,  &CalendarSettings::monthFont,     &CalendarSettings::weekdayFont,
    &CalendarSettings::dateFont,  &CalendarSettings::eventListFont, &CalendarSettings::spareFont1,
    &CalendarSettings::spareFont2};

// The one-DWORD settings of the version-9 block, in the order they are written: a setting is
// written when it differs from a new CalendarSettings, read back by its tag, and starts afresh
// for a file without the block. A new such setting is one line here.
struct IntExtension {
    uint32_t tag;
    int32_t CalendarSettings::*field;
};
// A tag of the version-9 block: four letters, the first in the low byte.
inline constexpr uint32_t ExtensionTag(const char (&name)[5]) {
    return static_cast<uint32_t>(static_cast<uint8_t>(name[0])) |
           static_cast<uint32_t>(static_cast<uint8_t>(name[1])) << 8 |
           static_cast<uint32_t>(static_cast<uint8_t>(name[2])) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(name[3])) << 24;
}
inline constexpr uint32_t kTagListNationalHolidays = ExtensionTag("HOLN");
inline constexpr uint32_t kTagListUserHolidays = ExtensionTag("HOLU");
inline constexpr uint32_t kTagPageCount = ExtensionTag("PAGE");
inline constexpr uint32_t kTagHolidayCue = ExtensionTag("HCUE");
inline constexpr uint32_t kTagHolidayColorOverEvent = ExtensionTag("HCOL");
inline constexpr uint32_t kTagDayCellTexts = ExtensionTag("CTXT");
inline constexpr uint32_t kTagDayCellRules = ExtensionTag("CRUL");
inline constexpr uint32_t kTagNeighbourDays = ExtensionTag("CNBR");
inline constexpr uint32_t kTagSharedLastRow = ExtensionTag("CSHR");
inline constexpr uint32_t kTagWeekNumbers = ExtensionTag("CWKN");
inline constexpr uint32_t kTagNeighbourMonths = ExtensionTag("CMON");
inline constexpr IntExtension kIntExtensions[] = {
    {kTagListNationalHolidays, &CalendarSettings::listNationalHolidays},
    {kTagListUserHolidays, &CalendarSettings::listUserHolidays},
    {kTagPageCount, &CalendarSettings::pageCount},
    {kTagHolidayColorOverEvent, &CalendarSettings::holidayColorOverEvent},
    {kTagDayCellTexts, &CalendarSettings::dayCellTexts},
    {kTagDayCellRules, &CalendarSettings::dayCellRules},
    {kTagNeighbourDays, &CalendarSettings::neighbourDays},
    {kTagHolidayCue, &CalendarSettings::holidayCue},
    {kTagSharedLastRow, &CalendarSettings::sharedLastRow},
    {kTagWeekNumbers, &CalendarSettings::weekNumbers},
    {kTagNeighbourMonths, &CalendarSettings::neighbourMonths},
};

// The settings every file starts from (fonts included), with `startDate` left at 0: what a
// calendar of an older file has where its file says nothing.
CalendarSettings DefaultSettings();
// The settings of a new calendar and of the built-in designs: DefaultSettings with the later
// looks switched on (holidays keep their colour over events, the day cell's texts). A new
// calendar is therefore written as version 9; one read from an older file keeps its look and
// its version-8 file until the user switches one of them on.
CalendarSettings NewCalendarSettings();

// The longest length (margin, band height, event-list width or gap) a calendar can hold: ten
// metres in 0.01 mm, far beyond any paper, and small enough that sums of them stay in 32 bits.
inline constexpr int32_t kMaxPageLength = 1000000;
// The largest font size, in tenths of a point either way (a negative size counts by its size):
// 2000 pt, taller than an A1 sheet.
inline constexpr int32_t kMaxFontHeight = 20000;

// Brings every value into the range the page, the view and the dialogs can use: rows and columns
// 1..12, positions 0..8, forms within their tables, weekStart 0..6, startMonth 0..11,
// eventListPosition 0..3, flags 0/1, lengths 0..kMaxPageLength, font sizes within
// kMaxFontHeight. Odd but harmless values (a zoom of 33 %) stay. Returns true when anything
// changed.
bool NormalizeSettings(CalendarSettings& s);

// Whether any setting beyond version 8 of the file differs from its default, a font holds a full
// face name its record cannot, or unknown extension entries are kept: such a calendar needs the
// version-9 file.
bool UsesExtendedSettings(const CalendarSettings& s);
