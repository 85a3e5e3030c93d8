// The interface language follows the system's: English unless it is Japanese. The texts are the
// program's own, through the translation it ships.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLocale>

#include "app/ui_language.h"
#include "settings/layout_page.h"

namespace {

// The language as the program would install it at start.
UiLanguage Installed() {
    static const UiLanguage language = [] {
        const UiLanguage l = SystemUiLanguage();
        InstallUiLanguage(l);
        return l;
    }();
    return language;
}

QStringList GroupTitles(QWidget& widget) {
    QStringList titles;
    for (const QGroupBox* box : widget.findChildren<QGroupBox*>())
        titles << box->title();
    return titles;
}

TEST(EnglishLocale, SettingsSpeakEnglish) {
    ASSERT_EQ(Installed(), UiLanguage::kEnglish);
    EXPECT_EQ(QLocale().language(), QLocale::English);
    CLayoutPage page;
    EXPECT_TRUE(GroupTitles(page).contains(QStringLiteral("Mar&gins")));
}

TEST(JapaneseLocale, SettingsSpeakJapanese) {
    ASSERT_EQ(Installed(), UiLanguage::kJapanese);
    CLayoutPage page;
    EXPECT_TRUE(GroupTitles(page).contains(QString::fromUtf8("余白設定(&G)")));
}

TEST(ChineseLocale, NeitherJapaneseNorEnglishMeansEnglish) {
    EXPECT_EQ(SystemUiLanguage(), UiLanguage::kEnglish);
}

} // namespace
