// The CJK radicals and the kanbun and stroke forms: compatibility characters that Japanese faces
// draw with the glyph of the ideograph they stand for. They all sort below the ideographs.
#pragma once

#include <cstdint>

inline bool IsSharedIdeographForm(uint32_t code) {
    return (code >= 0x2E80 && code <= 0x2FDF) || // CJK radicals supplement, Kangxi radicals
           (code >= 0x3190 && code <= 0x319F) || // kanbun
           (code >= 0x31C0 && code <= 0x31EF);   // CJK strokes
}
