// A PNG reader for tests that forgives nothing a lenient decoder lets pass: every chunk's CRC,
// the zlib stream's own check (Adler-32) and its end, the chunk order, the exact amount of
// image data and each row's filter type. Independent of libpng, which Qt's reader uses.
// Returns "" when the file is sound, else what is wrong with it; `pixels` gets the image as
// 0xRRGGBB, row after row (8-bit truecolour only, the form the program writes).
#pragma once

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

struct StrictPng {
    uint32_t width = 0, height = 0;
    uint32_t dotsPerMeter = 0;
    std::vector<uint32_t> pixels;
};

inline std::string ReadStrictPng(std::string_view file, StrictPng& png) {
    const auto* p = reinterpret_cast<const unsigned char*>(file.data());
    const size_t size = file.size();
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < 8 || std::string_view(file.data(), 8) !=
                        std::string_view(reinterpret_cast<const char*>(kSignature), 8))
        return "no PNG signature";
    auto be32 = [&](size_t at) {
        return uint32_t{p[at]} << 24 | uint32_t{p[at + 1]} << 16 | uint32_t{p[at + 2]} << 8 |
               uint32_t{p[at + 3]};
    };
    std::string idat;
    bool header = false, ended = false, dataDone = false;
    for (size_t at = 8; !ended;) {
        if (size - at < 12)
            return "chunk cut short at byte " + std::to_string(at);
        const uint32_t length = be32(at);
        if (length > size - at - 12)
            return "chunk length past the end at byte " + std::to_string(at);
        const std::string type(file.substr(at + 4, 4));
        const unsigned char* data = p + at + 8;
        const uLong crc = crc32(crc32(0, p + at + 4, 4), data, static_cast<uInt>(length));
        if (crc != be32(at + 8 + length))
            return "CRC of " + type + " wrong";
        if (!header && type != "IHDR")
            return "first chunk is " + type + ", not IHDR";
        if (type == "IHDR") {
            if (header || length != 13)
                return "bad IHDR";
            header = true;
            png.width = be32(at + 8);
            png.height = be32(at + 12);
            if (png.width == 0 || png.height == 0 || data[8] != 8 || data[9] != 2 ||
                data[10] != 0 || data[11] != 0 || data[12] != 0)
                return "IHDR is not 8-bit truecolour without interlace";
        } else if (type == "pHYs" && length == 9) {
            png.dotsPerMeter = be32(at + 8);
        } else if (type == "IDAT") {
            if (dataDone)
                return "IDAT chunks not consecutive";
            idat.append(reinterpret_cast<const char*>(data), length);
        } else if (type == "IEND") {
            ended = true;
            if (at + 12 != size)
                return "bytes after IEND";
        } else if (!(type[0] & 0x20)) {
            return "unknown critical chunk " + type;
        }
        if (type != "IDAT" && !idat.empty())
            dataDone = true;
        at += 12 + length;
    }
    if (idat.empty())
        return "no IDAT";

    const size_t rowBytes = 1 + size_t{png.width} * 3;
    const size_t expected = rowBytes * png.height;
    std::vector<unsigned char> raw(expected + 1); // one more: data beyond the image shows
    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return "inflateInit";
    z.next_in = reinterpret_cast<unsigned char*>(idat.data());
    z.avail_in = static_cast<uInt>(idat.size());
    z.next_out = raw.data();
    z.avail_out = static_cast<uInt>(raw.size());
    const int rc = inflate(&z, Z_FINISH); // checks the Adler-32 at the stream's end
    const size_t produced = raw.size() - z.avail_out;
    const uInt left = z.avail_in;
    inflateEnd(&z);
    if (rc != Z_STREAM_END)
        return "zlib stream: " + std::string(rc == Z_DATA_ERROR  ? "corrupt or wrong check"
                                             : rc == Z_BUF_ERROR ? "cut short or too long"
                                                                 : "error " + std::to_string(rc));
    if (produced != expected)
        return "image data is " + std::to_string(produced) + " bytes, not " +
               std::to_string(expected);
    if (left != 0)
        return "bytes after the zlib stream";

    png.pixels.assign(size_t{png.width} * png.height, 0);
    std::vector<unsigned char> previous(rowBytes - 1, 0), row(rowBytes - 1);
    for (uint32_t y = 0; y < png.height; ++y) {
        const unsigned char* in = raw.data() + rowBytes * y;
        const unsigned filter = in[0];
        if (filter > 4)
            return "row " + std::to_string(y) + " has filter type " + std::to_string(filter);
        for (size_t i = 0; i < rowBytes - 1; ++i) {
            const int a = i >= 3 ? row[i - 3] : 0, b = previous[i],
                      c = i >= 3 ? previous[i - 3] : 0;
            int predictor = 0;
            switch (filter) {
            case 1:
                predictor = a;
                break;
            case 2:
                predictor = b;
                break;
            case 3:
                predictor = (a + b) / 2;
                break;
            case 4: {
                const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
                predictor = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
                break;
            }
            default:
                break;
            }
            row[i] = static_cast<unsigned char>(in[1 + i] + predictor);
        }
        for (uint32_t x = 0; x < png.width; ++x)
            png.pixels[size_t{y} * png.width + x] =
                uint32_t{row[3 * x]} << 16 | uint32_t{row[3 * x + 1]} << 8 | row[3 * x + 2];
        previous.swap(row);
    }
    return "";
}
