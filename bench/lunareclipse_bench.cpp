// Cost of the lunar eclipse search on DE405 with light time, deflection and
// aberration, 1961-01-01 to 2059-01-01 (223 eclipses), contacts to 1 ms as the peer refines its own:
// - the whole search (candidates, types, contacts, event data in the true
//   equator of date) at thread budgets 1, 8 and the default one (argument -1,
//   twice the hardware threads), warm (the engine's grids of precession-nutation
//   and TT-TDB filled by the first iteration) and cold (a new engine each time);
// - the candidate-and-type stage alone: the full moons near the shadow's axis
//   (a coarse search of the maxima of the Moon-Sun elongation, then the
//   retained ones refined) and the shadow quantities at each.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "orvel/astro/solareclipse/LunarEclipseEventData.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"

#include "../tests/execution/ScopedBudget.h"
#include "BenchEngine.h"

namespace {

using namespace orvel;
using Sec = ScalarQuantity<double, Second>;

struct Setup {
    Orvel engine;
    AppliedModel models;
    Setup() {
        bench::loadDe405(engine, R"("TimeScale-UT1mTT-FixedDifference": {"UT1mTT": -69.184}, )");
        models = AppliedModel(engine.getModels(
            {"Aberration-LightTime-Newton", "Aberration-LightDeflection-Relativity1",
             "Aberration-ProperDirection-Relativity1", "TimeScale-GeocentricTTmTDB-SOFA",
             "OrientationBody-Collection", "TimeScale-UT1mTT-FixedDifference", "TimeScale-TAImUTC-SOFA"}));
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

/// The budget of a run: its argument, or the default budget for -1.
std::int32_t budgetOf(const benchmark::State& state) {
    return state.range(0) < 0 ? test::restingBudget() : static_cast<std::int32_t>(state.range(0));
}

const JulianDay<TT> k1961(2437300.5, 0.0);
const JulianDay<TT> k2059(2473094.5, 0.0);
const Sec kPrecision(0.001);
const Frame kFrame(TrueOfDate{});
const Frame kShadowFrame(GCRF{}); // the frame in which the search computes its shadow quantities

/// range(1): 1 for a new engine per iteration (its grids of precession-nutation and TT-TDB
/// empty: cold), 0 for the shared one (warm after the first iteration).
void BM_LunarEclipses1961To2059(benchmark::State& state) {
    const bool cold = state.range(1) != 0;
    test::ScopedBudget budget(budgetOf(state));
    std::size_t found = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Setup> fresh(cold ? new Setup : nullptr);
        Setup& s = cold ? *fresh : setup();
        state.ResumeTiming();
        const auto eclipses = s.engine.getLunarEclipse(k1961, k2059, kPrecision, kFrame, s.models);
        found = eclipses.size();
        benchmark::DoNotOptimize(eclipses.data());
        state.PauseTiming();
        fresh.reset();
        state.ResumeTiming();
    }
    state.counters["eclipses"] = static_cast<double>(found);
}
BENCHMARK(BM_LunarEclipses1961To2059)
    ->ArgNames({"", "cold"})
    ->ArgsProduct({{1, 8, -1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_LunarEclipseCandidatesAndTypes1961To2059(benchmark::State& state) {
    Setup& s = setup();
    test::ScopedBudget budget(budgetOf(state));
    const AppliedModel airless = s.models.selectAirlessModels();
    std::size_t eclipses = 0;
    for (auto _ : state) {
        eclipses = 0;
        const auto fullMoons =
            internal::findLunarEclipseCandidates(s.engine, k1961, k2059, kPrecision, airless);
        for (const auto& fullMoon : fullMoons) {
            const auto q = computeOccurenceQuantities(s.engine, fullMoon, kShadowFrame, airless);
            eclipses += internal::classifyLunarEclipse(q).has_value() ? 1 : 0;
        }
    }
    state.counters["eclipses"] = static_cast<double>(eclipses);
}
BENCHMARK(BM_LunarEclipseCandidatesAndTypes1961To2059)
    ->Arg(1)
    ->Arg(8)
    ->Arg(-1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
