// The almanac of a year computed from nothing (no year kept), one year and the whole range, and
// the cost of a kept year's look-up as the page painter makes it.
#include <benchmark/benchmark.h>

#include "koyomi/almanac.h"

namespace {

void BM_AlmanacYear2027(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(koyomi::AlmanacYear::compute(2027));
}
BENCHMARK(BM_AlmanacYear2027)->Unit(benchmark::kMillisecond);

// Every year 1900-2100 once per iteration; the figure is per year.
void BM_AlmanacEveryYear(benchmark::State& state) {
    for (auto _ : state)
        for (int year = koyomi::kFirstYear; year <= koyomi::kLastYear; ++year)
            benchmark::DoNotOptimize(koyomi::AlmanacYear::compute(year));
    state.SetItemsProcessed(state.iterations() * (koyomi::kLastYear - koyomi::kFirstYear + 1));
}
BENCHMARK(BM_AlmanacEveryYear)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_AlmanacKeptDay(benchmark::State& state) {
    koyomi::Almanac(2027);
    int day = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(koyomi::Almanac(2027)->day(1 + day % 12, 1 + day % 28));
        ++day;
    }
}
BENCHMARK(BM_AlmanacKeptDay);

} // namespace

BENCHMARK_MAIN();
