// The page as printed, written to a PDF (vectors, fonts embedded), a PNG or an SVG file.
#include "render/export_command.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "document/calendar_storage.h"
#include "page/page_geometry.h"
#include "page/page_painter.h"
#include "render/atomic_file_device.h"
#include "render/banded_png.h"
#include "render/japanese_text.h"
#include "render/page_fonts.h"
#include "render/page_renderer.h"
#include "render/paper_sheet.h"
#include "render/svg_canvas.h"
#include "text/local_time.h"

namespace {

constexpr int kMinDpi = 1, kMaxDpi = 1200;
constexpr int kPdfResolution = 1200;
constexpr double kUnitsPerInch = 2540; // page units are 0.01 mm

enum class Format { kNone, kPdf, kPng, kSvg };

Format FormatOf(const std::string& path) {
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return Format::kNone;
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == "pdf")
        return Format::kPdf;
    if (ext == "png")
        return Format::kPng;
    if (ext == "svg")
        return Format::kSvg;
    return Format::kNone;
}

// The sheet as printed: the page where printing puts it on the paper, the device at
// `dotsPerInch` with its origin at the paper's corner.
void DrawPrinted(const CTavuCalendarDoc& doc, QPainter& painter, double dotsPerInch,
                 int pageIndex = 0) {
    painter.save();
    painter.setTransform(PageOnSheet(doc, dotsPerInch), true);
    const PageSize page = doc.GetPaperSize();
    CPageRenderer renderer(doc);
    renderer.SetPageIndex(pageIndex);
    renderer.Draw(painter, {0, 0, page.cx, page.cy}, true);
    painter.restore();
}

// How many entries the event list of a page leaves out, as the export draws it.
int OmittedOnPage(const CTavuCalendarDoc& doc, int pageIndex) {
    QImage image(1, 1, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setTransform(PageOnSheet(doc, kPdfResolution), true);
    const PageSize page = doc.GetPaperSize();
    CPageRenderer renderer(doc);
    renderer.SetPageIndex(pageIndex);
    renderer.Draw(painter, {0, 0, page.cx, page.cy}, true);
    return renderer.Page().OmittedListEntries();
}

// Every page of the calendar, one after another in the one file.
bool WritePdf(const CTavuCalendarDoc& doc, QIODevice& file, int pages, std::string& error) {
    QPdfWriter writer(&file);
    // The printer's paper itself, not its whole millimetres: a standard size stays standard.
    writer.setPageLayout(SheetOf(doc.Metrics()));
    writer.setResolution(kPdfResolution);
    writer.setCreator(QStringLiteral("tavu's Calendar"));
    writer.setTitle(QString::fromStdString(doc.GetTitle()));
    QPainter painter;
    if (!painter.begin(&writer)) {
        error =
            QCoreApplication::translate("Export", "PDF を書き始められませんでした。").toStdString();
        return false;
    }
    for (int i = 0; i < pages; ++i) {
        if (i > 0 && !writer.newPage()) {
            error =
                QCoreApplication::translate("Export", "PDF に %1 ページ目を加えられませんでした。")
                    .arg(i + 1)
                    .toStdString();
            return false;
        }
        DrawPrinted(doc, painter, kPdfResolution, i);
    }
    painter.end();
    return true;
}

bool WritePng(const CTavuCalendarDoc& doc, QIODevice& file, int dpi, int pageIndex,
              std::string& error) {
    return WritePagePng(doc, file, dpi, pageIndex, error);
}

bool WriteSvg(const CTavuCalendarDoc& doc, QIODevice& file, int pageIndex, std::string& error) {
    // One user unit per page unit (0.01 mm) over the whole paper; width and height in mm.
    const QSizeF paperMm = SheetOf(doc.Metrics()).fullRect(QPageLayout::Millimeter).size();
    const auto mm = [](double v) { return QString::number(v, 'g', 6).toStdString(); };
    const auto units = [](double v) { return std::to_string(std::lround(v * 100)); };
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      mm(paperMm.width()) + "mm\" height=\"" + mm(paperMm.height()) +
                      "mm\" viewBox=\"0 0 " + units(paperMm.width()) + " " +
                      units(paperMm.height()) + "\" xml:space=\"preserve\">\n<title>";
    for (char c : doc.GetTitle()) {
        if (c == '&')
            svg += "&amp;";
        else if (c == '<')
            svg += "&lt;";
        else if (static_cast<unsigned char>(c) >= 0x20)
            svg += c;
    }
    svg += "</title>\n";
    {
        const PageSize page = doc.GetPaperSize();
        CPageRenderer renderer(doc);
        renderer.SetPageIndex(pageIndex);
        CPageFonts fonts;
        CSvgCanvas canvas(fonts, {0, 0, page.cx, page.cy}, PageOnSheet(doc, kUnitsPerInch), svg);
        renderer.Page().paintPage(canvas);
        canvas.Finish();
    }
    svg += "</svg>\n";
    if (file.write(svg.data(), static_cast<qint64>(svg.size())) !=
        static_cast<qint64>(svg.size())) {
        error = QCoreApplication::translate("Export", "SVG を書き込めませんでした。").toStdString();
        return false;
    }
    return true;
}

} // namespace

bool ExportPage(const CTavuCalendarDoc& doc, const std::string& path, int dpi, std::string& error) {
    const Format format = FormatOf(path);
    if (format == Format::kNone) {
        error = path + ": " +
                QCoreApplication::translate(
                    "Export", "ファイルの名前は .pdf, .png, .svg のどれかで終えてください。")
                    .toStdString();
        return false;
    }
    if (format == Format::kPng && (dpi < kMinDpi || dpi > kMaxDpi)) {
        error = QCoreApplication::translate(
                    "Export", "解像度は %1 から %2 dpi にしてください (%3 dpi が指定されました)。")
                    .arg(kMinDpi)
                    .arg(kMaxDpi)
                    .arg(dpi)
                    .toStdString();
        return false;
    }
    const PageSize page = doc.GetPaperSize();
    if (page.cx <= 0 || page.cy <= 0 || doc.Metrics().printerDpiX <= 0 ||
        doc.Metrics().printerDpiY <= 0) {
        error = QCoreApplication::translate("Export", "プリンタから用紙の大きさを得られません。")
                    .toStdString();
        return false;
    }
    const int pages = PageCountOf(doc.Settings());
    const std::vector<std::string> paths = ExportPagePaths(doc, path);
    // Each written beside its target and renamed over it only when every one is complete.
    std::vector<std::unique_ptr<CAtomicFileDevice>> files;
    for (const std::string& p : paths) {
        files.push_back(std::make_unique<CAtomicFileDevice>());
        if (!files.back()->Open(p, error))
            return false; // the files opened so far are discarded unwritten
    }
    for (size_t i = 0; i < files.size(); ++i) {
        CAtomicFileDevice& file = *files[i];
        std::string what;
        bool ok = false;
        switch (format) {
        case Format::kPdf:
            ok = WritePdf(doc, file, pages, what);
            break;
        case Format::kPng:
            ok = WritePng(doc, file, dpi, static_cast<int>(i), what);
            break;
        default:
            ok = WriteSvg(doc, file, static_cast<int>(i), what);
            break;
        }
        if (!ok) {
            // A refused write (a full disk) says why in the words of the save.
            if (!file.WriteFailed(error))
                error = paths[i] + ": " + what;
            return false;
        }
    }
    for (size_t i = 0; i < files.size(); ++i)
        if (!files[i]->Commit(error))
            return false;
    return true;
}

bool WritePagePng(const CTavuCalendarDoc& doc, QIODevice& out, int dpi, int pageIndex,
                  std::string& error, int bandRows) {
    const QSizeF paperMm = SheetOf(doc.Metrics()).fullRect(QPageLayout::Millimeter).size();
    const QSize size(static_cast<int>(std::lround(paperMm.width() * dpi / 25.4)),
                     static_cast<int>(std::lround(paperMm.height() * dpi / 25.4)));
    const QTransform sheet = PageOnSheet(doc, dpi);
    const QTransform toPage = sheet.inverted();
    const PageSize page = doc.GetPaperSize();
    // One renderer for every band: its fonts and shaped texts are made once.
    CPageRenderer renderer(doc);
    renderer.SetPageIndex(pageIndex);
    const auto paint = [&](QPainter& painter, const QRect& band) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setTransform(sheet, true);
        // The band's part of the page, widened by a margin so that what only touches the band
        // (the edge of a line, a pixel of antialiasing) is drawn too.
        const QRectF units = toPage.mapRect(QRectF(band));
        const double margin = 2 * kUnitsPerInch / std::max(dpi, 1) + 10;
        const auto clamp = [](double v, int32_t hi) {
            return static_cast<int32_t>(std::clamp(v, 0.0, static_cast<double>(hi)));
        };
        const PageRect clip{clamp(std::floor(units.left() - margin), page.cx),
                            clamp(std::floor(units.top() - margin), page.cy),
                            clamp(std::ceil(units.right() + margin), page.cx),
                            clamp(std::ceil(units.bottom() + margin), page.cy)};
        if (!clip.IsEmpty())
            renderer.Draw(painter, clip, true);
    };
    return WriteBandedPng(out, size, static_cast<int>(std::lround(dpi / 0.0254)), paint, error,
                          bandRows);
}

bool IsPageExportPath(const std::string& path) {
    return FormatOf(path) != Format::kNone;
}

std::vector<std::string> ExportPagePaths(const CTavuCalendarDoc& doc, const std::string& path) {
    const int pages = PageCountOf(doc.Settings());
    // A PDF holds every page; an image is one page, so several pages make several files.
    const Format format = FormatOf(path);
    if (format == Format::kPdf || format == Format::kNone || pages == 1)
        return {path};
    std::vector<std::string> paths;
    for (int i = 0; i < pages; ++i)
        paths.push_back(ExportPagePath(path, i));
    return paths;
}

std::string ExportPagePath(const std::string& path, int pageIndex) {
    char number[16];
    std::snprintf(number, sizeof number, "-%02d", pageIndex + 1);
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot == 0 ||
        (slash != std::string::npos && dot == slash + 1))
        return path + number;
    return path.substr(0, dot) + number + path.substr(dot);
}

int RunExportCommand(const ExportRequest& request, std::ostream& err) {
    // Wrong use (exit 2) is refused before anything is read or written.
    const Format format = FormatOf(request.outPath);
    if (format == Format::kNone) {
        err << "tavucal: --export " << request.outPath
            << ": 書き出すファイルの名前は .pdf, .png, .svg のどれかで終えてください。\n"
               "tavucal: 使い方は tavucal --help で表示されます。\n";
        return 2;
    }
    if (request.year && (*request.year < 1971 || *request.year > 2037)) {
        err << "tavucal: --year には 1971 から 2037 までの年を指定してください (" << *request.year
            << " が指定されました)。\n";
        return 2;
    }
    if (request.dpiGiven && format != Format::kPng) {
        err << "tavucal: --dpi は PNG への書き出しでだけ指定できます。\n";
        return 2;
    }
    if (request.dpi < kMinDpi || request.dpi > kMaxDpi) {
        err << "tavucal: --dpi には " << kMinDpi << " から " << kMaxDpi
            << " までの解像度を指定してください (" << request.dpi << " が指定されました)。\n";
        return 2;
    }
    // Fonts need a GUI application; without a display the offscreen platform serves.
    std::unique_ptr<QGuiApplication> app;
    if (!QGuiApplication::instance()) {
        static int argc = 3;
        static char arg0[] = "tavucal", arg1[] = "-platform", arg2[] = "offscreen";
        static char* argv[] = {arg0, arg1, arg2, nullptr};
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        err << "tavucal: --export には GUI のアプリケーションが必要です。\n";
        return 1;
    }

    std::optional<CSheetPrinter> sheet;
    if (!request.paper.empty()) {
        const std::optional<QPageSize> paper = PaperByName(QString::fromStdString(request.paper));
        if (!paper) {
            err << "tavucal: --paper " << request.paper
                << ": この用紙は使えません (使える用紙: " << KnownPaperNames().toStdString()
                << "。WxHmm は 10〜2000 mm)\n";
            return 2;
        }
        sheet.emplace(*paper);
    }

    // The calendar is read once, before the paper is known: the document needs its printer.
    // From here on a failure is the machine's or the file's, not the command line's: exit 1.
    std::string error;
    std::optional<CalendarContent> calendar;
    if (!request.calendarPath.empty()) {
        CTavuCalendarDoc blank; // what a new document holds, which the file is read over
        calendar = blank.Content();
        if (!ReadCalendarFromPath(request.calendarPath, *calendar, error))
            calendar.reset();
    }
    IPrinterDevice* printer = sheet ? &*sheet : request.printer;
    if (!sheet && request.takeSheet) {
        // While the print server answers: the font database, and the fonts of the page, which
        // need no paper (a calendar that cannot be read is reported below, as always).
        LoadFontDatabase();
        if (calendar || request.calendarPath.empty())
            PrepareFontsOf(calendar ? calendar->settings : DefaultSettings());
        sheet.emplace(request.takeSheet());
        printer = &*sheet;
    }
    if (!request.calendarPath.empty() && !calendar) {
        err << "tavucal: " << error << "\n";
        return 1;
    }
    CTavuCalendarDoc doc(printer);
    if (calendar)
        LoadReadCalendar(doc, std::move(*calendar), request.calendarPath);
    if (request.landscape) {
        // Only this run's copy of the printer settings turns; the system keeps its own.
        doc.Printer().ApplyPrinterOrientation(0);
        doc.RefreshPrinterMetrics();
    }
    if (request.year || request.pageCount) {
        // What the command line asks for, over what the file holds.
        CalendarContent content = doc.Content();
        if (request.year)
            content.settings.startDate = LocalMidnight(*request.year, 1, 1);
        if (request.pageCount)
            content.settings.pageCount = *request.pageCount;
        doc.LoadContent(std::move(content));
    }
    if (!ExportPage(doc, request.outPath, request.dpi, error)) {
        err << "tavucal: " << error << "\n";
        return 1;
    }
    // The page is written whole; what its event list could not hold is said, page by page.
    const int pages = PageCountOf(doc.Settings());
    for (int i = 0; i < pages; ++i)
        if (const int omitted = OmittedOnPage(doc, i))
            err << "tavucal: "
                << QCoreApplication::translate(
                       "Export", "%1 ページ目の予定一覧に入りきらない %2 件を省きました。")
                       .arg(i + 1)
                       .arg(omitted)
                       .toStdString()
                << "\n";
    return 0;
}
