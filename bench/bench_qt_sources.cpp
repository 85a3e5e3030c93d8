// A CalDAV refresh: the events of a year from a calendar of 1,000 events on a Radicale server
// started on loopback, fetched and read.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "app/source_refresh.h"
#include "document/calendar_file.h"
#include "sources/calendar_source.h"
#include "sources/source_refresh.h"
#include "support/private_servers.h"
#include "text/local_time.h"

namespace {

// Radicale's own storage, written before it starts: a calendar of 1,000 events.
void LayOut(const QString& root) {
    const QString calendar = root + "/collections/collection-root/alice/big";
    QDir().mkpath(calendar);
    QFile props(calendar + "/.Radicale.props");
    props.open(QIODevice::WriteOnly);
    props.write("{\"tag\": \"VCALENDAR\"}");
    for (int i = 0; i < 1000; ++i) {
        QFile f(calendar + QString("/e%1.ics").arg(i));
        f.open(QIODevice::WriteOnly);
        f.write(QString("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bench//EN\r\nBEGIN:VEVENT\r\n"
                        "UID:e%1\r\nDTSTAMP:20260101T000000Z\r\nDTSTART;VALUE=DATE:2027%2%3\r\n"
                        "SUMMARY:予定 %1\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n")
                    .arg(i)
                    .arg(1 + i % 12, 2, 10, QChar('0'))
                    .arg(1 + i % 28, 2, 10, QChar('0'))
                    .toUtf8());
    }
}

void BM_CalDavRefresh1000Events(benchmark::State& state) {
    PrivateServer server(PrivateServer::Kind::kRadicale, LayOut);
    const std::string url = server.Url("/alice/big/");
    for (auto _ : state) {
        FetchedCalendar fetched;
        std::string error;
        if (!FetchCalendar(url, {"alice", "secret"}, {2027, 0}, {}, fetched, error)) {
            state.SkipWithError(error.c_str());
            break;
        }
        IcalImport import;
        ReadIcal({reinterpret_cast<const uint8_t*>(fetched.text.data()), fetched.text.size()},
                 {2027, 0}, import, error);
        if (import.days.size() != 1000)
            state.SkipWithError("not every event came");
    }
}
BENCHMARK(BM_CalDavRefresh1000Events)->Unit(benchmark::kMillisecond)->Iterations(5);

// The refresh as a calendar does it: a calendar keeping the source (its kind found at the first
// fetch), refreshed, the page's date index built over the user's and the fetched records, and
// the file written with the fetch kept in it.
void BM_CalendarSourceRefresh1000Events(benchmark::State& state) {
    PrivateServer server(PrivateServer::Kind::kRadicale, LayOut);
    CalendarSource source;
    source.url = server.Url("/alice/big/");
    source.kind = kSourceCalDav;
    source.user = "alice";
    RefreshOptions options;
    options.credentials = [](const CalendarSource&) { return Credentials{"alice", "secret"}; };
    size_t bytes = 0;
    for (auto _ : state) {
        CTavuCalendarDoc doc;
        doc.SetPageStart(0, LocalMidnight(2027, 1, 1));
        doc.SetSources({source});
        const std::vector<SourceRefreshResult> results = RefreshSources(doc, options);
        // The 1,000 events fall on 84 dates; each date's titles are joined into one record.
        size_t titles = 0;
        for (const SourceRecord& r : doc.Sources()[0].last.records)
            for (size_t at = 0; at != std::string::npos; at = r.title.find("・", at + 1))
                ++titles;
        if (!results[0].Reached() || titles != 1000) {
            state.SkipWithError(results[0].error.empty() ? "not every event came"
                                                         : results[0].error.c_str());
            break;
        }
        benchmark::DoNotOptimize(doc.EventsByDate().On(2027, 1, 1).size());
        bytes = WriteCalendarFile(doc.Content()).size();
    }
    state.counters["fileBytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_CalendarSourceRefresh1000Events)->Unit(benchmark::kMillisecond)->Iterations(5);

// What the window's check for months no fetch covers adds to a page step: a year step and back
// on a calendar of 32 sources (each fetched for 2027, so that 2028 lacks them all), the deferred
// check run by the event loop, with the check observing the document (1) and without (0).
void BM_YearStepWith32Sources(benchmark::State& state) {
    CTavuCalendarDoc doc;
    doc.SetPageStart(0, LocalMidnight(2027, 1, 1));
    std::vector<CalendarSource> sources(kMaxCalendarSources);
    for (size_t i = 0; i < sources.size(); ++i) {
        sources[i].url = "https://calendar.example.jp/c" + std::to_string(i) + ".ics";
        sources[i].kind = kSourceSubscription;
        sources[i].last.fetchedAt = 1;
        sources[i].last.year = 2027;
        sources[i].last.records = {{2027, 5, 1, "予定", 0x0000FF, 0xFFFFFF, 1}};
    }
    doc.SetSources(sources);
    std::unique_ptr<CSourceRefresh> check;
    size_t lacking = 0;
    if (state.range(0) != 0) {
        check = std::make_unique<CSourceRefresh>(doc);
        QObject::connect(check.get(), &CSourceRefresh::pageLacksFetches,
                         [&] { lacking += check->LackingSources().size(); });
    }
    for (auto _ : state) {
        doc.GoNextYear();
        QCoreApplication::processEvents();
        doc.GoPreviousYear();
        QCoreApplication::processEvents();
    }
    if (check && lacking != 32 * static_cast<size_t>(state.iterations()))
        state.SkipWithError("the check did not find the sources the next year lacks");
}
BENCHMARK(BM_YearStepWith32Sources)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
