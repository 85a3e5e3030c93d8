// The command line.
#include "app/command_line.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QPrinter>
#include <QTranslator>
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/about_dialog.h"
#include "app/calender_app.h"
#include "app/main_frame.h"
#include "app/profile.h"
#include "app/qt_printer_device.h"
#include "cli/dump_command.h"
#include "cli/holidays_command.h"
#include "document/calendar_storage.h"
#include "document/tavu_calender_doc.h"
#include "view/export_command.h"
#include "view/tavu_calender_view.h"

namespace {

bool HasDisplay() {
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") ||
           std::getenv("QT_QPA_PLATFORM");
}

// Work that needs fonts and painting but no window runs on the offscreen platform when there is
// no display.
void UseOffscreenWithoutDisplay() {
    if (!HasDisplay())
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

void SetApplicationNames() {
    QCoreApplication::setOrganizationName(QString::fromUtf8(profile::kOrganization));
    QCoreApplication::setApplicationName(QString::fromUtf8(profile::kApplication));
    QCoreApplication::setApplicationVersion(QStringLiteral("0.08"));
    // Lets Wayland desktops tie the window to its menu entry and icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("tavucal"));
}

struct Options {
    QCommandLineOption help{{"h", "help"}, "この説明を表示します。"};
    QCommandLineOption version{{"v", "version"}, "版を表示します。"};
    QCommandLineOption print{"print", "カレンダーを現在のプリンタに印刷して終了します。"};
    QCommandLineOption holidays{"holidays", "その年の国民の祝日を一覧表示します。", "YEAR"};
    QCommandLineOption dump{"dump", "カレンダーファイルを JSON で表示します。", "FILE"};
    QCommandLineOption exportPage{
        "export", "ページを PDF, PNG, SVG に書き出します (拡張子で形式を選択)。", "OUT"};
    QCommandLineOption dpi{"dpi", "--export の PNG の解像度 (既定 300)。", "N", "300"};
    QCommandLineOption year{"year", "--export で表示する年。", "YYYY"};

    void AddTo(QCommandLineParser& parser) {
        parser.setApplicationDescription(
            QStringLiteral("tavu's Calendar: 1 枚もののカレンダーのデザイナー"));
        parser.addOptions({help, version, print, holidays, dump, exportPage, dpi, year});
        parser.addPositionalArgument(
            QStringLiteral("FILE"),
            QStringLiteral("開く (--print では印刷する) カレンダー (.cln)"));
    }
};

std::optional<int> ParseInt(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

int RunExport(const QCommandLineParser& parser, const Options& o, int argc, char** argv) {
    ExportRequest request;
    request.outPath = parser.value(o.exportPage).toStdString();
    const std::optional<int> dpi = ParseInt(parser.value(o.dpi));
    if (!dpi) {
        std::cerr << "--dpi: not a number: " << parser.value(o.dpi).toStdString() << "\n";
        return 2;
    }
    request.dpi = *dpi;
    if (parser.isSet(o.year)) {
        request.year = ParseInt(parser.value(o.year));
        if (!request.year) {
            std::cerr << "--year: not a number: " << parser.value(o.year).toStdString() << "\n";
            return 2;
        }
    }
    if (!parser.positionalArguments().isEmpty())
        request.calendarPath = parser.positionalArguments().first().toStdString();
    UseOffscreenWithoutDisplay();
    QGuiApplication app(argc, argv);
    SetApplicationNames();
    // The page takes the paper of the printer the window would print on.
    CQtPrinterDevice printer;
    request.printer = &printer;
    return RunExportCommand(request, std::cerr);
}

// The PDF a virtual printer writes for `calendar`: beside it, with the extension .pdf.
QString PdfBeside(const QString& calendar) {
    const QFileInfo info(calendar);
    return info.dir().filePath(info.completeBaseName() + QStringLiteral(".pdf"));
}

int RunPrint(const QString& path, int argc, char** argv) {
    UseOffscreenWithoutDisplay();
    QApplication app(argc, argv);
    SetApplicationNames();
    CQtPrinterDevice printer;
    CTavuCalenderDoc doc(&printer);
    std::string error;
    if (!LoadCalendarFromPath(doc, path.toStdString(), error)) {
        std::cerr << error << "\n";
        return 1;
    }
    if (printer.IsVirtualPdf())
        printer.Printer().setOutputFileName(PdfBeside(path));
    if (!PrintCalendarPage(doc, printer.Printer(), error)) {
        std::cerr << error << "\n";
        return 1;
    }
    if (printer.IsVirtualPdf())
        std::cout << printer.Printer().outputFileName().toStdString() << "\n";
    return 0;
}

} // namespace

int RunTavuCal(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));

    // Parsed before any application object exists: the display-free commands must not need one.
    QCommandLineParser parser;
    Options o;
    o.AddTo(parser);
    if (!parser.parse(arguments)) {
        std::cerr << parser.errorText().toStdString() << "\n";
        return 2;
    }
    if (parser.isSet(o.help) || parser.isSet(o.version)) {
        QCoreApplication app(argc, argv);
        SetApplicationNames();
        if (parser.isSet(o.help))
            std::cout << parser.helpText().toStdString();
        else
            std::cout << kVersionText << "\n";
        return 0;
    }
    if (parser.isSet(o.holidays))
        return RunHolidaysCommand(parser.value(o.holidays).toStdString(), std::cout, std::cerr);
    if (parser.isSet(o.dump))
        return RunDumpCommand(parser.value(o.dump).toStdString(), std::cout, std::cerr);
    if (parser.isSet(o.exportPage))
        return RunExport(parser, o, argc, argv);

    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        std::cerr << "カレンダーは 1 つだけ指定してください。\n";
        return 2;
    }
    const QString file = files.isEmpty() ? QString() : files.first();
    if (parser.isSet(o.print)) {
        if (file.isEmpty()) {
            std::cerr << "--print: 印刷するカレンダーを指定してください。\n";
            return 2;
        }
        return RunPrint(file, argc, argv);
    }

    if (!HasDisplay()) {
        // Qt would abort with a note about platform plugins; say what can be done instead.
        std::cerr << "画面 (DISPLAY) がないため、デザイナーのウィンドウを開けません。\n"
                     "画面がなくても次のことはできます:\n"
                     "  tavucal --export calendar.pdf [--year YYYY] [FILE.cln]\n"
                     "  tavucal --print FILE.cln\n";
        return 1;
    }
    QApplication app(argc, argv);
    SetApplicationNames();
    // The program speaks Japanese whatever the locale; Qt's own dialogs (files, printing, fonts,
    // colours) follow when the Qt translations are installed.
    QTranslator qtTexts;
    if (qtTexts.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                     QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTexts);
    InitAppResources();
    app.setWindowIcon(QIcon(QStringLiteral(":/icons/tavucal.svg")));
    CCalenderApp theApp;
    if (!theApp.InitInstance(file))
        return 1;
    theApp.MainFrame()->show();
    return app.exec();
}
