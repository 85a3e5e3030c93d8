// Reading iCalendar files: a large export of a web calendar (100,000 events, about 12 MB), a
// file of 3,000 weekly series with COUNT begun years before the page, and 20,000 stays of three
// days read and merged into a calendar's lists.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "ical/ical_import.h"
#include "ical/import_merge.h"

namespace {

std::vector<uint8_t> ManyEvents() {
    std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bench//EN\r\n"
                       "X-WR-CALNAME:大きなカレンダー\r\n";
    char buf[512];
    for (int i = 0; i < 100000; ++i) {
        const int month = 1 + i % 12, day = 1 + i % 28, hour = i % 24;
        std::snprintf(buf, sizeof buf,
                      "BEGIN:VEVENT\r\nUID:e%d@example.jp\r\n"
                      "DTSTART:2026%02d%02dT%02d0000Z\r\nDTEND:2026%02d%02dT%02d3000Z\r\n"
                      "SUMMARY:打ち合わせ %d\r\nEND:VEVENT\r\n",
                      i, month, day, hour, month, day, hour, i);
        text += buf;
    }
    text += "END:VCALENDAR\r\n";
    return {text.begin(), text.end()};
}

std::vector<uint8_t> CountedSeries() {
    std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bench//EN\r\n";
    char buf[256];
    for (int i = 0; i < 3000; ++i) {
        std::snprintf(
            buf, sizeof buf,
            "BEGIN:VEVENT\r\nUID:s%d\r\nSUMMARY:series %d\r\n"
            "DTSTART:2015%02d%02dT090000Z\r\nRRULE:FREQ=WEEKLY;COUNT=700\r\nEND:VEVENT\r\n",
            i, i, 1 + i % 12, 1 + i % 28);
        text += buf;
    }
    text += "END:VCALENDAR\r\n";
    return {text.begin(), text.end()};
}

void Import(benchmark::State& state, const std::vector<uint8_t>& bytes) {
    for (auto _ : state) {
        IcalImport import;
        std::string error;
        if (!ReadIcal(bytes, {2026, 0}, import, error))
            state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(import.days.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}

void BM_Import100000Events(benchmark::State& state) {
    static const std::vector<uint8_t> bytes = ManyEvents();
    Import(state, bytes);
}
BENCHMARK(BM_Import100000Events)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Import3000CountedSeries(benchmark::State& state) {
    static const std::vector<uint8_t> bytes = CountedSeries();
    Import(state, bytes);
}
BENCHMARK(BM_Import3000CountedSeries)->Unit(benchmark::kMillisecond)->Iterations(3);

// Stays of three days, each a day later than the one before, all day, through the year.
std::vector<uint8_t> Stays() {
    std::string text = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//bench//EN\r\n";
    char buf[256];
    for (int i = 0; i < 20000; ++i) {
        const int month = 1 + i % 12, day = 1 + i % 26;
        std::snprintf(buf, sizeof buf,
                      "BEGIN:VEVENT\r\nUID:t%d\r\nSUMMARY:出張 %d\r\n"
                      "DTSTART;VALUE=DATE:2026%02d%02d\r\nDTEND;VALUE=DATE:2026%02d%02d\r\n"
                      "END:VEVENT\r\n",
                      i, i, month, day, month, day + 3);
        text += buf;
    }
    text += "END:VCALENDAR\r\n";
    return {text.begin(), text.end()};
}

void BM_ImportAndMerge20000Stays(benchmark::State& state) {
    static const std::vector<uint8_t> bytes = Stays();
    int records = 0;
    for (auto _ : state) {
        IcalImport import;
        std::string error;
        if (!ReadIcal(bytes, {2026, 0}, import, error))
            state.SkipWithError(error.c_str());
        SpecialDayMap events, holidays;
        MergeImport(import.days, {}, SpecialDayKind::kEvent, ConflictChoice::kJoin, events,
                    holidays);
        records = events.GetCount();
        benchmark::DoNotOptimize(records);
    }
    state.counters["records"] = records;
}
BENCHMARK(BM_ImportAndMerge20000Stays)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
