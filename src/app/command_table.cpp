// The command vocabulary of the main window.
#include "app/command_table.h"

#include <QStringList>
#include <algorithm>

#include "app/command_ids.h"

using namespace cmd;

const std::vector<CommandInfo>& CommandTable() {
    static const std::vector<CommandInfo> table = {
        {kFileNew, "新規作成(&N)\tCtrl+N", "新規にファイルを作成\n新規ファイル", "Ctrl+N",
         "file_new"},
        {kFileNewFromTemplate, "テンプレートから新規作成(&T)...",
         "用意されたデザインから新しいカレンダーを作成\nテンプレートから新規作成", "", ""},
        {kFileOpen, "開く(&O)...\tCtrl+O", "既存のファイルを開く\n開く", "Ctrl+O", "file_open"},
        {kFileSave, "上書き保存(&S)\tCtrl+S", "作業中のファイルを保存\n保存", "Ctrl+S",
         "file_save"},
        {kFileSaveAs, "名前を付けて保存(&A)...\tCtrl+Shift+S",
         "作業中のファイルに名前を付けて保存\n名前をつけて保存", "Ctrl+Shift+S", ""},
        {kExportPdf, "PDF に書き出し...",
         "印刷する形のページを PDF ファイルに書き出します。\nPDF "
         "に書き出し",
         "", ""},
        {kExportImage, "画像に書き出し...",
         "印刷する形のページを画像ファイル (PNG, SVG) に書き出します。\n画像に書き出し", "", ""},
        {kImportIcal, "iCalendar の読み込み...",
         "ほかのカレンダーの予定 (iCalendar, .ics) をイベントかユーザー休日として読み込みます。"
         "\niCalendar の読み込み",
         "", ""},
        {kExportIcal, "iCalendar に書き出し...",
         "イベントとユーザー休日を iCalendar (.ics) ファイルに書き出します。\niCalendar に書き出し",
         "", ""},
        {kFilePrint, "印刷(&P)...\tCtrl+P", "作業中のファイルを印刷\n印刷", "Ctrl+P", "file_print"},
        {kFilePrintPreview, "印刷プレビュー(&V)", "フルスクリーンで表示\n印刷プレビュー", "", ""},
        {kFilePrintSetup, "プリンタの設定(&R)...", "プリンタ/印刷設定の変更\nプリンタの設定", "",
         ""},
        {kFileMruFirst, "最新のファイル", "指定のファイルを開く", "", ""},
        {kAppExit, "アプリケーションの終了(&X)\tCtrl+Q",
         "アプリケーションを終了し、ファイルの保存を指示\n終了", "Ctrl+Q", ""},
        {kEditUndo, "元に戻す(&U)\tCtrl+Z", "直前に行った動作を元に戻す\n元に戻す",
         "Ctrl+Z;Alt+Backspace", "edit_undo"},
        {kEditRedo, "やり直し(&R)\tCtrl+Y", "元に戻した動作をやり直す\nやり直し",
         "Ctrl+Y;Ctrl+Shift+Z", "edit_redo"},
        {kEditCut, "切り取り(&T)\tCtrl+X", "選択範囲を切り取ってクリップボードに保存\n切り取り",
         "Ctrl+X;Shift+Del", "edit_cut"},
        {kEditCopy, "コピー(&C)\tCtrl+C", "選択範囲をコピーしてクリップボードに保存\nコピ-",
         "Ctrl+C;Ctrl+Ins", "edit_copy"},
        {kEditPaste, "貼り付け(&P)\tCtrl+V", "クリップボードの内容を貼り付け\n貼り付け",
         "Ctrl+V;Shift+Ins", "edit_paste"},
        {kPrevYear, "前年(&P)\tPageUp", "前の年のカレンダーを表示します。\n前年", "PgUp",
         "prev_year"},
        {kPrevMonth, "前月\tCTRL+ ←", "前月からのカレンダーを表示します。\n前月", "Ctrl+Left",
         "prev_month"},
        {kThisYear, "今年(&C)\tHOME", "今年のカレンダーを表示します。\n今年", "Home", "this_year"},
        {kNextMonth, "翌月\tCTRL+ →", "次の月からのカレンダーを表示します。\n翌月", "Ctrl+Right",
         "next_month"},
        {kNextYear, "翌年(&N)\tPageDown", "次の年のカレンダーを表示します。\n翌年", "PgDown",
         "next_year"},
        {kZoomIn, "拡大表示(&I)\tCTRL+PageDown", "表示サイズを大きくします。\n拡大",
         "Ctrl+PgDown;Ctrl++;Ctrl+=", "zoom_in"},
        {kZoomOut, "縮小表示(&O)\tCTRL+PageUp", "表示サイズを小さくします。\n縮小",
         "Ctrl+PgUp;Ctrl+-",
         "zoom_out"},
        {kZoom10, "&0: 10%表示\tCTRL+0", "10%の大きさで表示します。\n10%表示", "Ctrl+0", ""},
        {kZoom25, "&1: 25%表示\tCTRL+1", "25%の大きさで表示します。\n25%表示", "Ctrl+1", ""},
        {kZoom50, "&2: 50%表示\tCTRL+2", "50%の大きさで表示します。\n50%表示", "Ctrl+2", ""},
        {kZoom75, "&3: 75%表示\tCTRL+3", "75%の大きさで表示します。\n75%表示", "Ctrl+3", ""},
        {kZoom100, "&4:100%表示\tCTRL+4", "100%の大きさで表示します。\n100%表示", "Ctrl+4", ""},
        {kZoom150, "&5:150%表示\tCTRL+5", "150%の大きさで表示します。\n150%表示", "Ctrl+5", ""},
        {kZoom200, "&6:200%表示\tCTRL+6", "200%の大きさで表示します。\n200%表示", "Ctrl+6", ""},
        {kZoom400, "&7:400%表示\tCTRL+7", "400%の大きさで表示します。\n400%表示", "Ctrl+7", ""},
        {kZoom800, "&8:800%表示\tCTRL+8", "800%の大きさで表示します。\n800%表示", "Ctrl+8", ""},
        {kZoomFit, "&A:自動サイズ\tCTRL+9", "画面に収まるように表示します。\n自動サイズ", "Ctrl+9",
         "zoom_fit"},
        {kGrid, "グリッド(&G)\tCTRL+G", "グリッドの表示/非表示\nグリッドの表示/非表示", "Ctrl+G",
         "grid"},
        {kOrientation, "用紙方向 - 縦(&R)", "印刷時の用紙方向を設定します。\n用紙方向", "",
         "orientation"},
        {kPrinterMargins, "用紙余白(&M)", "プリンタ余白の表示/非表示\nプリンタ余白の表示/非表示",
         "", "printer_margins"},
        {kSettings, "カレンダーの設定(&F)...", "カレンダーの設定を行います。\nカレンダー設定", "",
         "settings"},
        {kViewToolBar, "ツール バー(&T)", "ツール バーの表示/非表示\nツール バーの表示/非表示", "",
         ""},
        {kViewStatusBar, "ステータス バー(&S)",
         "ステータス バーの表示/非表示\nステータス バーの表示/非表示", "", ""},
        {kHelpFinder, "トピックの検索(&H)", "トピックの検索\nトピックの検索", "", ""},
        {kAppAbout, "バージョン情報(tavu's Calendar) (&A)...",
         "プログラムの情報、バージョンそして著作権を表示\nバージョン情報", "", "app_about"},
        {kHelp, "ヘルプ", "ヘルプのトピックを表示\nヘルプ", "F1", ""},
        {kContextHelp, "ヘルプ", "ボタン、メニュー、ウィンドウをクリックして、ヘルプを表示\nヘルプ",
         "Shift+F1", "context_help"},
        {kNextPane, "次のペイン", "次のウィンドウ ペインへ切り替え\n次のペイン", "F6", ""},
        {kPrevPane, "前のペイン", "前のウィンドウ ペインへ切り替え\n前のペイン", "Shift+F6", ""},
    };
    return table;
}

const CommandInfo* FindCommandInfo(int id) {
    const auto& table = CommandTable();
    auto it =
        std::find_if(table.begin(), table.end(), [id](const CommandInfo& c) { return c.id == id; });
    return it == table.end() ? nullptr : &*it;
}

QString StatusTipOf(const CommandInfo& info) {
    return QString::fromUtf8(info.prompt).section(QLatin1Char('\n'), 0, 0);
}

QString ToolTipOf(const CommandInfo& info) {
    const QString prompt = QString::fromUtf8(info.prompt);
    return prompt.contains(QLatin1Char('\n')) ? prompt.section(QLatin1Char('\n'), 1) : QString();
}

QList<QKeySequence> ShortcutsOf(const CommandInfo& info) {
    QList<QKeySequence> keys;
    for (const QString& k :
         QString::fromLatin1(info.keys).split(QLatin1Char(';'), Qt::SkipEmptyParts))
        keys.append(QKeySequence::fromString(k, QKeySequence::PortableText));
    return keys;
}

const char* const kZoomMenuTitle = "表示倍率(&Z)";

const std::vector<MenuLayout>& MainMenuLayout() {
    static const std::vector<MenuLayout> menus = {
        {"ファイル(&F)",
         {kFileNew, kFileNewFromTemplate, kFileOpen, kFileSave, kFileSaveAs, 0, kExportPdf,
          kExportImage, 0, kImportIcal, kExportIcal, 0, kFilePrint, kFilePrintPreview,
          kFilePrintSetup, 0, kRecentFiles, 0, kAppExit}},
        {"編集(&E)", {kEditUndo, kEditRedo, 0, kEditCut, kEditCopy, kEditPaste}},
        {"表示(&V)",
         {kPrevYear, kPrevMonth, kThisYear, kNextMonth, kNextYear, 0, kZoomIn, kZoomOut,
          kZoomSubmenu, 0, kGrid, kOrientation, kPrinterMargins, kSettings, 0, kViewToolBar,
          kViewStatusBar}},
        {"ヘルプ(&H)", {kHelpFinder, 0, kAppAbout}},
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
        kFileNew, kFileOpen,  kFileSave, 0,          kEditUndo, kEditRedo,   0,
        kEditCut, kEditCopy, kEditPaste, 0,          kFilePrint, kAppAbout, kContextHelp};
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
