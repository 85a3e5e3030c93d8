// The commands of the designer module.
#include "cli/designer_commands.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QPrinter>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/about_dialog.h"
#include "app/calendar_app.h"
#include "app/main_frame.h"
#include "app/ui_language.h"
#include "cli/ical_commands.h"
#include "cli/option_parser.h"
#include "cli/program_commands.h"
#include "cli/refresh_command.h"
#include "document/calendar_storage.h"
#include "document/tavu_calendar_doc.h"
#include "print/calendar_print.h"
#include "print/print_server.h"
#include "print/qt_printer_device.h"
#include "print/queue_sheet.h"
#include "render/export_command.h"
#include "render/paper_sheet.h"
#include "render/path_text.h"
#include "render/picture_check.h"
#include "text/local_time.h"

namespace {

bool HasDisplay() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") ||
           std::getenv("QT_QPA_PLATFORM");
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

std::string QueueList(const QueuePaper& answer) {
    std::string list;
    for (const std::string& queue : answer.queues)
        list += (list.empty() ? "" : ", ") + queue;
    return list;
}

// What is wrong with an answer that names no queue to print on, as the message and exit code of
// --print and --export --printer; 0 when it names one. `named`: the --printer value, if any.
int ReportUnusableServer(const QueuePaper& answer, const std::string& named) {
    switch (answer.state) {
    case ServerState::kReady:
        return kExitSuccess;
    case ServerState::kNoServer:
        return RuntimeFailure(std::cerr,
                              "--printer " + named +
                                  ": 印刷サーバーがないため、このプリンタは使えません。");
    case ServerState::kUnreachable:
        return RuntimeFailure(std::cerr, "印刷サーバーに接続できません (" +
                                             UnreachableReason(answer).toStdString() + ")。");
    case ServerState::kNoDefault:
        return RuntimeFailure(
            std::cerr,
            "通常使うプリンタがありません。--printer でプリンタを指定してください" +
                (answer.queues.empty() ? std::string("。")
                                       : " (あるプリンタ: " + QueueList(answer) + ")。"));
    case ServerState::kUnknownQueue:
        break;
    }
    return UsageError(std::cerr, "--printer " + named + ": このプリンタはありません。" +
                                     (answer.queues.empty()
                                          ? std::string("プリンタは 1 台も登録されていません。")
                                          : "あるプリンタ: " + QueueList(answer)));
}

// The check of --export --printer NAME: 0, or the exit code after saying what is wrong.
int CheckPrinterName(const QString& name) {
    const std::string named = name.toLocal8Bit().toStdString();
    return ReportUnusableServer(AskPrintServer(named), named);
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
    request.authFile = ValueIfGiven(line, "auth-file");
    return RunIcalImportCommand(request, std::cout, std::cerr);
}

int RunIcalExport(const ParsedCommandLine& line) {
    for (const char* pageOnly : {"dpi", "pages", "printer", "paper", "landscape", "press", "bleed",
                                 "pdfx", "refresh", "auth-file"})
        if (line.Has(pageOnly))
            return UsageError(std::cerr,
                              std::string("--") + pageOnly +
                                  " はページの書き出しにだけ使えます (.ics では使えません)。");
    IcalExportRequest request;
    request.outPath = line.Value("export");
    request.calendarPath = FirstFile(line);
    request.year = ValueIfGiven(line, "year");
    return RunIcalExportCommand(request, std::cerr);
}

// The PDF a virtual printer writes for `calendar`: beside it, with the extension .pdf.
QString PdfBeside(const QString& calendar) {
    const QFileInfo info(calendar);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".pdf"));
}

int RunPrint(const QString& path, std::optional<int> pages, std::optional<int> year,
             const std::vector<std::pair<int, std::string>>& nameLines,
             const std::vector<PictureOverride>& pictures, const ParsedCommandLine& line,
             const char* program) {
    UseOffscreenPlatform();
    QtArguments arguments(program);
    QApplication app(arguments.Count(), arguments.Values());
    SetApplicationNames();
    // A calendar that cannot be read is said before any printer is asked.
    std::string error;
    CalendarContent calendar = CTavuCalendarDoc().Content(); // what the file is read over
    if (!ReadCalendarFromPath(QStringToPath(path), calendar, error))
        return RuntimeFailure(std::cerr, error);
    // The print server is asked before Qt's printing module is, with a timeout on every request:
    // the module asks without one, and would wait minutes on a server that does not answer.
    const std::string named = line.Value("printer");
    const QueuePaper answer = AskPrintServer(named);
    // Only a system without any print server prints to a PDF file.
    const bool toFile = answer.state == ServerState::kNoServer && !line.Has("printer");
    if (!toFile)
        if (const int code = ReportUnusableServer(answer, named))
            return code;
    if (!answer.goneDefault.empty())
        WriteError(std::cerr, "通常使うプリンタ「" + answer.goneDefault +
                                  "」はもうありません。システムの通常使うプリンタ「" +
                                  answer.queue + "」に印刷します。");
    std::optional<CQtPrinterDevice> device;
    if (toFile)
        device.emplace(CQtPrinterDevice::VirtualPdf());
    else
        device.emplace(answer); // on the paper the server just gave
    CQtPrinterDevice& printer = *device;
    if (!toFile && printer.IsVirtualPdf())
        return RuntimeFailure(std::cerr, "プリンタ「" + answer.queue + "」を使えません。");
    CTavuCalendarDoc doc(&printer);
    LoadReadCalendar(doc, std::move(calendar), QStringToPath(path));
    if (pages || year || !nameLines.empty() || !pictures.empty()) {
        // The command line's page count, year and name block over the file's.
        CalendarContent content = doc.Content();
        if (pages)
            content.settings.pageCount = *pages;
        if (year)
            content.settings.startDate = LocalMidnight(*year, 1, 1);
        ApplyNameLines(content.settings.nameBlock, nameLines);
        ApplyPictureOverrides(content.settings.pictures, pictures);
        doc.LoadContent(std::move(content));
    }
    if (!PageYearsInRange(doc, error))
        return RuntimeFailure(std::cerr, error);
    if (line.Has("refresh") &&
        !RefreshCalendarSources(doc, ValueIfGiven(line, "auth-file"), std::cerr, error))
        return RuntimeFailure(std::cerr, error);
    // Pictures that are missing or too coarse for print are said before the job goes out.
    for (const PictureUse& use : CheckPictures(doc))
        if (const std::string warning = PictureUseWarning(use); !warning.empty())
            WriteError(std::cerr, warning);
    // The job is known on the print server (and in the PDF) by the calendar's file name.
    printer.Printer().setDocName(QFileInfo(path).fileName());
    const QString pdf = PdfBeside(path);
    if (toFile)
        printer.Printer().setOutputFileName(pdf);
    const bool replaces = toFile && QFileInfo::exists(pdf);
    if (const std::optional<int> percent = ShrinkPercent(doc))
        WriteError(std::cerr, ShrinkNote(*percent).toStdString());
    std::vector<std::string> textsWithoutGlyphs;
    if (!PrintCalendarPage(doc, printer.Printer(), error, &textsWithoutGlyphs))
        return RuntimeFailure(std::cerr, error);
    for (const std::string& text : textsWithoutGlyphs)
        WriteError(std::cerr, TextWithoutGlyphsWarning(text));
    if (toFile) {
        WriteError(std::cerr, std::string("印刷サーバーがないため、PDF ファイルに書き出しました") +
                                  (replaces ? " (同じ名前の既存のファイルを置き換えました)" : "") +
                                  ": " + pdf.toStdString());
        std::cout << pdf.toStdString() << "\n";
    }
    return kExitSuccess;
}

} // namespace

int RunDesignerCommand(const ParsedCommandLine& line, const char* program) {
    const std::string_view command = line.Command();
    PrepareProgram(command != kWindowCommand);
    if (!NeedsDesigner(ProgramOptions(), line))
        return RunWithoutDesigner(line, program);
    if (command == "import")
        return RunIcalImport(line);
    if (command == "export" && IsIcalPath(line.Value("export")))
        return RunIcalExport(line);
    const std::optional<std::string> authFile = ValueIfGiven(line, "auth-file");
    if (command == "export") {
        if (!line.Has("refresh"))
            return RunPageExport(line, program, CheckPrinterName);
        // The page is drawn with what the sources give now; one that cannot be reached is said
        // and shows its last fetch.
        return RunPageExport(line, program, CheckPrinterName,
                             [authFile](CTavuCalendarDoc& doc, std::string& error) {
                                 return RefreshCalendarSources(doc, authFile, std::cerr, error);
                             });
    }
    if (command == kWindowCommand && line.Has("refresh")) {
        QtArguments arguments(program);
        QCoreApplication app(arguments.Count(), arguments.Values());
        RefreshRequest request;
        request.calendarPath = FirstFile(line);
        request.savePath = line.Value("save");
        request.authFile = authFile;
        return RunRefreshCommand(request, std::cout, std::cerr);
    }
    if (command == kWindowCommand && (line.Has("save") || line.Has("auth-file")))
        return UsageError(std::cerr, std::string("--") + (line.Has("save") ? "save" : "auth-file") +
                                         " は --import か --refresh と一緒に指定してください。");
    const QString file = line.Files().empty() ? QString() : PathToQString(line.Files().front());
    if (command == "print") {
        std::optional<int> pages, year;
        if (line.Has("pages") && !(pages = PagesOption(line, std::cerr)))
            return kExitUsage;
        if (line.Has("year") && !(year = YearOption(line, std::cerr)))
            return kExitUsage;
        std::vector<PictureOverride> pictures;
        const std::optional<std::vector<std::pair<int, std::string>>> nameLines =
            SetOptions(line, std::cerr, pictures);
        if (!nameLines)
            return kExitUsage;
        return RunPrint(file, pages, year, *nameLines, pictures, line, program);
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
        return RuntimeFailure(
            std::cerr, "画面 (DISPLAY) がないため、デザイナーのウィンドウを開けません。\n"
                       "画面がなくても次のことはできます:\n"
                       "  tavucal --export calendar.pdf [--year YYYY] [--paper A4] [FILE.cln]\n"
                       "  tavucal --print FILE.cln [--printer NAME]");
    }
    std::vector<std::string> held;
    heldMessages = &held;
    qInstallMessageHandler(HoldQtMessageWhileConnecting);
    QtArguments arguments(program);
    QApplication app(arguments.Count(), arguments.Values());
    PrefixQtMessages(false);
    heldMessages = nullptr;
    for (const std::string& message : held)
        WriteError(std::cerr, message);
    SetApplicationNames();
    InstallUiLanguage(uiLanguage);
    InitAppResources();
    app.setWindowIcon(QIcon(QStringLiteral(":/icons/tavucal.svg")));
    CCalendarApp theApp;
    if (!theApp.InitInstance(file))
        return kExitFailure;
    theApp.MainFrame()->show();
    return app.exec();
}
