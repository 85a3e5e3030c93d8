// Cost of one holiday test, as the page asks it for every date cell at every paint.
#include <benchmark/benchmark.h>

#include <array>
#include <vector>

#include "document/national_holidays.h"
#include "document/tavu_calendar_doc.h"
#include "text/date_text.h"

namespace {

// Every day of a few years, in the order the month grid walks them.
const std::vector<std::array<int, 3>>& Dates() {
    static const std::vector<std::array<int, 3>> dates = [] {
        std::vector<std::array<int, 3>> v;
        for (int y : {1999, 2019, 2024, 2025, 2026})
            for (int m = 1; m <= 12; ++m)
                for (int d = 1; d <= DaysInMonth(y, m); ++d)
                    v.push_back({y, m, d});
        return v;
    }();
    return dates;
}

void BM_IsJapaneseHoliday(benchmark::State& state) {
    const auto& dates = Dates();
    for (auto _ : state)
        for (const auto& [y, m, d] : dates)
            benchmark::DoNotOptimize(IsJapaneseHoliday(y, m, d));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(dates.size()));
}
BENCHMARK(BM_IsJapaneseHoliday);

// Through the document, with a few user holidays to look up first.
void BM_DocIsNationalHoliday(benchmark::State& state) {
    CTavuCalendarDoc doc;
    doc.SetSpecialDay(SpecialList::kUserHolidays, CSpecialDay(0, 6, 6, "USER設定休日"));
    doc.SetSpecialDay(SpecialList::kUserHolidays, CSpecialDay(0, 8, 13, "USER設定休日"));
    doc.SetSpecialDay(SpecialList::kUserHolidays, CSpecialDay(0, 12, 29, "USER設定休日"));
    const auto& dates = Dates();
    for (auto _ : state)
        for (const auto& [y, m, d] : dates)
            benchmark::DoNotOptimize(doc.IsNationalHoliday(y, m, d));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(dates.size()));
}
BENCHMARK(BM_DocIsNationalHoliday);

void BM_NationalHolidayName(benchmark::State& state) {
    const auto& dates = Dates();
    for (auto _ : state)
        for (const auto& [y, m, d] : dates)
            benchmark::DoNotOptimize(NationalHolidayName(y, m, d));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(dates.size()));
}
BENCHMARK(BM_NationalHolidayName);

} // namespace

BENCHMARK_MAIN();
