// A font description in the layout of the Win32 LOGFONT record (60 bytes), with the face's full
// name beside it when the record's code page 932 bytes cannot hold it.
#pragma once

#include <array>
#include <cstdint>
#include <string>

struct FontSpec {
    // The LOGFONT record, field for field as the calendar file stores it.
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

    // The face name as UTF-8: the full name when one is held, else the code page 932 bytes
    // decoded.
    std::string FaceName() const;
    // Stores a UTF-8 face name: its nearest code page 932 form, cut to 31 bytes at a character
    // boundary, goes into lfFaceName, and the name itself is kept as the full name when those
    // bytes do not read back as it (a character code page 932 lacks or changes, or a cut).
    // Returns false in that case: the record alone, as older programs read it, names another face.
    bool SetFaceName(const std::string& utf8);
    // Stores raw code page 932 bytes, cut to 31 bytes at a character boundary; no full name.
    void SetFaceNameBytes(const std::string& cp932);
    std::string FaceNameBytes() const;

    // The full name, or empty when lfFaceName holds the name exactly.
    const std::string& FullFaceName() const { return fullFaceName_; }
    // Takes `utf8` as the full name when its code page 932 form is what lfFaceName holds, so that
    // a name kept for other bytes (a record an older program changed) never renames the face.
    // Returns false, changing nothing, otherwise.
    bool SetFullFaceName(const std::string& utf8);

    bool operator==(const FontSpec&) const = default;

private:
    std::string fullFaceName_;
};
