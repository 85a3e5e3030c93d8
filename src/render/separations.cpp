// Plates through Ghostscript's tiffsep, read from its uncompressed TIFF files.
#include "render/separations.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>

namespace {

uint32_t Read(const QByteArray& d, qsizetype at, int bytes, bool little) {
    if (at < 0 || at + bytes > d.size())
        return 0;
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) {
        const uint32_t b = static_cast<uint8_t>(d[at + (little ? i : bytes - 1 - i)]);
        v |= b << (8 * i);
    }
    return v;
}

} // namespace

bool ReadPlateTiff(const QByteArray& d, InkPlate& plate) {
    if (d.size() < 8 || !(d.startsWith("II*") || d.startsWith("MM\0*")))
        return false;
    const bool little = d[0] == 'I';
    const qsizetype ifd = Read(d, 4, 4, little);
    const int count = static_cast<int>(Read(d, ifd, 2, little));
    uint32_t width = 0, height = 0, bits = 0, compression = 1, photometric = 1, rows = 0;
    std::vector<uint32_t> offsets, sizes;
    const auto values = [&](qsizetype entry, std::vector<uint32_t>& out) {
        const uint32_t type = Read(d, entry + 2, 2, little), n = Read(d, entry + 4, 4, little);
        const int size = type == 3 ? 2 : 4;
        const qsizetype at = n * static_cast<uint32_t>(size) <= 4
                                 ? entry + 8
                                 : static_cast<qsizetype>(Read(d, entry + 8, 4, little));
        for (uint32_t i = 0; i < n && i < 100000; ++i)
            out.push_back(Read(d, at + static_cast<qsizetype>(i) * size, size, little));
    };
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = ifd + 2 + 12 * i;
        std::vector<uint32_t> v;
        values(entry, v);
        const uint32_t first = v.empty() ? 0 : v[0];
        switch (Read(d, entry, 2, little)) {
        case 256:
            width = first;
            break;
        case 257:
            height = first;
            break;
        case 258:
            bits = first;
            break;
        case 259:
            compression = first;
            break;
        case 262:
            photometric = first;
            break;
        case 273:
            offsets = v;
            break;
        case 278:
            rows = first;
            break;
        case 279:
            sizes = v;
            break;
        default:
            break;
        }
    }
    if (bits != 8 || compression != 1 || width == 0 || height == 0 || width > 100000 ||
        height > 100000 || offsets.size() != sizes.size())
        return false;
    plate.width = static_cast<int>(width);
    plate.height = static_cast<int>(height);
    plate.ink.assign(static_cast<size_t>(width) * height, 0);
    size_t at = 0;
    for (size_t s = 0; s < offsets.size(); ++s) {
        const qsizetype begin = offsets[s];
        if (begin + static_cast<qsizetype>(sizes[s]) > d.size())
            return false;
        const size_t n = std::min<size_t>(sizes[s], plate.ink.size() - at);
        std::copy_n(reinterpret_cast<const uint8_t*>(d.constData() + begin), n,
                    plate.ink.begin() + static_cast<std::ptrdiff_t>(at));
        at += n;
    }
    (void)rows;
    if (at != plate.ink.size())
        return false;
    // tiffsep writes its plates as film: 0 is full ink unless the file says white is zero.
    if (photometric == 1)
        for (uint8_t& v : plate.ink)
            v = static_cast<uint8_t>(255 - v);
    return true;
}

bool RunGhostscript(const QStringList& arguments, QString& output) {
    const QString gs = QStandardPaths::findExecutable(QStringLiteral("gs"));
    if (gs.isEmpty())
        return false;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(gs, arguments);
    const bool ok = process.waitForStarted(10000) && process.waitForFinished(300000) &&
                    process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(5000);
    }
    output = QString::fromLocal8Bit(process.readAll()).trimmed();
    return ok;
}

bool SeparatePage(const QString& pdfPath, int page, int dpi, std::vector<InkPlate>& plates,
                  std::string& error) {
    if (QStandardPaths::findExecutable(QStringLiteral("gs")).isEmpty()) {
        error = QCoreApplication::translate(
                    "Press", "色版の分解には Ghostscript (gs) が要りますが、見つかりません。")
                    .toStdString();
        return false;
    }
    QTemporaryDir work;
    if (!work.isValid()) {
        error =
            QCoreApplication::translate("Press", "作業用のフォルダーを作れません。").toStdString();
        return false;
    }
    QString output;
    if (!RunGhostscript(
            {QStringLiteral("-q"), QStringLiteral("-dBATCH"), QStringLiteral("-dNOPAUSE"),
             QStringLiteral("-dSAFER"), QStringLiteral("-sDEVICE=tiffsep"),
             QStringLiteral("-sCompression=none"), QStringLiteral("-r%1").arg(dpi),
             QStringLiteral("-dFirstPage=%1").arg(page), QStringLiteral("-dLastPage=%1").arg(page),
             QStringLiteral("-sOutputFile=") + work.filePath(QStringLiteral("p.tif")), pdfPath},
            output)) {
        error = QCoreApplication::translate("Press", "Ghostscript が色版を分解できませんでした: ")
                    .toStdString() +
                output.toStdString();
        return false;
    }
    plates.clear();
    const QStringList files =
        QDir(work.path()).entryList({QStringLiteral("p(*).tif")}, QDir::Files, QDir::Name);
    for (const QString& name : files) {
        QFile file(work.filePath(name));
        InkPlate plate;
        plate.name = name.mid(2, name.size() - 7);
        if (!file.open(QIODevice::ReadOnly) || !ReadPlateTiff(file.readAll(), plate)) {
            error = QCoreApplication::translate("Press", "色版の画像を読めませんでした。")
                        .toStdString();
            return false;
        }
        plates.push_back(std::move(plate));
    }
    if (plates.empty()) {
        error =
            QCoreApplication::translate("Press", "色版の画像を読めませんでした。").toStdString();
        return false;
    }
    return true;
}
