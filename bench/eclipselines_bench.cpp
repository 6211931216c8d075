// Cost of the line search of the solar eclipse of 2024-04-08 on DE405 with
// light time, deflection and aberration, in the true equator of date, at a
// step of 1 degree (the 342-date grid, about one sample a minute), each part
// sequentially and at thread budget 8:
// - the grid of exact Besselian data;
// - the interpolated samples;
// - the central line on those samples;
// - the horizon, maximum and limit lines of both shadows on those samples;
// - the paths of both shadows assembled from those lines;
// - the whole line search at steps of 1 and 0.25 degree;
// and one call of the central-limit facade at the greatest eclipse.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "orvel/astro/solareclipse/EclipseLineSearch.h"
#include "orvel/coordinates/CelestiodeticConversion.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"

#include "../tests/execution/ScopedBudget.h"
#include "BenchEngine.h"

namespace {

using namespace orvel;
using Sec = ScalarQuantity<double, Second>;
using Rad = ScalarQuantity<double, Radian>;
using LineSearch = EclipseLineSearch<SolarEclipseSearch>;

struct Setup {
    Orvel engine;
    AppliedModel models;
    Frame frame{TrueOfDate{}};
    SolarEclipseGlobal eclipse;
    Setup() {
        bench::loadDe405(engine, R"("TimeScale-UT1mTT-FixedDifference": {"UT1mTT": -69.2}, )");
        models = AppliedModel(
            engine.getModels({"Aberration-LightTime-Newton", "Aberration-LightDeflection-Relativity1",
                              "Aberration-ProperDirection-Relativity1", "TimeScale-GeocentricTTmTDB-SOFA",
                              "OrientationBody-Earth-IAU2006A", "TimeScale-UT1mTT-FixedDifference",
                              "TimeScale-TAImUTC-SOFA", "SolarEclipse-VEXA2021-CenterOfMass"}));
        eclipse = engine
                      .getSolarEclipse(JulianDay<TT>(2460408.0, 0.0), JulianDay<TT>(2460410.0, 0.0),
                                       makeCelestiodeticFramePropertyWGS84(), Sec(0.1), frame, models)
                      .front();
    }
    LineSearch lineSearch(double stepDeg = 1.0) {
        return createInstanceSolarEclipseLineSearch(engine, eclipse, Rad(stepDeg * 0.017453292519943295),
                                                    makeCelestiodeticFramePropertyWGS84(), frame, models);
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

// range(0): the thread budget; 0 runs with the engine's parallel flag off.
struct Threads {
    Setup& s;
    test::ScopedBudget budget;
    explicit Threads(const benchmark::State& state, Setup& setup)
        : s(setup), budget(state.range(0) == 0 ? 1 : static_cast<std::int32_t>(state.range(0))) {
        s.engine.parallelAllowed = state.range(0) != 0;
    }
    ~Threads() { s.engine.parallelAllowed = false; }
};

void BM_Grid(benchmark::State& state) {
    Threads t(state, setup());
    LineSearch search = t.s.lineSearch();
    for (auto _ : state) {
        search.initializeInterpolationPoints();
        benchmark::DoNotOptimize(search.interpolationPoints.data());
    }
}

void BM_Samples(benchmark::State& state) {
    Threads t(state, setup());
    LineSearch search = t.s.lineSearch();
    search.initializeInterpolationPoints();
    for (auto _ : state)
        benchmark::DoNotOptimize(search.precomputeData());
}

void BM_CentralLine(benchmark::State& state) {
    Threads t(state, setup());
    LineSearch search = t.s.lineSearch();
    search.initializeInterpolationPoints();
    const auto samples = search.precomputeData();
    for (auto _ : state) {
        LineSearch::EclipseDateStampLines lines;
        search.addCentralLine(samples, lines);
        benchmark::DoNotOptimize(lines);
    }
}

// The horizon, maximum and limit lines of both shadows on the samples.
void BM_ShadowLines(benchmark::State& state) {
    Threads t(state, setup());
    LineSearch search = t.s.lineSearch();
    search.initializeInterpolationPoints();
    const auto samples = search.precomputeData();
    for (auto _ : state)
        for (EclipseShadow shadow : {EclipseShadow::Penumbra, EclipseShadow::Umbra}) {
            LineSearch::EclipseDateStampLines lines;
            LineSearch::RiseSetLines riseSet;
            const auto middle = search.getLimitRiseSet(samples, shadow, riseSet);
            for (auto& [kind, pieces] : riseSet)
                lines.dateStampLines.emplace(EclipseLineKey{shadow, kind}, std::move(pieces));
            search.addMaximumRiseSet(samples, shadow, middle, lines);
            search.addLimitNorthSouth(samples, shadow, lines);
            benchmark::DoNotOptimize(lines);
        }
}

// The paths of both shadows from their lines (copied outside the timing: the umbra's southern limit may
// be turned in place).
void BM_Paths(benchmark::State& state) {
    Setup& s = setup();
    LineSearch search = s.lineSearch();
    search.initializeInterpolationPoints();
    const auto samples = search.precomputeData();
    LineSearch::EclipseDateStampLines lines;
    for (EclipseShadow shadow : {EclipseShadow::Penumbra, EclipseShadow::Umbra}) {
        LineSearch::RiseSetLines riseSet;
        const auto middle = search.getLimitRiseSet(samples, shadow, riseSet);
        for (auto& [kind, pieces] : riseSet)
            lines.dateStampLines.emplace(EclipseLineKey{shadow, kind}, std::move(pieces));
        search.addMaximumRiseSet(samples, shadow, middle, lines);
        search.addLimitNorthSouth(samples, shadow, lines);
    }
    LineSearch::createLinesWithoutDateStamp(lines);
    const EclipseLines plain = lines;
    for (auto _ : state) {
        state.PauseTiming();
        EclipseLines work = plain;
        state.ResumeTiming();
        for (EclipseShadow shadow : {EclipseShadow::Penumbra, EclipseShadow::Umbra})
            search.addArea(shadow, work);
        benchmark::DoNotOptimize(work.paths);
    }
}

// The whole line search; range(1): the step of the lines in quarter degrees.
void BM_LineSearch(benchmark::State& state) {
    Threads t(state, setup());
    for (auto _ : state) {
        LineSearch search = t.s.lineSearch(0.25 * static_cast<double>(state.range(1)));
        benchmark::DoNotOptimize(search.computeDateStampLines());
    }
}

void BM_CentralLimit(benchmark::State& state) {
    Setup& s = setup();
    const JulianDay<TT> greatest = std::get<0>(s.eclipse.events.at(EclipseEvent::Greatest));
    for (auto _ : state)
        benchmark::DoNotOptimize(s.engine.getSolarEclipseCentralLimit(
            greatest, s.eclipse, makeCelestiodeticFramePropertyWGS84(), s.frame, s.models));
}

} // namespace

BENCHMARK(BM_Grid)->Arg(0)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Samples)->Arg(0)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CentralLine)->Arg(0)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShadowLines)->Arg(0)->Arg(8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paths)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineSearch)
    ->Args({0, 4})
    ->Args({8, 4})
    ->Args({0, 1})
    ->Args({8, 1})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CentralLimit)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
