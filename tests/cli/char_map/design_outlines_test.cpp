// Qt's unscaled glyph loads (what its PDF writer embeds) give the face's unhinted outlines; every
// other load is FreeType's own, hinted where it was asked to be.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <string>
#include <vector>

namespace {

using LoadGlyph = FT_Error (*)(FT_Face, FT_UInt, FT_Int32);

// FreeType's own load, behind the program's.
FT_Error Real(FT_Face face, FT_UInt glyph, FT_Int32 flags) {
    static const auto real = reinterpret_cast<LoadGlyph>(dlsym(RTLD_NEXT, "FT_Load_Glyph"));
    return real(face, glyph, flags);
}

struct Outline {
    std::vector<FT_Vector> points;
    std::vector<short> contours;
    bool operator==(const Outline& o) const {
        if (points.size() != o.points.size() || contours != o.contours)
            return false;
        for (size_t i = 0; i < points.size(); ++i)
            if (points[i].x != o.points[i].x || points[i].y != o.points[i].y)
                return false;
        return true;
    }
};

Outline Loaded(FT_Face face, FT_UInt glyph, FT_Int32 flags, bool real) {
    EXPECT_EQ(real ? Real(face, glyph, flags) : FT_Load_Glyph(face, glyph, flags), 0);
    const FT_Outline& o = face->glyph->outline;
    return {{o.points, o.points + o.n_points}, {o.contours, o.contours + o.n_contours}};
}

std::string FileOf(const char* family) {
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcChar8* file = nullptr;
    std::string path;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
        path = reinterpret_cast<const char*>(file);
    if (match)
        FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return path;
}

TEST(DesignOutlines, UnscaledLoadsAreUnhintedAndOthersAsAsked) {
    FT_Library library = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&library), 0);
    int hintedDiffered = 0;
    // TrueType faces with hinting programs and a CFF face, as the setup installs them.
    for (const char* family : {"Liberation Serif", "Liberation Sans:bold", "Noto Sans CJK JP"}) {
        SCOPED_TRACE(family);
        const std::string file = FileOf(family);
        ASSERT_FALSE(file.empty());
        FT_Face face = nullptr;
        ASSERT_EQ(FT_New_Face(library, file.c_str(), 0, &face), 0);
        const FT_UInt glyphs = static_cast<FT_UInt>(std::min<FT_Long>(face->num_glyphs, 400));
        // As Qt loads them for embedding: one pixel per font unit, no bitmaps.
        const FT_F26Dot6 em = static_cast<FT_F26Dot6>(face->units_per_EM) << 6;
        ASSERT_EQ(FT_Set_Char_Size(face, em, em, 72, 72), 0);
        for (FT_UInt g = 0; g < glyphs; ++g) {
            const Outline unhinted = Loaded(face, g, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING, true);
            ASSERT_TRUE(Loaded(face, g, FT_LOAD_NO_BITMAP, false) == unhinted) << "glyph " << g;
            hintedDiffered += !(Loaded(face, g, FT_LOAD_NO_BITMAP, true) == unhinted);
        }
        // Any other size, or any other load, is FreeType's own.
        ASSERT_EQ(FT_Set_Pixel_Sizes(face, 0, 16), 0);
        for (FT_UInt g = 0; g < glyphs; ++g)
            for (FT_Int32 flags : {FT_Int32{FT_LOAD_NO_BITMAP}, FT_Int32{FT_LOAD_DEFAULT},
                                   FT_Int32{FT_LOAD_TARGET_LIGHT}})
                ASSERT_TRUE(Loaded(face, g, flags, false) == Loaded(face, g, flags, true))
                    << "glyph " << g << " flags " << flags;
        ASSERT_EQ(FT_Set_Char_Size(face, em, em, 72, 72), 0);
        for (FT_UInt g = 0; g < glyphs; g += 7)
            ASSERT_TRUE(Loaded(face, g, FT_LOAD_DEFAULT, false) ==
                        Loaded(face, g, FT_LOAD_DEFAULT, true));
        FT_Done_Face(face);
    }
    // Hinting does move points at that size: what the rule changes is real.
    EXPECT_GT(hintedDiffered, 0);
    FT_Done_FreeType(library);
}

} // namespace
