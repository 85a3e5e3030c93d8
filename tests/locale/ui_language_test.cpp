// The interface language follows the system's: English unless it is Japanese. The texts are the
// program's own, through the translation it ships, on the real window.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTreeWidget>

#include "app/app_fixture.h"
#include "app/command_ids.h"
#include "app/help_window.h"
#include "app/ical_import_dialog.h"
#include "app/ui_language.h"
#include "cli/ical_commands.h"
#include "document/calendar_file.h"
#include "page/day_texts.h"
#include "settings/color_list_ctrl.h"
#include "settings/color_page.h"
#include "settings/layout_page.h"
#include "settings/preference_sheet.h"
#include "support/answer_modal.h"
#include "support/mnemonics.h"

namespace {

// The language as the program installs it at start, once for the process.
UiLanguage Installed() {
    // A local static is initialised once, so the lambda detects and installs on the first call and
    // later calls just read the result. A process therefore keeps one language, and the English
    // and Japanese suites each need a run of their own.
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
        // As the menu shows it: the shortcut in Qt's native text after a tab.
        const QAction* first = frame()->menuBar()->actions()[menu]->menu()->actions().first();
        return first->text() + "\t" + first->shortcut().toString(QKeySequence::NativeText);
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
    // A run under the wrong locale stops here instead of failing at each text.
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
    // The title comes from the help document loaded, which shows that the help too is chosen by
    // language.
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
    EXPECT_EQ(captions, (QStringList{"Year", "Months", "Weekdays", "Dates", "Event list",
                                     "Holidays", "Colours", "Layout", "Events", "Own Holidays",
                                     "Almanac", "Name block", "Pictures"}));
    EXPECT_EQ(clashes.join("; ").toStdString(), "");
}

// The undo item names the step it takes back, its access key kept in the word.
TEST_F(EnglishLocale, UndoNamesTheStep) {
    action(cmd::kOrientation)->trigger();
    frame()->UpdateCommandUI();
    EXPECT_EQ(action(cmd::kEditUndo)->text(), QStringLiteral("&Undo: Orientation"));
}

// English names and the English texts whole: the title and the names a save starts on, the
// colour items, the import dialog's columns and its summary.
TEST_F(EnglishLocale, NamesAreEnglishAndTextsWhole) {
    EXPECT_EQ(frame()->windowTitle(), "Untitled[*] - tavu's Calendar");
    action(cmd::kExportPdf)->trigger(); // cancelled: no name answered
    action(cmd::kFileSaveAs)->trigger();
    ASSERT_EQ(prompts.saveSuggestions.size(), 2);
    EXPECT_TRUE(prompts.saveSuggestions[0].endsWith("/Untitled.pdf") ||
                prompts.saveSuggestions[0] == "Untitled.pdf")
        << prompts.saveSuggestions[0].toStdString();
    EXPECT_TRUE(prompts.saveSuggestions[1].endsWith("Untitled.cln"))
        << prompts.saveSuggestions[1].toStdString();
    EXPECT_EQ(prompts.saveFilters[1], "Calendars (*.cln)");
    EXPECT_EQ(action(cmd::kThisYear)->text(), "This &Year");

    QStringList cut;
    AnswerNextModal<CPreferenceSheet>([&](CPreferenceSheet& sheet) {
        sheet.Tabs()->setCurrentWidget(sheet.colorPage);
        for (bool perWeekday : {false, true}) {
            if (sheet.colorPage->PerWeekdayCheck()->isChecked() != perWeekday)
                sheet.colorPage->PerWeekdayCheck()->click();
            QTableWidget* list = sheet.colorPage->List();
            // The names whole; the colour columns paint their colour, under a heading shown whole.
            const int names = static_cast<QAbstractItemView*>(list)->sizeHintForColumn(0);
            for (int c = 0; c < list->columnCount(); ++c)
                if (list->columnWidth(c) <
                    std::max(c == 0 ? names : 0, list->horizontalHeader()->sectionSizeHint(c)))
                    cut << QString("column %1").arg(c);
            // The three columns show whole, without scrolling.
            if (list->horizontalScrollBar()->maximum() > 0)
                cut << "scrolled";
        }
        sheet.reject();
    });
    action(cmd::kSettings)->trigger();
    EXPECT_EQ(cut.join("; ").toStdString(), "");

    const MonthWindow window{2026, 3};
    IcalImport import;
    std::string error;
    ASSERT_TRUE(ReadIcalFromPath(TAVU_FIXTURES "/ical/web_calendar.ics", window, import, error))
        << error;
    SpecialDayMap events;
    events.Insert(CSpecialDay(2020, 5, 20, "Wedding anniversary"));
    CIcalImportDialog dialog(import, events, doc().UserHolidays(), "x.ics", window, frame());
    dialog.show();
    auto* lines = dialog.findChild<QTreeWidget*>("lines");
    for (int c : {CIcalImportDialog::kDateColumn, CIcalImportDialog::kRepeatColumn,
                  CIcalImportDialog::kListColumn, CIcalImportDialog::kExistingColumn})
        EXPECT_GE(lines->header()->sectionSize(c),
                  std::max(lines->header()->sectionSizeHint(c),
                           static_cast<QAbstractItemView*>(lines)->sizeHintForColumn(c)))
            << lines->headerItem()->text(c).toStdString();
    // The holidays as the file has them, one for each list: the heading follows the choice.
    dialog.findChild<QRadioButton*>("asHolidays")->click();
    EXPECT_GE(
        lines->header()->sectionSize(CIcalImportDialog::kListColumn),
        static_cast<QAbstractItemView*>(lines)->sizeHintForColumn(CIcalImportDialog::kListColumn));
    const QString summary = dialog.findChild<QLabel*>("summary")->text();
    EXPECT_TRUE(summary.contains(" imported. Left out: ")) << summary.toStdString();
}

// Qt's own dialogs speak Japanese with the window: Qt's translation is installed with it.
TEST_F(JapaneseLocale, QtsOwnDialogsAndTheCalendarFilterAreJapanese) {
    QFileDialog files(frame());
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.show();
    auto* buttons = files.findChild<QDialogButtonBox*>();
    ASSERT_NE(buttons, nullptr);
    EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(), QString::fromUtf8("キャンセル"));
    files.reject();

    action(cmd::kFileSaveAs)->trigger();
    ASSERT_EQ(prompts.saveFilters.size(), 1);
    EXPECT_EQ(prompts.saveFilters[0], QString::fromUtf8("カレンダー (*.cln)"));
    EXPECT_EQ(action(cmd::kExportPdf)->text(), QString::fromUtf8("PDF に書き出し(&D)..."));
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
    // The answer is queued first, since the open command asks for a file while it runs.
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
    // Cut at 470 bytes, the file ends within the year font's data, which the message must name. A
    // change in the size of what is written before that font would move this number.
    bytes.resize(470);
    QFile damaged(Path("damaged.cln"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    damaged.close();
    prompts.fileAnswers.push_back(damaged.fileName());
    action(cmd::kFileOpen)->trigger();
    // Two, because the first error is still in the list.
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
    // The access key is G, as in the English Mar&gins.
    EXPECT_TRUE(GroupTitles(page).contains(QString::fromUtf8("余白設定(&G)")));
    action(cmd::kHelpFinder)->trigger();
    ASSERT_NE(app->HelpWindow(), nullptr);
    EXPECT_EQ(app->HelpWindow()->findChild<QTextBrowser*>()->documentTitle(),
              QString::fromUtf8("tavu's Calendar ヘルプ"));
    app->HelpWindow()->close();
}

TEST(ChineseLocale, NeitherJapaneseNorEnglishMeansEnglish) {
    // This test needs no window and installs nothing: it asks what the system's locale leads to,
    // then tries the parser, which takes "en" but not "EN".
    EXPECT_EQ(SystemUiLanguage(), UiLanguage::kEnglish);
    EXPECT_EQ(ParseUiLanguage("ja"), UiLanguage::kJapanese);
    EXPECT_EQ(ParseUiLanguage("en"), UiLanguage::kEnglish);
    EXPECT_EQ(ParseUiLanguage("EN"), std::nullopt);
}

} // namespace
