// Fonts of the page: heights in page units, styles, and faces this machine lacks.
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include "page/canvas.h"
#include "render/japanese_text.h"
#include "render/page_fonts.h"
#include "render/qt_canvas.h"

namespace {

FontSpec Spec(int32_t height, const char* face) {
    FontSpec f;
    f.lfHeight = height;
    f.SetFaceName(face);
    return f;
}

TEST(PageFontsTest, LineHeightIsTheHeightInPageUnits) {
    struct Case {
        int32_t lfHeight;
        const char* face;
        int32_t units;
    };
    for (const Case& c :
         {Case{240, "Times New Roman", 846}, Case{120, "", 423}, Case{120, "DejaVu Sans", 423}}) {
        SCOPED_TRACE(c.face);
        EXPECT_EQ(FontCellHeight(c.lfHeight), c.units);
        QFontMetricsF m(MakePageFont(Spec(c.lfHeight, c.face)));
        EXPECT_NEAR(m.ascent() + m.descent(), c.units, c.units * 0.005);
        CPageFonts fonts;
        EXPECT_EQ(fonts.Get(Spec(c.lfHeight, c.face)).height, c.units);
    }
}

// With the fonts the setup installs (Noto CJK, IPA, Liberation): the Japanese faces take Noto
// CJK JP, the Latin ones their metric-compatible aliases.
TEST(PageFontsTest, MissingWindowsFacesGetCloseSubstitutes) {
    struct Case {
        const char* face;
        const char* family;
    };
    for (const Case& c :
         {Case{"ＭＳ ゴシック", "Noto Sans CJK JP"}, Case{"MS Gothic", "Noto Sans CJK JP"},
          Case{"ＭＳ Ｐゴシック", "Noto Sans CJK JP"}, Case{"ＭＳ 明朝", "Noto Serif CJK JP"},
          Case{"ＭＳ Ｐ明朝", "Noto Serif CJK JP"}, Case{"Times New Roman", "Liberation Serif"},
          Case{"Arial", "Liberation Sans"}, Case{"Courier New", "Liberation Mono"}}) {
        SCOPED_TRACE(c.face);
        FontSpec spec = Spec(120, c.face);
        EXPECT_EQ(SubstituteFace(spec.FaceName()), QString::fromUtf8(c.family));
        EXPECT_EQ(QFontInfo(MakePageFont(spec)).family(), QString::fromUtf8(c.family));
        EXPECT_EQ(spec.FaceName(), c.face); // the stored name stays
    }
    EXPECT_EQ(SubstituteFace("DejaVu Sans"), QStringLiteral("DejaVu Sans"));

    // Any other missing face is fontconfig's choice, not the Japanese fallback.
    for (const char* face : {"Verdana", "Comic Sans MS", "Helvetica"}) {
        SCOPED_TRACE(face);
        QFont asked;
        asked.setFamilies({QString::fromUtf8(face)});
        const QString chosen = QFontInfo(asked).family();
        ASSERT_NE(chosen, QStringLiteral("Noto Sans CJK JP"));
        EXPECT_EQ(QFontInfo(MakePageFont(Spec(120, face))).family(), chosen);
    }
}

// The program runs with fontconfig's language Japanese, so Qt lists the IPA fonts by their
// Japanese names and finds them by either.
TEST(PageFontsTest, FamiliesByTheNamesQtListsAndUsersKnow) {
    EXPECT_EQ(InstalledFamilyName(QStringLiteral("IPAMincho")), QString::fromUtf8("IPA明朝"));
    EXPECT_EQ(InstalledFamilyName(QString::fromUtf8("IPA明朝")), QString::fromUtf8("IPA明朝"));
    EXPECT_EQ(InstalledFamilyName(QStringLiteral("liberation serif")),
              QStringLiteral("Liberation Serif"));
    EXPECT_EQ(InstalledFamilyName(QStringLiteral("No Such Face")), QString());
    EXPECT_EQ(LocalizedFamilyName(QStringLiteral("IPAPGothic"), "ja"),
              QString::fromUtf8("IPA Pゴシック"));
    EXPECT_EQ(LocalizedFamilyName(QStringLiteral("Noto Sans CJK JP"), "ja"),
              QStringLiteral("Noto Sans CJK JP")); // no Japanese name of its own
    EXPECT_EQ(SubstituteFace("メイリオ"), QStringLiteral("Noto Sans CJK JP"));
}

TEST(PageFontsTest, JapaneseHasGlyphsWhateverTheFace) {
    for (const char* face : {"ＭＳ ゴシック", "Times New Roman", "No Such Face", ""}) {
        SCOPED_TRACE(face);
        QFont font = MakePageFont(Spec(120, face));
        bool found = false;
        for (const QString& family : font.families()) {
            QFont f(family);
            f.setPixelSize(100);
            QRawFont raw = QRawFont::fromFont(f);
            if (raw.supportsCharacter(QChar(0x6708)) && raw.supportsCharacter(QChar(0x3042)))
                found = true;
        }
        EXPECT_TRUE(found); // 月 and あ come from a face that has them
    }
}

TEST(PageFontsTest, StyleComesFromTheDescription) {
    FontSpec spec = Spec(120, "Arial");
    spec.lfWeight = 700;
    spec.lfItalic = 1;
    spec.lfUnderline = 1;
    spec.lfStrikeOut = 1;
    QFont f = MakePageFont(spec);
    EXPECT_EQ(f.weight(), QFont::Bold);
    EXPECT_TRUE(f.italic());
    EXPECT_TRUE(f.underline());
    EXPECT_TRUE(f.strikeOut());
    EXPECT_EQ(MakePageFont(Spec(120, "Arial")).weight(), QFont::Normal);
}

// A face drawn at several sizes is shaped in one Qt font and scaled: every size measures as a Qt
// font of its own size would, and its glyph runs are drawn at that size, not the first one's.
TEST(PageFontsTest, OneFaceAtSeveralSizesMeasuresAndDrawsAtEach) {
    const QString text = QString::fromUtf8("January 2027 月曜日");
    for (const char* face : {"Times New Roman", "DejaVu Sans", "ＭＳ ゴシック"}) {
        SCOPED_TRACE(face);
        QImage image(10, 10, QImage::Format_RGB32);
        QPainter painter(&image);
        CPageFonts fonts;
        CQtCanvas canvas(painter, {0, 0, 10, 10}, true, fonts);
        for (int32_t height : {120, 240, 37, 1000}) {
            SCOPED_TRACE(height);
            const FontSpec spec = Spec(height, face);
            canvas.SelectFont(spec);
            const PageFont& font = fonts.Get(spec);
            const double own = QFontMetricsF(font.font).horizontalAdvance(text);
            EXPECT_NEAR(canvas.TextWidth(text.toStdString()), own, 1.0);
            for (const QGlyphRun& run : font.shaped.at(text.toStdString()).runs)
                EXPECT_EQ(run.rawFont().pixelSize(), font.font.pixelSize());
        }
    }
}

} // namespace
