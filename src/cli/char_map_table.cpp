// FreeType's character lookup, answered from a table when a face's character map is read code
// point after code point. Qt's PDF writer does that for every font it embeds: it asks for the
// glyph of each of the 65,536 code points of the Basic Multilingual Plane, one binary search of
// the character map each, which made it a fifth of an export's work. One pass over the map
// (FT_Get_First_Char, FT_Get_Next_Char) gives the same answers for all of them.
//
// The program defines FT_Get_Char_Index itself, so that Qt's calls come here (the program's
// definitions come first in the dynamic linker's search); everything else goes to FreeType's own
// function, found behind this one. FT_Done_Face is passed through too, so that no table outlives
// its face.
#include <dlfcn.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <vector>

namespace {

constexpr FT_ULong kTableCodes = 0x10000;
// Lookups on one face in a row before its table is made: a drawn text asks for a few dozen
// characters, a scan of the map for all of them.
constexpr unsigned kLookupsBeforeTable = 512;

using CharIndexFunction = FT_UInt (*)(FT_Face, FT_ULong);
using DoneFaceFunction = FT_Error (*)(FT_Face);

template <typename F> F Next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

CharIndexFunction freetypeCharIndex = Next<CharIndexFunction>("FT_Get_Char_Index");
DoneFaceFunction freetypeDoneFace = Next<DoneFaceFunction>("FT_Done_Face");

// Counts the faces done with: a table made before belongs to a face that may be gone, and a new
// face may have the old one's address.
std::atomic<unsigned> facesDone{0};

// The face the thread reads now (Qt keeps FreeType faces per thread) and, once it has been read
// long enough, its table: glyph indices by code point, 0 where the map has none. The table's
// memory stays with the thread for the next face.
struct CharTable {
    FT_Face face;
    FT_CharMap map;
    unsigned generation;
    unsigned lookups;
    bool filled;
    FT_UInt* glyphs;
};
thread_local CharTable current{};

FT_UInt RealCharIndex(FT_Face face, FT_ULong code) {
    if (!freetypeCharIndex)
        freetypeCharIndex = Next<CharIndexFunction>("FT_Get_Char_Index");
    return freetypeCharIndex(face, code);
}

uint32_t Read16(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) << 8 | p[1];
}

uint32_t Read32(const uint8_t* p) {
    return Read16(p) << 16 | Read16(p + 2);
}

// Part of the face's cmap table, into `bytes`.
bool ReadCmap(FT_Face face, FT_ULong offset, FT_ULong length, std::vector<uint8_t>& bytes) {
    bytes.resize(length);
    FT_ULong read = length;
    return FT_Load_Sfnt_Table(face, TTAG_cmap, static_cast<FT_Long>(offset), bytes.data(), &read) ==
               0 &&
           read == length;
}

// Where the subtable of the face's current map starts in the cmap table: the one encoding
// record of its platform and encoding whose subtable has its format. 0 when there is none, or
// more than one (then which FreeType took is not known).
FT_ULong CurrentSubtable(FT_Face face, std::vector<uint8_t>& bytes) {
    const FT_CharMap map = face->charmap;
    const long format = FT_Get_CMap_Format(map);
    if (!ReadCmap(face, 0, 4, bytes))
        return 0;
    const uint32_t records = Read16(bytes.data() + 2);
    std::vector<uint8_t> list;
    if (!ReadCmap(face, 4, records * 8, list))
        return 0;
    FT_ULong found = 0;
    for (uint32_t i = 0; i < records; ++i) {
        const uint8_t* r = list.data() + i * 8;
        const FT_ULong offset = Read32(r + 4);
        if (Read16(r) != map->platform_id || Read16(r + 2) != map->encoding_id || offset == found ||
            !ReadCmap(face, offset, 2, bytes) || Read16(bytes.data()) != format)
            continue;
        if (found != 0)
            return 0;
        found = offset;
    }
    return found;
}

// The table from the current map's subtable itself, for the two formats Unicode maps come in
// (4, and 12 for faces beyond the Basic Multilingual Plane): a few thousand segments or groups
// read once, where FreeType's pass searches the map again for every character. Only a plain
// map qualifies, its ranges in order and apart and every glyph in the face; for anything else
// (and for U+FFFF, which FreeType treats apart) false, and FreeType's own pass decides.
bool FillFromSubtable(FT_Face face, FT_UInt* glyphs) {
    if (!FT_IS_SFNT(face))
        return false;
    thread_local std::vector<uint8_t> bytes;
    const FT_ULong at = CurrentSubtable(face, bytes);
    if (at == 0)
        return false;
    const auto glyphCount = static_cast<uint32_t>(face->num_glyphs);
    const long format = FT_Get_CMap_Format(face->charmap);
    if (format == 4) {
        if (!ReadCmap(face, at, 4, bytes) || !ReadCmap(face, at, Read16(bytes.data() + 2), bytes) ||
            bytes.size() < 14)
            return false;
        const uint8_t* sub = bytes.data();
        const uint32_t segments = Read16(sub + 6) / 2;
        if (bytes.size() < 16 + segments * 8)
            return false;
        const uint8_t* ends = sub + 14;
        const uint8_t* starts = ends + segments * 2 + 2;
        const uint8_t* deltas = starts + segments * 2;
        const uint8_t* offsets = deltas + segments * 2;
        uint32_t previousEnd = 0;
        for (uint32_t i = 0; i < segments; ++i) {
            const uint32_t start = Read16(starts + i * 2), end = Read16(ends + i * 2);
            const uint32_t delta = Read16(deltas + i * 2), offset = Read16(offsets + i * 2);
            if (start > end || (i > 0 && start <= previousEnd) || offset == 0xFFFF)
                return false;
            previousEnd = end;
            for (uint32_t code = start; code <= std::min<uint32_t>(end, 0xFFFE); ++code) {
                uint32_t glyph;
                if (offset == 0) {
                    glyph = (code + delta) & 0xFFFF;
                } else {
                    const size_t index =
                        static_cast<size_t>(offsets - sub) + i * 2 + offset + (code - start) * 2;
                    if (index + 2 > bytes.size())
                        return false;
                    glyph = Read16(sub + index);
                    if (glyph != 0)
                        glyph = (glyph + delta) & 0xFFFF;
                }
                if (glyph >= glyphCount)
                    return false;
                glyphs[code] = glyph;
            }
        }
    } else if (format == 12) {
        if (!ReadCmap(face, at, 16, bytes))
            return false;
        const uint32_t groups = Read32(bytes.data() + 12);
        if (groups > (1u << 20) || !ReadCmap(face, at + 16, groups * 12, bytes))
            return false;
        uint32_t previousEnd = 0;
        for (uint32_t i = 0; i < groups; ++i) {
            const uint8_t* g = bytes.data() + i * 12;
            const uint32_t start = Read32(g), end = Read32(g + 4), first = Read32(g + 8);
            if (start > end || (i > 0 && start <= previousEnd) || end - start >= glyphCount ||
                first >= glyphCount - (end - start))
                return false;
            previousEnd = end;
            for (uint32_t code = start; code <= std::min<uint32_t>(end, 0xFFFE); ++code)
                glyphs[code] = first + (code - start);
        }
    } else {
        return false;
    }
    glyphs[0xFFFF] = RealCharIndex(face, 0xFFFF);
    return true;
}

void Fill(CharTable& t) {
    if (!t.glyphs)
        t.glyphs = new FT_UInt[kTableCodes];
    std::fill_n(t.glyphs, kTableCodes, 0u);
    t.filled = true;
    if (FillFromSubtable(t.face, t.glyphs))
        return;
    std::fill_n(t.glyphs, kTableCodes, 0u);
    FT_UInt glyph = 0;
    // In ascending order: the codes above the table end the pass.
    for (FT_ULong code = FT_Get_First_Char(t.face, &glyph); glyph != 0 && code < kTableCodes;
         code = FT_Get_Next_Char(t.face, code, &glyph))
        t.glyphs[code] = glyph;
}

// Everything but an answer from the table, kept out of the lookup itself.
[[gnu::noinline]] FT_UInt Lookup(FT_Face face, FT_ULong code) {
    if (!face || !face->charmap || code >= kTableCodes)
        return RealCharIndex(face, code);
    CharTable& t = current;
    const unsigned generation = facesDone.load(std::memory_order_acquire);
    if (t.face != face || t.map != face->charmap || t.generation != generation) {
        t.face = face;
        t.map = face->charmap;
        t.generation = generation;
        t.lookups = 0;
        t.filled = false;
    }
    if (t.filled)
        return t.glyphs[code];
    if (++t.lookups < kLookupsBeforeTable)
        return RealCharIndex(face, code);
    Fill(t);
    return t.glyphs[code];
}

} // namespace

extern "C" FT_UInt FT_Get_Char_Index(FT_Face face, FT_ULong code) {
    const CharTable& t = current;
    if (t.filled && t.face == face && code < kTableCodes && t.map == face->charmap &&
        t.generation == facesDone.load(std::memory_order_acquire))
        return t.glyphs[code];
    return Lookup(face, code);
}

extern "C" FT_Error FT_Done_Face(FT_Face face) {
    facesDone.fetch_add(1, std::memory_order_acq_rel);
    if (!freetypeDoneFace)
        freetypeDoneFace = Next<DoneFaceFunction>("FT_Done_Face");
    return freetypeDoneFace(face);
}
