// The main window's menus, toolbars, status bar, about box and help.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPrinter>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QWhatsThis>
#include <functional>
#include <set>

#include "app/command_ids.h"
#include "app/command_table.h"
#include "app/help_window.h"
#include "app/ical_import_dialog.h"
#include "app/profile.h"
#include "app_fixture.h"
#include "cli/ical_commands.h"
#include "print/printer_setup_dialog.h"
#include "support/mnemonics.h"
#include "tavucal/build_info.h"

namespace {

// A menu or toolbar as lines of text, "-" for a separator, ">title" for a submenu.
QStringList Texts(const QList<QAction*>& actions) {
    QStringList out;
    for (QAction* a : actions) {
        if (a->isSeparator())
            out << "-";
        else if (a->menu())
            out << ">" + a->text();
        else if (a->isVisible())
            // As the menu shows it: the shortcut in Qt's native text after a tab.
            out << (a->shortcut().isEmpty()
                        ? a->text()
                        : a->text() + "\t" + a->shortcut().toString(QKeySequence::NativeText));
    }
    return out;
}

QList<int> Ids(const QList<QAction*>& actions) {
    QList<int> ids;
    for (QAction* a : actions)
        ids << (a->isSeparator() ? 0 : a->data().toInt());
    return ids;
}

TEST_F(AppTest, MenusHoldEveryItemInOrder) {
    const QList<QAction*> top = frame()->menuBar()->actions();
    ASSERT_EQ(top.size(), 4);
    EXPECT_EQ(Texts(top), (QStringList{">ファイル(&F)", ">編集(&E)", ">表示(&V)", ">ヘルプ(&H)"}));

    EXPECT_EQ(Texts(top[0]->menu()->actions()),
              (QStringList{"新規作成(&N)\tCtrl+N",
                           "テンプレートから新規作成(&T)...",
                           "開く(&O)...\tCtrl+O",
                           "上書き保存(&S)\tCtrl+S",
                           "名前を付けて保存(&A)...\tCtrl+Shift+S",
                           "-",
                           "PDF に書き出し(&D)...",
                           "画像に書き出し(&I)...",
                           "入稿用 PDF に書き出し(&K)...",
                           "入稿前の検査(&F)...",
                           "-",
                           "iCalendar の読み込み(&C)...",
                           "iCalendar に書き出し(&L)...",
                           "オンラインのカレンダー(&W)...",
                           "-",
                           "印刷(&P)...\tCtrl+P",
                           "印刷プレビュー(&V)",
                           "プリンタの設定(&R)...",
                           "-",
                           "最新のファイル",
                           "-",
                           "アプリケーションの終了(&X)\tCtrl+Q"}));
    EXPECT_EQ(Texts(top[1]->menu()->actions()),
              (QStringList{"元に戻す(&U)\tCtrl+Z", "やり直し(&R)\tCtrl+Y", "-",
                           "切り取り(&T)\tCtrl+X", "コピー(&C)\tCtrl+C", "貼り付け(&P)\tCtrl+V"}));
    EXPECT_EQ(Texts(top[2]->menu()->actions()), (QStringList{"前年(&P)\tPgUp",
                                                             "前月\tCtrl+Left",
                                                             "今年(&C)\tHome",
                                                             "翌月\tCtrl+Right",
                                                             "翌年(&N)\tPgDown",
                                                             "-",
                                                             "前のページ\tAlt+PgUp",
                                                             "次のページ\tAlt+PgDown",
                                                             "-",
                                                             "拡大表示(&I)\tCtrl+PgDown",
                                                             "縮小表示(&O)\tCtrl+PgUp",
                                                             ">表示倍率(&Z)",
                                                             "-",
                                                             "グリッド(&G)\tCtrl+G",
                                                             "用紙方向 - 横(&R)",
                                                             "用紙余白(&M)",
                                                             "カレンダーの設定(&F)...",
                                                             "-",
                                                             "ツール バー(&T)",
                                                             "ステータス バー(&S)"}));
    QMenu* zoom = top[2]->menu()->actions()[11]->menu();
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(Texts(zoom->actions()),
              (QStringList{"&0: 10%表示\tCtrl+0", "&1: 25%表示\tCtrl+1", "&2: 50%表示\tCtrl+2",
                           "&3: 75%表示\tCtrl+3", "&4:100%表示\tCtrl+4", "&5:150%表示\tCtrl+5",
                           "&6:200%表示\tCtrl+6", "&7:400%表示\tCtrl+7", "&8:800%表示\tCtrl+8", "-",
                           "&A:自動サイズ\tCtrl+9"}));
    EXPECT_EQ(Texts(top[3]->menu()->actions()),
              (QStringList{"トピックの検索(&H)", "-", "バージョン情報(tavu's Calendar) (&A)..."}));
}

TEST_F(AppTest, AcceleratorsAreShortcutsOfTheirCommands) {
    struct Case {
        int id;
        QList<QKeySequence> keys;
    };
    const Case cases[] = {
        {cmd::kFileNew, {QKeySequence("Ctrl+N")}},
        {cmd::kEditUndo, {QKeySequence("Ctrl+Z"), QKeySequence("Alt+Backspace")}},
        {cmd::kEditRedo, {QKeySequence("Ctrl+Y"), QKeySequence("Ctrl+Shift+Z")}},
        {cmd::kEditCut, {QKeySequence("Ctrl+X"), QKeySequence("Shift+Del")}},
        {cmd::kEditCopy, {QKeySequence("Ctrl+C"), QKeySequence("Ctrl+Ins")}},
        {cmd::kEditPaste, {QKeySequence("Ctrl+V"), QKeySequence("Shift+Ins")}},
        {cmd::kPrevYear, {QKeySequence(Qt::Key_PageUp)}},
        {cmd::kNextYear, {QKeySequence(Qt::Key_PageDown)}},
        {cmd::kThisYear, {QKeySequence(Qt::Key_Home)}},
        {cmd::kPrevMonth, {QKeySequence(Qt::CTRL | Qt::Key_Left)}},
        {cmd::kNextMonth, {QKeySequence(Qt::CTRL | Qt::Key_Right)}},
        {cmd::kZoomIn,
         {QKeySequence(Qt::CTRL | Qt::Key_PageDown), QKeySequence(Qt::CTRL | Qt::Key_Plus),
          QKeySequence(Qt::CTRL | Qt::Key_Equal)}},
        {cmd::kZoomOut,
         {QKeySequence(Qt::CTRL | Qt::Key_PageUp), QKeySequence(Qt::CTRL | Qt::Key_Minus)}},
        {cmd::kFileSaveAs, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}},
        {cmd::kAppExit, {QKeySequence(Qt::CTRL | Qt::Key_Q)}},
        {cmd::kZoom10, {QKeySequence("Ctrl+0")}},
        {cmd::kZoom800, {QKeySequence("Ctrl+8")}},
        {cmd::kZoomFit, {QKeySequence("Ctrl+9")}},
        {cmd::kGrid, {QKeySequence("Ctrl+G")}},
        {cmd::kHelp, {QKeySequence(Qt::Key_F1)}},
        {cmd::kContextHelp, {QKeySequence(Qt::SHIFT | Qt::Key_F1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(action(c.id)->shortcuts(), c.keys);
    }
    // F1 works without a menu item of its own.
    EXPECT_TRUE(frame()->actions().contains(action(cmd::kHelp)));
}

TEST_F(AppTest, ToolbarsHoldTheirButtonsWithPromptsAndIcons) {
    EXPECT_EQ(Ids(frame()->FileToolBar()->actions()),
              (QList<int>{cmd::kFileNew, cmd::kFileOpen, cmd::kFileSave, 0, cmd::kEditUndo,
                          cmd::kEditRedo, 0, cmd::kEditCut, cmd::kEditCopy, cmd::kEditPaste, 0,
                          cmd::kFilePrint, cmd::kAppAbout, cmd::kContextHelp}));
    EXPECT_EQ(Ids(frame()->CalendarToolBar()->actions()),
              (QList<int>{cmd::kPrevYear, cmd::kPrevMonth, cmd::kThisYear, cmd::kNextMonth,
                          cmd::kNextYear, 0, cmd::kZoomIn, cmd::kZoomFit, cmd::kZoomOut, 0,
                          cmd::kGrid, cmd::kPrinterMargins, cmd::kSettings, cmd::kOrientation}));
    for (QToolBar* bar : {frame()->FileToolBar(), frame()->CalendarToolBar()})
        for (QAction* a : bar->actions())
            if (!a->isSeparator()) {
                SCOPED_TRACE(a->data().toInt());
                EXPECT_FALSE(a->icon().pixmap(16, 16).isNull());
            }
    EXPECT_EQ(action(cmd::kEditCopy)->statusTip(), "選択範囲をコピーしてクリップボードに保存");
    EXPECT_EQ(action(cmd::kEditCopy)->toolTip(), "コピ-");
    EXPECT_EQ(action(cmd::kZoomFit)->toolTip(), "自動サイズ");
}

// Two commands on one id would leave one of them without its action.
TEST(CommandTableTest, EveryCommandHasAnIdOfItsOwn) {
    std::set<int> ids;
    for (const CommandInfo& info : CommandTable())
        EXPECT_TRUE(ids.insert(info.id).second) << info.id << " " << info.menuText;
}

TEST_F(AppTest, ContextHelpExplainsWhatIsClickedWithItsPrompt) {
    for (const CommandInfo& info : CommandTable()) {
        SCOPED_TRACE(info.id);
        EXPECT_EQ(action(info.id)->whatsThis(), StatusTipOf(info));
        EXPECT_FALSE(action(info.id)->whatsThis().isEmpty());
    }
    QToolBar* bar = frame()->FileToolBar();
    ASSERT_EQ(bar->actions().last(), action(cmd::kContextHelp));
    EXPECT_EQ(action(cmd::kContextHelp)->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F1));
    frame()->UpdateCommandUI();
    ASSERT_TRUE(action(cmd::kContextHelp)->isEnabled());

    action(cmd::kContextHelp)->trigger();
    ASSERT_TRUE(QWhatsThis::inWhatsThisMode());
    auto* save = qobject_cast<QToolButton*>(bar->widgetForAction(action(cmd::kFileSave)));
    ASSERT_NE(save, nullptr);
    EXPECT_EQ(save->whatsThis(), "作業中のファイルを保存");
    // A click in the mode shows the text instead of saving.
    prompts.fileAnswers.push_back(Path("not-saved.cln"));
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_FALSE(QWhatsThis::inWhatsThisMode());
    QWidget* shown = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && QByteArray(w->metaObject()->className()) == "QWhatsThat")
            shown = w;
    EXPECT_NE(shown, nullptr);
    QWhatsThis::hideText();
    EXPECT_FALSE(QFileInfo::exists(Path("not-saved.cln")));
    EXPECT_FALSE(view()->whatsThis().isEmpty());
}

TEST_F(AppTest, CommandsWithoutHandlersStayDisabled) {
    frame()->UpdateCommandUI();
    // Undo and redo wait for a step; cut and paste have nothing to work on.
    for (int id :
         {cmd::kEditUndo, cmd::kEditRedo, cmd::kEditCut, cmd::kEditPaste, cmd::kNextPane}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(action(id)->isEnabled());
        action(id)->trigger(); // a disabled action does nothing, even from its key
    }
    for (int id : {cmd::kFileNew, cmd::kFileOpen, cmd::kFileSave, cmd::kZoomFit, cmd::kAppAbout,
                   cmd::kHelpFinder, cmd::kViewToolBar, cmd::kContextHelp, cmd::kEditCopy}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(action(id)->isEnabled());
    }
}

TEST_F(AppTest, TitleNamesTheCalendar) {
    EXPECT_EQ(frame()->windowTitle(), "無題[*] - tavu's Calendar");
    EXPECT_FALSE(frame()->isWindowModified());
    doc().SetModifiedFlag(true);
    EXPECT_TRUE(frame()->isWindowModified());
}

TEST_F(AppTest, DatePaneIsWideEnough) {
    QLabel* pane = frame()->DatePane();
    EXPECT_TRUE(pane->text().isEmpty());
    EXPECT_GE(pane->minimumWidth(),
              pane->fontMetrics().horizontalAdvance("01/01 - " + QString(72, '_')));
}

// The settings of an earlier version (in "~/.config/tavu's Software Lab./") and its recovery
// copies move into the folders named tavucal once; what the new folder already has wins.
TEST_F(AppTest, AnEarlierVersionsFoldersMoveOnce) {
    app.reset();
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    EXPECT_EQ(ConfigFolder(), config + "/tavucal");
    EXPECT_EQ(DataFolder(), data + "/tavucal");
    QFile::remove(ConfigFolder() + "/tavucal.conf");
    const QString oldConfig = config + "/tavu's Software Lab.";
    const QString oldData = data + "/tavu's Software Lab.";
    auto plant = [&](bool statusBar) {
        ASSERT_TRUE(QDir().mkpath(oldData + "/tavuCalendar/recovery"));
        QFile copy(oldData + "/tavuCalendar/recovery/abc.cln");
        ASSERT_TRUE(copy.open(QIODevice::WriteOnly));
        copy.write("copy");
        copy.close();
        QSettings old(oldConfig + "/tavuCalendar.conf", QSettings::IniFormat);
        old.setValue("ToolBar/StatusBar", statusBar);
    };
    plant(false);
    Start();
    EXPECT_TRUE(frame()->statusBar()->isHidden()); // the earlier setting, read from its new home
    EXPECT_TRUE(QFileInfo::exists(ConfigFolder() + "/tavucal.conf"));
    EXPECT_TRUE(QFileInfo::exists(DataFolder() + "/recovery/abc.cln"));
    EXPECT_FALSE(QFileInfo::exists(oldConfig));
    EXPECT_FALSE(QFileInfo::exists(oldData));

    // Once: a second old folder replaces nothing and stays where it is.
    app.reset();
    plant(true);
    Start();
    EXPECT_TRUE(frame()->statusBar()->isHidden());
    EXPECT_TRUE(QFileInfo::exists(oldConfig + "/tavuCalendar.conf"));
    EXPECT_TRUE(QFileInfo::exists(oldData + "/tavuCalendar/recovery/abc.cln"));
    QDir(oldConfig).removeRecursively();
    QDir(oldData).removeRecursively();
    QDir(DataFolder()).removeRecursively();
}

TEST_F(AppTest, BarLayoutSurvivesARestart) {
    frame()->CalendarToolBar()->hide();
    action(cmd::kViewStatusBar)->trigger();
    EXPECT_TRUE(frame()->statusBar()->isHidden());
    ASSERT_TRUE(frame()->close());
    Start();
    EXPECT_TRUE(frame()->CalendarToolBar()->isHidden());
    EXPECT_FALSE(frame()->FileToolBar()->isHidden());
    EXPECT_TRUE(frame()->statusBar()->isHidden());
    EXPECT_FALSE(action(cmd::kViewStatusBar)->isChecked());
}

TEST_F(AppTest, ToolBarCommandTogglesBothBars) {
    EXPECT_TRUE(action(cmd::kViewToolBar)->isChecked());
    action(cmd::kViewToolBar)->trigger();
    EXPECT_TRUE(frame()->FileToolBar()->isHidden());
    EXPECT_TRUE(frame()->CalendarToolBar()->isHidden());
    EXPECT_FALSE(action(cmd::kViewToolBar)->isChecked());
}

TEST_F(AppTest, AboutBoxShowsCaptionVersionAndLicences) {
    QString caption, text, licence;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        caption = box->windowTitle();
        if (auto* label = box->findChild<QLabel*>("versionText"))
            text = label->text();
        if (auto* label = box->findChild<QLabel*>("licenceText"))
            licence = label->text();
        static_cast<QDialog*>(box)->accept();
    });
    action(cmd::kAppAbout)->trigger();
    EXPECT_EQ(caption, "バージョン情報 (tavu's Calendar)");
    EXPECT_EQ(text, "tavu's Calendar Version " TAVU_VERSION);
    // Redistribution needs the licence and those of what the program links.
    for (const char* part : {TAVU_COPYRIGHT, "MIT", "Qt 6", "LGPL-3.0"})
        EXPECT_TRUE(licence.contains(QString::fromUtf8(part))) << part;
}

TEST_F(AppTest, MenusAndWindowsHaveUniqueMnemonics) {
    frame()->UpdateCommandUI();
    EXPECT_EQ(MenuMnemonicClashes(frame()->menuBar()->actions()).join("; ").toStdString(), "");
    QStringList clashes;
    QTimer::singleShot(0, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        clashes = MnemonicClashes(box);
        static_cast<QDialog*>(box)->accept();
    });
    action(cmd::kAppAbout)->trigger();
    EXPECT_EQ(clashes.join("; ").toStdString(), "");
    action(cmd::kHelpFinder)->trigger();
    ASSERT_NE(app->HelpWindow(), nullptr);
    EXPECT_EQ(MnemonicClashes(app->HelpWindow()).join("; ").toStdString(), "");
    app->HelpWindow()->close();

    QPrinter setupPrinter;
    CPrinterSetupDialog setup(setupPrinter, frame());
    setup.show();
    EXPECT_EQ(MnemonicClashes(&setup).join("; ").toStdString(), "");
    const MonthWindow window{2026, 3};
    IcalImport import;
    std::string error;
    ASSERT_TRUE(ReadIcalFromPath(TAVU_FIXTURES "/ical/web_calendar.ics", window, import, error))
        << error;
    CIcalImportDialog importDialog(import, doc().Events(), doc().UserHolidays(), "x.ics", window,
                                   frame());
    importDialog.show();
    EXPECT_EQ(MnemonicClashes(&importDialog).join("; ").toStdString(), "");
}

TEST_F(AppTest, HelpOpensTheJapaneseManual) {
    action(cmd::kHelpFinder)->trigger();
    ASSERT_NE(app->HelpWindow(), nullptr);
    EXPECT_TRUE(app->HelpWindow()->isVisible());
    EXPECT_TRUE(app->HelpWindow()->Browser()->toPlainText().contains("表示倍率"));
    app->HelpWindow()->close();
    action(cmd::kHelp)->trigger(); // F1
    EXPECT_TRUE(app->HelpWindow()->isVisible());
}

// Every message box of the real prompts carries the program's one caption.
TEST_F(AppTest, EveryMessageBoxHasTheProgramsCaption) {
    CDialogPrompts real;
    const std::function<void()> asks[] = {
        [&] { real.ShowError(frame(), "e"); },
        [&] { real.ShowInformation(frame(), "i"); },
        [&] { real.AskYesNo(frame(), "q"); },
        [&] { real.AskSaveChanges(frame(), "無題"); },
        [&] { real.AskRestoreRecovery(frame(), "無題", QDateTime::currentDateTime()); },
    };
    for (const auto& ask : asks) {
        QString caption;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            caption = box->windowTitle();
            box->reject();
        });
        ask();
        EXPECT_EQ(caption, "tavu's Calendar");
    }
}

TEST_F(AppTest, SaveQuestionUsesARealMessageBox) {
    CDialogPrompts real;
    QString question;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        question = box->text();
        box->button(QMessageBox::No)->click();
    });
    EXPECT_EQ(real.AskSaveChanges(frame(), "無題"), SaveChoice::Discard);
    EXPECT_EQ(question, "無題 への変更を保存しますか?");
}

TEST(FirstStart, WindowFitsTheScreen) {
    OpenProfile()->clear();
    FixedPrinter printer;
    ScriptedPrompts prompts;
    QTemporaryDir recovery;
    CCalendarApp app(CCalendarApp::Options{&printer, &prompts, recovery.path()});
    ASSERT_TRUE(app.InitInstance());
    const QSize available = app.MainFrame()->screen()->availableGeometry().size();
    EXPECT_LE(app.MainFrame()->width(), available.width());
    EXPECT_LE(app.MainFrame()->height(), available.height());
}

TEST(DroppedFiles, OnlyLocalCalendarsAreTaken) {
    QMimeData mime;
    mime.setUrls({QUrl("https://example.com/a.cln"), QUrl::fromLocalFile("/tmp/notes.txt"),
                  QUrl::fromLocalFile("/tmp/year.CLN")});
    EXPECT_EQ(CalendarPathOf(&mime), "/tmp/year.CLN");
    QMimeData none;
    none.setText("a.cln");
    EXPECT_TRUE(CalendarPathOf(&none).isEmpty());
}

} // namespace
