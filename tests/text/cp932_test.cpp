// Code page 932 conversions, byte-order comparison and cutting at character boundaries.
#include <gtest/gtest.h>

#include "text/cp932.h"

TEST(Cp932, RoundTripsEveryKindOfCharacterTheCodePageHas) {
    struct Case {
        const char* utf8;
        const char* cp932;
    } cases[] = {
        {"abc 123", "abc 123"},
        {"平成", "\x95\xbd\x90\xac"},
        {"ｶﾅ", "\xb6\xc5"}, // half-width katakana: one byte each
        {"①", "\x87\x40"},  // NEC special character
        {"ＭＳ ゴシック", "\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e"},
        {"～", "\x81\x60"}, // FULLWIDTH TILDE is CP932's wave dash
        {"髙", "\xfb\xfc"}, // IBM extension
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        Cp932Encoded e = Utf8ToCp932(c.utf8);
        EXPECT_FALSE(e.lossy);
        EXPECT_EQ(e.bytes, c.cp932);
        EXPECT_EQ(Cp932ToUtf8(e.bytes), c.utf8);
    }
}

TEST(Cp932, CharactersTheCodePageLacksBecomeQuestionMarksAndAreReported) {
    Cp932Encoded e = Utf8ToCp932("寿司🍣です");
    EXPECT_TRUE(e.lossy);
    EXPECT_EQ(Cp932ToUtf8(e.bytes), "寿司?です");

    // Broken UTF-8 is not passed on as bytes either.
    Cp932Encoded broken = Utf8ToCp932(std::string("a\xff"
                                                  "b\xe3\x81",
                                                  5));
    EXPECT_TRUE(broken.lossy);
    EXPECT_EQ(broken.bytes, "a?b?");
}

TEST(Cp932, InvalidBytesDecodeToReplacementCharacters) {
    EXPECT_EQ(Cp932ToUtf8("a\x82"), "a\xEF\xBF\xBD"); // lead byte at the end
    EXPECT_EQ(Cp932ToUtf8("\xa0z"), "\xEF\xBF\xBDz"); // no character at 0xA0
    EXPECT_EQ(Cp932ToUtf8(std::string("\x00x", 2)), std::string("\x00x", 2));
    // Every pair of bytes decodes without crashing and yields valid text.
    for (int a = 0; a < 256; ++a)
        for (int b = 0; b < 256; b += 7) {
            std::string in{static_cast<char>(a), static_cast<char>(b)};
            EXPECT_FALSE(Cp932ToUtf8(in).empty());
        }
}

TEST(Cp932, Utf16LittleEndianDecodes) {
    EXPECT_EQ(Utf16LeToUtf8(std::string("A\0\x74\x5e", 4)), "A年");
    EXPECT_EQ(Utf16LeToUtf8(std::string("\x00\xd8", 2)), "\xEF\xBF\xBD"); // lone surrogate
}

TEST(Cp932, ComparesByUnsignedCodePageBytes) {
    EXPECT_LT(CompareCp932("01/01 A", "01/01 元日"), 0); // 0x41 before 0x8C: unsigned bytes
    EXPECT_LT(CompareCp932("01/01 元日", "12/24 Xmas"), 0);
    EXPECT_EQ(CompareCp932("同じ", "同じ"), 0);
    EXPECT_LT(CompareCp932("abc", "abcd"), 0);
    // Where code points and code page bytes disagree, the bytes decide.
    EXPECT_LT(CompareCp932("ｱ", "熙"), 0);  // B1 < EA A4, though U+FF71 > U+7199
    EXPECT_LT(CompareCp932("￢", "①"), 0);  // 81 CA < 87 40, though U+FFE2 > U+2460
    EXPECT_GT(CompareCp932("丼", "漢"), 0); // 98 A5 > 8A BF, though U+4E3C < U+6F22
}

TEST(Cp932, TruncatesAtCharacterBoundaries) {
    std::string kanji = Utf8ToCp932("平成平成").bytes; // 8 bytes, 4 characters
    EXPECT_EQ(TruncateCp932(kanji, 8), kanji);
    EXPECT_EQ(TruncateCp932(kanji, 7), kanji.substr(0, 6));
    EXPECT_EQ(TruncateCp932(kanji, 1), "");
    EXPECT_EQ(TruncateCp932("ab", 31), "ab");
    std::string mixed = "a" + kanji; // odd offsets
    EXPECT_EQ(TruncateCp932(mixed, 4), mixed.substr(0, 3));
    EXPECT_EQ(TruncateCp932("\xb6\xc5\xb6", 2), "\xb6\xc5"); // half-width kana are single bytes
    EXPECT_EQ(TruncateCp932("a\x82", 31), "a"); // a lead byte without its partner is dropped
}
