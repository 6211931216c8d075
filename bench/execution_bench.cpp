// Cost of the block-parallel loops over trivial work, so that what is
// measured is the machinery: thread start, join and budget bookkeeping.
// The argument is the thread budget the loop sees (1: the sequential path).
// Read the time per element as the overhead per date of a vector form.

#include "orvel/engine/execution/ForBockVector.h"
#include "orvel/engine/execution/ForEachException.h"
#include "orvel/engine/execution/TransformException.h"
// The budget holder of the execution tests (a plain header, no GoogleTest).
#include "../tests/execution/ScopedBudget.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <numeric>
#include <vector>

namespace {

using namespace orvel;

using test::ScopedBudget;

void BM_TransformTrivialDates(benchmark::State& state) {
    const ScopedBudget budget(static_cast<std::int32_t>(state.range(0)));
    std::vector<double> dates(100000);
    std::iota(dates.begin(), dates.end(), 2451545.0);
    std::vector<double> out(dates.size());
    for (auto _ : state) {
        execution::transformException(execution::parallel_policy{}, dates.begin(), dates.end(), out.begin(),
                                      [](double t) { return t + 0.5; });
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(dates.size()));
    state.counters["per_date"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * static_cast<double>(dates.size()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TransformTrivialDates)
    ->Arg(1)
    ->Arg(2)
    ->Arg(8)
    ->Arg(16)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// Start and join of n threads doing nothing.
void BM_BlockRunner(benchmark::State& state) {
    const ScopedBudget budget(64);
    const std::vector<int> blocks(static_cast<std::size_t>(state.range(0)), 0);
    for (auto _ : state) {
        execution::forBockVector(execution::parallel_policy{}, blocks,
                                 [](int b) { benchmark::DoNotOptimize(b); });
    }
}
BENCHMARK(BM_BlockRunner)->Arg(1)->Arg(8)->Arg(16)->UseRealTime()->Unit(benchmark::kMicrosecond);

} // namespace
