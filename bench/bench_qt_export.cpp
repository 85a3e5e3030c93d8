// The exports of the new calendar's page, written to memory: PDF, PNG at 300 and 1200 dpi (in
// bands, with libpng) and SVG.
#include <QBuffer>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include "document/tavu_calendar_doc.h"
#include "render/export_command.h"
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
