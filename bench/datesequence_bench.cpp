// Speed of the table dates: 10^6 dates by 1 Second in the count form, as
// Julian days in TT and as UTC calendar dates (which also pay for the
// calendar conversions, the rounding of the labels and the TAI-UTC model).
// Reported per date.

#include "orvel/engine/AppliedModel.h"
#include "orvel/tablegenerator/dates/GeneratorVectorDate.h"
#include "orvel/timescale/TAImUTCModel.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace orvel;
using namespace orvel::tablegenerator;

constexpr int kDates = 1000000;

void run(benchmark::State& state, const StartDate& start) {
    AppliedModel models;
    models.taimUTC = std::make_shared<TAImUTC_SOFA>();
    const ConfigDate dates = RangeDate{Step{1.0, "Second", std::nullopt}, start, kDates};
    for (auto _ : state) {
        GeneratorVectorDate generator;
        benchmark::DoNotOptimize(generator.getVectorDates(dates, models));
    }
    state.SetItemsProcessed(state.iterations() * kDates);
    state.counters["ns_per_date"] =
        benchmark::Counter(static_cast<double>(kDates),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_JulianDaysTT(benchmark::State& state) {
    run(state, StartDate{"2460310.5", "JD", "TT"});
}
BENCHMARK(BM_JulianDaysTT)->Unit(benchmark::kMillisecond);

void BM_CalendarDatesUTC(benchmark::State& state) {
    run(state, StartDate{"2024-01-01T00:00:00", "Iso8601", "UTC"});
}
BENCHMARK(BM_CalendarDatesUTC)->Unit(benchmark::kMillisecond);

} // namespace
