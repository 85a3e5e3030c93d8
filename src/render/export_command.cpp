// The page as printed, written to a PDF (vectors, fonts embedded), a PNG or an SVG file.
#include "render/export_command.h"

#include "document/paper_scaling.h"

#include <QCoreApplication>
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
#include "document/paper_scaling.h"
#include "document/year_range.h"
#include "page/page_geometry.h"
#include "page/page_painter.h"
#include "page/picture_fit.h"
#include "render/atomic_file_device.h"
#include "render/banded_png.h"
#include "render/japanese_text.h"
#include "render/page_fonts.h"
#include "render/page_renderer.h"
#include "render/paper_sheet.h"
#include "render/svg_canvas.h"
#include "text/local_time.h"

namespace {

constexpr int kPdfResolution = 1200;
constexpr double kUnitsPerInch = 2540; // page units are 0.01 mm

// The sheet as printed: the page where printing puts it on the paper, the device at
// `dotsPerInch` with its origin at the paper's corner.
// Each of `texts` not in `into` yet, added to it.
void AddTexts(std::vector<std::string>& into, const std::vector<std::string>& texts) {
    for (const std::string& t : texts)
        if (std::find(into.begin(), into.end(), t) == into.end())
            into.push_back(t);
}

// Draws page `pageIndex` as printed; `omitted`, when given, receives how many entries its event
// list left out, as this very drawing laid the list out.
void DrawPrinted(const CTavuCalendarDoc& doc, QPainter& painter, double dotsPerInch, int pageIndex,
                 std::vector<std::string>& textsWithoutGlyphs, int* omitted = nullptr,
                 std::vector<PictureUse>* pictures = nullptr) {
    painter.save();
    painter.setTransform(PageOnSheet(doc, dotsPerInch), true);
    const PageSize page = doc.GetPaperSize();
    CPageRenderer renderer(doc);
    renderer.SetSheetIndex(pageIndex);
    renderer.Draw(painter, {0, 0, page.cx, page.cy}, true);
    AddTexts(textsWithoutGlyphs, renderer.TextsWithoutGlyphs());
    if (pictures)
        AddPictureUses(*pictures, renderer.PictureUses());
    if (omitted)
        *omitted = renderer.Page().OmittedListEntries();
    painter.restore();
}

} // namespace

void AddPictureUses(std::vector<PictureUse>& into, const std::vector<PictureUse>& uses) {
    for (const PictureUse& u : uses)
        if (std::find(into.begin(), into.end(), u) == into.end())
            into.push_back(u);
}

std::string PictureUseWarning(const PictureUse& use) {
    const QString name = QString::fromStdString(use.path.empty() ? use.name : use.path);
    if (!use.placed)
        return QCoreApplication::translate("Export", "%1 ページ目の画像 %2 は描きません: %3。")
            .arg(use.page)
            .arg(name, QString::fromStdString(use.error))
            .toStdString();
    if (!use.error.empty())
        return QCoreApplication::translate("Export", "%1 ページ目の画像 %2 を描けません: %3。"
                                                     "代わりに印の付いた空の枠を描きました。")
            .arg(use.page)
            .arg(name, QString::fromStdString(use.error))
            .toStdString();
    if (use.ppi > 0 && use.ppi < kMinimumPrintPpi)
        return QCoreApplication::translate("Export",
                                           "%1 ページ目の画像 %2 は置いた大きさで %3 ppi しかあり"
                                           "ません (印刷には 300 ppi 以上が必要です)。")
            .arg(use.page)
            .arg(name)
            .arg(static_cast<int>(std::floor(use.ppi)))
            .toStdString();
    return {};
}

std::string ListLeftOutMessage(int page, int count) {
    return QCoreApplication::translate("Export",
                                       "%1 ページ目の予定一覧に入りきらない %2 件を省きました。")
        .arg(page)
        .arg(count)
        .toStdString();
}

namespace {

// How many entries the event list of a page leaves out, as the export draws it.
int OmittedOnPage(const CTavuCalendarDoc& doc, int pageIndex) {
    QImage image(1, 1, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setTransform(PageOnSheet(doc, kPdfResolution), true);
    const PageSize page = doc.GetPaperSize();
    CPageRenderer renderer(doc);
    renderer.SetSheetIndex(pageIndex);
    renderer.Draw(painter, {0, 0, page.cx, page.cy}, true);
    return renderer.Page().OmittedListEntries();
}

// Every page of the calendar, one after another in the one file.
bool WritePdf(const CTavuCalendarDoc& doc, QIODevice& file, int pages, std::string& error,
              std::vector<std::string>& textsWithoutGlyphs, std::vector<int>* omitted,
              std::vector<PictureUse>* pictures) {
    QPdfWriter writer(&file);
    // The printer's paper itself, not its whole millimetres: a standard size stays standard.
    writer.setPageLayout(SheetOf(doc.Metrics()));
    writer.setResolution(kPdfResolution);
    writer.setCreator(QString::fromUtf8(kPdfCreator));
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
        int left = 0;
        DrawPrinted(doc, painter, kPdfResolution, i, textsWithoutGlyphs, &left, pictures);
        if (omitted)
            omitted->push_back(left);
    }
    painter.end();
    return true;
}

bool WritePng(const CTavuCalendarDoc& doc, QIODevice& file, int dpi, int pageIndex,
              std::string& error, std::vector<std::string>& textsWithoutGlyphs,
              std::vector<PictureUse>* pictures) {
    return WritePagePng(doc, file, dpi, pageIndex, error, 0, &textsWithoutGlyphs, pictures);
}

bool WriteSvg(const CTavuCalendarDoc& doc, QIODevice& file, int pageIndex, std::string& error,
              std::vector<std::string>& textsWithoutGlyphs, std::vector<PictureUse>* pictures) {
    std::vector<std::string> texts;
    const std::string svg = PageSvgDocument(doc, pageIndex, &texts, pictures);
    AddTexts(textsWithoutGlyphs, texts);
    if (file.write(svg.data(), static_cast<qint64>(svg.size())) !=
        static_cast<qint64>(svg.size())) {
        error = QCoreApplication::translate("Export", "SVG を書き込めませんでした。").toStdString();
        return false;
    }
    return true;
}

} // namespace

ExportFormat ExportFormatOf(const std::string& path) {
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return ExportFormat::kNone;
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == "pdf")
        return ExportFormat::kPdf;
    if (ext == "png")
        return ExportFormat::kPng;
    if (ext == "svg")
        return ExportFormat::kSvg;
    return ExportFormat::kNone;
}

bool ExportPage(const CTavuCalendarDoc& doc, const std::string& path, int dpi, std::string& error,
                std::vector<std::string>* textsWithoutGlyphs, std::vector<int>* omittedPerPage,
                std::vector<PictureUse>* pictures) {
    std::vector<std::string> unused;
    std::vector<std::string>& missing = textsWithoutGlyphs ? *textsWithoutGlyphs : unused;
    const ExportFormat format = ExportFormatOf(path);
    if (format == ExportFormat::kNone) {
        error = path + ": " +
                QCoreApplication::translate(
                    "Export", "ファイルの名前は .pdf, .png, .svg のどれかで終えてください。")
                    .toStdString();
        return false;
    }
    if (format == ExportFormat::kPng && (dpi < kMinExportDpi || dpi > kMaxExportDpi)) {
        error = QCoreApplication::translate(
                    "Export", "解像度は %1 から %2 dpi にしてください (%3 dpi が指定されました)。")
                    .arg(kMinExportDpi)
                    .arg(kMaxExportDpi)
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
    if (!PageYearsInRange(doc, error))
        return false;
    const int pages = SheetCountOf(doc.Settings());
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
        case ExportFormat::kPdf:
            ok = WritePdf(doc, file, pages, what, missing, omittedPerPage, pictures);
            break;
        case ExportFormat::kPng:
            ok = WritePng(doc, file, dpi, static_cast<int>(i), what, missing, pictures);
            break;
        default:
            ok = WriteSvg(doc, file, static_cast<int>(i), what, missing, pictures);
            break;
        }
        if (!ok) {
            // A refused write (a full disk) says why in the words of the save.
            if (!file.WriteFailed(error))
                error = paths[i] + ": " + what;
            return false;
        }
    }
    // Every page on the disk before the first is renamed: a failure replaces none of the old set.
    std::vector<AtomicFile*> written;
    for (const auto& file : files) {
        if (!file->FinishWriting(error))
            return false;
        written.push_back(&file->File());
    }
    return CommitAtomicFiles(written, error);
}

bool WritePagePng(const CTavuCalendarDoc& doc, QIODevice& out, int dpi, int pageIndex,
                  std::string& error, int bandRows, std::vector<std::string>* textsWithoutGlyphs,
                  std::vector<PictureUse>* pictures) {
    const QSizeF paperMm = SheetOf(doc.Metrics()).fullRect(QPageLayout::Millimeter).size();
    const QSize size(static_cast<int>(std::lround(paperMm.width() * dpi / 25.4)),
                     static_cast<int>(std::lround(paperMm.height() * dpi / 25.4)));
    const QTransform sheet = PageOnSheet(doc, dpi);
    const QTransform toPage = sheet.inverted();
    const PageSize page = doc.GetPaperSize();
    // One renderer for every band: its fonts and shaped texts are made once.
    CPageRenderer renderer(doc);
    renderer.SetSheetIndex(pageIndex);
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
    const bool written = WriteBandedPng(out, size, static_cast<int>(std::lround(dpi / 0.0254)),
                                        paint, error, bandRows);
    if (textsWithoutGlyphs)
        AddTexts(*textsWithoutGlyphs, renderer.TextsWithoutGlyphs());
    if (pictures)
        AddPictureUses(*pictures, renderer.PictureUses());
    return written;
}

std::string TextWithoutGlyphsWarning(const std::string& text) {
    return QCoreApplication::translate(
               "Export",
               "「%1」には、入っているどのフォントにもない文字があります (空の四角になります)。"
               "その文字のあるフォントを入れてください。")
        .arg(QString::fromStdString(text))
        .toStdString();
}

bool IsPageExportPath(const std::string& path) {
    return ExportFormatOf(path) != ExportFormat::kNone;
}

std::vector<std::string> ExportPagePaths(const CTavuCalendarDoc& doc, const std::string& path) {
    const int pages = SheetCountOf(doc.Settings());
    // A PDF holds every page; an image is one page, so several pages make several files.
    const ExportFormat format = ExportFormatOf(path);
    if (format == ExportFormat::kPdf || format == ExportFormat::kNone || pages == 1)
        return {path};
    std::vector<std::string> paths;
    paths.reserve(static_cast<size_t>(pages));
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

bool PageYearsInRange(const CTavuCalendarDoc& doc, std::string& error) {
    const int first = doc.StartYear();
    const int last = LastYearShown(doc.Settings(), first);
    if (IsCalendarYear(first) && IsCalendarYear(last))
        return true;
    error =
        QCoreApplication::translate(
            "Export", "ページは %1 年から %2 年までを表示します。%3 年から %4 年までに収まるよう"
                      "に、年かページ数を変えてください。")
            .arg(first)
            .arg(last)
            .arg(kFirstCalendarYear)
            .arg(kLastCalendarYear)
            .toStdString();
    return false;
}

namespace {

// The document of the job's calendar on the job's paper, with the job's settings over the file's,
// handed to `work`; false with `error` for a calendar that cannot be read.
bool WithJobDocument(const PageExportJob& job, std::string& error,
                     const std::function<bool(CTavuCalendarDoc&)>& work) {
    std::optional<CSheetPrinter> sheet;
    if (job.paper)
        sheet.emplace(*job.paper);
    // The calendar is read once, before the paper is known: the document needs its printer.
    std::optional<CalendarContent> calendar;
    if (!job.calendarPath.empty()) {
        CTavuCalendarDoc blank; // what a new document holds, which the file is read over
        calendar = blank.Content();
        if (!ReadCalendarFromPath(job.calendarPath, *calendar, error))
            calendar.reset();
    }
    IPrinterDevice* printer = sheet ? &*sheet : job.printer;
    if (!sheet && job.takeSheet) {
        // While the print server answers: the font database, and the fonts of the page, which
        // need no paper (a calendar that cannot be read is reported below, as always).
        LoadFontDatabase();
        if (calendar || job.calendarPath.empty())
            PrepareFontsOf(calendar ? calendar->settings : DefaultSettings());
        sheet.emplace(job.takeSheet());
        printer = &*sheet;
    }
    if (!job.calendarPath.empty() && !calendar)
        return false; // `error` says why
    CTavuCalendarDoc doc(printer);
    if (calendar)
        LoadReadCalendar(doc, std::move(*calendar), job.calendarPath);
    if (job.landscape) {
        // Only this run's copy of the printer settings turns; the system keeps its own.
        doc.Printer().ApplyPrinterOrientation(0);
        doc.RefreshPrinterMetrics();
    }
    if (job.year || job.pageCount || !job.nameLines.empty() || !job.pictures.empty()) {
        // What the command line asks for, over what the file holds.
        CalendarContent content = doc.Content();
        if (job.year)
            content.settings.startDate = LocalMidnight(*job.year, 1, 1);
        if (job.pageCount)
            content.settings.pageCount = *job.pageCount;
        ApplyNameLines(content.settings.nameBlock, job.nameLines);
        ApplyPictureOverrides(content.settings.pictures, job.pictures);
        doc.LoadContent(std::move(content));
    }
    if (job.fitPaper) {
        // The design as made for A4, scaled to the sheet it is exported on.
        CalendarContent content = doc.Content();
        if (ScaleDesign(content.settings, PaperScale(kDesignPaper, doc.GetPaperSize())))
            doc.LoadContent(std::move(content));
    }
    if (job.prepare && !job.prepare(doc, error))
        return false;
    return work(doc);
}

} // namespace

bool ExportCalendarFile(const PageExportJob& job, std::string& error,
                        std::vector<std::string>* textsWithoutGlyphs, ListLeftOut* leftOut,
                        std::vector<PictureUse>* pictures) {
    return WithJobDocument(job, error, [&](CTavuCalendarDoc& doc) {
        // A PDF tells what its event lists left out as it draws them; the other forms draw in
        // bands or as text, and are asked again, page by page.
        std::vector<int> omitted;
        const bool written = job.press ? ExportPressPdf(doc, job.outPath, *job.press, error,
                                                        textsWithoutGlyphs, pictures)
                                       : ExportPage(doc, job.outPath, job.dpi, error,
                                                    textsWithoutGlyphs, &omitted, pictures);
        if (!written)
            return false;
        if (pictures) {
            // A picture for a page the export does not have is said, not dropped unseen.
            const int cover = doc.Settings().pictures.cover.enabled ? 1 : 0;
            for (const PictureOverride& o : job.pictures)
                if (o.kind == PictureOverride::kOnePage && o.page >= PageCountOf(doc.Settings()))
                    AddPictureUse(pictures,
                                  {PictureSourceOfFile(o.path).DisplayName(),
                                   PictureSourceOfFile(o.path).absolutePath, o.page + 1 + cover, 0,
                                   QCoreApplication::translate(
                                       "Export", "書き出すページにこのページはありません")
                                       .toStdString(),
                                   false});
        }
        if (leftOut) {
            leftOut->clear();
            const int pages = SheetCountOf(doc.Settings());
            for (int i = 0; i < pages; ++i) {
                const int left = static_cast<size_t>(i) < omitted.size()
                                     ? omitted[static_cast<size_t>(i)]
                                     : OmittedOnPage(doc, i);
                if (left)
                    leftOut->push_back({i + 1, left});
            }
        }
        return true;
    });
}

bool ExportCalendarBatch(const PageExportJob& job, size_t rowCount, const BatchRowSource& rowAt,
                         const BatchRowReport& report, std::string& error) {
    return WithJobDocument(job, error, [&](CTavuCalendarDoc& doc) {
        // The calendar as the file and the job give it; every row starts from it again.
        const CalendarContent base = doc.Content();
        std::vector<std::string> texts;
        for (size_t i = 0; i < rowCount; ++i) {
            BatchRowSettings row;
            std::string rowError;
            texts.clear();
            if (rowAt(i, row, rowError)) {
                CalendarContent content = base;
                if (row.year)
                    content.settings.startDate = LocalMidnight(*row.year, 1, 1);
                ApplyNameLines(content.settings.nameBlock, row.nameLines);
                ApplyPictureOverrides(content.settings.pictures, row.pictures);
                doc.LoadContent(std::move(content));
                if (PageYearsInRange(doc, rowError)) {
                    if (job.press)
                        ExportPressPdf(doc, row.outPath, *job.press, rowError, &texts);
                    else
                        ExportPage(doc, row.outPath, job.dpi, rowError, &texts);
                }
            }
            report(i, row.outPath, rowError, texts);
        }
        return true;
    });
}
