// Code page 932 (Windows Shift-JIS) at the boundaries where its bytes matter: the calendar file
// and the byte order of sorted lists. Inside, the program keeps UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

struct Cp932Encoded {
    std::string bytes;
    // A character had no code page 932 form (or was not UTF-8) and became "?", or its form reads
    // back as another character (U+00A5 YEN SIGN as 0x5C, a backslash): the bytes do not keep
    // the text.
    bool lossy = false;
};

// UTF-8 to code page 932, by the system's converter (iconv), whose answers are kept in tables
// filled one character at a time as characters are first met. Every character the code page has
// survives the round trip; `lossy` says when one did not.
Cp932Encoded Utf8ToCp932(std::string_view utf8);
// Code page 932 to UTF-8; bytes that form no character become U+FFFD.
std::string Cp932ToUtf8(std::string_view cp932);
// UTF-16LE code units (as bytes) to UTF-8; an unpaired surrogate becomes U+FFFD.
std::string Utf16LeToUtf8(std::string_view utf16le);

// Compares two UTF-8 texts by the unsigned bytes of their code page 932 forms (<0, 0, >0).
int CompareCp932(std::string_view utf8a, std::string_view utf8b);

// Whether `c` starts a double-byte character in code page 932.
inline bool IsCp932LeadByte(unsigned char c) {
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// The longest prefix of `cp932` of at most `maxBytes` bytes that does not cut a double-byte
// character in two.
std::string TruncateCp932(std::string_view cp932, size_t maxBytes);
