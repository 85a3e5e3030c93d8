// Reading a face's cmap table, bounds-checked at every step: the bytes come from font files.
#include "cli/char_map_reader.h"

#include <algorithm>
#include <vector>

namespace {

uint32_t Read16(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint32_t>(b[at]) << 8 | b[at + 1];
}

uint32_t Read32(std::span<const uint8_t> b, size_t at) {
    return Read16(b, at) << 16 | Read16(b, at + 2);
}

bool Fits(std::span<const uint8_t> b, size_t at, size_t length) {
    return at <= b.size() && length <= b.size() - at;
}

bool ReadFormat4(std::span<const uint8_t> sub, uint32_t glyphCount,
                 std::span<uint32_t, kCharMapCodes> glyphs) {
    if (sub.size() < 14)
        return false;
    const size_t segments = Read16(sub, 6) / 2;
    const size_t ends = 14, starts = ends + segments * 2 + 2, deltas = starts + segments * 2,
                 offsets = deltas + segments * 2;
    if (!Fits(sub, offsets, segments * 2))
        return false;
    uint32_t previousEnd = 0;
    for (size_t i = 0; i < segments; ++i) {
        const uint32_t start = Read16(sub, starts + i * 2), end = Read16(sub, ends + i * 2);
        const uint32_t delta = Read16(sub, deltas + i * 2), offset = Read16(sub, offsets + i * 2);
        if (start > end || (i > 0 && start <= previousEnd) || offset == 0xFFFF)
            return false;
        previousEnd = end;
        for (uint32_t code = start; code <= std::min<uint32_t>(end, 0xFFFE); ++code) {
            uint32_t glyph;
            if (offset == 0) {
                glyph = (code + delta) & 0xFFFF;
            } else {
                // idRangeOffset counts from its own place in the table.
                const size_t index = offsets + i * 2 + offset + (code - start) * 2;
                if (!Fits(sub, index, 2))
                    return false;
                glyph = Read16(sub, index);
                if (glyph != 0)
                    glyph = (glyph + delta) & 0xFFFF;
            }
            if (glyph >= glyphCount)
                return false;
            glyphs[code] = glyph;
        }
    }
    return true;
}

bool ReadFormat12(std::span<const uint8_t> sub, uint32_t glyphCount,
                  std::span<uint32_t, kCharMapCodes> glyphs) {
    if (sub.size() < 16)
        return false;
    const size_t groups = Read32(sub, 12);
    if (groups > (sub.size() - 16) / 12)
        return false;
    uint32_t previousEnd = 0;
    for (size_t i = 0; i < groups; ++i) {
        const size_t g = 16 + i * 12;
        const uint32_t start = Read32(sub, g), end = Read32(sub, g + 4), first = Read32(sub, g + 8);
        if (start > end || (i > 0 && start <= previousEnd) || end - start >= glyphCount ||
            first >= glyphCount - (end - start))
            return false;
        previousEnd = end;
        for (uint32_t code = start; code <= std::min<uint32_t>(end, 0xFFFE); ++code)
            glyphs[code] = first + (code - start);
    }
    return true;
}

} // namespace

size_t FindCharMapSubtable(std::span<const uint8_t> cmap, uint32_t platform, uint32_t encoding,
                           uint32_t format) {
    if (cmap.size() < 4)
        return 0;
    const size_t records = Read16(cmap, 2);
    if (!Fits(cmap, 4, records * 8))
        return 0;
    size_t found = 0;
    for (size_t i = 0; i < records; ++i) {
        const size_t r = 4 + i * 8;
        const size_t offset = Read32(cmap, r + 4);
        if (Read16(cmap, r) != platform || Read16(cmap, r + 2) != encoding || offset == found ||
            offset == 0 || !Fits(cmap, offset, 2) || Read16(cmap, offset) != format)
            continue;
        if (found != 0)
            return 0;
        found = offset;
    }
    return found;
}

bool ReadCharMapSubtable(std::span<const uint8_t> cmap, size_t offset, uint32_t glyphCount,
                         std::span<uint32_t, kCharMapCodes> glyphs) {
    if (offset == 0 || !Fits(cmap, offset, 4))
        return false;
    const std::span<const uint8_t> rest = cmap.subspan(offset);
    const uint32_t format = Read16(rest, 0);
    if (format == 4) {
        const size_t length = Read16(rest, 2);
        return Fits(rest, 0, length) && ReadFormat4(rest.first(length), glyphCount, glyphs);
    }
    if (format == 12) {
        if (rest.size() < 16)
            return false;
        const size_t length = Read32(rest, 4);
        return Fits(rest, 0, length) && ReadFormat12(rest.first(length), glyphCount, glyphs);
    }
    return false;
}

void LeaveOutSharedIdeographForms(std::span<uint32_t, kCharMapCodes> glyphs, uint32_t glyphCount) {
    // The shared forms' glyphs marked first (a few hundred), then one pass over the other code
    // points finds those that another character has too.
    constexpr uint8_t kShared = 1, kElsewhere = 2;
    std::vector<uint8_t> marks(glyphCount);
    bool any = false;
    for (uint32_t code = 0x2E80; code <= 0x31EF; ++code)
        if (IsSharedIdeographForm(code) && glyphs[code] != 0 && glyphs[code] < glyphCount) {
            marks[glyphs[code]] = kShared;
            any = true;
        }
    if (!any)
        return;
    for (uint32_t code = 0; code < kCharMapCodes; ++code)
        if (const uint32_t g = glyphs[code];
            g < glyphCount && marks[g] != 0 && !IsSharedIdeographForm(code))
            marks[g] |= kElsewhere;
    for (uint32_t code = 0x2E80; code <= 0x31EF; ++code)
        if (IsSharedIdeographForm(code) && glyphs[code] < glyphCount &&
            (marks[glyphs[code]] & kElsewhere) != 0)
            glyphs[code] = 0;
}
