// Cost of the lines of the occultation of Mars by the Moon on 2022-12-08 on
// DE405 with light time, deflection and aberration, in the true equator of
// date, at line steps of 1 and 0.25 degree, sequentially and at thread
// budget 8:
// - the whole search (the facade: the line search, then the cut by the sky);
// - the cut alone, on the date-stamped lines of one line search (one apparent
//   position of the Sun per point, in the calling thread).

#include <benchmark/benchmark.h>

#include <list>

#include "orvel/astro/solareclipse/OccultationLineSearch.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"

#include "../tests/execution/ScopedBudget.h"
#include "BenchEngine.h"

namespace {

using namespace orvel;
using Sec = ScalarQuantity<double, Second>;
using Rad = ScalarQuantity<double, Radian>;

struct Setup {
    Orvel engine;
    AppliedModel models;
    Frame frame{TrueOfDate{}};
    Place mars{NaifIdBody(499)};
    Place moon{NaifIdBody(301)};
    Occultation<JulianDay<TT>, OccultationEventData> occultation;
    Setup() {
        bench::loadDe405(engine, R"("TimeScale-UT1mTT-FixedDifference": {"UT1mTT": -69.184}, )");
        models = AppliedModel(engine.getModels(
            {"Aberration-LightTime-Newton", "Aberration-LightDeflection-Relativity1",
             "Aberration-ProperDirection-Relativity1", "TimeScale-GeocentricTTmTDB-SOFA",
             "OrientationBody-Collection", "TimeScale-UT1mTT-FixedDifference", "TimeScale-TAImUTC-SOFA",
             "SubSolarPoint-Center", "Occultation-VEXA2021-CenterOfMass"}));
        occultation = engine
                          .getOccultation(JulianDay<TT>(2459921.0, 0.0), JulianDay<TT>(2459922.0, 0.0), mars,
                                          moon, earth(), engine.getOccultationDefaultInitialStep(mars, moon),
                                          Sec(0.1), frame, models)
                          .front();
    }
    CelestiodeticFrameProperty earth() { return engine.getCelestiodeticFrameProperty(NaifIdBody(399)); }
};

Setup& setup() {
    static Setup s;
    return s;
}

// range(0): the thread budget, 0 with the engine's parallel flag off; range(1): the step in 1/100 degree.
struct Threads {
    Setup& s;
    bool parallel;
    Threads(Setup& s_, long budget) : s(s_), parallel(s_.engine.parallelAllowed) {
        s.engine.parallelAllowed = budget != 0;
    }
    ~Threads() { s.engine.parallelAllowed = parallel; }
};

Rad stepOf(const benchmark::State& state) {
    return Rad(static_cast<double>(state.range(1)) / 100.0 * 0.017453292519943295);
}

void BM_OccultationVisibilityLimit(benchmark::State& state) {
    Setup& s = setup();
    Threads threads(s, state.range(0));
    test::ScopedBudget budget(state.range(0) == 0 ? 8 : static_cast<int>(state.range(0)));
    std::size_t cut = 0;
    for (auto _ : state) {
        const OccultationLines lines = s.engine.getOccultationVisibilityLimit(
            s.mars, s.moon, s.occultation, stepOf(state), s.earth(), s.frame, s.models);
        cut = 0;
        for (const auto& entry : lines.linesByLight)
            for (const auto& piece : entry.second)
                cut += piece.size();
        benchmark::DoNotOptimize(cut);
    }
    state.counters["cutPoints"] = static_cast<double>(cut);
}

void BM_OccultationCutBySky(benchmark::State& state) {
    Setup& s = setup();
    Threads threads(s, 0);
    OccultationLineSearch search = createInstanceOccultationLineSearch(
        s.engine, s.mars, s.moon, s.occultation, stepOf(state), s.earth(), s.frame, s.models);
    const auto dsl = search.computeDateStampLines();
    for (auto _ : state) {
        OccultationLineSearch::LinesByLight linesByLight;
        search.computeVisibilityLimits(dsl, linesByLight);
        benchmark::DoNotOptimize(linesByLight);
    }
}

BENCHMARK(BM_OccultationVisibilityLimit)
    ->Args({0, 100})
    ->Args({8, 100})
    ->Args({0, 25})
    ->Args({8, 25})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_OccultationCutBySky)
    ->Args({0, 100})
    ->Args({0, 25})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
