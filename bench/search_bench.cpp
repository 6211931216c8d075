// A zero search over 100 years of a synthetic sine with a 29.5-day period
// (a stand-in for the moon phases): one-day step, one-second tolerance,
// both crossing directions. First argument 1: sequential; otherwise the
// thread budget of the parallel search. Second argument: the skip after an
// event, in days (0, or 20: every second crossing, with the scans from
// x + skip that cross the borders of the sub-ranges).

#include "orvel/search/SearchEventLocalZero.h"
// The budget holder of the execution tests (a plain header, no GoogleTest).
#include "../tests/execution/ScopedBudget.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <tuple>

namespace {

using namespace orvel;
using Days = ScalarQuantity<double, Day>;
using Date = JulianDay<TT>;
using Result = std::tuple<Date, int>;
using Search = SearchEventLocalZero<double, int, double, Result, Days, Date>;
using Functions = SearchEventFunctions<double, int, double, Result, Date>;

using test::ScopedBudget;

void BM_ZeroSearchSynodicSine(benchmark::State& state) {
    const auto threads = state.range(0);
    const double skip_days = static_cast<double>(state.range(1));
    const ScopedBudget budget(static_cast<std::int32_t>(threads));
    const Functions::EvaluateFunction evaluate = [](Date t) {
        const double d = (t.date1() - 2451545.0) + t.date2();
        return std::sin(2 * 3.141592653589793 * d / 29.5);
    };
    const Functions::ConvertToResultFunction toResult = Functions::defaultConvertNoValueToResult;
    const Functions::ConvertToFloatFunction toFloat = Functions::defaultConvertToFloat;
    const Functions::CheckFunction check = [](double a, double b) {
        return a == 0 ? 2 : ((a < 0) != (b < 0) ? 1 : 0);
    };
    const Functions functions(evaluate, toResult, toFloat, check);
    const Date t0(JulianDayRaw{2451545.0, 0.1}, TT());
    const Date t1 = t0 + Days(36525.0);
    std::size_t events = 0;
    for (auto _ : state) {
        Search search(Days(1.0 / 86400.0), threads > 1);
        search.find(0, t0, t1, Days(1.0), Days(skip_days), functions);
        events = search.results.size();
        benchmark::DoNotOptimize(search.results.data());
    }
    state.counters["events"] = static_cast<double>(events);
}
BENCHMARK(BM_ZeroSearchSynodicSine)
    ->Args({1, 0})
    ->Args({8, 0})
    ->Args({1, 20})
    ->Args({8, 20})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
