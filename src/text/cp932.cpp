// Code page 932 conversions through tables filled from glibc iconv, one character at a time.
#include "text/cp932.h"

#include <atomic>
#include <cerrno>
#include <iconv.h>
#include <utility>

#include "text/utf8.h"

namespace {

// One conversion descriptor per direction and thread, opened on first use. iconv is the source
// of every mapping; the tables below only remember its answers.
// iconv's own "no descriptor" value.
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1); // NOLINT(performance-no-int-to-ptr)

class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (cd_ != kNoConverter)
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Converts all of `in` in one call; false when iconv stops before the end (errno says why).
    bool Convert(std::string_view in, std::string& out) {
        out.clear();
        if (cd_ == kNoConverter) {
            errno = EILSEQ;
            return false;
        }
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char buffer[16];
        char* src = const_cast<char*>(in.data());
        size_t srcLeft = in.size();
        char* dst = buffer;
        size_t dstLeft = sizeof buffer;
        const size_t rc = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
        out.assign(buffer, static_cast<size_t>(dst - buffer));
        return rc != static_cast<size_t>(-1) && srcLeft == 0;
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

constexpr uint32_t kReplacementCodePoint = 0xFFFD;
constexpr char kQuestion = '?';

// The single code point that `utf8` (one whole character) stands for, or nothing.
bool DecodeOneUtf8(std::string_view utf8, uint32_t& cp) {
    size_t length = 0;
    cp = DecodeUtf8(utf8, length);
    return length != 0 && length == utf8.size();
}

// Table entries: zero until iconv has been asked, then kKnown with what it said.
constexpr uint32_t kKnown = 1u << 31;
constexpr uint32_t kNoForm = 1u << 30;   // encoding: iconv has no bytes for the character
constexpr uint32_t kOneWay = 1u << 29;   // encoding: the bytes decode to another character
constexpr uint32_t kTwoBytes = 1u << 28; // encoding: the low 16 bits are lead and trail byte
constexpr uint32_t kLead = 1u << 27;     // single byte: it starts a double-byte character
constexpr uint32_t kInvalid = 1u << 26;  // decoding: the bytes form no character
constexpr uint32_t kValueMask = 0x1FFFFF;

// Relaxed atomics: two threads that fill an entry at once store the same value.
std::atomic<uint32_t> gEncode[0x10000];
std::atomic<uint32_t> gSingle[0x100];
std::atomic<uint32_t> gPair[0x10000];

uint32_t DecodedEntry(std::string_view bytes) {
    std::string utf8;
    uint32_t cp = 0;
    if (FromCp932().Convert(bytes, utf8) && DecodeOneUtf8(utf8, cp))
        return kKnown | cp;
    if (errno == EINVAL && bytes.size() == 1)
        return kKnown | kLead;
    return kKnown | kInvalid;
}

// The fills ask iconv, once per entry; kept out of line so that the lookups stay small enough to
// be inlined into the conversion loops.
[[gnu::noinline]] uint32_t FillSingle(unsigned char byte) {
    const char c = static_cast<char>(byte);
    const uint32_t e = DecodedEntry(std::string_view(&c, 1));
    gSingle[byte].store(e, std::memory_order_relaxed);
    return e;
}

[[gnu::noinline]] uint32_t FillPair(unsigned char lead, unsigned char trail) {
    const char c[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    const uint32_t e = DecodedEntry(std::string_view(c, 2));
    gPair[(size_t{lead} << 8) | trail].store(e, std::memory_order_relaxed);
    return e;
}

inline uint32_t SingleEntry(unsigned char byte) {
    const uint32_t e = gSingle[byte].load(std::memory_order_relaxed);
    return e != 0 ? e : FillSingle(byte);
}

inline uint32_t PairEntry(unsigned char lead, unsigned char trail) {
    const uint32_t e = gPair[(size_t{lead} << 8) | trail].load(std::memory_order_relaxed);
    return e != 0 ? e : FillPair(lead, trail);
}

[[gnu::noinline]] uint32_t FillEncode(uint32_t cp) {
    std::string utf8, bytes;
    AppendUtf8(utf8, cp);
    uint32_t e;
    if (!ToCp932().Convert(utf8, bytes) || bytes.empty() || bytes.size() > 2) {
        e = kKnown | kNoForm;
    } else {
        const auto b = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
        const uint32_t back = bytes.size() == 1 ? SingleEntry(b(0)) : PairEntry(b(0), b(1));
        e = kKnown | (bytes.size() == 1 ? b(0) : (kTwoBytes | (uint32_t{b(0)} << 8) | b(1)));
        // glibc maps some characters onto others without a word (U+00A5 to 0x5C, which reads
        // back as a backslash); such a form does not keep the text.
        if ((back & (kLead | kInvalid)) || (back & kValueMask) != cp)
            e |= kOneWay;
    }
    gEncode[cp].store(e, std::memory_order_relaxed);
    return e;
}

inline uint32_t EncodeEntry(uint32_t cp) {
    const uint32_t e = gEncode[cp].load(std::memory_order_relaxed);
    return e != 0 ? e : FillEncode(cp);
}

} // namespace

Cp932Encoded Utf8ToCp932(std::string_view utf8) {
    // Locals rather than members: stores through `char*` could alias them, which would make
    // the compiler reload every one of them for each character.
    const char* const in = utf8.data();
    const size_t size = utf8.size();
    bool lossy = false;
    // Every character gives at most two bytes.
    std::string out(size * 2, '\0');
    char* dst = out.data();
    size_t i = 0;
    while (i < size) {
        const auto c = static_cast<unsigned char>(in[i]);
        size_t length = 1;
        uint32_t cp = c;
        if (c >= 0x80)
            cp = DecodeUtf8(std::string_view(in + i, size - i), length);
        if (length == 0) {
            lossy = true;
            *dst++ = kQuestion;
            i += Utf8BadSequenceLength(utf8.substr(i));
            continue;
        }
        i += length;
        // Code page 932 has no character past the Basic Multilingual Plane.
        const uint32_t e = cp < 0x10000 ? EncodeEntry(cp) : (kKnown | kNoForm);
        if (e & (kNoForm | kOneWay))
            lossy = true;
        if (e & kNoForm) {
            *dst++ = kQuestion;
            continue;
        }
        if (e & kTwoBytes)
            *dst++ = static_cast<char>((e >> 8) & 0xFF);
        *dst++ = static_cast<char>(e & 0xFF);
    }
    out.resize(static_cast<size_t>(dst - out.data()));
    return {std::move(out), lossy};
}

std::string Cp932ToUtf8(std::string_view cp932) {
    const char* const in = cp932.data();
    const size_t size = cp932.size();
    // One byte gives at most three (U+FFFD), two bytes at most three.
    std::string out(size * 3, '\0');
    char* dst = out.data();
    size_t i = 0;
    while (i < size) {
        const auto b = static_cast<unsigned char>(in[i]);
        uint32_t e = SingleEntry(b);
        if (b < 0x80 && e == (kKnown | b)) { // the common ASCII case
            *dst++ = static_cast<char>(b);
            ++i;
            continue;
        }
        size_t used = 1;
        if ((e & kLead) && i + 1 < size) {
            const uint32_t pair = PairEntry(b, static_cast<unsigned char>(in[i + 1]));
            if (!(pair & kInvalid)) {
                e = pair;
                used = 2;
            }
        }
        // A lead byte without a partner, or a byte that is no character, stands for itself
        // only; what follows it is decoded afresh.
        dst = PutUtf8(dst, (e & (kLead | kInvalid)) && used == 1 ? kReplacementCodePoint
                                                                 : (e & kValueMask));
        i += used;
    }
    out.resize(static_cast<size_t>(dst - out.data()));
    return out;
}

std::string Utf16LeToUtf8(std::string_view utf16le) {
    std::string out;
    out.reserve(utf16le.size() * 3 / 2);
    const auto unit = [&](size_t i) {
        return static_cast<uint32_t>(static_cast<unsigned char>(utf16le[i])) |
               (static_cast<uint32_t>(static_cast<unsigned char>(utf16le[i + 1])) << 8);
    };
    size_t i = 0;
    while (i + 1 < utf16le.size()) {
        uint32_t u = unit(i);
        i += 2;
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < utf16le.size()) {
            const uint32_t low = unit(i);
            if (low >= 0xDC00 && low < 0xE000) {
                AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
                i += 2;
                continue;
            }
        }
        AppendUtf8(out, u >= 0xD800 && u < 0xE000 ? kReplacementCodePoint : u);
    }
    if (i < utf16le.size()) // half a unit at the end
        AppendUtf8(out, kReplacementCodePoint);
    return out;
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
