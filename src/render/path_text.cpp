// Lossless conversion of path bytes, with the escape of undecodable bytes in lone surrogates.
#include "render/path_text.h"

#include "text/utf8.h"

QString PathToQString(std::string_view bytes) {
    QString out;
    out.reserve(static_cast<qsizetype>(bytes.size()));
    for (size_t i = 0; i < bytes.size();) {
        size_t n = 0;
        const char32_t cp = DecodeUtf8(bytes.substr(i), n);
        if (n == 0) {
            out += QChar(static_cast<char16_t>(0xDC00 | static_cast<unsigned char>(bytes[i])));
            ++i;
            continue;
        }
        if (cp >= 0x10000) {
            out += QChar(static_cast<char16_t>(0xD800 | ((cp - 0x10000) >> 10)));
            out += QChar(static_cast<char16_t>(0xDC00 | ((cp - 0x10000) & 0x3FF)));
        } else {
            out += QChar(static_cast<char16_t>(cp));
        }
        i += n;
    }
    return out;
}

std::string QStringToPath(const QString& path) {
    std::string out;
    out.reserve(static_cast<size_t>(path.size()));
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t u = path[i].unicode();
        if (QChar::isHighSurrogate(u) && i + 1 < path.size() &&
            QChar::isLowSurrogate(path[i + 1].unicode())) {
            AppendUtf8(out, QChar::surrogateToUcs4(u, path[i + 1].unicode()));
            ++i;
        } else if (u >= 0xDC80 && u <= 0xDCFF) {
            out += static_cast<char>(u & 0xFF); // an escaped byte
        } else if (QChar::isSurrogate(u)) {
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}
