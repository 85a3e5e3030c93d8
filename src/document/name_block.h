// The name block (名入れ欄): up to six lines of text (a giver's name, address, telephone, URL)
// each in its own font, placed below or above the grid or anywhere by millimetres. It lives in
// one entry of the version-9 extension block, written only when it differs from its default.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "document/font_spec.h"
#include "document/picture_settings.h"

using COLORREF = uint32_t; // 0x00BBGGRR

inline constexpr int kNameLineCount = 6;

// Where the block lies: in the bottom margin below the grid, in the top margin, or at
// `left`/`top` with `width`/`height` from the paper's top left corner.
enum NamePlace : int32_t {
    kNameBelowGrid = 0,
    kNameAboveGrid = 1,
    kNameAtMillimetres = 2,
};
inline constexpr int32_t kNamePlaceCount = 3;

// How each line sits across the block.
enum NameAlign : int32_t { kNameAlignLeft = 0, kNameAlignCenter = 1, kNameAlignRight = 2 };

struct NameLine {
    std::string text; // UTF-8; an empty line takes no room
    FontSpec font;
    bool operator==(const NameLine&) const = default;
};

// The font of line `index` (0 for the name) in a new block: the name larger and bold.
FontSpec DefaultNameFont(int index);

struct NameBlock {
    int32_t place = kNameBelowGrid;
    int32_t align = kNameAlignCenter;
    // 0.01 mm. In a margin, `top` is the gap from the margin's edge next to the grid and a
    // `height` of 0 fills the margin to 2 mm from the paper's edge; `left` and `width` are unused.
    int32_t left = 0, top = 200, width = 0, height = 0;
    COLORREF textColor = 0x000000;
    std::array<NameLine, kNameLineCount> lines = [] {
        std::array<NameLine, kNameLineCount> l;
        for (int i = 0; i < kNameLineCount; ++i)
            l[static_cast<size_t>(i)].font = DefaultNameFont(i);
        return l;
    }();

    // Whether any line has text: a block without any draws nothing.
    bool HasText() const;
    bool operator==(const NameBlock&) const = default;
};

bool UsesNameBlock(const NameBlock& b);
// Brings place, alignment, lengths, colour and font sizes into range; true when anything changed.
bool NormalizeNameBlock(NameBlock& b);

// The block's extension entry (empty when it is at its default) and reading one back: false with
// `error` for a payload that is not one.
bool IsNameBlockExtension(uint32_t tag);
uint32_t NameBlockTag();
std::string NameBlockPayload(const NameBlock& b);
bool ReadNameBlockPayload(const std::string& payload, NameBlock& b, std::string& error);

// A KEY=VALUE setting for one export or print (`--set`, a batch list's column).
enum class SettingKey {
    kNameLine, // name.1 .. name.6
    kPicture,  // logo, picture, picture.N (N = 1..12), cover
    kUnknown,
};
struct ParsedSettingKey {
    SettingKey kind = SettingKey::kUnknown;
    int line = 0; // 0-based: the line for kNameLine, the page for picture.N
    PictureOverride::Kind picture = PictureOverride::kAllPages; // for kPicture
};
ParsedSettingKey ParseSettingKey(std::string_view key);

// Sets the given lines (0-based line, text); a block that had no text keeps its place, which for
// a calendar without a block is the default one below the grid.
void ApplyNameLines(NameBlock& b, const std::vector<std::pair<int, std::string>>& lines);
