// Overhead of Orvel::transformVector per date: 10^5 trivial dates mapped
// through a function that costs next to nothing, so that the figure is the
// machinery's own cost (thread start, join, result placement).
//
// Arguments: the thread budget (0 = the parallel switch off, sequential).
// The "s_per_date" counter is the wall time of one call divided by the
// number of dates, in seconds.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "orvel/engine/Orvel.h"
#include "orvel/engine/execution/Concurrency.h"
#include "orvel/timescale/JulianDayRaw.h"

namespace {

constexpr std::size_t kDates = 100000;

std::vector<orvel::JulianDayRaw> makeDates() {
    std::vector<orvel::JulianDayRaw> dates(kDates);
    for (std::size_t i = 0; i < kDates; ++i)
        dates[i] = {2451545.0 + static_cast<double>(i / 24), static_cast<double>(i % 24) / 24.0};
    return dates;
}

// Sets the thread budget for the benchmark and gives back the difference.
class BudgetOf {
public:
    explicit BudgetOf(std::int64_t wanted)
        : delta_(static_cast<std::int64_t>(orvel::execution::getConcurrency()) - wanted) {
        if (delta_ > 0)
            orvel::execution::decreaseConcurrency(static_cast<std::uint64_t>(delta_));
        else
            orvel::execution::increaseConcurrency(static_cast<std::uint64_t>(-delta_));
    }
    ~BudgetOf() {
        if (delta_ > 0)
            orvel::execution::increaseConcurrency(static_cast<std::uint64_t>(delta_));
        else
            orvel::execution::decreaseConcurrency(static_cast<std::uint64_t>(-delta_));
    }

private:
    std::int64_t delta_;
};

void BM_TransformVector(benchmark::State& state) {
    const std::int64_t threads = state.range(0);
    const std::vector<orvel::JulianDayRaw> dates = makeDates();
    orvel::Orvel engine;
    engine.parallelAllowed = threads > 0;
    BudgetOf budget(threads > 0 ? threads : 1);
    for (auto _ : state) {
        std::vector<double> out =
            engine.transformVector(dates, [](const orvel::JulianDayRaw& jd) { return jd[0] + jd[1]; });
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(kDates));
    state.counters["s_per_date"] =
        benchmark::Counter(static_cast<double>(kDates),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

} // namespace

BENCHMARK(BM_TransformVector)->Arg(0)->Arg(2)->Arg(8)->Arg(16)->UseRealTime()->Unit(benchmark::kMicrosecond);
