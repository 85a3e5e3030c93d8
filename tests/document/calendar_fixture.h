// Test helpers: calendar files of every version built byte by byte from the version table, apart
// from the writer under test, and contents with every field away from its default.
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "document/tavu_calendar_doc.h"
#include "text/cp932.h"

namespace fixture {

struct Bytes {
    std::vector<uint8_t> b;
    void U8(uint32_t v) { b.push_back(static_cast<uint8_t>(v)); }
    void U16(uint32_t v) {
        U8(v);
        U8(v >> 8);
    }
    void U32(uint32_t v) {
        U16(v);
        U16(v >> 16);
    }
    void Zeros(int dwords) {
        for (int i = 0; i < dwords; ++i)
            U32(0);
    }
    // Short strings only (below 255 bytes); longer forms are tested on their own.
    void Str(const std::string& cp932) {
        U8(static_cast<uint32_t>(cp932.size()));
        b.insert(b.end(), cp932.begin(), cp932.end());
    }
    void Font(const FontSpec& f) {
        for (int32_t v : {f.lfHeight, f.lfWidth, f.lfEscapement, f.lfOrientation, f.lfWeight})
            U32(static_cast<uint32_t>(v));
        for (uint8_t v : {f.lfItalic, f.lfUnderline, f.lfStrikeOut, f.lfCharSet, f.lfOutPrecision,
                          f.lfClipPrecision, f.lfQuality, f.lfPitchAndFamily})
            U8(v);
        Str(f.FaceNameBytes());
    }
    void Record(const CSpecialDay& d) {
        U16(1);
        U16(2);
        U32(d.textColor);
        U32(d.backColor);
        U32(static_cast<uint32_t>(d.spare));
        Str(Utf8ToCp932(d.title).bytes);
        U32(static_cast<uint32_t>(d.year));
        U32(static_cast<uint32_t>(d.month));
        U32(static_cast<uint32_t>(d.day));
    }
    void List(const std::vector<CSpecialDay>& records) {
        U32(static_cast<uint32_t>(records.size()));
        for (const CSpecialDay& d : records)
            Record(d);
    }
};

// A file of `version` holding the values of `s` and the records given. `header` false writes
// version 0 without magic; with `header` true and version 0 the magic is written with version 0.
inline std::vector<uint8_t> OldFile(int version, const CalendarSettings& s,
                                    const std::vector<CSpecialDay>& events,
                                    const std::vector<CSpecialDay>& holidays, bool header = true) {
    Bytes f;
    if (version >= 1 || header) {
        f.U32(0x74617675);
        f.U16(static_cast<uint32_t>(version));
        f.U16(1);
    }
    auto i32 = [&f](int32_t v) { f.U32(static_cast<uint32_t>(v)); };
    for (int32_t w : s.workday)
        i32(w);
    for (int32_t v : {s.rows, s.columns, s.weekStart, s.perWeekdayColors, s.startMonth})
        i32(v);
    f.Zeros(1);
    for (int32_t v : {s.marginLeft, s.marginRight, s.marginTop, s.marginBottom, s.eventListWidth,
                      s.eventListPosition, s.eventListGap})
        i32(v);
    f.Zeros(1);
    if (version <= 1) {
        for (COLORREF v : {s.yearTextColor, s.monthTextColor, s.workdayHeaderTextColor,
                           s.yearBackColor, s.monthBackColor, s.workdayHeaderBackColor,
                           s.holidayDateBackColor, s.workdayDateTextColor, 0x123456u})
            f.U32(v);
    } else {
        for (COLORREF v :
             {s.yearTextColor, s.yearBackColor, s.monthTextColor, s.monthBackColor,
              s.workdayHeaderTextColor, s.workdayHeaderBackColor, s.holidayHeaderTextColor,
              s.holidayHeaderBackColor, s.workdayDateTextColor, s.workdayDateBackColor,
              s.holidayDateTextColor, s.holidayDateBackColor, s.eventTextColor, s.eventBackColor})
            f.U32(v);
        if (version >= 4) {
            f.U32(s.eventListTextColor);
            f.U32(s.eventListBackColor);
        }
        for (int i = 0; i < 7; ++i) {
            f.U32(s.weekdayHeaderTextColors[i]);
            f.U32(s.weekdayHeaderBackColors[i]);
        }
        for (int i = 0; i < 7; ++i) {
            f.U32(s.weekdayDateTextColors[i]);
            f.U32(s.weekdayDateBackColors[i]);
        }
        f.U32(s.paperBackColor);
    }
    f.U32(s.userHolidayTextColor);
    f.U32(s.userHolidayBackColor);
    f.Zeros(5);
    for (int32_t v : {s.drawYear, s.drawMonth, s.drawWeekday, s.drawDate, s.yearFill, s.monthFill,
                      s.weekdayFill, s.dateFill, s.yearBorder, s.monthBorder, s.weekdayBorder,
                      s.dateBorder, s.eventListBorder, s.drawEventList, s.eventListFill})
        i32(v);
    f.Zeros(1);
    for (int32_t v : {s.yearPosition, s.monthPosition, s.weekdayPosition, s.datePosition})
        i32(v);
    f.Zeros(4);
    for (int32_t v : {s.yearFormat, s.monthFormat, s.weekdayFormat, s.dateFormat})
        i32(v);
    f.Zeros(4);
    for (int32_t v : {s.yearHeight, s.monthHeight, s.weekdayHeight})
        i32(v);
    f.Zeros(4);
    for (const FontSpec* font : {&s.yearFont, &s.monthFont, &s.weekdayFont, &s.dateFont})
        f.Font(*font);
    if (version >= 4)
        for (const FontSpec* font : {&s.eventListFont, &s.spareFont1, &s.spareFont2})
            f.Font(*font);
    f.Zeros(4);
    for (int32_t v : {s.spareValue, s.showGrid, s.showPrinterMargins, s.zoomPercent, s.portrait})
        i32(v);
    f.Zeros(3);
    if (version >= 1 || header)
        f.List(events);
    if (version >= 6)
        f.List(holidays);
    return f.b;
}

inline FontSpec Font(int32_t height, const char* face, uint8_t salt) {
    FontSpec f;
    f.lfHeight = height;
    f.lfWidth = salt;
    f.lfEscapement = 900;
    f.lfOrientation = -salt;
    f.lfWeight = 700;
    f.lfItalic = 1;
    f.lfUnderline = 1;
    f.lfStrikeOut = 1;
    f.lfCharSet = 128;
    f.lfOutPrecision = 3;
    f.lfClipPrecision = 2;
    f.lfQuality = 5;
    f.lfPitchAndFamily = salt;
    f.SetFaceName(face);
    return f;
}

// Every stored setting away from its default and within range, so that nothing is normalized.
inline CalendarSettings Unusual() {
    CalendarSettings s = DefaultSettings();
    s.workday = {0, 1, 0, 1, 0, 1, 1};
    s.rows = 5;
    s.columns = 2;
    s.weekStart = 6;
    s.perWeekdayColors = 1;
    s.startMonth = 3;
    s.marginLeft = 1111;
    s.marginRight = 1222;
    s.marginTop = 1333;
    s.marginBottom = 1444;
    s.eventListWidth = 4321;
    s.eventListPosition = 1;
    s.eventListGap = 77;
    COLORREF c = 0x010101;
    for (COLORREF* p :
         {&s.yearTextColor, &s.yearBackColor, &s.monthTextColor, &s.monthBackColor,
          &s.workdayHeaderTextColor, &s.workdayHeaderBackColor, &s.holidayHeaderTextColor,
          &s.holidayHeaderBackColor, &s.workdayDateTextColor, &s.workdayDateBackColor,
          &s.holidayDateTextColor, &s.holidayDateBackColor, &s.eventTextColor, &s.eventBackColor,
          &s.eventListTextColor, &s.eventListBackColor, &s.paperBackColor, &s.userHolidayTextColor,
          &s.userHolidayBackColor})
        *p = c += 0x010203;
    for (int i = 0; i < 7; ++i) {
        s.weekdayHeaderTextColors[i] = c += 0x030201;
        s.weekdayHeaderBackColors[i] = c += 0x030201;
        s.weekdayDateTextColors[i] = c += 0x030201;
        s.weekdayDateBackColors[i] = c += 0x030201;
    }
    s.drawYear = 0;
    s.drawMonth = 0;
    s.drawWeekday = 0;
    s.drawDate = 0;
    s.drawEventList = 0;
    s.yearBorder = 0;
    s.monthBorder = 0;
    s.weekdayBorder = 0;
    s.dateBorder = 1;
    s.eventListBorder = 0;
    s.yearFill = 0;
    s.monthFill = 0;
    s.weekdayFill = 0;
    s.dateFill = 1;
    s.eventListFill = 1;
    s.yearPosition = 0;
    s.monthPosition = 2;
    s.weekdayPosition = 6;
    s.datePosition = 8;
    s.yearFormat = 12;
    s.monthFormat = 4;
    s.weekdayFormat = 3;
    s.dateFormat = 77;
    s.yearHeight = 1234;
    s.monthHeight = 567;
    s.weekdayHeight = 89;
    s.yearFont = Font(300, "ＭＳ 明朝", 1);
    s.monthFont = Font(200, "Arial", 2);
    s.weekdayFont = Font(110, "IPAGothic", 3);
    s.dateFont = Font(90, "メイリオ", 4);
    s.eventListFont = Font(100, "Courier New", 5);
    s.spareFont1 = Font(130, "Spare One", 6);
    s.spareFont2 = Font(140, "予備", 7);
    s.spareValue = -5;
    s.showGrid = 1;
    s.showPrinterMargins = 1;
    s.zoomPercent = 150;
    s.portrait = 0;
    return s;
}

inline CSpecialDay Day(int year, int month, int day, const std::string& title, COLORREF text,
                       COLORREF back, int spare) {
    CSpecialDay d(year, month, day, title);
    d.textColor = text;
    d.backColor = back;
    d.spare = spare;
    return d;
}

// The records of a map sorted by key: maps compared without regard to their iteration order,
// which a read-back reverses within a bucket just as the program always has.
inline std::vector<CSpecialDay> Sorted(const SpecialDayMap& map) {
    std::vector<CSpecialDay> v = map.InOrder();
    std::sort(v.begin(), v.end(),
              [](const CSpecialDay& a, const CSpecialDay& b) { return a.Key() < b.Key(); });
    return v;
}

} // namespace fixture
