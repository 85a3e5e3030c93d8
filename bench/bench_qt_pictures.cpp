// What a photo costs the window's paint, on the main thread, with a 6000 x 4000 JPEG in the
// picture band (the window's renderer: pictures read on the cache's workers): the paint while
// the picture is still being read (a placeholder), a repaint once it is decoded and scaled, a
// paint at a new zoom (the picture scaled anew for it on a worker), and the same page without a
// picture.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

#include "document/picture_settings.h"
#include "document/tavu_calendar_doc.h"
#include "render/page_renderer.h"
#include "render/picture_cache.h"

namespace {

QString PhotoPath() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.filePath(QStringLiteral("photo.jpg"));
        QImage image(6000, 4000, QImage::Format_RGB32);
        QPainter painter(&image);
        painter.fillRect(image.rect(), QColor(40, 90, 160));
        painter.fillRect(QRect(1000, 800, 3000, 2000), QColor(220, 180, 60));
        painter.end();
        image.save(p, "JPEG", 90);
        return p;
    }();
    return path;
}

struct Window {
    CTavuCalendarDoc doc;
    std::shared_ptr<CPictureCache> cache = std::make_shared<CPictureCache>();
    std::unique_ptr<CPageRenderer> renderer;

    explicit Window(bool photo) {
        if (photo) {
            CalendarContent content = doc.Content();
            content.settings.pictures.bandHeight = 9000;
            content.settings.pictures.bandPicture = PictureSourceOfFile(PhotoPath().toStdString());
            doc.ApplyContent(content);
        }
        renderer = std::make_unique<CPageRenderer>(doc);
        renderer->SetPictureCache(cache, false);
        renderer->RefreshLayout();
    }
    // The whole page at `dpi` into an image, as a paint of the window does.
    void Paint(double dpi) {
        const PageSize p = doc.GetPaperSize();
        const double pixelsPerUnit = dpi / 2540;
        QImage image(static_cast<int>(p.cx * pixelsPerUnit) + 1,
                     static_cast<int>(p.cy * pixelsPerUnit) + 1, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(pixelsPerUnit, pixelsPerUnit);
        renderer->Draw(painter, PageRect{0, 0, p.cx, p.cy}, false);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
};

void BM_PaintWithoutPicture(benchmark::State& state) {
    Window w(false);
    for (auto _ : state)
        w.Paint(96);
}
BENCHMARK(BM_PaintWithoutPicture)->Unit(benchmark::kMillisecond);

// Each paint asks a fresh cache: the picture is still being read, the placeholder is drawn.
void BM_PaintWhileThePictureIsRead(benchmark::State& state) {
    Window w(true);
    for (auto _ : state) {
        state.PauseTiming();
        w.cache->WaitForDecoding();
        w.cache = std::make_shared<CPictureCache>();
        w.renderer->SetPictureCache(w.cache, false);
        state.ResumeTiming();
        w.Paint(96);
    }
    w.cache->WaitForDecoding();
}
BENCHMARK(BM_PaintWhileThePictureIsRead)->Unit(benchmark::kMillisecond);

// Decoded and scaled for this zoom already: what every repaint and scroll costs.
void BM_RepaintWithThePictureReady(benchmark::State& state) {
    Window w(true);
    w.Paint(96);
    w.cache->WaitForDecoding();
    w.Paint(96);
    for (auto _ : state)
        w.Paint(96);
}
BENCHMARK(BM_RepaintWithThePictureReady)->Unit(benchmark::kMillisecond);

// A new zoom each paint: the decoded picture is scaled once for it on a worker, and the paint
// stretches the copy at hand meanwhile. The argument is the zoom's resolution (96: 100 % on a
// 96 dpi screen; 384: 400 %).
void BM_PaintAtANewZoom(benchmark::State& state) {
    Window w(true);
    w.Paint(96);
    w.cache->WaitForDecoding();
    double dpi = static_cast<double>(state.range(0));
    for (auto _ : state) {
        dpi += 0.5; // a size not scaled for yet
        w.Paint(dpi);
    }
    w.cache->WaitForDecoding(); // past the timing: the scalings still queued
}
BENCHMARK(BM_PaintAtANewZoom)->Arg(96)->Arg(384)->Unit(benchmark::kMillisecond);

// What the worker does once per picture: reading the JPEG.
void BM_DecodeOnTheWorker(benchmark::State& state) {
    const PictureRef ref{PhotoPath().toStdString(), {}, "photo.jpg"};
    for (auto _ : state)
        benchmark::DoNotOptimize(CPictureCache::Decode(ref).image.constBits());
}
BENCHMARK(BM_DecodeOnTheWorker)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
