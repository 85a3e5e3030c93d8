// Little-endian reading and writing of byte buffers, with the archive string form of the calendar
// file. The reader never reads past its span and never allocates more than the bytes left.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/core_text.h"

// Reads little-endian values from a span. The first failure sticks: later reads return 0 and
// leave the error (which names the byte offset and the item being read) as it was, so a chain of
// reads is checked once at its end.
class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    // Names what is read next, for error messages ("年表示のフォント").
    void SetItem(std::string_view item) {
        if (ok()) {
            item_.assign(item);
            inRecord_ = false;
        }
    }
    // The records of a list, named `record` (already translated) in messages; SetRecord then
    // says which one is read. The name is only put together when a message needs it, as a list
    // reads thousands of records that never fail.
    void BeginRecords(std::string_view record, uint32_t count) {
        if (ok()) {
            recordName_.assign(record);
            recordCount_ = count;
        }
    }
    void SetRecord(uint32_t index) {
        if (ok()) {
            inRecord_ = true;
            recordIndex_ = index;
        }
    }
    std::string Item() const {
        if (!inRecord_)
            return item_;
        return FormatCoreText(
            CoreText("Reader", "%1（%2 件中 %3 件目）"),
            {recordName_, std::to_string(recordCount_), std::to_string(recordIndex_)});
    }

    bool ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }
    // Where the failing read started.
    size_t ErrorOffset() const { return errorOffset_; }

    size_t Offset() const { return offset_; }
    size_t Size() const { return bytes_.size(); }
    size_t Remaining() const { return bytes_.size() - offset_; }

    uint8_t U8() {
        if (!Need(1))
            return 0;
        return bytes_[offset_++];
    }
    uint16_t U16() {
        if (!Need(2))
            return 0;
        uint16_t v = static_cast<uint16_t>(bytes_[offset_] | (bytes_[offset_ + 1] << 8));
        offset_ += 2;
        return v;
    }
    uint32_t U32() {
        if (!Need(4))
            return 0;
        uint32_t v = static_cast<uint32_t>(bytes_[offset_]) |
                     (static_cast<uint32_t>(bytes_[offset_ + 1]) << 8) |
                     (static_cast<uint32_t>(bytes_[offset_ + 2]) << 16) |
                     (static_cast<uint32_t>(bytes_[offset_ + 3]) << 24);
        offset_ += 4;
        return v;
    }
    int32_t I32() { return static_cast<int32_t>(U32()); }

    void Skip(size_t n) {
        if (Need(n))
            offset_ += n;
    }

    // `n` bytes, or nothing (and the error) when fewer are left; nothing is allocated before the
    // length is known to fit.
    std::string Bytes(uint64_t n) {
        if (!Need(n))
            return {};
        std::string out(reinterpret_cast<const char*>(bytes_.data() + offset_),
                        static_cast<size_t>(n));
        offset_ += static_cast<size_t>(n);
        return out;
    }

    // The next `n` bytes in place, or nothing (and the error) when fewer are left.
    std::string_view View(uint64_t n) {
        if (!Need(n))
            return {};
        std::string_view out(reinterpret_cast<const char*>(bytes_.data() + offset_),
                             static_cast<size_t>(n));
        offset_ += static_cast<size_t>(n);
        return out;
    }

    // Checks a count of items, each at least `minItemSize` bytes, against the bytes left.
    bool CheckCount(uint64_t count, size_t minItemSize) {
        if (!ok())
            return false;
        if (count <= Remaining() / minItemSize)
            return true;
        Fail(FormatCoreText(CoreText("Reader", "%1の件数 %2 が残りの %3 バイトに収まりません"),
                            {Item(), std::to_string(count), std::to_string(Remaining())}));
        return false;
    }
    // Checks a length in bytes against the bytes left.
    bool CheckLength(uint64_t length, std::string_view what) {
        if (!ok())
            return false;
        if (length <= Remaining())
            return true;
        Fail(FormatCoreText(
            CoreText("Reader", "%1の長さ %2 バイトが残りの %3 バイトを超えています（%4）"),
            {CoreText("Reader", std::string(what).c_str()), std::to_string(length),
             std::to_string(Remaining()), Item()}));
        return false;
    }

    // Records a failure at the current offset; the first one wins.
    void Fail(std::string message) {
        if (!ok())
            return;
        error_ = std::move(message);
        errorOffset_ = offset_;
    }

private:
    bool Need(uint64_t n) {
        if (!ok())
            return false;
        if (n <= Remaining())
            return true;
        Fail(FormatCoreText(
            CoreText("Reader", "ファイルが %1 バイト中 %2 バイトで終わっています（%3の途中）"),
            {std::to_string(offset_ + n), std::to_string(Size()), Item()}));
        return false;
    }

    std::span<const uint8_t> bytes_;
    size_t offset_ = 0;
    std::string item_ = CoreText("Reader", "ファイル");
    bool inRecord_ = false; // the item is record recordIndex_ of a list of recordCount_
    std::string recordName_;
    uint32_t recordIndex_ = 0, recordCount_ = 0;
    std::string error_;
    size_t errorOffset_ = 0;
};

// Appends little-endian values to a growing buffer.
class ByteWriter {
public:
    void Reserve(size_t n) { bytes_.reserve(n); }
    void U8(uint8_t v) { bytes_.push_back(v); }
    void U16(uint16_t v) {
        bytes_.push_back(static_cast<uint8_t>(v));
        bytes_.push_back(static_cast<uint8_t>(v >> 8));
    }
    void U32(uint32_t v) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes_.push_back(static_cast<uint8_t>(v >> shift));
    }
    void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
    void Zeros(size_t n) { bytes_.insert(bytes_.end(), n, 0); }
    void Bytes(std::string_view b) { bytes_.insert(bytes_.end(), b.begin(), b.end()); }

    size_t Size() const { return bytes_.size(); }
    const std::vector<uint8_t>& View() const { return bytes_; }
    std::vector<uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
};

// The archive string form: a length prefix, then the bytes without a terminating zero. The prefix
// is one byte below 255; else 0xFF and a 16-bit length below 0xFFFE; else 0xFF, 0xFFFF and a
// 32-bit length. 0xFF followed by 0xFFFE marks a UTF-16LE string whose length in 16-bit units
// follows in the same forms.
struct ArchiveString {
    std::string bytes; // code page 932, or UTF-16LE when `utf16`
    bool utf16 = false;
};

namespace archive_detail {
inline constexpr uint64_t kUtf16Marker = ~uint64_t{0};

// `allowMarker` is false after a marker: there a 16-bit 0xFFFE is a plain length.
inline uint64_t ReadLength(ByteReader& r, bool allowMarker) {
    uint8_t b = r.U8();
    if (b < 0xFF)
        return b;
    uint16_t w = r.U16();
    if (w == 0xFFFE && allowMarker)
        return kUtf16Marker;
    if (w < 0xFFFF)
        return w;
    return r.U32();
}

inline void WriteLength(ByteWriter& w, uint32_t length) {
    if (length < 0xFF) {
        w.U8(static_cast<uint8_t>(length));
    } else if (length < 0xFFFE) {
        w.U8(0xFF);
        w.U16(static_cast<uint16_t>(length));
    } else {
        w.U8(0xFF);
        w.U16(0xFFFF);
        w.U32(length);
    }
}
} // namespace archive_detail

// False (with the reader's error) when the string does not fit in the bytes left.
inline bool ReadArchiveString(ByteReader& r, ArchiveString& out) {
    out.bytes.clear();
    out.utf16 = false;
    uint64_t length = archive_detail::ReadLength(r, true);
    if (length == archive_detail::kUtf16Marker) {
        out.utf16 = true;
        length = archive_detail::ReadLength(r, false) * 2;
    }
    if (!r.CheckLength(length, CORE_TEXT_NOOP("Reader", "文字列")))
        return false;
    out.bytes.assign(r.View(length)); // reuses what `out` holds: lists read thousands
    return r.ok();
}

inline void WriteArchiveString(ByteWriter& w, std::string_view bytes) {
    archive_detail::WriteLength(w, static_cast<uint32_t>(bytes.size()));
    w.Bytes(bytes);
}

// `utf16le` holds whole 16-bit units.
inline void WriteArchiveStringUtf16(ByteWriter& w, std::string_view utf16le) {
    w.U8(0xFF);
    w.U16(0xFFFE);
    archive_detail::WriteLength(w, static_cast<uint32_t>(utf16le.size() / 2));
    w.Bytes(utf16le.substr(0, utf16le.size() / 2 * 2));
}
