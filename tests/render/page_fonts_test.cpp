// Fonts of the page: heights in page units, styles, and faces this machine lacks.
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QRawFont>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "page/canvas.h"
#include "render/japanese_text.h"
#include "render/page_fonts.h"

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

// A layout's fonts measured from one engine per face and style, scaled, come out at the same
// sizes as fonts measured each from an engine of their own.
TEST(PageFontsTest, ScaledFacesGiveTheSameSizes) {
    CFaceLines faces;
    int compared = 0;
    for (const char* face :
         {"Times New Roman", "ＭＳ ゴシック", "ＭＳ Ｐ明朝", "Arial", "DejaVu Sans"})
        for (int32_t weight : {400, 700})
            for (int32_t height = 20; height <= 3000; height += 37) {
                FontSpec spec = Spec(height, face);
                spec.lfWeight = weight;
                spec.lfItalic = static_cast<uint8_t>(height % 2);
                ASSERT_EQ(MakePageFont(spec, &faces).pixelSize(), MakePageFont(spec).pixelSize())
                    << face << " " << height << " " << weight;
                ++compared;
            }
    EXPECT_GT(compared, 800);
}

// What faces measured is kept in a file for the next run; a kept measure that is wrong (an
// edited file, a font that changed) costs an engine, never a size.
TEST(PageFontsTest, KeptFaceLinesAreCheckedNotTrusted) {
    QTemporaryDir dir;
    const QString file = dir.filePath("cache/tavucal/face-lines");
    KeepFaceLinesIn(file);
    const FontSpec times = Spec(240, "DejaVu Serif"), gothic = Spec(120, "IPAGothic");
    const int timesSize = MakePageFont(times).pixelSize(),
              gothicSize = MakePageFont(gothic).pixelSize();
    {
        CFaceLines faces;
        EXPECT_EQ(MakePageFont(times, &faces).pixelSize(), timesSize);
        EXPECT_EQ(MakePageFont(gothic, &faces).pixelSize(), gothicSize);
    }
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = kept.readAll().split('\n');
    kept.close();
    EXPECT_EQ(lines.size(), 3); // two faces and the last line break
    // A run whose guesses are all right leaves the file as it was: a line it would drop on
    // writing stays.
    const auto runOnce = [&] {
        KeepFaceLinesIn(file); // read anew, as the next run does
        // Each face first at another size than the one its line was kept from.
        CFaceLines faces;
        EXPECT_EQ(MakePageFont(Spec(100, "IPAGothic"), &faces).pixelSize(),
                  MakePageFont(Spec(100, "IPAGothic")).pixelSize());
        EXPECT_EQ(MakePageFont(gothic, &faces).pixelSize(), gothicSize);
        CFaceLines again; // a second layout of the same run
        EXPECT_EQ(MakePageFont(Spec(333, "DejaVu Serif"), &again).pixelSize(),
                  MakePageFont(Spec(333, "DejaVu Serif")).pixelSize());
        EXPECT_EQ(MakePageFont(times, &again).pixelSize(), timesSize);
    };
    ASSERT_TRUE(kept.open(QIODevice::Append));
    kept.write("unread line\n");
    kept.close();
    runOnce();
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_TRUE(kept.readAll().endsWith("unread line\n"));
    kept.close();
    // Every measure made wrong: the sizes stay right.
    QByteArray wrong;
    for (const QByteArray& line : lines)
        if (!line.isEmpty())
            wrong += "0.5" + line.mid(line.indexOf('\t')) + '\n';
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write(wrong + "garbage without a tab\n\t\n-3\tkey\n");
    kept.close();
    KeepFaceLinesIn(file); // read anew
    {
        CFaceLines faces;
        EXPECT_EQ(MakePageFont(times, &faces).pixelSize(), timesSize);
        EXPECT_EQ(MakePageFont(gothic, &faces).pixelSize(), gothicSize);
        EXPECT_EQ(MakePageFont(Spec(180, "DejaVu Serif"), &faces).pixelSize(),
                  MakePageFont(Spec(180, "DejaVu Serif")).pixelSize());
    }
    // ... and are put right in the file.
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_FALSE(kept.readAll().startsWith("0.5"));
    KeepFaceLinesIn(QString());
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

} // namespace
