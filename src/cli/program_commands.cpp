// The command line of tavucal and the commands that need no designer.
#include "cli/program_commands.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>

#include "cli/batch_command.h"
#include "cli/dump_command.h"
#include "cli/holidays_command.h"
#include "cli/koyomi_command.h"
#include "cli/preflight_command.h"
#include "document/name_block.h"
#include "print/queue_sheet.h"
#include "render/export_command.h"
#include "render/japanese_text.h"
#include "render/paper_sheet.h"
#include "tavucal/build_info.h"
#include "text/utf8.h"

namespace {

// The options of tavucal, in the order --help lists them.
//
// To add an option: add a row here. A new thing the program does is a Command, with the number
// of FILE arguments it takes (two commands together are refused); an option that changes how
// commands work is a Modifier naming those commands in With() (given with any other it is
// refused; "window" is the designer's window). A row whose work needs the window, printing or
// iCalendar is marked Designer() (or DesignerFor the suffix of its value that does): the program
// then loads the designer module and hands it the parsed line. The parser refuses every use the
// table does not allow, with exit code 2, so the command only reads its values
// (`line.Value("name")`) and reports a bad value with UsageError. --help wraps the texts to 80
// columns. Describe the option in both manual pages (resources/man/tavucal.1 and ja/tavucal.1)
// too.
constexpr OptionSpec kOptions[] = {
    Info("help", "この説明を表示します。").Short('h'),
    Info("version", "版と著作権を表示します。").Short('v'),
    Command("print", "", "カレンダーを通常使うプリンタ (または --printer) に印刷して終了します。")
        .Files(1, 1)
        .Designer(),
    Command("export", "OUT",
            "ページを PDF, PNG, SVG に、予定を iCalendar (.ics) に書き出します (拡張子で形式を選"
            "びます)。")
        .Files(0, 1)
        .DesignerFor(".ics"),
    Command("import", "IN",
            "iCalendar の予定をカレンダーに読み込み、--save に保存します。IN は .ics ファイル、"
            "その http(s)/webcal アドレス、CalDAV のカレンダーのアドレス、vdir フォルダー。")
        .Files(0, 1)
        .Designer(),
    Modifier(
        "year", "YYYY",
        "--export, --import, --print でページの最初の月の年: 1900 から 2100 まで (既定は今年)。")
        .With("export import print"),
    Modifier("dpi", "N", "--export の PNG の解像度: 1 から 1200 まで (既定 300)。").With("export"),
    Modifier("pages", "N|year",
             "--export と --print のページ数: 1 から 12、または year (12 か月分のページ)。")
        .With("export print"),
    Modifier("printer", "NAME", "--print で使うプリンタ。--export ではその用紙に書き出します。")
        .With("print export")
        .Designer(),
    Modifier("paper", "PAPER",
             "--export の用紙 (A4, A3, B4, B5, Letter, Legal, Tabloid, WxHmm)。プリンタには"
             "問い合わせません。")
        .With("export"),
    Modifier("landscape", "", "--export の用紙を横向きに (指定しなければカレンダーの向き)。")
        .With("export"),
    Modifier("fit-paper", "",
             "--export でデザインを A4 から用紙の大きさに合わせて拡大・縮小します (余白、帯、"
             "一覧、文字)。")
        .With("export"),
    Modifier("press", "",
             "--export の PDF を入稿用に: 塗り足し、日本式トンボ (見当合わせ色)、仕上がりと塗り足し"
             "の枠をつけます。")
        .With("export"),
    Modifier("bleed", "MM", "--press の塗り足し: 0 から 10 mm まで (既定 3)。").With("export"),
    Modifier("pdfx", "1a|4",
             "--press の PDF を Ghostscript で PDF/X-1a か PDF/X-4 (CMYK、出力インテントつき) "
             "にします。")
        .With("export"),
    Modifier("set", "KEY=VALUE",
             "--export と --print でだけ使う設定: name.1 から name.6 は名入れ欄の行 (名前、住所、"
             "電話、URL など)、logo は名入れ欄のロゴ、picture は全ページの写真、picture.N は N "
             "ページ目の写真、cover は表紙の写真 (画像のファイル)。何度でも指定できます。")
        .With("export print")
        .Repeatable(),
    Modifier("batch", "LIST.csv",
             "--export を一覧の一行ごとに: 見出しは --set のキーと year、OUT の {キー} はその行の"
             "値 (ファイル名に使えない文字は _ に)。UTF-8 か Shift_JIS。")
        .With("export"),
    Modifier("as", "events|holidays", "--import の読み込み先: イベント (既定) かユーザー休日。")
        .With("import"),
    Modifier("conflict", "keep|replace|join",
             "--import で記録のある日: 残す (既定)、置き換える、題名をつなげる。")
        .With("import"),
    Modifier("save", "OUT.cln",
             "--import の結果、または --refresh だけのときの結果を保存するカレンダー。")
        .With("import window"),
    Modifier("refresh", "",
             "--export (ページ) と --print の前に、カレンダーの予定の取得元 (CalDAV、購読アドレス、"
             "vdir) から予定を取り直します。単独では --save に保存します。")
        .With("export print window")
        .Designer(),
    Modifier("auth-file", "FILE",
             "--import と --refresh のアドレスのログイン (netrc 形式)。なければ環境変数 "
             "TAVUCAL_USER と TAVUCAL_PASSWORD。")
        .With("import export print window"),
    Modifier("lang", "ja|en",
             "ウィンドウの言語 (既定はシステムの言語: 日本語でなければ英語)。ウィンドウを開く"
             "ときにだけ使えます。")
        .With("window"),
    Command("holidays", "YEAR", "その年 (1948 から 2099 まで) の国民の祝日を一覧表示します。"),
    Command("koyomi", "YEAR",
            "その年 (1900 から 2100 まで) の暦注 (旧暦、六曜、干支、節気、雑節、月相、月齢) を"
            "一日一行で表示します。"),
    Command("dump", "FILE", "カレンダーファイルを JSON で表示します。"),
    Command("preflight", "FILE.pdf",
            "入稿前の検査: ページの枠、フォントの埋め込み、画像の最低 ppi、色空間、総インキ量、"
            "0.2 pt 未満の線を表示します。"),
};

constexpr std::string_view kUsage =
    "使い方: tavucal [--lang ja|en] [FILE.cln]\n"
    "        tavucal --print FILE.cln [--year YYYY] [--pages N|year] [--printer NAME]\n"
    "                [--set KEY=VALUE]...\n"
    "        tavucal --export OUT [--year YYYY] [--dpi N] [--pages N|year]\n"
    "                [--paper PAPER [--landscape] | --printer NAME] [--fit-paper]\n"
    "                [--press [--bleed MM] [--pdfx 1a|4]]\n"
    "                [--set KEY=VALUE]... [--batch LIST.csv] [FILE.cln]\n"
    "        tavucal --import IN [--as events|holidays] [--year YYYY]\n"
    "                [--conflict keep|replace|join] --save OUT.cln [FILE.cln]\n"
    "        tavucal --refresh [--auth-file FILE] --save OUT.cln FILE.cln\n"
    "        tavucal --holidays YEAR\n"
    "        tavucal --koyomi YEAR\n"
    "        tavucal --dump FILE.cln\n"
    "        tavucal --preflight FILE.pdf\n"
    "tavu's Calendar: 1 枚もののカレンダーのデザイナー。FILE.cln を開き、または印刷、\n"
    "書き出しをします。\n"
    "終了コード: 0 成功、1 実行中の失敗 (読めないカレンダー、書けない出力先、印刷の\n"
    "失敗)、2 使い方の誤り。\n";

// Notes Qt writes about the runtime folder (QStandardPaths, when XDG_RUNTIME_DIR is not set or
// is another user's), which only a window uses. Qt gives them no category of their own.
bool IsRuntimeFolderNote(const QString& message) {
    return message.startsWith(QLatin1String("QStandardPaths: ")) &&
           (message.contains(QLatin1String("XDG_RUNTIME_DIR")) ||
            message.contains(QLatin1String("runtime directory")));
}

// Qt's own warnings reach standard error too; they carry the program's name like every other line.
void PrefixQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    WriteError(std::cerr, qFormatLogMessage(type, context, message).toStdString());
}

void PrefixQtMessageWithoutWindow(QtMsgType type, const QMessageLogContext& context,
                                  const QString& message) {
    if (type == QtWarningMsg && IsRuntimeFolderNote(message))
        return;
    PrefixQtMessage(type, context, message);
}

// What to export, from the command line: every value checked here, once, before anything is read
// or written; nothing after a usage error on `err`.
std::optional<PageExportJob> PageExportJobOf(const ParsedCommandLine& line, std::ostream& err) {
    PageExportJob job;
    job.outPath = line.Value("export");
    if (!IsPageExportPath(job.outPath)) {
        UsageError(err, "--export " + job.outPath +
                            ": 書き出すファイルの名前は .pdf, .png, .svg (ページ) か .ics (予定) "
                            "で終えてください。");
        return std::nullopt;
    }
    if (line.Has("pages") && !(job.pageCount = PagesOption(line, err)))
        return std::nullopt;
    if (line.Has("year") && !(job.year = YearOption(line, err)))
        return std::nullopt;
    if (line.Has("dpi")) {
        if (ExportFormatOf(job.outPath) != ExportFormat::kPng) {
            UsageError(err, "--dpi は PNG への書き出しでだけ指定できます。");
            return std::nullopt;
        }
        const std::optional<int> dpi =
            NumberValue("dpi", line.Value("dpi"), kMinExportDpi, kMaxExportDpi, "解像度", err);
        if (!dpi)
            return std::nullopt;
        job.dpi = *dpi;
    }
    if (line.Has("paper") && line.Has("printer")) {
        UsageError(err, "--paper と --printer は一緒に使えません。");
        return std::nullopt;
    }
    if (line.Has("paper")) {
        const std::string name = line.Value("paper");
        job.paper = PaperByName(QString::fromStdString(name));
        if (!job.paper) {
            UsageError(err, "--paper '" + name + "': この用紙は使えません (使える用紙: " +
                                KnownPaperNames().toStdString() + "。WxHmm は 10〜2000 mm)。");
            return std::nullopt;
        }
    }
    job.landscape = line.Has("landscape");
    if (!line.Has("press") && (line.Has("bleed") || line.Has("pdfx"))) {
        UsageError(err, std::string("--") + (line.Has("bleed") ? "bleed" : "pdfx") +
                            " は --press と一緒に使います。");
        return std::nullopt;
    }
    if (line.Has("press")) {
        if (ExportFormatOf(job.outPath) != ExportFormat::kPdf) {
            UsageError(err, "--press は PDF への書き出しでだけ使えます。");
            return std::nullopt;
        }
        PressSettings press;
        if (line.Has("bleed")) {
            const std::string text = line.Value("bleed");
            bool ok = !text.empty() && text.find_first_not_of("0123456789.") == std::string::npos;
            const double mm = ok ? QString::fromStdString(text).toDouble(&ok) : 0;
            if (!ok || mm < 0 || mm > kMaxBleedMm) {
                UsageError(err,
                           "--bleed の値 '" + text + "' は 0 から 10 までの mm ではありません。");
                return std::nullopt;
            }
            press.bleedMm = mm;
        }
        if (line.Has("pdfx")) {
            const std::optional<PdfStandard> standard = PdfStandardByName(line.Value("pdfx"));
            if (!standard) {
                UsageError(err, "--pdfx には 1a か 4 を指定してください ('" + line.Value("pdfx") +
                                    "' が指定されました)。");
                return std::nullopt;
            }
            press.standard = *standard;
        }
        job.press = press;
    }
    std::optional<std::vector<std::pair<int, std::string>>> nameLines =
        SetOptions(line, err, job.pictures);
    if (!nameLines)
        return std::nullopt;
    job.nameLines = std::move(*nameLines);
    job.fitPaper = line.Has("fit-paper");
    if (!line.Files().empty())
        job.calendarPath = line.Files().front();
    return job;
}

} // namespace

std::optional<int> PagesOption(const ParsedCommandLine& line, std::ostream& err) {
    const std::string text = line.Value("pages");
    if (text == "year")
        return kPagesForYear;
    NumberProblem problem = NumberProblem::kNone;
    if (const std::optional<int> n = ParseNumberIn(text, 1, kMaxPageCount, problem))
        return n;
    UsageError(err, "--pages の値 '" + text + "' は 1 から 12 のページ数か year ではありません。");
    return std::nullopt;
}

std::optional<int> YearOption(const ParsedCommandLine& line, std::ostream& err) {
    return YearValue("year", line.Value("year"), err);
}

bool AddSetting(std::string_view key, std::string value, const std::string& where,
                std::vector<std::pair<int, std::string>>& lines,
                std::vector<PictureOverride>& pictures, std::ostream& err) {
    const ParsedSettingKey parsed = ParseSettingKey(key);
    if (parsed.kind == SettingKey::kUnknown) {
        UsageError(err, where + ": '" + std::string(key) +
                            "' という設定はありません。使えるのは name.1 から name.6、logo、"
                            "picture、picture.1 から picture.12、cover です。");
        return false;
    }
    if (!IsValidUtf8(value)) {
        UsageError(err, where + ": " + std::string(key) + " の値が UTF-8 の文字列ではありません。");
        return false;
    }
    if (parsed.kind == SettingKey::kPicture)
        pictures.push_back({parsed.picture, parsed.line, std::move(value)});
    else
        lines.emplace_back(parsed.line, std::move(value));
    return true;
}

std::optional<std::vector<std::pair<int, std::string>>>
SetOptions(const ParsedCommandLine& line, std::ostream& err,
           std::vector<PictureOverride>& pictures) {
    std::vector<std::pair<int, std::string>> lines;
    for (const std::string& setting : line.Values("set")) {
        const size_t eq = setting.find('=');
        if (eq == std::string::npos) {
            UsageError(err, "--set '" + setting + "': KEY=VALUE の形で指定してください。");
            return std::nullopt;
        }
        const size_t before = pictures.size();
        if (!AddSetting(std::string_view(setting).substr(0, eq), setting.substr(eq + 1), "--set",
                        lines, pictures, err))
            return std::nullopt;
        if (pictures.size() > before && pictures.back().path.empty()) {
            UsageError(err, "--set " + setting.substr(0, eq + 1) +
                                ": 画像のファイルを指定してください。");
            return std::nullopt;
        }
    }
    return lines;
}

int RunPageExport(const ParsedCommandLine& line, const char* program, PrinterNameCheck printerKnown,
                  std::function<bool(CTavuCalendarDoc&, std::string&)> prepare) {
    std::optional<PageExportJob> job = PageExportJobOf(line, std::cerr);
    if (!job)
        return kExitUsage;
    job->prepare = std::move(prepare);
    // The page takes the paper of the printer the window would print on, unless a paper of its
    // own is asked for; then no printer is asked at all. The default printer is asked before the
    // application starts, so that the answer comes while it starts.
    std::optional<CQueueSheetQuestion> question;
    if (!line.Has("paper") && !line.Has("printer"))
        question.emplace(QString());
    UseOffscreenPlatform();
    // Nothing here runs an event loop: the plain one costs less to set up than GLib's.
    qputenv("QT_NO_GLIB", "1");
    QtArguments arguments(program);
    QGuiApplication app(arguments.Count(), arguments.Values());
    SetApplicationNames();
    if (line.Has("printer")) {
        const QString printerName = QString::fromLocal8Bit(line.Value("printer"));
        if (!printerKnown)
            return kExitUsage;
        if (const int code = printerKnown(printerName))
            return code;
        question.emplace(printerName);
    }
    if (question)
        job->takeSheet = [&question] {
            const QueuePaper& answer = question->Answer();
            if (answer.state == ServerState::kUnreachable)
                WriteError(std::cerr, "印刷サーバーに接続できないため (" +
                                          UnreachableReason(answer).toStdString() +
                                          ")、A4 に書き出します。");
            return SheetOfQueue(answer);
        };
    if (line.Has("batch"))
        return RunBatchExport(line, std::move(*job), std::cerr);
    std::string error;
    std::vector<std::string> textsWithoutGlyphs;
    ListLeftOut leftOut;
    std::vector<PictureUse> pictures;
    if (!ExportCalendarFile(*job, error, &textsWithoutGlyphs, &leftOut, &pictures))
        return RuntimeFailure(std::cerr, error);
    // A picture that is missing or too coarse for print is said; the file is written all the
    // same, a missing picture as its marked box.
    for (const PictureUse& use : pictures)
        if (const std::string warning = PictureUseWarning(use); !warning.empty())
            WriteError(std::cerr, warning);
    // The file is written; a text drawn as empty boxes is said, but does not fail the export,
    // and so is what the event lists could not hold, page by page.
    for (const std::string& text : textsWithoutGlyphs)
        WriteError(std::cerr, TextWithoutGlyphsWarning(text));
    for (const auto& [page, count] : leftOut)
        std::cerr << "tavucal: " << ListLeftOutMessage(page, count) << "\n";
    return kExitSuccess;
}

void SetApplicationNames() {
    QCoreApplication::setOrganizationName(QString::fromUtf8(kProgramOrganization));
    QCoreApplication::setApplicationName(QString::fromUtf8(kProgramApplication));
    QCoreApplication::setApplicationVersion(QStringLiteral(TAVU_VERSION));
    // Lets Wayland desktops tie the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("tavucal"));
}

std::string VersionText() {
    return std::string("tavucal ") + TAVU_VERSION + "\n" + TAVU_COPYRIGHT +
           "\nLicense MIT: <https://opensource.org/licenses/MIT>\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

std::span<const OptionSpec> ProgramOptions() {
    return kOptions;
}

std::string ProgramUsage() {
    return std::string(kUsage);
}

QtArguments::QtArguments(const char* program) : program_(program ? program : "tavucal") {
    argv_[0] = program_.data();
}

// Work that needs fonts and painting but no window runs on the offscreen platform whatever the
// environment names: a display that cannot be reached (or a platform that fails) must not stop
// an export or a print, which never show anything.
void UseOffscreenPlatform() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

void PrefixQtMessages(bool displayFree) {
    qInstallMessageHandler(displayFree ? PrefixQtMessageWithoutWindow : PrefixQtMessage);
}

void PrepareProgram(bool displayFree) {
    PrefixQtMessages(displayFree);
    PrepareJapaneseText();
}

int RunWithoutDesigner(const ParsedCommandLine& line, const char* program) {
    const std::string_view command = line.Command();
    if (command == "help") {
        std::cout << HelpText(kOptions, kUsage) << std::flush;
        return kExitSuccess;
    }
    if (command == "version") {
        std::cout << VersionText() << std::flush;
        return kExitSuccess;
    }
    if (command == "holidays")
        return RunHolidaysCommand(line.Value("holidays"), std::cout, std::cerr);
    if (command == "koyomi")
        return RunKoyomiCommand(line.Value("koyomi"), std::cout, std::cerr);
    if (command == "dump")
        return RunDumpCommand(line.Value("dump"), std::cout, std::cerr);
    if (command == "preflight")
        return RunPreflightCommand(line.Value("preflight"), std::cout, std::cerr);
    return RunPageExport(line, program, nullptr);
}
