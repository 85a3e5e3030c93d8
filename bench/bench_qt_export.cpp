// The exports of the new calendar's page, written to memory: PDF, PNG at 300 and 1200 dpi (in
// bands, with libpng) and SVG; a page under a 12-megapixel photo, and the photo's decoding.
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "document/tavu_calendar_doc.h"
#include "render/export_command.h"
#include "render/picture_cache.h"
#include "text/local_time.h"

namespace {

void BM_PngOfThePage(benchmark::State& state) {
    CTavuCalendarDoc doc;
    doc.SetStartDate(LocalMidnight(2027, 1, 1));
    std::string error;
    qint64 bytes = 0;
    for (auto _ : state) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        benchmark::DoNotOptimize(
            WritePagePng(doc, out, static_cast<int>(state.range(0)), 0, error));
        bytes = out.size();
    }
    state.counters["fileBytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PngOfThePage)->Arg(300)->Arg(1200)->Unit(benchmark::kMillisecond);

// PDF and SVG go through the whole export, atomic file included.
void ExportTo(benchmark::State& state, const char* name) {
    QTemporaryDir dir;
    CTavuCalendarDoc doc;
    doc.SetStartDate(LocalMidnight(2027, 1, 1));
    const std::string path = dir.filePath(QString::fromLatin1(name)).toStdString();
    std::string error;
    for (auto _ : state)
        benchmark::DoNotOptimize(ExportPage(doc, path, 300, error));
}

void BM_PdfOfThePage(benchmark::State& state) {
    ExportTo(state, "page.pdf");
}
BENCHMARK(BM_PdfOfThePage)->Unit(benchmark::kMillisecond);

void BM_SvgOfThePage(benchmark::State& state) {
    ExportTo(state, "page.svg");
}
BENCHMARK(BM_SvgOfThePage)->Unit(benchmark::kMillisecond);

// A 4000 x 3000 JPEG of a gradient under lines, made once.
const std::string& Photo() {
    static QTemporaryDir dir;
    static const std::string path = [] {
        QImage image(4000, 3000, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient g(0, 0, 4000, 3000);
        g.setColorAt(0, Qt::red);
        g.setColorAt(1, Qt::blue);
        painter.fillRect(image.rect(), g);
        for (int y = 0; y < 3000; y += 30)
            painter.drawLine(0, y, 4000, 3000 - y);
        painter.end();
        const QString file = dir.filePath(QStringLiteral("photo.jpg"));
        image.save(file, "JPEG", 90);
        return file.toStdString();
    }();
    return path;
}

// Reading the photo: what the cache spares every page and band after the first.
void BM_DecodeAPhoto(benchmark::State& state) {
    const PictureRef ref{Photo(), {}, "photo.jpg"};
    for (auto _ : state)
        benchmark::DoNotOptimize(CPictureCache::Decode(ref));
}
BENCHMARK(BM_DecodeAPhoto)->Unit(benchmark::kMillisecond);

// A page under the photo, the photo decoded and scaled already (the pages after the first).
void BM_PngOfAPhotoPage(benchmark::State& state) {
    CTavuCalendarDoc doc;
    doc.SetStartDate(LocalMidnight(2027, 1, 1));
    CalendarContent c = doc.Content();
    c.settings.pictures.bandHeight = 12000;
    c.settings.pictures.bandPicture.absolutePath = Photo();
    doc.LoadContent(std::move(c));
    std::string error;
    for (auto _ : state) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        benchmark::DoNotOptimize(
            WritePagePng(doc, out, static_cast<int>(state.range(0)), 0, error));
    }
}
BENCHMARK(BM_PngOfAPhotoPage)->Arg(300)->Unit(benchmark::kMillisecond);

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
