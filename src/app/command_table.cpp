// The command vocabulary of the main window.
#include "app/command_table.h"

#include <QCoreApplication>
#include <QStringList>
#include <algorithm>

#include "app/command_ids.h"

using namespace cmd;

const std::vector<CommandInfo>& CommandTable() {
    static const std::vector<CommandInfo> table = {
        {kFileNew, QT_TRANSLATE_NOOP("Command", "新規作成(&N)"),
         QT_TRANSLATE_NOOP("Command", "新規にファイルを作成\n新規ファイル"), "Ctrl+N", "file_new"},
        {kFileNewFromTemplate, QT_TRANSLATE_NOOP("Command", "テンプレートから新規作成(&T)..."),
         QT_TRANSLATE_NOOP(
             "Command", "用意されたデザインから新しいカレンダーを作成\nテンプレートから新規作成"),
         "", ""},
        {kFileOpen, QT_TRANSLATE_NOOP("Command", "開く(&O)..."),
         QT_TRANSLATE_NOOP("Command", "既存のファイルを開く\n開く"), "Ctrl+O", "file_open"},
        {kFileSave, QT_TRANSLATE_NOOP("Command", "上書き保存(&S)"),
         QT_TRANSLATE_NOOP("Command", "作業中のファイルを保存\n保存"), "Ctrl+S", "file_save"},
        {kFileSaveAs, QT_TRANSLATE_NOOP("Command", "名前を付けて保存(&A)..."),
         QT_TRANSLATE_NOOP("Command", "作業中のファイルに名前を付けて保存\n名前をつけて保存"),
         "Ctrl+Shift+S", ""},
        {kExportPdf, QT_TRANSLATE_NOOP("Command", "PDF に書き出し(&D)..."),
         QT_TRANSLATE_NOOP("Command",
                           "印刷する形のページを PDF ファイルに書き出します。\nPDF に書き出し"),
         "", ""},
        {kExportImage, QT_TRANSLATE_NOOP("Command", "画像に書き出し(&I)..."),
         QT_TRANSLATE_NOOP(
             "Command",
             "印刷する形のページを画像ファイル (PNG, SVG) に書き出します。\n画像に書き出し"),
         "", ""},
        {kExportPressPdf, QT_TRANSLATE_NOOP("Command", "入稿用 PDF に書き出し(&K)..."),
         QT_TRANSLATE_NOOP("Command", "塗り足しとトンボのついた印刷所向けの PDF (PDF/X も) "
                                      "に書き出します。\n入稿用 PDF に書き出し"),
         "", ""},
        {kPreflight, QT_TRANSLATE_NOOP("Command", "入稿前の検査(&F)..."),
         QT_TRANSLATE_NOOP("Command", "PDF の枠、フォント、画像の解像度、色、インキ量、細い線を"
                                      "調べます。\n入稿前の検査"),
         "", ""},
        {kImportIcal, QT_TRANSLATE_NOOP("Command", "iCalendar の読み込み(&C)..."),
         QT_TRANSLATE_NOOP("Command",
                           "ほかのカレンダーの予定 (iCalendar, .ics) "
                           "をイベントかユーザー休日として読み込みます。\niCalendar の読み込み"),
         "", ""},
        {kExportIcal, QT_TRANSLATE_NOOP("Command", "iCalendar に書き出し(&L)..."),
         QT_TRANSLATE_NOOP("Command", "イベントとユーザー休日を iCalendar (.ics) "
                                      "ファイルに書き出します。\niCalendar に書き出し"),
         "", ""},
        {kOnlineSources, QT_TRANSLATE_NOOP("Command", "オンラインのカレンダー(&W)..."),
         QT_TRANSLATE_NOOP("Command", "CalDAV のカレンダー、購読アドレス、フォルダーの予定を"
                                      "ページに出し、最新に保ちます。\nオンラインのカレンダー"),
         "", ""},
        {kFilePrint, QT_TRANSLATE_NOOP("Command", "印刷(&P)..."),
         QT_TRANSLATE_NOOP("Command", "作業中のファイルを印刷\n印刷"), "Ctrl+P", "file_print"},
        {kFilePrintPreview, QT_TRANSLATE_NOOP("Command", "印刷プレビュー(&V)"),
         QT_TRANSLATE_NOOP("Command", "フルスクリーンで表示\n印刷プレビュー"), "", ""},
        {kFilePrintSetup, QT_TRANSLATE_NOOP("Command", "プリンタの設定(&R)..."),
         QT_TRANSLATE_NOOP("Command", "プリンタ/印刷設定の変更\nプリンタの設定"), "", ""},
        {kFileMruFirst, QT_TRANSLATE_NOOP("Command", "最新のファイル"),
         QT_TRANSLATE_NOOP("Command", "指定のファイルを開く"), "", ""},
        {kAppExit, QT_TRANSLATE_NOOP("Command", "アプリケーションの終了(&X)"),
         QT_TRANSLATE_NOOP("Command", "アプリケーションを終了し、ファイルの保存を指示\n終了"),
         "Ctrl+Q", ""},
        {kEditUndo, QT_TRANSLATE_NOOP("Command", "元に戻す(&U)"),
         QT_TRANSLATE_NOOP("Command", "直前に行った動作を元に戻す\n元に戻す"),
         "Ctrl+Z;Alt+Backspace", "edit_undo"},
        {kEditRedo, QT_TRANSLATE_NOOP("Command", "やり直し(&R)"),
         QT_TRANSLATE_NOOP("Command", "元に戻した動作をやり直す\nやり直し"), "Ctrl+Y;Ctrl+Shift+Z",
         "edit_redo"},
        {kEditCut, QT_TRANSLATE_NOOP("Command", "切り取り(&T)"),
         QT_TRANSLATE_NOOP("Command", "選択範囲を切り取ってクリップボードに保存\n切り取り"),
         "Ctrl+X;Shift+Del", "edit_cut"},
        {kEditCopy, QT_TRANSLATE_NOOP("Command", "コピー(&C)"),
         QT_TRANSLATE_NOOP("Command", "選択範囲をコピーしてクリップボードに保存\nコピ-"),
         "Ctrl+C;Ctrl+Ins", "edit_copy"},
        {kEditPaste, QT_TRANSLATE_NOOP("Command", "貼り付け(&P)"),
         QT_TRANSLATE_NOOP("Command", "クリップボードの内容を貼り付け\n貼り付け"),
         "Ctrl+V;Shift+Ins", "edit_paste"},
        {kPrevYear, QT_TRANSLATE_NOOP("Command", "前年(&P)"),
         QT_TRANSLATE_NOOP("Command", "前の年のカレンダーを表示します。\n前年"), "PgUp",
         "prev_year"},
        {kPrevMonth, QT_TRANSLATE_NOOP("Command", "前月"),
         QT_TRANSLATE_NOOP("Command", "前月からのカレンダーを表示します。\n前月"), "Ctrl+Left",
         "prev_month"},
        {kThisYear, QT_TRANSLATE_NOOP("Command", "今年(&C)"),
         QT_TRANSLATE_NOOP("Command", "今年のカレンダーを表示します。\n今年"), "Home", "this_year"},
        {kNextMonth, QT_TRANSLATE_NOOP("Command", "翌月"),
         QT_TRANSLATE_NOOP("Command", "次の月からのカレンダーを表示します。\n翌月"), "Ctrl+Right",
         "next_month"},
        {kNextYear, QT_TRANSLATE_NOOP("Command", "翌年(&N)"),
         QT_TRANSLATE_NOOP("Command", "次の年のカレンダーを表示します。\n翌年"), "PgDown",
         "next_year"},
        {kPrevSheet, QT_TRANSLATE_NOOP("Command", "前のページ"),
         QT_TRANSLATE_NOOP("Command", "表紙と各ページのうち前のものを表示します。\n前のページ"),
         "Alt+PgUp", ""},
        {kNextSheet, QT_TRANSLATE_NOOP("Command", "次のページ"),
         QT_TRANSLATE_NOOP("Command", "表紙と各ページのうち次のものを表示します。\n次のページ"),
         "Alt+PgDown", ""},
        {kZoomIn, QT_TRANSLATE_NOOP("Command", "拡大表示(&I)"),
         QT_TRANSLATE_NOOP("Command", "表示サイズを大きくします。\n拡大"),
         "Ctrl+PgDown;Ctrl++;Ctrl+=", "zoom_in"},
        {kZoomOut, QT_TRANSLATE_NOOP("Command", "縮小表示(&O)"),
         QT_TRANSLATE_NOOP("Command", "表示サイズを小さくします。\n縮小"), "Ctrl+PgUp;Ctrl+-",
         "zoom_out"},
        {kZoom10, QT_TRANSLATE_NOOP("Command", "&0: 10%表示"),
         QT_TRANSLATE_NOOP("Command", "10%の大きさで表示します。\n10%表示"), "Ctrl+0", ""},
        {kZoom25, QT_TRANSLATE_NOOP("Command", "&1: 25%表示"),
         QT_TRANSLATE_NOOP("Command", "25%の大きさで表示します。\n25%表示"), "Ctrl+1", ""},
        {kZoom50, QT_TRANSLATE_NOOP("Command", "&2: 50%表示"),
         QT_TRANSLATE_NOOP("Command", "50%の大きさで表示します。\n50%表示"), "Ctrl+2", ""},
        {kZoom75, QT_TRANSLATE_NOOP("Command", "&3: 75%表示"),
         QT_TRANSLATE_NOOP("Command", "75%の大きさで表示します。\n75%表示"), "Ctrl+3", ""},
        {kZoom100, QT_TRANSLATE_NOOP("Command", "&4:100%表示"),
         QT_TRANSLATE_NOOP("Command", "100%の大きさで表示します。\n100%表示"), "Ctrl+4", ""},
        {kZoom150, QT_TRANSLATE_NOOP("Command", "&5:150%表示"),
         QT_TRANSLATE_NOOP("Command", "150%の大きさで表示します。\n150%表示"), "Ctrl+5", ""},
        {kZoom200, QT_TRANSLATE_NOOP("Command", "&6:200%表示"),
         QT_TRANSLATE_NOOP("Command", "200%の大きさで表示します。\n200%表示"), "Ctrl+6", ""},
        {kZoom400, QT_TRANSLATE_NOOP("Command", "&7:400%表示"),
         QT_TRANSLATE_NOOP("Command", "400%の大きさで表示します。\n400%表示"), "Ctrl+7", ""},
        {kZoom800, QT_TRANSLATE_NOOP("Command", "&8:800%表示"),
         QT_TRANSLATE_NOOP("Command", "800%の大きさで表示します。\n800%表示"), "Ctrl+8", ""},
        {kZoomFit, QT_TRANSLATE_NOOP("Command", "&A:自動サイズ"),
         QT_TRANSLATE_NOOP("Command", "画面に収まるように表示します。\n自動サイズ"), "Ctrl+9",
         "zoom_fit"},
        {kGrid, QT_TRANSLATE_NOOP("Command", "グリッド(&G)"),
         QT_TRANSLATE_NOOP("Command", "グリッドの表示/非表示\nグリッドの表示/非表示"), "Ctrl+G",
         "grid"},
        {kOrientation, QT_TRANSLATE_NOOP("Command", "用紙方向 - 縦(&R)"),
         QT_TRANSLATE_NOOP("Command", "印刷時の用紙方向を設定します。\n用紙方向"), "",
         "orientation"},
        {kPrinterMargins, QT_TRANSLATE_NOOP("Command", "用紙余白(&M)"),
         QT_TRANSLATE_NOOP("Command", "プリンタ余白の表示/非表示\nプリンタ余白の表示/非表示"), "",
         "printer_margins"},
        {kSettings, QT_TRANSLATE_NOOP("Command", "カレンダーの設定(&F)..."),
         QT_TRANSLATE_NOOP("Command", "カレンダーの設定を行います。\nカレンダー設定"), "",
         "settings"},
        {kViewToolBar, QT_TRANSLATE_NOOP("Command", "ツール バー(&T)"),
         QT_TRANSLATE_NOOP("Command", "ツール バーの表示/非表示\nツール バーの表示/非表示"), "",
         ""},
        {kViewStatusBar, QT_TRANSLATE_NOOP("Command", "ステータス バー(&S)"),
         QT_TRANSLATE_NOOP("Command", "ステータス バーの表示/非表示\nステータス バーの表示/非表示"),
         "", ""},
        {kHelpFinder, QT_TRANSLATE_NOOP("Command", "トピックの検索(&H)"),
         QT_TRANSLATE_NOOP("Command", "トピックの検索\nトピックの検索"), "", ""},
        {kAppAbout, QT_TRANSLATE_NOOP("Command", "バージョン情報(tavu's Calendar) (&A)..."),
         QT_TRANSLATE_NOOP("Command",
                           "プログラムの情報、バージョンそして著作権を表示\nバージョン情報"),
         "", "app_about"},
        {kHelp, QT_TRANSLATE_NOOP("Command", "ヘルプ"),
         QT_TRANSLATE_NOOP("Command", "ヘルプのトピックを表示\nヘルプ"), "F1", ""},
        {kContextHelp, QT_TRANSLATE_NOOP("Command", "ヘルプ"),
         QT_TRANSLATE_NOOP("Command",
                           "ボタン、メニュー、ウィンドウをクリックして、ヘルプを表示\nヘルプ"),
         "Shift+F1", "context_help"},
        {kNextPane, QT_TRANSLATE_NOOP("Command", "次のペイン"),
         QT_TRANSLATE_NOOP("Command", "次のウィンドウ ペインへ切り替え\n次のペイン"), "F6", ""},
        {kPrevPane, QT_TRANSLATE_NOOP("Command", "前のペイン"),
         QT_TRANSLATE_NOOP("Command", "前のウィンドウ ペインへ切り替え\n前のペイン"), "Shift+F6",
         ""},
    };
    return table;
}

const CommandInfo* FindCommandInfo(int id) {
    const auto& table = CommandTable();
    auto it =
        std::find_if(table.begin(), table.end(), [id](const CommandInfo& c) { return c.id == id; });
    return it == table.end() ? nullptr : &*it;
}

// The table's texts in the language the window speaks.
QString Translated(const char* text) {
    return QCoreApplication::translate("Command", text);
}

QString MenuTextOf(const CommandInfo& info) {
    return Translated(info.menuText);
}

QString MenuTitleOf(const MenuLayout& menu) {
    return Translated(menu.title);
}

QString ZoomMenuTitle() {
    return Translated(kZoomMenuTitle);
}

QString StatusTipOf(const CommandInfo& info) {
    return Translated(info.prompt).section(QLatin1Char('\n'), 0, 0);
}

QString ToolTipOf(const CommandInfo& info) {
    const QString prompt = Translated(info.prompt);
    return prompt.contains(QLatin1Char('\n')) ? prompt.section(QLatin1Char('\n'), 1) : QString();
}

QList<QKeySequence> ShortcutsOf(const CommandInfo& info) {
    QList<QKeySequence> keys;
    for (const QString& k :
         QString::fromLatin1(info.keys).split(QLatin1Char(';'), Qt::SkipEmptyParts))
        keys.append(QKeySequence::fromString(k, QKeySequence::PortableText));
    return keys;
}

const char* const kZoomMenuTitle = QT_TRANSLATE_NOOP("Command", "表示倍率(&Z)");

const std::vector<MenuLayout>& MainMenuLayout() {
    static const std::vector<MenuLayout> menus = {
        {QT_TRANSLATE_NOOP("Command", "ファイル(&F)"),
         {kFileNew,
          kFileNewFromTemplate,
          kFileOpen,
          kFileSave,
          kFileSaveAs,
          0,
          kExportPdf,
          kExportImage,
          kExportPressPdf,
          kPreflight,
          0,
          kImportIcal,
          kExportIcal,
          kOnlineSources,
          0,
          kFilePrint,
          kFilePrintPreview,
          kFilePrintSetup,
          0,
          kRecentFiles,
          0,
          kAppExit}},
        {QT_TRANSLATE_NOOP("Command", "編集(&E)"),
         {kEditUndo, kEditRedo, 0, kEditCut, kEditCopy, kEditPaste}},
        {QT_TRANSLATE_NOOP("Command", "表示(&V)"),
         {kPrevYear, kPrevMonth, kThisYear,    kNextMonth,
          kNextYear, 0,          kPrevSheet,   kNextSheet,
          0,         kZoomIn,    kZoomOut,     kZoomSubmenu,
          0,         kGrid,      kOrientation, kPrinterMargins,
          kSettings, 0,          kViewToolBar, kViewStatusBar}},
        {QT_TRANSLATE_NOOP("Command", "ヘルプ(&H)"), {kHelpFinder, 0, kAppAbout}},
    };
    return menus;
}

const std::vector<int>& ZoomMenuLayout() {
    static const std::vector<int> items = {kZoom10,  kZoom25,  kZoom50,  kZoom75,
                                           kZoom100, kZoom150, kZoom200, kZoom400,
                                           kZoom800, 0,        kZoomFit};
    return items;
}

const std::vector<int>& FileToolBarLayout() {
    static const std::vector<int> items = {
        kFileNew, kFileOpen, kFileSave,  0, kEditUndo,  kEditRedo, 0,
        kEditCut, kEditCopy, kEditPaste, 0, kFilePrint, kAppAbout, kContextHelp};
    return items;
}

const std::vector<int>& CalendarToolBarLayout() {
    static const std::vector<int> items = {
        kPrevYear, kPrevMonth, kThisYear, kNextMonth, kNextYear,       0,         kZoomIn,
        kZoomFit,  kZoomOut,   0,         kGrid,      kPrinterMargins, kSettings, kOrientation};
    return items;
}

const std::vector<int>& HiddenCommands() {
    static const std::vector<int> items = {kHelp, kNextPane, kPrevPane};
    return items;
}
