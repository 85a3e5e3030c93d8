// Calendar identities.
#include "document/calendar_id.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>

namespace {

std::string Hex(uint64_t a, uint64_t b) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%016llx%016llx", static_cast<unsigned long long>(a),
                  static_cast<unsigned long long>(b));
    return buf;
}

// FNV-1a over the bytes, from a given offset basis: two of them give 128 bits that stay the same
// from one build and machine to the next (std::hash does not promise that).
uint64_t Fnv1a(const std::string& s, uint64_t basis) {
    uint64_t h = basis;
    for (const char c : s) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h;
}

} // namespace

std::string NewCalendarId() {
    std::random_device source;
    std::uniform_int_distribution<uint64_t> any;
    return Hex(any(source), any(source));
}

std::string CalendarIdForPath(const std::string& path) {
    // The same file however it was named (relative, with "..").
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(path, ec);
    const std::string whole = (ec ? std::filesystem::path(path) : p).lexically_normal().string();
    return Hex(Fnv1a(whole, 14695981039346656037ull), Fnv1a(whole, 0x6c62272e07bb0142ull));
}
