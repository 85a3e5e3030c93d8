// Painting in bands and encoding each row with libpng as soon as it is painted.
#include "view/banded_png.h"

#include <QImage>
#include <algorithm>
#include <csetjmp>
#include <png.h>
#include <vector>

namespace {

constexpr qsizetype kBandBytes = 8 << 20;

struct Sink {
    QIODevice* device;
    bool failed = false;
};

void WriteBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
    if (sink->device->write(reinterpret_cast<const char*>(data), static_cast<qint64>(length)) !=
        static_cast<qint64>(length)) {
        sink->failed = true;
        png_error(png, "write failed");
    }
}

void Flush(png_structp) {}

// libpng's own handlers print English to stderr; the caller says what went wrong instead.
[[noreturn]] void Fail(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

void Warn(png_structp, png_const_charp) {}

// Encodes the first `rows` rows of `band`; libpng reports its errors by longjmp to the caller's
// setjmp, so nothing here owns anything.
void WriteRows(png_structp png, const QImage& band, int rows, png_bytep row) {
    const int width = band.width();
    for (int y = 0; y < rows; ++y) {
        const auto* pixels = reinterpret_cast<const QRgb*>(band.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            row[3 * x] = static_cast<png_byte>(qRed(pixels[x]));
            row[3 * x + 1] = static_cast<png_byte>(qGreen(pixels[x]));
            row[3 * x + 2] = static_cast<png_byte>(qBlue(pixels[x]));
        }
        png_write_row(png, row);
    }
}

} // namespace

bool WriteBandedPng(QIODevice& out, QSize size, int dotsPerMeter, const PaintBand& paint,
                    std::string& error, int bandRows) {
    const int width = std::max(size.width(), 1), height = std::max(size.height(), 1);
    if (bandRows <= 0)
        bandRows = static_cast<int>(std::clamp<qsizetype>(
            kBandBytes / (static_cast<qsizetype>(width) * 4), 1, height));
    bandRows = std::min(bandRows, height);
    QImage band(width, bandRows, QImage::Format_RGB32);
    std::vector<png_byte> row(static_cast<size_t>(width) * 3);
    if (band.isNull()) {
        error = std::to_string(width) + " x " + std::to_string(height) +
                " ピクセルの画像は大きすぎて作れません。";
        return false;
    }
    Sink sink{&out};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, Warn);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        error = "PNG を作れませんでした。";
        return false;
    }
    // Every object that lives across this point was made before it.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        error = sink.failed ? "書き込めませんでした。" : "PNG を作れませんでした。";
        return false;
    }
    png_set_write_fn(png, &sink, WriteBytes, Flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_pHYs(png, info, static_cast<png_uint_32>(dotsPerMeter),
                 static_cast<png_uint_32>(dotsPerMeter), PNG_RESOLUTION_METER);
    // A page is mostly flat colour, long runs that zlib's fastest level finds without help:
    // trying every filter on every row (libpng's default) and harder levels cost several times
    // the time for files a few per cent smaller.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_compression_level(png, 1);
    png_write_info(png, info);
    for (int top = 0; top < height; top += bandRows) {
        const int rows = std::min(bandRows, height - top);
        band.fill(Qt::white);
        {
            QPainter painter(&band);
            painter.translate(0, -top);
            paint(painter, QRect(0, top, width, rows));
        }
        WriteRows(png, band, rows, row.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}
