// The designer's start: the application, the document and the main window made, shown, and the
// page painted once. `bench_qt_startup --once` does that one time and exits, for timing the whole
// cold process from outside (tools/perf_compare.sh); without it, Google Benchmark times the same
// in a warm process.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>

#include "app/calendar_app.h"
#include "app/main_frame.h"
#include "view/tavu_calendar_view.h"

namespace {

// Ends the event loop once `view` has handled its first paint.
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget* view) : view_(view) { view->installEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == view_ && event->type() == QEvent::Paint)
            painted_ = true;
        return false;
    }
    // False when nothing was painted within ten seconds.
    bool Wait() {
        QElapsedTimer waited;
        waited.start();
        while (!painted_ && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        QCoreApplication::processEvents(); // the paint itself finishes
        return painted_;
    }

private:
    QWidget* view_;
    bool painted_ = false;
};

// Returns the milliseconds from nothing to the first painted page.
double StartOnce(const QString& recoveryFolder) {
    QElapsedTimer timer;
    timer.start();
    CCalendarApp::Options options;
    options.recoveryFolder = recoveryFolder;
    CCalendarApp theApp(options);
    if (!theApp.InitInstance())
        return -1;
    auto* view = theApp.MainFrame()->findChild<CTavuCalendarView*>();
    if (!view)
        return -1;
    // The page is painted on the scroll area's viewport.
    FirstPaint paint(view->viewport());
    theApp.MainFrame()->show();
    if (!paint.Wait())
        return -1;
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

void BM_StartToFirstPaintWarm(benchmark::State& state) {
    QTemporaryDir recovery;
    for (auto _ : state)
        benchmark::DoNotOptimize(StartOnce(recovery.path()));
}
BENCHMARK(BM_StartToFirstPaintWarm)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const bool once = argc > 1 && std::strcmp(argv[1], "--once") == 0;
    QApplication app(argc, argv);
    InitAppResources();
    QTemporaryDir recovery;
    if (once) {
        const double ms = StartOnce(recovery.path());
        std::printf("first page painted after %.1f ms (after the application object)\n", ms);
        return ms < 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
