// Reading and writing the largest calendar a user can make: 366 events and 366 user holidays,
// each with a 60-character Japanese title.
#include <benchmark/benchmark.h>

#include <string>

#include "document/calendar_file.h"

namespace {

CalendarContent LargestCalendar() {
    CalendarContent c{DefaultSettings(), {}, {}};
    const std::string kana = "あいうえおかきくけこさしすせそたちつてとなにぬねのはひふへほ";
    std::string title;
    for (int i = 0; i < 2; ++i)
        title += kana; // 60 characters, 120 bytes in code page 932
    const int days[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (int m = 1; m <= 12; ++m) {
        for (int d = 1; d <= days[m - 1]; ++d) {
            c.events.Insert(CSpecialDay(2024, m, d, title));
            c.userHolidays.Insert(CSpecialDay(2024, m, d, title));
        }
    }
    return c;
}

void BM_WriteLargestCalendar(benchmark::State& state) {
    const CalendarContent c = LargestCalendar();
    size_t bytes = 0;
    for (auto _ : state) {
        std::vector<uint8_t> file = WriteCalendarFile(c);
        bytes = file.size();
        benchmark::DoNotOptimize(file.data());
    }
    state.counters["fileBytes"] = static_cast<double>(bytes);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_WriteLargestCalendar);

void BM_ReadLargestCalendar(benchmark::State& state) {
    const std::vector<uint8_t> file = WriteCalendarFile(LargestCalendar());
    const CalendarContent start{DefaultSettings(), {}, {}};
    std::string error;
    for (auto _ : state) {
        CalendarContent c = start;
        bool ok = ReadCalendarFile(file, c, error);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(c.events.GetCount());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.size()));
}
BENCHMARK(BM_ReadLargestCalendar);

// A damaged file of one megabyte whose records all have different impossible dates: reading stays
// linear in the number of records.
void BM_ReadManyDamagedRecords(benchmark::State& state) {
    CalendarContent c{DefaultSettings(), {}, {}};
    for (int i = 0; i < 30000; ++i)
        c.events.Insert(CSpecialDay(0, 13 + i, 1, ""));
    const std::vector<uint8_t> file = WriteCalendarFile(c);
    const CalendarContent start{DefaultSettings(), {}, {}};
    std::string error;
    for (auto _ : state) {
        CalendarContent d = start;
        benchmark::DoNotOptimize(ReadCalendarFile(file, d, error));
    }
    state.SetItemsProcessed(state.iterations() * c.events.GetCount());
}
BENCHMARK(BM_ReadManyDamagedRecords);

} // namespace

BENCHMARK_MAIN();
