// libFuzzer target for the reader of fonts' character maps: any bytes, as a whole cmap table,
// are read without a read outside them, and a map that is read gives only glyphs of the face.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "cli/char_map_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    // The first two bytes choose the face's glyph count; the rest is the table.
    const uint32_t glyphCount = (static_cast<uint32_t>(data[0]) << 8 | data[1]) + 1;
    const std::span<const uint8_t> cmap(data + 2, size - 2);
    static std::vector<uint32_t> glyphs(kCharMapCodes);
    for (const uint32_t format : {4u, 12u})
        for (const uint32_t encoding : {1u, 10u}) {
            const size_t at = FindCharMapSubtable(cmap, 3, encoding, format);
            if (at != 0 && at >= cmap.size())
                std::abort();
            std::fill(glyphs.begin(), glyphs.end(), 0u);
            const std::span<uint32_t, kCharMapCodes> table(glyphs.data(), kCharMapCodes);
            if (!ReadCharMapSubtable(cmap, at, glyphCount, table))
                continue;
            for (uint32_t g : glyphs)
                if (g >= glyphCount)
                    std::abort();
            LeaveOutSharedIdeographForms(table, glyphCount);
        }
    return 0;
}
