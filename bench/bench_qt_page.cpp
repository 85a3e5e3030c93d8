// Painting the calendar page with QPainter into an image: a whole new calendar at 100 % on a
// 96 dpi screen and at 600 dpi, a 12 x 12 page with an event on every day, and a strip one tenth
// of the window high at 800 %, a page with the holiday list and fitted texts, and pages with the
// 暦注 and without, drawn directly and as the window repaints them, and the writing design's month
// with titles too long for one line of a cell.
#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>

#include "document/calendar_templates.h"
#include "document/tavu_calendar_doc.h"
#include "render/page_fingerprint.h"
#include "render/page_renderer.h"
#include "text/date_text.h"
#include "text/local_time.h"
#include "view/tavu_calendar_view.h"

namespace {

// Paints `clip` of the page at `dpi` into an image the size of that part of the page.
void PaintPage(benchmark::State& state, CTavuCalendarDoc& doc, double dpi, PageRect clip) {
    CPageRenderer renderer(doc);
    renderer.RefreshLayout();
    const double pixelsPerUnit = dpi / 2540;
    QImage image(static_cast<int>(clip.Width() * pixelsPerUnit) + 1,
                 static_cast<int>(clip.Height() * pixelsPerUnit) + 1, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.translate(-clip.left * pixelsPerUnit, -clip.top * pixelsPerUnit);
        painter.scale(pixelsPerUnit, pixelsPerUnit);
        painter.setClipRect(QRectF(clip.left, clip.top, clip.Width(), clip.Height()));
        renderer.Draw(painter, clip, false);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

PageRect WholePage(const CTavuCalendarDoc& doc) {
    PageSize p = doc.GetPaperSize();
    return {0, 0, p.cx + 500, p.cy + 500};
}

void BM_NewCalendarAt100Percent96Dpi(benchmark::State& state) {
    CTavuCalendarDoc doc;
    PaintPage(state, doc, 96, WholePage(doc));
}
BENCHMARK(BM_NewCalendarAt100Percent96Dpi)->Unit(benchmark::kMillisecond);

void BM_NewCalendarAt600Dpi(benchmark::State& state) {
    CTavuCalendarDoc doc;
    PaintPage(state, doc, 600, WholePage(doc));
}
BENCHMARK(BM_NewCalendarAt600Dpi)->Unit(benchmark::kMillisecond);

void BM_TwelveByTwelveWith366Events(benchmark::State& state) {
    CTavuCalendarDoc doc;
    CalendarContent content = doc.Content();
    content.settings.rows = content.settings.columns = 12;
    content.settings.startDate = LocalMidnight(2000, 1, 1);
    for (int m = 1; m <= 12; ++m)
        for (int d = 1; d <= DaysInMonth(2000, m); ++d)
            content.events.Insert(CSpecialDay(2000, m, d, "イベント " + std::to_string(d)));
    doc.LoadContent(std::move(content));
    PaintPage(state, doc, 96, WholePage(doc));
}
BENCHMARK(BM_TwelveByTwelveWith366Events)->Unit(benchmark::kMillisecond);

// At 800 % a 1000 x 800 pixel window shows about 33 x 26 mm; a strip one tenth of it high
// across the middle of the month grid.
void BM_StripAt800Percent(benchmark::State& state) {
    CTavuCalendarDoc doc;
    const double dpi = 96 * 8;
    const int32_t width = static_cast<int32_t>(1000 / (dpi / 2540));
    const int32_t height = static_cast<int32_t>(80 / (dpi / 2540));
    PaintPage(state, doc, dpi, {6000, 12000, 6000 + width, 12000 + height});
}
BENCHMARK(BM_StripAt800Percent)->Unit(benchmark::kMillisecond);

// The new calendar with the holiday list on, on landscape paper with English weekday names, so
// that the dates and the weekday names are drawn at fitted sizes: to compare with
// BM_NewCalendarAt100Percent96Dpi.
void BM_HolidayListAndFittedTextsAt96Dpi(benchmark::State& state) {
    FixedPrinter printer;
    CTavuCalendarDoc doc(&printer);
    printer.ApplyPrinterOrientation(0);
    doc.RefreshPrinterMetrics();
    CalendarContent content = doc.Content();
    content.settings.startDate = LocalMidnight(2027, 1, 1);
    content.settings.listNationalHolidays = 1;
    content.settings.weekdayFormat = 3;
    doc.LoadContent(std::move(content));
    PaintPage(state, doc, 96, WholePage(doc));
}
BENCHMARK(BM_HolidayListAndFittedTextsAt96Dpi)->Unit(benchmark::kMillisecond);

// What a changed setting costs before the page shows again: the layout refreshed (its fonts and
// shaped texts dropped) and the whole page painted at 100 %. The year font changes size every
// time, so at least one font is truly new.
void BM_FirstPaintOfANewLayout(benchmark::State& state) {
    CTavuCalendarDoc doc;
    CPageRenderer renderer(doc);
    const PageRect clip = WholePage(doc);
    const double pixelsPerUnit = 96 / 2540.0;
    QImage image(static_cast<int>(clip.Width() * pixelsPerUnit) + 1,
                 static_cast<int>(clip.Height() * pixelsPerUnit) + 1, QImage::Format_RGB32);
    int step = 0;
    for (auto _ : state) {
        CalendarSettings s = doc.Settings();
        s.yearFont.lfHeight = 200 + (step++ % 400);
        doc.ApplySettings(s);
        renderer.RefreshLayout();
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(pixelsPerUnit, pixelsPerUnit);
        renderer.Draw(painter, clip, false);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_FirstPaintOfANewLayout)->Unit(benchmark::kMillisecond);

// The new calendar of 2027 (a year on the page) and a month on the page, without the 暦注 and
// with every note on (the moon's phases and the lunisolar date in kanji among them); the
// almanac of the year is computed before the timing, as the first paint keeps it.
void LoadAlmanacPage(CTavuCalendarDoc& doc, int rows, int columns, bool notes) {
    CalendarContent content = doc.Content();
    content.settings.startDate = LocalMidnight(2027, 1, 1);
    content.settings.rows = rows;
    content.settings.columns = columns;
    if (notes) {
        content.settings.almanac.draw = 1;
        content.settings.almanac.notes = kAllAlmanacNotes;
        content.settings.almanac.lunarDateForm = 1;
    }
    doc.LoadContent(std::move(content));
}
void PaintAlmanacPage(benchmark::State& state, int rows, int columns, bool notes) {
    CTavuCalendarDoc doc;
    LoadAlmanacPage(doc, rows, columns, notes);
    PaintPage(state, doc, 96, WholePage(doc));
}
void BM_YearPageWithoutNotes(benchmark::State& state) {
    PaintAlmanacPage(state, 4, 3, false);
}
BENCHMARK(BM_YearPageWithoutNotes)->Unit(benchmark::kMillisecond);
void BM_YearPageWithEveryNote(benchmark::State& state) {
    PaintAlmanacPage(state, 4, 3, true);
}
BENCHMARK(BM_YearPageWithEveryNote)->Unit(benchmark::kMillisecond);
void BM_MonthPageWithoutNotes(benchmark::State& state) {
    PaintAlmanacPage(state, 1, 1, false);
}
BENCHMARK(BM_MonthPageWithoutNotes)->Unit(benchmark::kMillisecond);
void BM_MonthPageWithEveryNote(benchmark::State& state) {
    PaintAlmanacPage(state, 1, 1, true);
}
BENCHMARK(BM_MonthPageWithEveryNote)->Unit(benchmark::kMillisecond);

// What the window does first after an edit: the page's fingerprint at 100 %, which says what
// to draw again.
void FingerprintAlmanacPage(benchmark::State& state, int rows, int columns, bool notes) {
    CTavuCalendarDoc doc;
    LoadAlmanacPage(doc, rows, columns, notes);
    CPageRenderer renderer(doc);
    const PageSize paper = doc.GetPaperSize();
    benchmark::DoNotOptimize(renderer.Fingerprint({0, 0, paper.cx, paper.cy}, 2540 / 96.0));
    for (auto _ : state)
        benchmark::DoNotOptimize(renderer.Fingerprint({0, 0, paper.cx, paper.cy}, 2540 / 96.0));
}
BENCHMARK_CAPTURE(FingerprintAlmanacPage, YearPageWithoutNotes, 4, 3, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FingerprintAlmanacPage, YearPageWithEveryNote, 4, 3, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FingerprintAlmanacPage, MonthPageWithoutNotes, 1, 1, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FingerprintAlmanacPage, MonthPageWithEveryNote, 1, 1, true)
    ->Unit(benchmark::kMillisecond);

// The same pages in the window, as it paints them: the calendar view at 100 % in a window the
// whole page and its shadow fit in, repainted through its paint event into the window's backing
// store. Kept: nothing changed since the last paint (a tooltip gone, the selection moved, the
// window uncovered). Edited: an event of 13 January added and removed in turn, as a user edits
// on the page; the window finds what changed and draws that again.
void RepaintWindow(benchmark::State& state, int rows, int columns, bool notes, bool edited) {
    CTavuCalendarDoc doc;
    LoadAlmanacPage(doc, rows, columns, notes);
    CTavuCalendarView view(doc);
    view.resize(860, 1200);
    view.show();
    view.showFirstPage();
    view.ApplyZoomSetting(100, false);
    QCoreApplication::processEvents();
    view.viewport()->repaint();
    bool added = false;
    for (auto _ : state) {
        if (edited) {
            added = !added;
            if (added)
                doc.SetSpecialDay(SpecialList::kEvents, CSpecialDay(0, 1, 13, "打ち合わせ"));
            else
                doc.RemoveSpecialDay(SpecialList::kEvents, MakeDateKey(1, 13));
        }
        view.viewport()->repaint();
    }
    QCoreApplication::processEvents();
}
// The month page with every note at 400 %, scrolled by one step of the wheel and repainted,
// down and back up in turn.
void BM_WindowScrollMonthPageWithEveryNote(benchmark::State& state) {
    CTavuCalendarDoc doc;
    LoadAlmanacPage(doc, 1, 1, true);
    CTavuCalendarView view(doc);
    view.resize(860, 1200);
    view.show();
    view.showFirstPage();
    view.ApplyZoomSetting(400, false);
    QCoreApplication::processEvents();
    view.viewport()->repaint();
    QScrollBar* bar = view.verticalScrollBar();
    const int step = bar->singleStep() * 3; // one notch of the wheel
    int sign = 1;
    for (auto _ : state) {
        bar->setValue(bar->value() + sign * step);
        sign = -sign;
        view.viewport()->repaint();
    }
    QCoreApplication::processEvents();
}
BENCHMARK(BM_WindowScrollMonthPageWithEveryNote)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RepaintWindow, YearPageWithoutNotes, 4, 3, false, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RepaintWindow, YearPageWithEveryNote, 4, 3, true, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RepaintWindow, MonthPageWithoutNotes, 1, 1, false, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RepaintWindow, MonthPageWithEveryNote, 1, 1, true, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RepaintWindow, EditedYearPageWithoutNotes, 4, 3, false, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RepaintWindow, EditedYearPageWithEveryNote, 4, 3, true, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RepaintWindow, EditedMonthPageWithoutNotes, 1, 1, false, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RepaintWindow, EditedMonthPageWithEveryNote, 1, 1, true, true)
    ->Unit(benchmark::kMillisecond);

// The new calendar's page of 2027 with `count` events. Spread: once records of ten years
// (2022..2031), 300 a year, as a phone's calendar of ten years imports. Dense: every day of 2027
// with a yearly and a once record and the rest in later years, so that the page lists 730
// entries at the smallest font and counts the rest. To compare with the page without events.
void DefaultPageWithEvents(benchmark::State& state, int count, bool dense) {
    CTavuCalendarDoc doc;
    CalendarContent content = doc.Content();
    content.settings.startDate = LocalMidnight(2027, 1, 1);
    for (int i = 0; i < count; ++i) {
        const int perYear = dense ? 365 : 300;
        const int dayOfYear = dense ? i % 365 : (i % perYear) * 365 / perYear;
        int m = 1, d = dayOfYear + 1;
        while (d > DaysInMonth(2027, m))
            d -= DaysInMonth(2027, m++);
        const int year = dense ? 2027 + (i / 365 > 0 ? i / 365 - 1 : 0) : 2022 + i / perYear;
        CSpecialDay r(year, m, d, "予定 " + std::to_string(i));
        r.once = dense && i < 365 ? 0 : 1;
        content.events.Insert(r);
    }
    doc.LoadContent(std::move(content));
    PaintPage(state, doc, 96, WholePage(doc));
}
void BM_DefaultPageWithoutEvents(benchmark::State& state) {
    DefaultPageWithEvents(state, 0, false);
}
BENCHMARK(BM_DefaultPageWithoutEvents)->Unit(benchmark::kMillisecond);
void BM_DefaultPageWith3000Events(benchmark::State& state) {
    DefaultPageWithEvents(state, 3000, false);
}
BENCHMARK(BM_DefaultPageWith3000Events)->Unit(benchmark::kMillisecond);
void BM_DefaultPageWith3000DenseEvents(benchmark::State& state) {
    DefaultPageWithEvents(state, 3000, true);
}
BENCHMARK(BM_DefaultPageWith3000DenseEvents)->Unit(benchmark::kMillisecond);

// The writing design's January 2027 (one month a page, large cells with ruled lines, weeks
// numbered) with two titles a day too long for one line of a cell, one Japanese and one of
// Latin words.
void BM_WritingPageWithLongTitles(benchmark::State& state) {
    CTavuCalendarDoc doc;
    CalendarContent content;
    for (const CalendarTemplate& t : BuiltInTemplates())
        if (t.fileName == "notes.cln")
            content = t.content;
    content.settings.startDate = LocalMidnight(2027, 1, 1);
    content.settings.dayCellRules = 1;
    content.settings.weekNumbers = 1;
    for (int d = 1; d <= 31; ++d) {
        CSpecialDay japanese(2027, 1, d, "町内会の打ち合わせと資料の準備 " + std::to_string(d));
        japanese.once = 1;
        content.events.Insert(japanese);
        content.events.Insert(
            CSpecialDay(2026, 1, d, "Quarterly planning review with the design team"));
    }
    doc.LoadContent(std::move(content));
    PaintPage(state, doc, 96, WholePage(doc));
}
BENCHMARK(BM_WritingPageWithLongTitles)->Unit(benchmark::kMillisecond);

} // namespace

// `bench_qt_page --first-layout`: in a fresh process whose font database is already loaded (as
// the window's own texts load it before the page shows), the milliseconds of the first layout's
// fonts, shaping and paint of the new calendar at 100 %.
int FirstLayoutOnce() {
    QFontMetricsF(QFont()).height(); // the window's menus and labels have done this already
    CTavuCalendarDoc doc;
    QElapsedTimer timer;
    timer.start();
    CPageRenderer renderer(doc);
    renderer.RefreshLayout();
    const PageRect clip = WholePage(doc);
    const double pixelsPerUnit = 96 / 2540.0;
    QImage image(static_cast<int>(clip.Width() * pixelsPerUnit) + 1,
                 static_cast<int>(clip.Height() * pixelsPerUnit) + 1, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(pixelsPerUnit, pixelsPerUnit);
    renderer.Draw(painter, clip, false);
    painter.end();
    std::printf("first layout painted in %.2f ms\n",
                static_cast<double>(timer.nsecsElapsed()) / 1e6);
    return 0;
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv); // the window's benchmarks need widgets
    if (argc > 1 && std::strcmp(argv[1], "--first-layout") == 0)
        return FirstLayoutOnce();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
