// The interface language follows the system's: English unless it is Japanese. The texts are the
// program's own, through the translation it ships, on the real window.
#include <gtest/gtest.h>

#include <QFile>
#include <QGroupBox>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTextBrowser>

#include "app/app_fixture.h"
#include "app/command_ids.h"
#include "app/help_window.h"
#include "app/ui_language.h"
#include "document/calendar_file.h"
#include "page/day_texts.h"
#include "settings/layout_page.h"
#include "settings/preference_sheet.h"
#include "support/answer_modal.h"
#include "support/mnemonics.h"

namespace {

// The language as the program installs it at start, once for the process.
UiLanguage Installed() {
    static const UiLanguage language = [] {
        const UiLanguage l = SystemUiLanguage();
        InstallUiLanguage(l);
        return l;
    }();
    return language;
}

class LocaleTest : public AppTest {
protected:
    void SetUp() override {
        Installed();
        AppTest::SetUp();
    }
    QStringList MenuTitles() const {
        QStringList titles;
        for (QAction* a : frame()->menuBar()->actions())
            titles << a->text();
        return titles;
    }
    QString FirstItemOf(int menu) const {
        return frame()->menuBar()->actions()[menu]->menu()->actions().first()->text();
    }
    QStringList GroupTitles(QWidget& widget) const {
        QStringList titles;
        for (const QGroupBox* box : widget.findChildren<QGroupBox*>())
            titles << box->title();
        return titles;
    }
};
using EnglishLocale = LocaleTest;
using JapaneseLocale = LocaleTest;

TEST_F(EnglishLocale, TheWindowSpeaksEnglish) {
    ASSERT_EQ(Installed(), UiLanguage::kEnglish);
    EXPECT_EQ(QLocale().language(), QLocale::English);
    EXPECT_EQ(MenuTitles(), (QStringList{"&File", "&Edit", "&View", "&Help"}));
    EXPECT_EQ(FirstItemOf(0), QStringLiteral("&New\tCtrl+N"));
    EXPECT_EQ(action(cmd::kNextYear)->statusTip(),
              QStringLiteral("Show the calendar of the year after"));
    CLayoutPage page;
    EXPECT_TRUE(GroupTitles(page).contains(QStringLiteral("Mar&gins")));
    action(cmd::kHelpFinder)->trigger();
    ASSERT_NE(app->HelpWindow(), nullptr);
    EXPECT_EQ(app->HelpWindow()->findChild<QTextBrowser*>()->documentTitle(),
              QStringLiteral("tavu's Calendar Help"));
    app->HelpWindow()->close();
}

// Every menu, and every page of the settings sheet, keeps its access keys apart in English too.
TEST_F(EnglishLocale, AccessKeysStayUnique) {
    frame()->UpdateCommandUI();
    EXPECT_EQ(MenuMnemonicClashes(frame()->menuBar()->actions()).join("; ").toStdString(), "");
    QStringList captions, clashes;
    AnswerNextModal<CPreferenceSheet>([&](CPreferenceSheet& sheet) {
        for (int i = 0; i < sheet.Tabs()->count(); ++i) {
            sheet.Tabs()->setCurrentIndex(i);
            captions << sheet.Tabs()->tabText(i);
            clashes << MnemonicClashes(&sheet);
        }
        sheet.reject();
    });
    action(cmd::kSettings)->trigger();
    EXPECT_EQ(captions,
              (QStringList{"Year", "Months", "Weekdays", "Dates", "Event list", "Holidays",
                           "Colours", "Layout", "Events", "Own Holidays", "Almanac"}));
    EXPECT_EQ(clashes.join("; ").toStdString(), "");
}

// The undo item names the step it takes back, its access key kept in the word.
TEST_F(EnglishLocale, UndoNamesTheStep) {
    action(cmd::kOrientation)->trigger();
    frame()->UpdateCommandUI();
    EXPECT_EQ(action(cmd::kEditUndo)->text(), QStringLiteral("&Undo: Orientation\tCtrl+Z"));
}

// The pointer's text names the almanac's notes in English; the page keeps them Japanese.
TEST_F(EnglishLocale, ThePointerNamesTheAlmanacNotesInEnglish) {
    CalendarSettings s = doc().Settings();
    s.almanac.draw = 1;
    s.almanac.notes = kAllAlmanacNotes;
    doc().ApplySettings(s);
    EXPECT_EQ(PointerText(doc(), 2025, 5, 5),
              "5/5 - こどもの日 / Start of Summer / lunar 4/8 Taian kinoe-inu moon age 7.3");
}

// The core's own part of a message (the file, the reason) is translated with the window's part.
TEST_F(EnglishLocale, FileErrorsAreEnglish) {
    prompts.fileAnswers.push_back(Path("missing.cln"));
    action(cmd::kFileOpen)->trigger();
    ASSERT_EQ(prompts.errors.size(), 1);
    EXPECT_TRUE(prompts.errors[0].contains(QStringLiteral("could not be opened")))
        << prompts.errors[0].toStdString();
    EXPECT_TRUE(
        prompts.errors[0].contains(QStringLiteral("cannot be opened (no such file or folder)")))
        << prompts.errors[0].toStdString();

    // A damaged file: the reader's account of where it ends, in English.
    std::vector<uint8_t> bytes = WriteCalendarFile({DefaultSettings(), {}, {}});
    bytes.resize(470);
    QFile damaged(Path("damaged.cln"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    damaged.close();
    prompts.fileAnswers.push_back(damaged.fileName());
    action(cmd::kFileOpen)->trigger();
    ASSERT_EQ(prompts.errors.size(), 2);
    EXPECT_TRUE(prompts.errors[1].contains(QStringLiteral("(inside the year font)")))
        << prompts.errors[1].toStdString();
}

TEST_F(JapaneseLocale, FileErrorsAreJapanese) {
    prompts.fileAnswers.push_back(Path("missing.cln"));
    action(cmd::kFileOpen)->trigger();
    ASSERT_EQ(prompts.errors.size(), 1);
    EXPECT_TRUE(prompts.errors[0].contains(
        QString::fromUtf8("開けません（ファイルまたはフォルダーがありません）")))
        << prompts.errors[0].toStdString();
}

TEST_F(JapaneseLocale, TheWindowSpeaksJapanese) {
    ASSERT_EQ(Installed(), UiLanguage::kJapanese);
    EXPECT_EQ(MenuTitles(), (QStringList{"ファイル(&F)", "編集(&E)", "表示(&V)", "ヘルプ(&H)"}));
    EXPECT_EQ(FirstItemOf(0), QString::fromUtf8("新規作成(&N)\tCtrl+N"));
    CLayoutPage page;
    EXPECT_TRUE(GroupTitles(page).contains(QString::fromUtf8("余白設定(&G)")));
    action(cmd::kHelpFinder)->trigger();
    ASSERT_NE(app->HelpWindow(), nullptr);
    EXPECT_EQ(app->HelpWindow()->findChild<QTextBrowser*>()->documentTitle(),
              QString::fromUtf8("tavu's Calendar ヘルプ"));
    app->HelpWindow()->close();
}

TEST(ChineseLocale, NeitherJapaneseNorEnglishMeansEnglish) {
    EXPECT_EQ(SystemUiLanguage(), UiLanguage::kEnglish);
    EXPECT_EQ(ParseUiLanguage("ja"), UiLanguage::kJapanese);
    EXPECT_EQ(ParseUiLanguage("en"), UiLanguage::kEnglish);
    EXPECT_EQ(ParseUiLanguage("EN"), std::nullopt);
}

} // namespace
