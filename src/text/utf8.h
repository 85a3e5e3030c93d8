// The program's one UTF-8 decoder and encoder. Each caller decides what a byte that starts no
// character becomes (U+FFFD, "?", an escape); what counts as well-formed is decided here only.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The code point of the well-formed UTF-8 sequence at the start of `s`, with its length in
// bytes; `length` is 0 when the bytes there start none: an empty text, a stray continuation
// byte, a sequence cut short, an overlong form, a surrogate, or past U+10FFFF.
inline char32_t DecodeUtf8(std::string_view s, size_t& length) {
    length = 0;
    if (s.empty())
        return 0;
    const auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    const unsigned char c = b(0);
    if (c < 0x80) {
        length = 1;
        return c;
    }
    // Kana and kanji take three bytes: their case first, in one test.
    if ((c & 0xF0) == 0xE0 && s.size() >= 3) {
        const unsigned char c1 = b(1), c2 = b(2);
        const char32_t cp = ((c & 0x0Fu) << 12) | ((c1 & 0x3Fu) << 6) | (c2 & 0x3Fu);
        if ((c1 & 0xC0) == 0x80 && (c2 & 0xC0) == 0x80 && cp >= 0x800 &&
            (cp < 0xD800 || cp > 0xDFFF))
            length = 3;
        return length ? cp : 0;
    }
    size_t n;
    char32_t cp;
    if (c >= 0xC2 && c < 0xE0) {
        n = 2;
        cp = c & 0x1Fu;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07u;
    } else {
        return 0; // also a three-byte lead cut short by the end
    }
    if (s.size() < n)
        return 0;
    for (size_t i = 1; i < n; ++i) {
        if ((b(i) & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (b(i) & 0x3Fu);
    }
    if ((n == 2 && cp < 0x80) || (n == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
        return 0;
    length = n;
    return cp;
}

// How many bytes at the start of `s` (which starts no well-formed sequence) make one bad
// character: the whole of a sequence cut short by the end of the text or complete but
// ill-formed (overlong, a surrogate), otherwise the lead byte alone.
size_t Utf8BadSequenceLength(std::string_view s);

// True when the whole of `s` is well-formed UTF-8.
bool IsValidUtf8(std::string_view s);

// The longest start of `s` of at most `maxBytes` bytes that ends between two characters (of
// well-formed UTF-8 `s`).
std::string_view Utf8Prefix(std::string_view s, size_t maxBytes);

// Appends the UTF-8 form of `cp` (at most U+10FFFF).
void AppendUtf8(std::string& out, char32_t cp);
// Writes the UTF-8 form of `cp` at `out` (room for four bytes) and returns the end.
inline char* PutUtf8(char* out, char32_t cp) {
    if (cp < 0x80) {
        *out++ = static_cast<char>(cp);
    } else if (cp < 0x800) {
        *out++ = static_cast<char>(0xC0 | (cp >> 6));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (cp >> 12));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (cp >> 18));
        *out++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}
