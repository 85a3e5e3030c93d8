// The program's table of FreeType's character lookups answers as FreeType does, but for the CJK
// radicals and kanbun and stroke forms that share their glyph with another character: for every
// face installed here, every code point of the Basic Multilingual Plane, read in order as Qt's PDF
// writer reads them, then in an order that never makes a table. The faces' maps come in the
// formats the table reads itself (4 and 12) and in others FreeType reads for it (Type 1 faces,
// the Macintosh maps).
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <utility>
#include <vector>

namespace {

using CharIndex = FT_UInt (*)(FT_Face, FT_ULong);

// FreeType's own lookup, behind the program's.
FT_UInt Real(FT_Face face, FT_ULong code) {
    static const auto real = reinterpret_cast<CharIndex>(dlsym(RTLD_NEXT, "FT_Get_Char_Index"));
    return real(face, code);
}

bool SharedForm(FT_ULong c) {
    return (c >= 0x2E80 && c <= 0x2FDF) || (c >= 0x3190 && c <= 0x319F) ||
           (c >= 0x31C0 && c <= 0x31EF);
}

// FreeType's answers for the face's current map, with each shared form whose glyph another
// character also has left out.
std::vector<FT_UInt> Expected(FT_Face face) {
    std::vector<FT_UInt> glyphs(0x10000);
    std::vector<bool> elsewhere(static_cast<size_t>(face->num_glyphs) + 1);
    for (FT_ULong c = 0; c < 0x10000; ++c) {
        glyphs[c] = Real(face, c);
        if (!SharedForm(c) && glyphs[c] != 0 && glyphs[c] < elsewhere.size())
            elsewhere[glyphs[c]] = true;
    }
    for (FT_ULong c = 0; c < 0x10000; ++c)
        if (SharedForm(c) && glyphs[c] < elsewhere.size() && elsewhere[glyphs[c]])
            glyphs[c] = 0;
    return glyphs;
}

std::vector<std::pair<std::string, int>> InstalledFaces() {
    std::vector<std::pair<std::string, int>> faces;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
    if (FcFontSet* set = FcFontList(nullptr, pattern, objects)) {
        for (int i = 0; i < set->nfont; ++i) {
            FcChar8* file = nullptr;
            int index = 0;
            if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch) {
                FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
                faces.emplace_back(reinterpret_cast<const char*>(file), index);
            }
        }
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return faces;
}

class CharMapTable : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(FT_Init_FreeType(&library), 0); }
    void TearDown() override { FT_Done_FreeType(library); }
    FT_Library library = nullptr;
};

TEST_F(CharMapTable, AnswersAsFreeTypeForEveryInstalledFace) {
    const auto faces = InstalledFaces();
    ASSERT_GE(faces.size(), 10u) << "the fonts the setup installs are missing";
    for (const auto& [file, index] : faces) {
        SCOPED_TRACE(file + " #" + std::to_string(index));
        FT_Face face = nullptr;
        ASSERT_EQ(FT_New_Face(library, file.c_str(), index, &face), 0);
        const std::vector<FT_UInt> expected = Expected(face);
        int wrong = 0;
        for (FT_ULong c = 0; c < 0x10000; ++c) // in order: the table is made and used
            wrong += FT_Get_Char_Index(face, c) != expected[c];
        for (FT_ULong c = 0x10000; c-- > 0;) // again, from the table
            wrong += FT_Get_Char_Index(face, c) != expected[c];
        EXPECT_EQ(wrong, 0);
        // Beyond the table, and with another of the face's maps made current.
        EXPECT_EQ(FT_Get_Char_Index(face, 0x20000), Real(face, 0x20000));
        for (int m = 0; m < face->num_charmaps; ++m) {
            if (face->charmaps[m] == face->charmap)
                continue;
            FT_CharMap before = face->charmap;
            ASSERT_EQ(FT_Set_Charmap(face, face->charmaps[m]), 0);
            const std::vector<FT_UInt> other = Expected(face);
            for (FT_ULong c = 0; c < 0x10000; c += 7)
                wrong += FT_Get_Char_Index(face, c) != other[c];
            for (FT_ULong c = 0; c < 0x10000; ++c) // that map's own table
                wrong += FT_Get_Char_Index(face, c) != other[c];
            FT_Set_Charmap(face, before);
            break;
        }
        EXPECT_EQ(wrong, 0);
        FT_Done_Face(face);
    }
}

// A face done with takes its table along: a face made after it, even at the same address, is
// answered from its own map.
TEST_F(CharMapTable, NoTableOutlivesItsFace) {
    const auto faces = InstalledFaces();
    ASSERT_GE(faces.size(), 2u);
    FT_Face first = nullptr;
    ASSERT_EQ(FT_New_Face(library, faces[0].first.c_str(), faces[0].second, &first), 0);
    for (FT_ULong c = 0; c < 0x10000; ++c)
        FT_Get_Char_Index(first, c);
    FT_Done_Face(first);
    for (const auto& [file, index] : faces) {
        FT_Face next = nullptr;
        ASSERT_EQ(FT_New_Face(library, file.c_str(), index, &next), 0);
        int wrong = 0;
        for (FT_ULong c = 0x20; c < 0x2E80; ++c)
            wrong += FT_Get_Char_Index(next, c) != Real(next, c);
        EXPECT_EQ(wrong, 0) << file;
        FT_Done_Face(next);
    }
}

// The shipped Japanese faces draw the radicals of 月 日 人 生 山 with the ideographs' glyphs: the
// radicals are left out, the ideographs keep their glyphs, and a radical asked for first, before
// any table, answers as it does later.
TEST_F(CharMapTable, RadicalsSharingAnIdeographsGlyphAreLeftOut) {
    int checked = 0;
    for (const auto& [file, index] : InstalledFaces()) {
        if (file.find("ipa") == std::string::npos && file.find("Noto") == std::string::npos)
            continue;
        FT_Face face = nullptr;
        ASSERT_EQ(FT_New_Face(library, file.c_str(), index, &face), 0);
        const FT_UInt moon = Real(face, 0x6708);
        if (moon == 0 || Real(face, 0x2F49) != moon) {
            FT_Done_Face(face);
            continue;
        }
        SCOPED_TRACE(file);
        EXPECT_EQ(FT_Get_Char_Index(face, 0x2F49), 0u); // no table yet
        for (const auto& [radical, ideograph] : {std::pair<FT_ULong, FT_ULong>{0x2F49, 0x6708},
                                                 {0x2F47, 0x65E5},
                                                 {0x2F08, 0x4EBA},
                                                 {0x2F63, 0x751F},
                                                 {0x2F2D, 0x5C71}}) {
            for (FT_ULong c = 0; c < 0x10000; ++c) // as the PDF writer reads them
                FT_Get_Char_Index(face, c);
            EXPECT_EQ(FT_Get_Char_Index(face, radical), 0u) << std::hex << radical;
            EXPECT_EQ(FT_Get_Char_Index(face, ideograph), Real(face, ideograph));
            EXPECT_NE(Real(face, ideograph), 0u);
        }
        ++checked;
        FT_Done_Face(face);
    }
    EXPECT_GE(checked, 3) << "IPA Gothic, IPA Mincho and Noto CJK are installed by the setup";
}

} // namespace
