// A font description in the layout of the Win32 LOGFONT record (60 bytes).
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct FontSpec {
    int32_t lfHeight = 240; // size in tenths of a point (240 = 24.0 pt)
    int32_t lfWidth = 0;
    int32_t lfEscapement = 0;
    int32_t lfOrientation = 0;
    int32_t lfWeight = 400;
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfCharSet = 1;          // DEFAULT_CHARSET
    uint8_t lfOutPrecision = 4;     // OUT_TT_PRECIS
    uint8_t lfClipPrecision = 0x20; // CLIP_TT_ALWAYS
    uint8_t lfQuality = 0;
    uint8_t lfPitchAndFamily = 0;
    // Face name in code page 932, zero-terminated: at most 31 bytes of name.
    std::array<char, 32> lfFaceName{};

    // The face name as UTF-8 (decoded from the code page 932 bytes).
    std::string FaceName() const;
    // Stores a UTF-8 face name, cut to 31 bytes of code page 932 at a character boundary.
    // Returns false when a character had no code page 932 form and was replaced by "?".
    bool SetFaceName(const std::string& utf8);
    // Stores raw code page 932 bytes, cut to 31 bytes at a character boundary.
    void SetFaceNameBytes(const std::string& cp932);
    std::string FaceNameBytes() const;

    bool operator==(const FontSpec&) const = default;
};
static_assert(sizeof(FontSpec) == 60, "FontSpec keeps the LOGFONT layout");
