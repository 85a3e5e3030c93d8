// A page drawn over every page of another PDF by an incremental update, as a viewer and a checker
// read it: both PDFs' texts where they were drawn, in their own fonts even where the two PDFs name
// their fonts alike, and a base or an overlay this reader cannot take refused.
#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "render/pdf_overlay.h"
#include "support/pdf_probe.h"

namespace {

// A PDF in memory of `pages` A4 pages, each with `text` at `y` points from the top.
QByteArray PdfOf(const QString& text, double y, const QString& family, int pages = 1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(72);
    QPainter painter(&writer);
    QFont font(family);
    font.setPixelSize(20);
    painter.setFont(font);
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            writer.newPage();
        painter.drawText(QPointF(72, y), text);
    }
    painter.end();
    return bytes;
}

TEST(PdfOverlay, BothPagesTextsInTheirOwnFontsAndPlaces) {
    // Each PDF calls its first font by the same name: only the form's own resources keep the
    // overlay's text in its face.
    const QByteArray below = PdfOf("BASELINE", 100, "Liberation Serif", 2);
    const QByteArray above = PdfOf("株式会社たぶ 03-1234", 700, "Noto Sans CJK JP");
    CPdfObjects base;
    std::string error;
    ASSERT_TRUE(base.Parse(below, error)) << error;
    QByteArray out;
    ASSERT_TRUE(OverlaidPdf(base, above, out, error)) << error;
    QTemporaryDir dir;
    const auto save = [&](const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QString::fromUtf8(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    };
    const QString path = save("over.pdf", out);

    // Each text where its own PDF has it.
    const PdfProbe probe = ProbePdf(path);
    ASSERT_TRUE(probe.ok);
    EXPECT_EQ(probe.pages, 2);
    const struct {
        const char* word;
        QRectF alone;
    } words[] = {{"BASELINE", ProbePdf(save("below.pdf", below)).Box("BASELINE")},
                 {"株式会社たぶ", ProbePdf(save("above.pdf", above)).Box("株式会社たぶ")}};
    for (const auto& w : words) {
        const QRectF box = probe.Box(QString::fromUtf8(w.word));
        ASSERT_FALSE(w.alone.isEmpty()) << w.word;
        EXPECT_NEAR(box.left(), w.alone.left(), 0.5) << w.word << ": " << probe.text.toStdString();
        EXPECT_NEAR(box.bottom(), w.alone.bottom(), 0.5) << w.word;
    }
    // On every page of the base.
    const QString second = RunTool(QStringLiteral("pdftotext"), {"-f", "2", "-l", "2", path, "-"});
    EXPECT_TRUE(second.contains(QStringLiteral("BASELINE"))) << second.toStdString();
    EXPECT_TRUE(second.contains(QStringLiteral("株式会社たぶ 03-1234"))) << second.toStdString();

    QProcess check;
    check.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), path});
    ASSERT_TRUE(check.waitForFinished(60000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
    const QString fonts = RunTool(QStringLiteral("pdffonts"), {path});
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationSerif"))) << fonts.toStdString();
    EXPECT_TRUE(fonts.contains(QStringLiteral("NotoSansCJK"))) << fonts.toStdString();
}

TEST(PdfOverlay, WhatItCannotTakeIsRefused) {
    std::string error;
    CPdfObjects one;
    ASSERT_TRUE(one.Parse(PdfOf("A", 100, "Liberation Serif"), error));
    QByteArray out;
    EXPECT_FALSE(OverlaidPdf(one, PdfOf("C", 100, "Liberation Serif", 2), out, error));
    EXPECT_NE(error.find("overlay"), std::string::npos) << error;
    error.clear();
    EXPECT_FALSE(OverlaidPdf(one, "not a PDF", out, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(out.isEmpty());
}

} // namespace
