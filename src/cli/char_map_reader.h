// A face's character map read from its own bytes: the cmap table's Unicode subtables in the two
// formats they come in (4, and 12 for faces beyond the Basic Multilingual Plane). Needs neither
// Qt nor FreeType, so that it is built and fuzzed with the core alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "text/ideograph_forms.h"

// The code points a table holds: the Basic Multilingual Plane.
inline constexpr uint32_t kCharMapCodes = 0x10000;

// Where the subtable of platform `platform`, encoding `encoding` and format `format` starts in
// `cmap` (a face's whole cmap table): the one encoding record that names it. 0 when there is
// none, or more than one (then which of them a font library took is not known).
size_t FindCharMapSubtable(std::span<const uint8_t> cmap, uint32_t platform, uint32_t encoding,
                           uint32_t format);

// The glyphs of U+0000..U+FFFE from the subtable at `offset` of `cmap`, 0 where it maps none.
// Only a plain map qualifies: format 4 or 12, its ranges in order and apart, every glyph below
// `glyphCount` and every range inside the table. Anything else gives false, and `glyphs` is then
// to be thrown away. U+FFFF is left as it was: a font library may treat it apart.
bool ReadCharMapSubtable(std::span<const uint8_t> cmap, size_t offset, uint32_t glyphCount,
                         std::span<uint32_t, kCharMapCodes> glyphs);

// Leaves out of `glyphs` (0) each shared form (IsSharedIdeographForm) whose glyph some other code
// point also maps to. A PDF writer that names each glyph by the lowest code point using it (Qt's
// does) then names 月 U+6708 rather than the radical ⽉ U+2F49, and the page's text can be searched
// and copied.
void LeaveOutSharedIdeographForms(std::span<uint32_t, kCharMapCodes> glyphs, uint32_t glyphCount);
