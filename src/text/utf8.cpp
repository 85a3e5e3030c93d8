// The shared UTF-8 decoder's out-of-line parts.
#include "text/utf8.h"

size_t Utf8BadSequenceLength(std::string_view s) {
    if (s.empty())
        return 0;
    const auto c = static_cast<unsigned char>(s[0]);
    size_t n = 1;
    if (c >= 0xF0 && c <= 0xF4)
        n = 4;
    else if (c >= 0xE0 && c < 0xF0)
        n = 3;
    else if (c >= 0xC2 && c < 0xE0)
        n = 2;
    size_t i = 1;
    while (i < n && i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
        ++i;
    return (i == n || i == s.size()) ? i : 1;
}

bool IsValidUtf8(std::string_view s) {
    for (size_t i = 0; i < s.size();) {
        size_t length = 0;
        DecodeUtf8(s.substr(i), length);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::string_view Utf8Prefix(std::string_view s, size_t maxBytes) {
    if (s.size() <= maxBytes)
        return s;
    size_t end = maxBytes;
    // Back over continuation bytes to the lead byte of the character that does not fit.
    while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80)
        --end;
    return s.substr(0, end);
}

void AppendUtf8(std::string& out, char32_t cp) {
    char buf[4];
    out.append(buf, static_cast<size_t>(PutUtf8(buf, cp) - buf));
}
