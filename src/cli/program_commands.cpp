// The command line of tavucal and the commands that need no designer.
#include "cli/program_commands.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>

#include "cli/dump_command.h"
#include "cli/holidays_command.h"
#include "print/queue_sheet.h"
#include "render/export_command.h"
#include "render/japanese_text.h"
#include "tavucal/build_info.h"

namespace {

// The options of tavucal, in the order --help lists them.
//
// To add an option: add a row here. A new thing the program does is a Command, with the number
// of FILE arguments it takes (two commands together are refused); an option that changes how
// commands work is a Modifier naming those commands in With() (given with any other it is
// refused; "window" is the designer's window). The parser then refuses every use the table does
// not allow, with exit code 2, so the command only reads its values (`line.Value("name")`) and
// reports a bad value with UsageError. Describe the option in both manual pages
// (resources/man/tavucal.1 and ja/tavucal.1) too.
constexpr OptionSpec kOptions[] = {
    Info("help", "この説明を表示します。").Short('h'),
    Info("version", "版と著作権を表示します。").Short('v'),
    Command("print", "", "カレンダーを通常使うプリンタ (または --printer) に印刷して終了します。")
        .Files(1, 1),
    Command(
        "export", "OUT",
        "ページを PDF, PNG, SVG に、予定を iCalendar (.ics) に書き出します (拡張子で形式を選択)。")
        .Files(0, 1),
    Command("import", "IN.ics",
            "iCalendar (.ics) の予定をカレンダーに読み込み、--save に保存します。")
        .Files(0, 1),
    Modifier("year", "YYYY", "--export, --import でページの最初の月の年 (既定は今年)。")
        .With("export import"),
    Modifier("dpi", "N", "--export の PNG の解像度 (既定 300)。").With("export"),
    Modifier("pages", "N|year",
             "--export と --print のページ数: 1 から 12、または year (12 か月分のページ)。")
        .With("export print"),
    Modifier("printer", "NAME", "--print で使うプリンタ。--export ではその用紙に書き出します。")
        .With("print export"),
    Modifier(
        "paper", "PAPER",
        "--export の用紙 (A4, A3, B4, B5, Letter, Legal, Tabloid, WxHmm)。プリンタは使いません。")
        .With("export"),
    Modifier("landscape", "", "--export の用紙を横向きに (指定しなければカレンダーの向き)。")
        .With("export"),
    Modifier("as", "events|holidays", "--import の読み込み先: イベント (既定) かユーザー休日。")
        .With("import"),
    Modifier("conflict", "keep|replace|join",
             "--import で記録のある日: 残す (既定)、置き換える、題名をつなげる。")
        .With("import"),
    Modifier("save", "OUT.cln", "--import の結果を保存するカレンダー。").With("import"),
    Modifier("lang", "ja|en", "ウィンドウの言語 (既定はシステムの言語: 日本語でなければ英語)。")
        .With("window"),
    Command("holidays", "YEAR", "その年の国民の祝日を一覧表示します。"),
    Command("dump", "FILE", "カレンダーファイルを JSON で表示します。"),
};

constexpr std::string_view kUsage =
    "使い方: tavucal [--lang ja|en] [FILE.cln]\n"
    "        tavucal --print FILE.cln [--pages N|year] [--printer NAME]\n"
    "        tavucal --export OUT [--year YYYY] [--dpi N] [--pages N|year]\n"
    "                [--paper PAPER [--landscape] | --printer NAME] [FILE.cln]\n"
    "        tavucal --import IN.ics [--as events|holidays] [--year YYYY]\n"
    "                [--conflict keep|replace|join] --save OUT.cln [FILE.cln]\n"
    "        tavucal --holidays YEAR\n"
    "        tavucal --dump FILE.cln\n"
    "tavu's Calendar: 1 枚もののカレンダーのデザイナー。FILE.cln "
    "を開き、または印刷、書き出しをします。\n"
    "終了コード: 0 成功、1 実行中の失敗 (読めないカレンダー、書けない出力先、印刷の失敗)、"
    "2 使い方の誤り。\n";

// The value of a numeric option, or a usage error on `err`.
std::optional<int> NumberOption(const ParsedCommandLine& line, std::string_view option,
                                std::ostream& err) {
    const std::string text = line.Value(option);
    const std::optional<int> value = ParseDigits(text);
    if (!value)
        UsageError(err, "--" + std::string(option) + " の値 '" + text +
                            "' は数字だけで書かれた数ではありません。");
    return value;
}

// Qt's own warnings reach standard error too; they carry the program's name like every other line.
void PrefixQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    WriteError(std::cerr, qFormatLogMessage(type, context, message).toStdString());
}

} // namespace

std::optional<int> PagesOption(const ParsedCommandLine& line, std::ostream& err) {
    const std::string text = line.Value("pages");
    if (text == "year")
        return kPagesForYear;
    const std::optional<int> n = ParseDigits(text);
    if (n && *n >= 1 && *n <= kMaxPageCount)
        return n;
    UsageError(err, "--pages の値 '" + text + "' は 1 から 12 のページ数か year ではありません。");
    return std::nullopt;
}

int RunPageExport(const ParsedCommandLine& line, int argc, char** argv,
                  PrinterNameCheck printerKnown) {
    ExportRequest request;
    if (line.Has("pages")) {
        request.pageCount = PagesOption(line, std::cerr);
        if (!request.pageCount)
            return kExitUsage;
    }
    request.outPath = line.Value("export");
    if (line.Has("dpi")) {
        const std::optional<int> dpi = NumberOption(line, "dpi", std::cerr);
        if (!dpi)
            return kExitUsage;
        request.dpi = *dpi;
        request.dpiGiven = true;
    }
    if (line.Has("year")) {
        request.year = NumberOption(line, "year", std::cerr);
        if (!request.year)
            return kExitUsage;
    }
    if (!line.Files().empty())
        request.calendarPath = line.Files().front();
    request.paper = line.Value("paper");
    if (line.Has("paper") && request.paper.empty()) // it would pass for no paper asked for
        return UsageError(std::cerr, "--paper の値が空です。用紙 (A4, Letter, 210x297mm など) を"
                                     "指定してください。");
    request.landscape = line.Has("landscape");
    if (line.Has("paper") && line.Has("printer"))
        return UsageError(std::cerr, "--paper と --printer は一緒に使えません。");
    // The page takes the paper of the printer the window would print on, unless a paper of its
    // own is asked for; then no printer is asked at all. The default printer is asked before the
    // application starts, so that the answer comes while it starts.
    std::optional<CQueueSheetQuestion> question;
    if (!line.Has("paper") && !line.Has("printer"))
        question.emplace(QString());
    UseOffscreenPlatform();
    // Nothing here runs an event loop: the plain one costs less to set up than GLib's.
    qputenv("QT_NO_GLIB", "1");
    QGuiApplication app(argc, argv);
    SetApplicationNames();
    if (line.Has("printer")) {
        const QString printerName = QString::fromLocal8Bit(line.Value("printer"));
        if (!printerKnown || !printerKnown(printerName))
            return kExitUsage;
        question.emplace(printerName);
    }
    if (question)
        request.takeSheet = [&question] { return question->Take(); };
    return RunExportCommand(request, std::cerr);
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

std::string_view ProgramUsage() {
    return kUsage;
}

// Work that needs fonts and painting but no window runs on the offscreen platform whatever the
// environment names: a display that cannot be reached (or a platform that fails) must not stop
// an export or a print, which never show anything.
void UseOffscreenPlatform() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

void PrefixQtMessages() {
    qInstallMessageHandler(PrefixQtMessage);
}

void PrepareProgram() {
    PrefixQtMessages();
    PrepareJapaneseText();
}

bool RunsWithoutDesigner(const ParsedCommandLine& line) {
    const std::string_view command = line.Command();
    if (command == "export")
        return IsPageExportPath(line.Value("export")) && !line.Has("printer");
    return command == "help" || command == "version" || command == "holidays" || command == "dump";
}

int RunWithoutDesigner(const ParsedCommandLine& line, int argc, char** argv) {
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
    if (command == "dump")
        return RunDumpCommand(line.Value("dump"), std::cout, std::cerr);
    return RunPageExport(line, argc, argv, nullptr);
}
