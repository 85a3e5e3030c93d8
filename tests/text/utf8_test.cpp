// The one UTF-8 decoder: where well-formed ends, and how much of a bad sequence is one character.
#include <gtest/gtest.h>

#include <string>

#include "text/utf8.h"

namespace {

TEST(Utf8, DecodesWellFormedSequencesAndRefusesEveryIllFormedOne) {
    struct Case {
        const char* bytes;
        char32_t cp;   // when well-formed
        size_t length; // 0: ill-formed
        size_t bad;    // bytes that make one bad character
    };
    const Case cases[] = {
        {"A", U'A', 1, 0},
        {"\xC2\x80", 0x80, 2, 0},
        {"\xDF\xBF", 0x7FF, 2, 0},
        {"\xE0\xA0\x80", 0x800, 3, 0},
        {"\xE6\x9C\x88x", U'月', 3, 0}, // what follows is not part of it
        {"\xED\x9F\xBF", 0xD7FF, 3, 0},
        {"\xEE\x80\x80", 0xE000, 3, 0},
        {"\xEF\xBF\xBF", 0xFFFF, 3, 0},
        {"\xF0\x90\x80\x80", 0x10000, 4, 0},
        {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4, 0},
        {"\x80", 0, 0, 1},     // a continuation byte alone
        {"\xC0\xAF", 0, 0, 1}, // overlong "/", a lead byte that never starts one
        {"\xC1\xBF", 0, 0, 1},
        {"\xE0\x80\xAF", 0, 0, 3},     // overlong "/" in three bytes
        {"\xF0\x80\x80\xAF", 0, 0, 4}, // and in four
        {"\xED\xA0\x80", 0, 0, 3},     // a surrogate
        {"\xF4\x90\x80\x80", 0, 0, 4}, // past U+10FFFF
        {"\xF5\x80\x80\x80", 0, 0, 1},
        {"\xFF", 0, 0, 1},
        {"\xE6\x9C", 0, 0, 2},  // cut short by the end
        {"\xE6\x9Cx", 0, 0, 1}, // cut short by a byte that does not continue it
        {"\xF0\x9F\x98", 0, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.bytes)));
        size_t length = 99;
        const char32_t cp = DecodeUtf8(c.bytes, length);
        EXPECT_EQ(length, c.length);
        if (c.length) {
            EXPECT_EQ(cp, c.cp);
            std::string back;
            AppendUtf8(back, cp);
            EXPECT_EQ(back, std::string(c.bytes, c.length));
        } else {
            EXPECT_EQ(Utf8BadSequenceLength(c.bytes), c.bad);
            EXPECT_FALSE(IsValidUtf8(c.bytes));
        }
    }
    size_t length = 99;
    DecodeUtf8("", length);
    EXPECT_EQ(length, 0u);
    EXPECT_TRUE(IsValidUtf8(""));
    EXPECT_TRUE(IsValidUtf8("成人の日 \xF0\x9F\x8E\x8D 2027"));
    EXPECT_FALSE(IsValidUtf8("成人の日\xE6"));
}

} // namespace
