// The outlines Qt's PDF writer embeds, unhinted, as the page draws them.
//
// To embed a face, Qt loads each glyph it uses "unscaled": at as many pixels per em as the face
// has units, with FreeType's default load, which hints. The page's fonts are never hinted (they
// scale linearly, on the screen and on paper alike), and at that size hinting moves a point by a
// unit at most here and there; yet it runs the face's hinting program for every glyph, a thirtieth
// of a PDF export's work. Those loads come here and are made unhinted; every other load of the
// process passes as it is.
#include <dlfcn.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace {

using LoadGlyphFunction = FT_Error (*)(FT_Face, FT_UInt, FT_Int32);

LoadGlyphFunction freetypeLoadGlyph =
    reinterpret_cast<LoadGlyphFunction>(dlsym(RTLD_NEXT, "FT_Load_Glyph"));

// Qt's unscaled load: no bitmaps, nothing else asked, at one pixel per font unit.
bool IsUnscaledLoad(FT_Face face, FT_Int32 flags) {
    return flags == FT_LOAD_NO_BITMAP && face && face->size && face->units_per_EM > 0 &&
           face->size->metrics.x_ppem == face->units_per_EM &&
           face->size->metrics.y_ppem == face->units_per_EM;
}

} // namespace

extern "C" FT_Error FT_Load_Glyph(FT_Face face, FT_UInt glyph, FT_Int32 flags) {
    if (!freetypeLoadGlyph)
        freetypeLoadGlyph = reinterpret_cast<LoadGlyphFunction>(dlsym(RTLD_NEXT, "FT_Load_Glyph"));
    if (IsUnscaledLoad(face, flags))
        flags |= FT_LOAD_NO_HINTING;
    return freetypeLoadGlyph(face, glyph, flags);
}
