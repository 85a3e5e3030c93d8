// What a PDF viewer sees in a file, read with poppler's pdfinfo and pdftotext: page count, the
// first page's size and rotation, the title and the words with their boxes.
#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

struct PdfProbe {
    bool ok = false;
    int pages = 0;
    QSizeF pageSize; // points
    int rotation = 0;
    QString title;
    QString text;
    // True when the words run up or down the sheet: a landscape page on portrait paper.
    bool sideways = false;

    std::vector<std::pair<QString, QRectF>> words; // in points from the top left

    bool Has(const QString& word) const { return text.contains(word); }
    // The box of the first such word; an empty box when there is none.
    QRectF Box(const QString& word) const {
        for (const auto& [w, box] : words)
            if (w == word)
                return box;
        return {};
    }
};

inline QString RunTool(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline PdfProbe ProbePdf(const QString& path) {
    PdfProbe probe;
    const QString info = RunTool(QStringLiteral("pdfinfo"), {path});
    if (info.isEmpty())
        return probe;
    auto field = [&](const char* name) {
        const QRegularExpression re(QStringLiteral("^%1:\\s*(.*)$").arg(QLatin1String(name)),
                                    QRegularExpression::MultilineOption);
        return re.match(info).captured(1).trimmed();
    };
    probe.pages = field("Pages").toInt();
    probe.title = field("Title");
    probe.rotation = field("Page rot").toInt();
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("([0-9.]+) x ([0-9.]+) pts")).match(field("Page size"));
    probe.pageSize = QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble());

    const QString boxes =
        RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, "-"});
    const QRegularExpression word(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                       "yMax=\"([0-9.]+)\">([^<]*)</word>"));
    int across = 0, down = 0;
    QStringList words;
    for (auto it = word.globalMatch(boxes); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QRectF box(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                         QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
        words << m.captured(5);
        probe.words.emplace_back(m.captured(5), box);
        if (m.captured(5).size() < 4)
            continue; // too short to tell which way it runs
        (box.width() > box.height() ? across : down)++;
    }
    probe.text = words.join(' ');
    probe.sideways = down > across;
    probe.ok = true;
    return probe;
}

// The page stands in the same place on both sheets: the month titles' boxes agree to half a point.
inline void ExpectSamePlacement(const PdfProbe& expected, const PdfProbe& actual) {
    for (const char* word : {"January", "December"}) {
        SCOPED_TRACE(word);
        const QRectF a = expected.Box(QString::fromLatin1(word));
        const QRectF b = actual.Box(QString::fromLatin1(word));
        ASSERT_FALSE(a.isEmpty());
        EXPECT_NEAR(b.left(), a.left(), 0.5);
        EXPECT_NEAR(b.top(), a.top(), 0.5);
        EXPECT_NEAR(b.width(), a.width(), 0.5);
    }
}
