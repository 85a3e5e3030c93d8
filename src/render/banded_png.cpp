// Painting in bands and encoding each band as soon as it is painted: the rows go through zlib
// in pieces compressed side by side, joined into the one stream PNG wants.
#include "render/banded_png.h"

#include <QCoreApplication>
#include <QImage>
#include <QtEndian>
#include <algorithm>
#include <future>
#include <thread>
#include <vector>
#include <zlib.h>

namespace {

// A band's pixels; with its rows and their compressed pieces about three times that in all.
constexpr qsizetype kBandBytes = 4 << 20;
constexpr int kLevel = 1; // a page is mostly flat colour: long runs the fastest level finds

// One piece of the image data compressed on its own: raw deflate blocks that end on a byte
// boundary (Z_SYNC_FLUSH), so that pieces laid end to end form one stream, the last one closing
// it. zlib's own check of the whole is put together from each piece's.
struct Piece {
    std::vector<unsigned char> deflated;
    uLong adler = 1;
    uLong length = 0;
    bool ok = false;
};

Piece Deflate(const unsigned char* data, size_t length, bool last) {
    Piece p;
    p.length = static_cast<uLong>(length);
    p.adler = adler32(1, data, static_cast<uInt>(length));
    z_stream z{};
    if (deflateInit2(&z, kLevel, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return p;
    p.deflated.resize(deflateBound(&z, static_cast<uLong>(length)) + 64);
    z.next_in = const_cast<unsigned char*>(data);
    z.avail_in = static_cast<uInt>(length);
    z.next_out = p.deflated.data();
    z.avail_out = static_cast<uInt>(p.deflated.size());
    const int rc = deflate(&z, last ? Z_FINISH : Z_SYNC_FLUSH);
    p.ok = last ? rc == Z_STREAM_END : rc == Z_OK && z.avail_in == 0;
    p.deflated.resize(p.deflated.size() - z.avail_out);
    deflateEnd(&z);
    return p;
}

class PngWriter {
public:
    explicit PngWriter(QIODevice& out) : out_(out) {}

    bool Chunk(const char type[4], const unsigned char* data, size_t length) {
        unsigned char head[8];
        qToBigEndian<quint32>(static_cast<quint32>(length), head);
        std::copy(type, type + 4, head + 4);
        uLong crc = crc32(0, head + 4, 4);
        if (length > 0) // crc32 with no data starts over
            crc = crc32(crc, data, static_cast<uInt>(length));
        unsigned char tail[4];
        qToBigEndian<quint32>(static_cast<quint32>(crc), tail);
        return Write(head, 8) && (length == 0 || Write(data, length)) && Write(tail, 4);
    }
    bool Write(const unsigned char* data, size_t length) {
        ok_ = ok_ && out_.write(reinterpret_cast<const char*>(data), static_cast<qint64>(length)) ==
                         static_cast<qint64>(length);
        return ok_;
    }
    bool ok() const { return ok_; }

private:
    QIODevice& out_;
    bool ok_ = true;
};

} // namespace

bool WriteBandedPng(QIODevice& out, QSize size, int dotsPerMeter, const PaintBand& paint,
                    std::string& error, int bandRows) {
    const int width = std::max(size.width(), 1), height = std::max(size.height(), 1);
    if (bandRows <= 0)
        bandRows = static_cast<int>(
            std::clamp<qsizetype>(kBandBytes / (static_cast<qsizetype>(width) * 4), 1, height));
    bandRows = std::min(bandRows, height);
    QImage band(width, bandRows, QImage::Format_RGB32);
    // Each row as PNG stores it: filter type 0 (none), then red, green, blue.
    const size_t rowBytes = 1 + static_cast<size_t>(width) * 3;
    std::vector<unsigned char> rows;
    if (band.isNull() || rowBytes > (size_t{1} << 30)) {
        error =
            QCoreApplication::translate("Export", "%1 x %2 ピクセルの画像は大きすぎて作れません。")
                .arg(width)
                .arg(height)
                .toStdString();
        return false;
    }
    rows.resize(rowBytes * static_cast<size_t>(bandRows));

    PngWriter png(out);
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    png.Write(kSignature, 8);
    unsigned char header[13] = {};
    qToBigEndian<quint32>(static_cast<quint32>(width), header);
    qToBigEndian<quint32>(static_cast<quint32>(height), header + 4);
    header[8] = 8; // bits per sample
    header[9] = 2; // truecolour: opaque red, green, blue
    png.Chunk("IHDR", header, sizeof header);
    unsigned char physical[9] = {};
    qToBigEndian<quint32>(static_cast<quint32>(dotsPerMeter), physical);
    qToBigEndian<quint32>(static_cast<quint32>(dotsPerMeter), physical + 4);
    physical[8] = 1; // per metre
    png.Chunk("pHYs", physical, sizeof physical);
    static const unsigned char kZlibHeader[2] = {0x78, 0x01}; // deflate, 32 KB window, fastest
    png.Chunk("IDAT", kZlibHeader, 2);

    const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    uLong adler = 1;
    bool ok = true;
    for (int top = 0; top < height && ok && png.ok(); top += bandRows) {
        const int count = std::min(bandRows, height - top);
        band.fill(Qt::white);
        {
            QPainter painter(&band);
            painter.translate(0, -top);
            paint(painter, QRect(0, top, width, count));
        }
        for (int y = 0; y < count; ++y) {
            const auto* pixels = reinterpret_cast<const QRgb*>(band.constScanLine(y));
            unsigned char* row = rows.data() + rowBytes * static_cast<size_t>(y);
            row[0] = 0;
            for (int x = 0; x < width; ++x) {
                row[1 + 3 * x] = static_cast<unsigned char>(qRed(pixels[x]));
                row[2 + 3 * x] = static_cast<unsigned char>(qGreen(pixels[x]));
                row[3 + 3 * x] = static_cast<unsigned char>(qBlue(pixels[x]));
            }
        }
        // The band's rows in as many pieces as there are workers, compressed at once.
        const bool lastBand = top + count >= height;
        const int per = (count + static_cast<int>(workers) - 1) / static_cast<int>(workers);
        std::vector<std::future<Piece>> pieces;
        for (int first = 0; first < count; first += per) {
            const int n = std::min(per, count - first);
            const bool last = lastBand && first + n >= count;
            const unsigned char* data = rows.data() + rowBytes * static_cast<size_t>(first);
            const size_t length = rowBytes * static_cast<size_t>(n);
            pieces.push_back(std::async(pieces.empty() ? std::launch::deferred : std::launch::async,
                                        Deflate, data, length, last));
        }
        for (std::future<Piece>& f : pieces) {
            const Piece p = f.get();
            ok = ok && p.ok;
            adler = adler32_combine(adler, p.adler, static_cast<z_off_t>(p.length));
            if (ok && !p.deflated.empty())
                png.Chunk("IDAT", p.deflated.data(), p.deflated.size());
        }
    }
    unsigned char check[4];
    qToBigEndian<quint32>(static_cast<quint32>(adler), check);
    png.Chunk("IDAT", check, 4);
    png.Chunk("IEND", nullptr, 0);
    if (!ok) {
        error = QCoreApplication::translate("Export", "PNG を作れませんでした。").toStdString();
        return false;
    }
    if (!png.ok()) {
        error = QCoreApplication::translate("Export", "書き込めませんでした。").toStdString();
        return false;
    }
    return true;
}
