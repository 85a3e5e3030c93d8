// What a PDF file says of its pages: their count and the first page's MediaBox in points.
#pragma once

#include <QFile>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>

struct PdfPages {
    int count = 0;
    QSizeF mediaBox;
};

inline PdfPages ReadPdfPages(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString bytes = QString::fromLatin1(file.readAll());
    PdfPages pages;
    pages.count = static_cast<int>(
        bytes.count(QRegularExpression(QStringLiteral("/Type\\s*/Page(?![s\\w])"))));
    const QRegularExpressionMatch box =
        QRegularExpression(
            QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)\\s*\\]"))
            .match(bytes);
    if (box.hasMatch())
        pages.mediaBox = QSizeF(box.captured(1).toDouble(), box.captured(2).toDouble());
    return pages;
}
