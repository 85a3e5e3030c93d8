// The commands of the designer module.
#include "cli/designer_commands.h"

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
#include "app/calendar_app.h"
#include "app/main_frame.h"
#include "app/ui_language.h"
#include "cli/ical_commands.h"
#include "cli/option_parser.h"
#include "cli/program_commands.h"
#include "document/calendar_storage.h"
#include "document/tavu_calendar_doc.h"
#include "print/calendar_print.h"
#include "print/qt_printer_device.h"
#include "render/export_command.h"
#include "render/path_text.h"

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

// False, with a message naming the printers there are, when the system has no printer `name`.
bool CheckPrinterName(const QString& name) {
    const QStringList known = QPrinterInfo::availablePrinterNames();
    if (known.contains(name))
        return true;
    UsageError(std::cerr,
               "--printer " + name.toStdString() + ": このプリンタはありません。" +
                   (known.isEmpty()
                        ? std::string("プリンタは 1 台も登録されていません。")
                        : "あるプリンタ: " + known.join(QStringLiteral(", ")).toStdString()));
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

int RunPrint(const QString& path, std::optional<int> pages, const ParsedCommandLine& line,
             const char* program) {
    UseOffscreenPlatform();
    QtArguments arguments(program);
    QApplication app(arguments.Count(), arguments.Values());
    SetApplicationNames();
    const QString printerName = QString::fromLocal8Bit(line.Value("printer"));
    if (line.Has("printer") && !CheckPrinterName(printerName))
        return kExitUsage;
    CQtPrinterDevice printer(printerName);
    CTavuCalendarDoc doc(&printer);
    std::string error;
    if (!LoadCalendarFromPath(doc, QStringToPath(path), error))
        return RuntimeFailure(std::cerr, error);
    if (pages) {
        // The command line's page count over the file's.
        CalendarContent content = doc.Content();
        content.settings.pageCount = *pages;
        doc.LoadContent(std::move(content));
    }
    if (!PageYearsInRange(doc, error))
        return RuntimeFailure(std::cerr, error);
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
    if (command == "export")
        return RunPageExport(line, program, CheckPrinterName);
    const QString file = line.Files().empty() ? QString() : PathToQString(line.Files().front());
    if (command == "print") {
        std::optional<int> pages;
        if (line.Has("pages") && !(pages = PagesOption(line, std::cerr)))
            return kExitUsage;
        return RunPrint(file, pages, line, program);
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
    KeepFaceLinesInUserCache();
    InstallUiLanguage(uiLanguage);
    InitAppResources();
    app.setWindowIcon(QIcon(QStringLiteral(":/icons/tavucal.svg")));
    CCalendarApp theApp;
    if (!theApp.InitInstance(file))
        return kExitFailure;
    theApp.MainFrame()->show();
    return app.exec();
}
