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

#include <algorithm>
#include <atomic>
#include <cstdint>

namespace {

constexpr FT_ULong kTableCodes = 0x10000;
// Lookups on one face in a row before its table is made: a drawn text asks for a few dozen
// characters, a scan of the map for all of them.
constexpr unsigned kLookupsBeforeTable = 512;

using CharIndexFunction = FT_UInt (*)(FT_Face, FT_ULong);
using DoneFaceFunction = FT_Error (*)(FT_Face);

template <typename F>
F Next(const char* name) {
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

void Fill(CharTable& t) {
    if (!t.glyphs)
        t.glyphs = new FT_UInt[kTableCodes];
    std::fill_n(t.glyphs, kTableCodes, 0u);
    t.filled = true;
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
