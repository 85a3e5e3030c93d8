// The command line.
#include "app/command_line.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/about_dialog.h"
#include "app/calender_app.h"
#include "app/main_frame.h"
#include "app/profile.h"
#include "app/qt_printer_device.h"
#include "app/ui_language.h"
#include "app/build_info.h"
#include "cli/dump_command.h"
#include "cli/holidays_command.h"
#include "cli/option_parser.h"
#include "document/calendar_storage.h"
#include "document/tavu_calender_doc.h"
#include "ical/ical_commands.h"
#include "view/export_command.h"
#include "view/calendar_print.h"
#include "view/japanese_text.h"
#include "view/paper_sheet.h"
#include "view/path_text.h"

namespace {

bool HasDisplay() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") ||
           std::getenv("QT_QPA_PLATFORM");
}

// Work that needs fonts and painting but no window runs on the offscreen platform whatever the
// environment names: a display that cannot be reached (or a platform that fails) must not stop
// an export or a print, which never show anything.
void UseOffscreenPlatform() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The display the window was to open on, as the environment names it.
std::string DisplayName() {
    for (const char* name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"})
        if (const char* value = std::getenv(name); value && *value)
            return std::string(name) + "=" + value;
    return "DISPLAY";
}

// While the window's application object connects to the display, Qt's messages are held back:
// when the connection fails, Qt explains in several lines and aborts; instead the user reads one
// line and the program ends with exit code 1. When it succeeds, the held messages follow.
std::vector<std::string>* heldMessages = nullptr;

void HoldQtMessageWhileConnecting(QtMsgType type, const QMessageLogContext& context,
                                  const QString& message) {
    if (type == QtFatalMsg) {
        RuntimeFailure(std::cerr, "画面 (" + DisplayName() +
                                      ") に接続できないため、デザイナーのウィンドウを開けません。");
        std::cout.flush();
        std::_Exit(kExitFailure);
    }
    if (heldMessages)
        heldMessages->push_back(qFormatLogMessage(type, context, message).toStdString());
}

void SetApplicationNames() {
    QCoreApplication::setOrganizationName(QString::fromUtf8(profile::kOrganization));
    QCoreApplication::setApplicationName(QString::fromUtf8(profile::kApplication));
    QCoreApplication::setApplicationVersion(QStringLiteral(TAVU_VERSION));
    // Lets Wayland desktops tie the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("tavucal"));
}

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
    Command("export", "OUT",
            "ページを PDF, PNG, SVG に、予定を iCalendar (.ics) に書き出します (拡張子で形式を選択)。")
        .Files(0, 1),
    Command("import", "IN.ics", "iCalendar (.ics) の予定をカレンダーに読み込み、--save に保存します。")
        .Files(0, 1),
    Modifier("year", "YYYY", "--export, --import でページの最初の月の年 (既定は今年)。")
        .With("export import"),
    Modifier("dpi", "N", "--export の PNG の解像度 (既定 300)。").With("export"),
    Modifier("pages", "N|year",
             "--export と --print のページ数: 1 から 12、または year (12 か月分のページ)。")
        .With("export print"),
    Modifier("printer", "NAME", "--print で使うプリンタ。--export ではその用紙に書き出します。")
        .With("print export"),
    Modifier("paper", "PAPER",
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
    "tavu's Calendar: 1 枚もののカレンダーのデザイナー。FILE.cln を開き、または印刷、書き出しをします。\n"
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

// The page count of --pages: 1..12, or kPagesForYear for "year"; nothing after a usage error on
// `err` for anything else.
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

// False, with a message naming the printers there are, when the system has no printer `name`.
bool CheckPrinterName(const QString& name) {
    const QStringList known = QPrinterInfo::availablePrinterNames();
    if (known.contains(name))
        return true;
    UsageError(std::cerr, "--printer " + name.toStdString() + ": このプリンタはありません。" +
                              (known.isEmpty() ? std::string("プリンタは 1 台も登録されていません。")
                                               : "あるプリンタ: " +
                                                     known.join(QStringLiteral(", ")).toStdString()));
    return false;
}

std::optional<std::string> ValueIfGiven(const ParsedCommandLine& line, std::string_view option) {
    return line.Has(option) ? std::optional<std::string>(line.Value(option)) : std::nullopt;
}

std::string FirstFile(const ParsedCommandLine& line) {
    return line.Files().empty() ? std::string() : line.Files().front();
}

int RunIcalImport(const ParsedCommandLine& line) {
    IcalImportRequest request;
    request.icsPath = line.Value("import");
    request.savePath = line.Value("save");
    request.calendarPath = FirstFile(line);
    request.as = ValueIfGiven(line, "as");
    request.year = ValueIfGiven(line, "year");
    request.conflict = ValueIfGiven(line, "conflict");
    return RunIcalImportCommand(request, std::cout, std::cerr);
}

int RunIcalExport(const ParsedCommandLine& line) {
    for (const char* pageOnly : {"dpi", "pages", "printer", "paper", "landscape"})
        if (line.Has(pageOnly))
            return UsageError(std::cerr, std::string("--") + pageOnly +
                                             " はページの書き出しにだけ使えます (.ics では使えません)。");
    IcalExportRequest request;
    request.outPath = line.Value("export");
    request.calendarPath = FirstFile(line);
    request.year = ValueIfGiven(line, "year");
    return RunIcalExportCommand(request, std::cerr);
}

int RunExport(const ParsedCommandLine& line, int argc, char** argv) {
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
    UseOffscreenPlatform();
    QGuiApplication app(argc, argv);
    SetApplicationNames();
    const QString printerName = QString::fromLocal8Bit(line.Value("printer"));
    if (line.Has("printer") && !CheckPrinterName(printerName))
        return kExitUsage;
    // The page takes the paper of the printer the window would print on, unless a paper of its
    // own is asked for; then no printer is asked at all.
    std::optional<CSheetPrinter> sheet;
    if (!line.Has("paper")) {
        sheet.emplace(QueueSheet(printerName));
        request.printer = &*sheet;
    }
    const int code = RunExportCommand(request, std::cerr);
    if (code == 0) {
        // Every file is written and renamed into place: tearing down fonts and the application
        // would only cost time.
        std::cout.flush();
        std::cerr.flush();
        std::fflush(nullptr);
        std::_Exit(0);
    }
    return code;
}

// The PDF a virtual printer writes for `calendar`: beside it, with the extension .pdf.
QString PdfBeside(const QString& calendar) {
    const QFileInfo info(calendar);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".pdf"));
}

int RunPrint(const QString& path, std::optional<int> pages, const ParsedCommandLine& line,
             int argc, char** argv) {
    UseOffscreenPlatform();
    QApplication app(argc, argv);
    SetApplicationNames();
    const QString printerName = QString::fromLocal8Bit(line.Value("printer"));
    if (line.Has("printer") && !CheckPrinterName(printerName))
        return kExitUsage;
    CQtPrinterDevice printer(printerName);
    CTavuCalenderDoc doc(&printer);
    std::string error;
    if (!LoadCalendarFromPath(doc, QStringToPath(path), error))
        return RuntimeFailure(std::cerr, error);
    if (pages) {
        // The command line's page count over the file's.
        CalendarContent content = doc.Content();
        content.settings.pageCount = *pages;
        doc.LoadContent(std::move(content));
    }
    // The job is known on the print server (and in the PDF) by the calendar's file name.
    printer.Printer().setDocName(QFileInfo(path).fileName());
    if (printer.IsVirtualPdf())
        printer.Printer().setOutputFileName(PdfBeside(path));
    if (!PrintCalendarPage(doc, printer.Printer(), error))
        return RuntimeFailure(std::cerr, error);
    if (printer.IsVirtualPdf())
        std::cout << printer.Printer().outputFileName().toStdString() << "\n";
    return kExitSuccess;
}

std::string VersionText() {
    return std::string("tavucal ") + TAVU_VERSION + "\n" + TAVU_COPYRIGHT +
           "\nLicense MIT: <https://opensource.org/licenses/MIT>\n"
           "This is free software: you are free to change and redistribute it.\n"
           "There is NO WARRANTY, to the extent permitted by law.\n";
}

// Qt's own warnings reach standard error too; they carry the program's name like every other line.
void PrefixQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    WriteError(std::cerr, qFormatLogMessage(type, context, message).toStdString());
}

} // namespace

int RunTavuCal(int argc, char** argv) {
    // Parsed before any application object exists: the display-free commands must not need one,
    // and Qt must not see (and answer in English) an option that is not ours.
    const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
    std::string error;
    const std::optional<ParsedCommandLine> parsed = ParseCommandLine(kOptions, arguments, error);
    if (!parsed)
        return UsageError(std::cerr, error);
    const ParsedCommandLine& line = *parsed;
    qInstallMessageHandler(PrefixQtMessage);
    PrepareJapaneseText();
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
    if (command == "import")
        return RunIcalImport(line);
    if (command == "export" && IsIcalPath(line.Value("export")))
        return RunIcalExport(line);
    if (command == "export")
        return RunExport(line, argc, argv);
    const QString file =
        line.Files().empty() ? QString() : PathToQString(line.Files().front());
    if (command == "print") {
        std::optional<int> pages;
        if (line.Has("pages") && !(pages = PagesOption(line, std::cerr)))
            return kExitUsage;
        return RunPrint(file, pages, line, argc, argv);
    }

    UiLanguage uiLanguage = SystemUiLanguage();
    if (line.Has("lang")) {
        const std::optional<UiLanguage> chosen = ParseUiLanguage(line.Value("lang"));
        if (!chosen)
            return UsageError(std::cerr, "--lang には ja か en を指定してください ('" +
                                             line.Value("lang") + "' が指定されました)。");
        uiLanguage = *chosen;
    }
    if (!HasDisplay()) {
        // Qt would abort with a note about platform plugins; say what can be done instead.
        return RuntimeFailure(std::cerr,
                              "画面 (DISPLAY) がないため、デザイナーのウィンドウを開けません。\n"
                              "画面がなくても次のことはできます:\n"
                              "  tavucal --export calendar.pdf [--year YYYY] [--paper A4] [FILE.cln]\n"
                              "  tavucal --print FILE.cln [--printer NAME]");
    }
    std::vector<std::string> held;
    heldMessages = &held;
    qInstallMessageHandler(HoldQtMessageWhileConnecting);
    QApplication app(argc, argv);
    qInstallMessageHandler(PrefixQtMessage);
    heldMessages = nullptr;
    for (const std::string& message : held)
        WriteError(std::cerr, message);
    SetApplicationNames();
    InstallUiLanguage(uiLanguage);
    InitAppResources();
    app.setWindowIcon(QIcon(QStringLiteral(":/icons/tavucal.svg")));
    CCalenderApp theApp;
    if (!theApp.InitInstance(file))
        return kExitFailure;
    theApp.MainFrame()->show();
    return app.exec();
}
