// Japanese glyph forms under a Chinese locale with Noto CJK installed: the page is drawn with
// Japanese fonts and shaped as Japanese, never with the Simplified Chinese forms.
#include <gtest/gtest.h>

#include <QFile>
#include <QGlyphRun>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextLayout>
#include <clocale>

#include "document/calendar_file.h"
#include "document/tavu_calendar_doc.h"
#include "render/japanese_text.h"

namespace {

TEST(ChineseLocale, RunsUnderIt) {
    // Otherwise the tests below prove nothing.
    const char* ctype = setlocale(LC_CTYPE, nullptr);
    ASSERT_NE(ctype, nullptr);
    EXPECT_EQ(std::string(ctype), "zh_CN.UTF-8");
}

// 直 and 骨 have different forms in Japan and in China. Noto CJK's Japanese face switches to the
// Chinese ones when the text is shaped as Chinese: the glyph drawn is then not the face's own.
TEST(ChineseLocale, TextIsShapedAsJapanese) {
    QFont font;
    font.setFamilies({QStringLiteral("Noto Sans CJK JP")});
    font.setPixelSize(40);
    const QString text = QString::fromUtf8("直骨");
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs[0].rawFont().familyName(), QStringLiteral("Noto Sans CJK JP"));
    EXPECT_EQ(runs[0].glyphIndexes(), runs[0].rawFont().glyphIndexesForString(text));
}

// fontconfig's answers for a face this machine lacks, or for the Japanese fallback, are Japanese
// fonts, not the Chinese ones the locale would prefer.
TEST(ChineseLocale, FallbacksAreJapanese) {
    EXPECT_EQ(BestJapaneseFamily(JapaneseStyle::kGothic), QStringLiteral("Noto Sans CJK JP"));
    EXPECT_EQ(BestJapaneseFamily(JapaneseStyle::kMincho), QStringLiteral("Noto Serif CJK JP"));
    QFont missing;
    missing.setFamilies({QString::fromUtf8("HG丸ｺﾞｼｯｸM-PRO")});
    QTextLayout layout(QString::fromUtf8("祝月"), missing);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun& run : layout.glyphRuns())
        EXPECT_FALSE(run.rawFont().familyName().contains(QStringLiteral("SC")))
            << run.rawFont().familyName().toStdString();
}

// The fonts a PDF uses, by the names pdffonts lists.
QStringList PdfFonts(const QString& pdf) {
    QProcess pdffonts;
    pdffonts.start(QStringLiteral("pdffonts"), {pdf});
    if (!pdffonts.waitForFinished(30000) || pdffonts.exitCode() != 0)
        return {};
    QStringList names;
    const QStringList lines = QString::fromUtf8(pdffonts.readAllStandardOutput()).split('\n');
    for (int i = 2; i < lines.size(); ++i) // after the header and its rule
        if (!lines[i].trimmed().isEmpty())
            names << lines[i].section(' ', 0, 0, QString::SectionSkipEmpty);
    return names;
}

// The program itself, exporting a calendar whose faces this machine lacks (a Windows face of no
// table, another unknown one) with 月 in every month title and 祝 in the event list.
TEST(ChineseLocale, ExportedPageUsesJapaneseFonts) {
    QTemporaryDir dir;
    CalendarContent content{DefaultSettings(), {}, {}};
    content.settings.monthFont.SetFaceName("HG丸ｺﾞｼｯｸM-PRO");
    content.settings.eventListFont.SetFaceName("No Such Face");
    content.settings.dateFont.SetFaceName("Meiryo UI");
    content.events.Insert(CSpecialDay(2027, 5, 3, "祝賀会"));
    const std::vector<uint8_t> bytes = WriteCalendarFile(content);
    QFile file(dir.filePath("fonts.cln"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    file.close();

    const QString pdf = dir.filePath("page.pdf");
    QProcess tavucal;
    tavucal.start(QStringLiteral(TAVUCAL_EXE),
                  {"--export", pdf, "--year", "2027", file.fileName()});
    ASSERT_TRUE(tavucal.waitForFinished(60000));
    ASSERT_EQ(tavucal.exitCode(), 0) << tavucal.readAllStandardError().toStdString();

    const QStringList fonts = PdfFonts(pdf);
    ASSERT_FALSE(fonts.isEmpty());
    bool japanese = false;
    for (const QString& font : fonts) {
        SCOPED_TRACE(font.toStdString());
        // Subset fonts are named "ABCDEF+NotoSansCJKjp-Regular".
        EXPECT_FALSE(font.contains(QRegularExpression(QStringLiteral("CJK(sc|tc|hk|kr)"))));
        japanese = japanese || font.contains(QStringLiteral("CJKjp")) || font.startsWith("IPA") ||
                   font.contains(QStringLiteral("+IPA"));
    }
    EXPECT_TRUE(japanese) << fonts.join(' ').toStdString();
}

} // namespace
