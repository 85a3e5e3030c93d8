// FreeType's character lookup, answered from a table when a face's character map is read code
// point after code point.
//
// Why it exists: Qt's PDF writer, for every font it embeds, asks for the glyph of each of the
// 65,536 code points of the Basic Multilingual Plane to name the glyphs it used, one binary search
// of the character map each; that was a fifth of an export's work. One read of the map gives the
// same answers for all of them. And the writer names each glyph by the lowest code point that
// maps to it, so that a Japanese face, which draws the Kangxi radical ⽉ U+2F49 with the glyph of
// 月 U+6708, made 月 come out of the PDF as ⽉: the table leaves such shared forms out
// (LeaveOutSharedIdeographForms), and the PDF's Japanese text can be searched and copied. The
// page's texts never hold those forms: they are drawn as the ideographs (render/japanese_text).
//
// What it relies on: the program defines FT_Get_Char_Index and FT_Done_Face itself, and Qt's
// calls come here because the dynamic linker searches the program's definitions first (Qt links
// the system's FreeType as a shared library, as Debian builds it); everything else goes to
// FreeType's own functions, found behind these with dlsym(RTLD_NEXT). It relies on a face's
// `charmap` and `num_glyphs` staying as they are while the face lives, on FT_Done_Face ending a
// face (so that no table outlives its face), and on FreeType answering from a face's Unicode
// subtable exactly what char_map_reader.cpp reads from it; the tests hold the answers to
// FreeType's own for every face installed.
#include <dlfcn.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include "cli/char_map_reader.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <span>
#include <vector>

namespace {

constexpr FT_ULong kTableCodes = kCharMapCodes;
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

// The table from the current map's own subtable, where FreeType's pass would search the map again
// for every character; false when the map is not one the reader takes.
bool FillFromSubtable(FT_Face face, FT_UInt* glyphs) {
    if (!FT_IS_SFNT(face))
        return false;
    FT_ULong length = 0;
    if (FT_Load_Sfnt_Table(face, TTAG_cmap, 0, nullptr, &length) != 0 || length == 0)
        return false;
    thread_local std::vector<uint8_t> cmap;
    cmap.resize(length);
    if (FT_Load_Sfnt_Table(face, TTAG_cmap, 0, cmap.data(), &length) != 0 || length != cmap.size())
        return false;
    const FT_CharMap map = face->charmap;
    const long format = FT_Get_CMap_Format(map);
    if (format < 0)
        return false;
    const size_t at = FindCharMapSubtable(cmap, map->platform_id, map->encoding_id,
                                          static_cast<uint32_t>(format));
    static_assert(sizeof(FT_UInt) == sizeof(uint32_t));
    if (!ReadCharMapSubtable(cmap, at, static_cast<uint32_t>(face->num_glyphs),
                             std::span<uint32_t, kCharMapCodes>(glyphs, kCharMapCodes)))
        return false;
    glyphs[0xFFFF] = RealCharIndex(face, 0xFFFF);
    return true;
}

void Fill(CharTable& t) {
    if (!t.glyphs)
        t.glyphs = new FT_UInt[kTableCodes];
    std::fill_n(t.glyphs, kTableCodes, 0u);
    t.filled = true;
    if (!FillFromSubtable(t.face, t.glyphs)) {
        std::fill_n(t.glyphs, kTableCodes, 0u);
        FT_UInt glyph = 0;
        // In ascending order: the codes above the table end the pass.
        for (FT_ULong code = FT_Get_First_Char(t.face, &glyph); glyph != 0 && code < kTableCodes;
             code = FT_Get_Next_Char(t.face, code, &glyph))
            t.glyphs[code] = glyph;
    }
    if (t.face->num_glyphs <= 0)
        return;
    LeaveOutSharedIdeographForms(std::span<uint32_t, kCharMapCodes>(t.glyphs, kCharMapCodes),
                                 static_cast<uint32_t>(t.face->num_glyphs));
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
    // A shared form is answered from the table from the start, so that every lookup of it
    // answers alike.
    if (++t.lookups < kLookupsBeforeTable && !IsSharedIdeographForm(static_cast<uint32_t>(code)))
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
