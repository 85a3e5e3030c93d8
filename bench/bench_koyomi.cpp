// The almanac of a year computed from nothing (no year kept), one year and the whole range, and
// the cost of a kept year's look-up as the page painter makes it.
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

#include "koyomi/almanac.h"

namespace {

void BM_AlmanacYear2027(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(koyomi::AlmanacYear::compute(2027));
}
BENCHMARK(BM_AlmanacYear2027)->Unit(benchmark::kMillisecond);

// Every year 1900-2100 once per iteration; the figure is per year, and worst_ms the slowest
// year's own time (the least of the iterations'), in worst_year: the 2 ms bound is for every
// year, and the years whose moons fall near midnight cost the most.
void BM_AlmanacEveryYear(benchmark::State& state) {
    constexpr int kYears = koyomi::kLastYear - koyomi::kFirstYear + 1;
    std::vector<double> least(kYears, 1e9);
    for (auto _ : state)
        for (int i = 0; i < kYears; ++i) {
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(koyomi::AlmanacYear::compute(koyomi::kFirstYear + i));
            const std::chrono::duration<double, std::milli> took =
                std::chrono::steady_clock::now() - start;
            least[static_cast<size_t>(i)] = std::min(least[static_cast<size_t>(i)], took.count());
        }
    state.SetItemsProcessed(state.iterations() * kYears);
    const auto worst = std::max_element(least.begin(), least.end());
    state.counters["worst_ms"] = *worst;
    state.counters["worst_year"] =
        static_cast<double>(koyomi::kFirstYear + (worst - least.begin()));
}
BENCHMARK(BM_AlmanacEveryYear)->Unit(benchmark::kMillisecond)->Iterations(5);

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
