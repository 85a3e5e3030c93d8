// Code page 932 conversions on glibc iconv.
#include "text/cp932.h"

#include <cerrno>
#include <iconv.h>

namespace {

// One conversion descriptor per direction and thread, opened on first use.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (cd_ != reinterpret_cast<iconv_t>(-1))
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts all of `in`; at a byte sequence it cannot convert it calls `onError(in, left)`,
    // which appends a replacement and returns how many input bytes to skip.
    template <typename OnError> std::string Run(std::string_view in, OnError onError) {
        std::string out;
        if (!ok())
            return out;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        out.reserve(in.size() * 2 + 8);
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = in.size();
        char buffer[512];
        while (srcLeft > 0) {
            char* dst = buffer;
            size_t dstLeft = sizeof buffer;
            size_t rc = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            out.append(buffer, static_cast<size_t>(dst - buffer));
            if (rc != static_cast<size_t>(-1))
                continue;
            if (errno == E2BIG)
                continue;
            // EILSEQ or EINVAL: an unconvertible or incomplete sequence at `src`.
            size_t skip = onError(out, std::string_view(src, srcLeft));
            if (skip == 0 || skip > srcLeft)
                skip = srcLeft;
            src += skip;
            srcLeft -= skip;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

private:
    iconv_t cd_;
};

Converter& ToCp932() {
    thread_local Converter c("CP932", "UTF-8");
    return c;
}
Converter& FromCp932() {
    thread_local Converter c("UTF-8", "CP932");
    return c;
}
Converter& FromUtf16() {
    thread_local Converter c("UTF-8", "UTF-16LE");
    return c;
}

// Length of the UTF-8 sequence at the start of `s`, or 1 for a stray byte.
size_t Utf8SequenceLength(std::string_view s) {
    unsigned char c = static_cast<unsigned char>(s[0]);
    size_t n = 1;
    if (c >= 0xF0 && c <= 0xF4)
        n = 4;
    else if (c >= 0xE0)
        n = 3;
    else if (c >= 0xC2 && c < 0xE0)
        n = 2;
    // A sequence cut short by the end of the text counts as one bad character.
    size_t i = 1;
    while (i < n && i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
        ++i;
    return (i == n || i == s.size()) ? i : 1;
}

constexpr std::string_view kReplacement = "\xEF\xBF\xBD"; // U+FFFD

} // namespace

Cp932Encoded Utf8ToCp932(std::string_view utf8) {
    Cp932Encoded result;
    result.bytes = ToCp932().Run(utf8, [&](std::string& out, std::string_view rest) {
        result.lossy = true;
        out.push_back('?');
        return Utf8SequenceLength(rest);
    });
    return result;
}

std::string Cp932ToUtf8(std::string_view cp932) {
    return FromCp932().Run(cp932, [](std::string& out, std::string_view) {
        out.append(kReplacement);
        return size_t{1};
    });
}

std::string Utf16LeToUtf8(std::string_view utf16le) {
    return FromUtf16().Run(utf16le, [](std::string& out, std::string_view) {
        out.append(kReplacement);
        return size_t{2};
    });
}

int CompareCp932(std::string_view utf8a, std::string_view utf8b) {
    // std::string compares through char_traits<char>, which compares as unsigned char.
    return Utf8ToCp932(utf8a).bytes.compare(Utf8ToCp932(utf8b).bytes);
}

std::string TruncateCp932(std::string_view cp932, size_t maxBytes) {
    size_t end = 0;
    while (end < cp932.size()) {
        size_t len = IsCp932LeadByte(static_cast<unsigned char>(cp932[end])) ? 2 : 1;
        if (end + len > maxBytes || end + len > cp932.size())
            break;
        end += len;
    }
    return std::string(cp932.substr(0, end));
}
