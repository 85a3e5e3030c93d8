// Code page 932 conversions, byte-order comparison and cutting at character boundaries.
#include <gtest/gtest.h>

#include <cerrno>
#include <iconv.h>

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

namespace {

// What glibc's converter itself gives for `in`, converted whole or character by character where
// it stops: the reference the program's tables must agree with.
std::string IconvReference(const char* to, const char* from, std::string_view in, bool& stopped) {
    iconv_t cd = iconv_open(to, from);
    EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1)); // NOLINT(performance-no-int-to-ptr)
    char buffer[64];
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    stopped = iconv(cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1);
    iconv_close(cd);
    return std::string(buffer, static_cast<size_t>(dst - buffer));
}

std::string Utf8Of(uint32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

} // namespace

TEST(Cp932, EveryCharacterEncodesAsIconvEncodesIt) {
    for (uint32_t cp = 0; cp < 0x10000; ++cp) {
        if (cp >= 0xD800 && cp < 0xE000)
            continue;
        const std::string utf8 = Utf8Of(cp);
        bool stopped = false;
        const std::string expected = IconvReference("CP932", "UTF-8", utf8, stopped);
        const Cp932Encoded got = Utf8ToCp932(utf8);
        if (stopped) {
            ASSERT_EQ(got.bytes, "?") << std::hex << cp;
            ASSERT_TRUE(got.lossy) << std::hex << cp;
            continue;
        }
        ASSERT_EQ(got.bytes, expected) << std::hex << cp;
        bool back = false;
        const bool keeps = IconvReference("UTF-8", "CP932", expected, back) == utf8 && !back;
        ASSERT_EQ(got.lossy, !keeps) << std::hex << cp;
    }
}

TEST(Cp932, EveryByteAndPairDecodesAsIconvDecodesIt) {
    for (int a = 0; a < 256; ++a) {
        for (int b = -1; b < 256; ++b) {
            std::string in(1, static_cast<char>(a));
            if (b >= 0)
                in += static_cast<char>(b);
            // Where iconv stops, one U+FFFD stands for the byte it stopped at.
            std::string expected;
            std::string_view rest = in;
            while (!rest.empty()) {
                bool stopped = false;
                std::string part = IconvReference("UTF-8", "CP932", rest, stopped);
                expected += part;
                if (!stopped)
                    break;
                const size_t done = part.empty() ? 0 : (rest.size() == 2 ? 1 : 0);
                expected += "\xEF\xBF\xBD";
                rest.remove_prefix(done + 1);
            }
            ASSERT_EQ(Cp932ToUtf8(in), expected) << a << " " << b;
        }
    }
}

TEST(Cp932, CharactersThatWouldComeBackAsOthersAreReportedAsLost) {
    // glibc maps these onto other characters without reporting it; a title written that way
    // would change ("¥1000" read back as "\1000").
    for (const char* s : {"¥", "‾", "〜", "−", "‖", "¢", "£", "¬"}) {
        SCOPED_TRACE(s);
        const Cp932Encoded e = Utf8ToCp932(s);
        EXPECT_TRUE(e.lossy);
        EXPECT_NE(Cp932ToUtf8(e.bytes), s);
    }
    EXPECT_FALSE(Utf8ToCp932("\\~～－∥￠￡￢").lossy); // their code page 932 forms keep
}
