// The settings of the 暦注 text element (the almanac's notes in each day cell) and of the other
// places the almanac shows: the year title's 干支 and the event list's 節気 and 雑節. They live
// in the version-9 extension block, each entry written only when it differs from its default.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "document/font_spec.h"

using COLORREF = uint32_t; // 0x00BBGGRR
struct ExtensionEntry;

// The notes the element shows, as bits, in the order a cell lists them.
enum AlmanacNote : int32_t {
    kNoteRokuyo = 1 << 0,
    kNoteLunarDate = 1 << 1,
    kNoteSolarTerm = 1 << 2,
    kNoteZassetsu = 1 << 3,
    kNoteDaySexagenary = 1 << 4,
    kNoteMoonPhase = 1 << 5, // drawn as a circle
    kNoteMoonAge = 1 << 6,
};
inline constexpr int32_t kAllAlmanacNotes = (1 << 7) - 1;

// The lunisolar date's forms: "旧3/15", "旧三月十五日", "15".
inline constexpr int32_t kLunarDateFormCount = 3;

FontSpec DefaultAlmanacFont();

// A font as an extension entry's bytes: the record's numbers, then the UTF-8 face name; and back
// (the payload holds at least kFontNumbers bytes).
inline constexpr size_t kFontNumbers = 5 * 4 + 8;
std::string FontPayload(const FontSpec& f);
FontSpec FontOfPayload(const std::string& p);

struct AlmanacSettings {
    int32_t draw = 0;
    COLORREF textColor = 0x404040;
    int32_t position = 7; // bottom centre (TextPosition)
    FontSpec font = DefaultAlmanacFont();
    int32_t notes = kNoteRokuyo | kNoteSolarTerm | kNoteZassetsu;
    int32_t lunarDateForm = 0;
    int32_t listSolarTerms = 0; // the event list names the 節気 and 雑節 like holidays
    int32_t yearSexagenary = 0; // the year title ends in the year's 干支 ("2027年 丁未")

    bool operator==(const AlmanacSettings&) const = default;
};

// Whether any of them differs from its default (the calendar then needs the version-9 file).
bool UsesAlmanacSettings(const AlmanacSettings& a);
// Brings the values into range (flags 0/1, position 0..8, known notes and forms, font size);
// true when anything changed.
bool NormalizeAlmanacSettings(AlmanacSettings& a);

// The extension entries of the settings that differ from their defaults.
void AppendAlmanacExtensions(const AlmanacSettings& a, std::vector<ExtensionEntry>& entries);
// Whether `tag` is one of the almanac's entries.
bool IsAlmanacExtension(uint32_t tag);
// Takes one entry of the extension block. Returns false for a tag that is not the almanac's;
// for one of its tags with a payload of the wrong size `error` says so (and true is returned).
bool ReadAlmanacExtension(uint32_t tag, const std::string& payload, AlmanacSettings& a,
                          std::string& error);
