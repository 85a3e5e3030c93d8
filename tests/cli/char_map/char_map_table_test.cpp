// The program's table of FreeType's character lookups answers as FreeType does: for every face
// installed here, every code point of the Basic Multilingual Plane, read in order as Qt's PDF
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
        std::vector<FT_UInt> expected(0x10000);
        for (FT_ULong c = 0; c < 0x10000; ++c)
            expected[c] = Real(face, c);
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
            for (FT_ULong c = 0; c < 0x10000; c += 7)
                wrong += FT_Get_Char_Index(face, c) != Real(face, c);
            for (FT_ULong c = 0; c < 0x10000; ++c) // that map's own table
                wrong += FT_Get_Char_Index(face, c) != Real(face, c);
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
        for (FT_ULong c = 0x20; c < 0x3100; ++c)
            wrong += FT_Get_Char_Index(next, c) != Real(next, c);
        EXPECT_EQ(wrong, 0) << file;
        FT_Done_Face(next);
    }
}

} // namespace
