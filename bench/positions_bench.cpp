// Cost of one apparent position (Orvel::getPos) of the Moon and Mars over
// 10^4 consecutive dates one minute apart, geocentric (true equator and
// equinox of date) and topocentric (local east-north-up frame with Radau
// refraction), on the DE405 data.
//
// Then a year of hourly topocentric places of the Moon from Paris (8784
// dates of 2024, LocalCelestiodeticENU, refracted), one date at a time and
// through the vector form with thread budgets 1, 8 and the default, with the
// Earth model's grid "on" (the default) and "off" (the exact evaluation of
// every series at every date, the road before the grid), measured in the
// same run. "Cold" runs start each iteration with a new engine, so that the
// grid's nodes are computed inside the timing; the others reuse the nodes.
// Counter: the time per position (s_per_position).

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "orvel/config/ConfigReader.h"
#include "orvel/coordinates/CelestiodeticConversion.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/engine/execution/Concurrency.h"
#include "orvel/positions/PositionMemo.h"
#include "orvel/timescale/GeocentricTTmTDBModel.h"

#include "../tests/execution/ScopedBudget.h"

namespace {

using namespace orvel;

std::string file(const std::string& f) {
    return "\"" + std::string(ORVEL_DATA_DIR) + "/" + f + "\"";
}

struct Setup {
    Orvel engine;
    AppliedModel models;
    std::vector<JulianDay<TT>> dates;
    Place site;
    Setup() {
        std::istringstream in(
            R"({"use": "2022.0", "data": {"calcephprovider": {"prefetch": false, "planetcenter": [], "files": [)" +
            file("ephem/de405_1960_2060.bsp") + "," + file("ephem/de405_1960_2060.bpc") + "," +
            file("kernels/gm_de431.tpc") + "," + file("kernels/pck00010.tpc") + "," +
            file("../tests/positions/fixtures/clight.tpc") + "]}}}");
        ConfigReader reader;
        in >> reader;
        engine.loadConfig(reader);
        models = AppliedModel(
            engine.getModels({"Aberration-LightTime-Newton", "Aberration-LightDeflection-Relativity1",
                              "Aberration-ProperDirection-Relativity1", "TimeScale-GeocentricTTmTDB-SOFA",
                              "OrientationBody-Earth-IAU2006A", "Refraction-Radau",
                              "TimeScale-UT1mTT-noUT1mUTC", "TimeScale-TAImUTC-SOFA"}));
        for (int i = 0; i < 10000; ++i)
            dates.emplace_back(2458849.5, i / 1440.0 / 10.0);
        const Pos pos(PosCelestiodetic<Radian, Radian, Km>(
            PosCelestiodeticRaw<Radian, Radian, Km>(0.041, 0.8526, 0.035),
            makeCelestiodeticFramePropertyWGS84()));
        site.value = std::get<Pos::Celestiodetic>(pos.coordinates);
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

// ---------------------------------------------------------------- a year from Paris

std::string yearConfig(bool grid) {
    return R"({"use": "2022.0", "data": {"calcephprovider": {"prefetch": false, "planetcenter": [], "files": [)" +
           file("ephem/de405_1960_2060.bsp") + "," + file("ephem/de405_1960_2060.bpc") + "," +
           file("kernels/gm_de431.tpc") + "," + file("kernels/pck00010.tpc") + "," +
           file("../tests/positions/fixtures/clight.tpc") + "]}}, " +
           R"("OrientationBody-Earth-IAU2006A": {"grid": ")" + (grid ? "on" : "off") + R"("}})";
}

struct Year {
    Orvel engine;
    AppliedModel models;
    explicit Year(bool grid) {
        std::istringstream in(yearConfig(grid));
        ConfigReader reader;
        in >> reader;
        engine.loadConfig(reader);
        models = AppliedModel(
            engine.getModels({"Aberration-LightTime-Newton", "Aberration-LightDeflection-Relativity1",
                              "Aberration-ProperDirection-Relativity1", "TimeScale-GeocentricTTmTDB-SOFA",
                              "OrientationBody-Earth-IAU2006A", "Refraction-Radau",
                              "TimeScale-UT1mTT-noUT1mUTC", "TimeScale-TAImUTC-SOFA"}));
    }
};

const std::vector<JulianDay<TT>>& yearDates() {
    static const std::vector<JulianDay<TT>> dates = [] {
        std::vector<JulianDay<TT>> d;
        for (int h = 0; h < 8784; ++h) // 2024-01-01 0h TT, hourly, a leap year
            d.emplace_back(2460310.5 + h / 24, (h % 24) / 24.0);
        return d;
    }();
    return dates;
}

Observer paris() {
    const double deg = 3.141592653589793 / 180.0;
    const Pos pos(PosCelestiodetic<Radian, Radian, Km>(
        PosCelestiodeticRaw<Radian, Radian, Km>(2.3372 * deg, 48.8363 * deg, 0.067),
        makeCelestiodeticFramePropertyWGS84()));
    Place site;
    site.value = std::get<Pos::Celestiodetic>(pos.coordinates);
    return Observer(site, Frame(LocalCelestiodeticENU{}));
}

Year& warmYear(bool grid) {
    static Year on(true), off(false);
    return grid ? on : off;
}

using Budget = test::ScopedBudget; // the thread budget for one scope

void perPosition(benchmark::State& state, std::size_t perIteration) {
    state.counters["s_per_position"] =
        benchmark::Counter(static_cast<double>(state.iterations() * perIteration),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// state.range(0): 1 grid on, 0 off; state.range(1): 1 a new engine per iteration (cold).
void YearOneAtATime(benchmark::State& state) {
    const bool grid = state.range(0) != 0, cold = state.range(1) != 0;
    const Observer observer = paris();
    const Place moon(NaifIdBody(301));
    const Budget budget(1);
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Year> fresh(cold ? new Year(grid) : nullptr);
        Year& y = cold ? *fresh : warmYear(grid);
        state.ResumeTiming();
        for (const JulianDay<TT>& t : yearDates()) {
            Pos p = y.engine.getPos(t, moon, observer, y.models);
            benchmark::DoNotOptimize(p);
        }
        state.PauseTiming();
        fresh.reset();
        state.ResumeTiming();
    }
    perPosition(state, yearDates().size());
}

// state.range(0), (1) as above; state.range(2): the thread budget (0: the default).
void YearVector(benchmark::State& state) {
    const bool grid = state.range(0) != 0, cold = state.range(1) != 0;
    const Observer observer = paris();
    const Place moon(NaifIdBody(301));
    const Budget budget(state.range(2) == 0 ? test::restingBudget()
                                            : static_cast<std::int32_t>(state.range(2)));
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Year> fresh(cold ? new Year(grid) : nullptr);
        Year& y = cold ? *fresh : warmYear(grid);
        state.ResumeTiming();
        std::vector<Pos> p = y.engine.getPos(yearDates(), moon, observer, y.models);
        benchmark::DoNotOptimize(p);
        state.PauseTiming();
        fresh.reset();
        state.ResumeTiming();
    }
    perPosition(state, yearDates().size());
}

// One warm isolated place, asked again and again at one date: topocentric (range 1) or geocentric
// apparent in GCRF (range 0); range(0): grid on or off.
void Isolated(benchmark::State& state) {
    Year& y = warmYear(state.range(0) != 0);
    const Observer observer = state.range(1) ? paris() : Observer(399, Frame(GCRF{}));
    const Place moon(NaifIdBody(301));
    const JulianDay<TT> t(2460400.5, 0.3);
    for (auto _ : state) {
        Pos p = y.engine.getPos(t, moon, observer, y.models);
        benchmark::DoNotOptimize(p);
    }
    perPosition(state, 1);
}

BENCHMARK(YearOneAtATime)
    ->ArgNames({"grid", "cold"})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(YearVector)
    ->ArgNames({"grid", "cold", "budget"})
    ->Args({0, 0, 1})
    ->Args({0, 0, 8})
    ->Args({0, 0, 0})
    ->Args({1, 1, 1})
    ->Args({1, 1, 8})
    ->Args({1, 1, 0})
    ->Args({1, 0, 1})
    ->Args({1, 0, 8})
    ->Args({1, 0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(Isolated)
    ->ArgNames({"grid", "topocentric"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({1, 0});

void run(benchmark::State& state, int body, bool topocentric) {
    Setup& s = setup();
    const Observer observer =
        topocentric ? Observer(s.site, Frame(LocalCelestiodeticENU{})) : Observer(399, Frame(TrueOfDate{}));
    for (auto _ : state) {
        for (const JulianDay<TT>& t : s.dates) {
            Pos p = s.engine.getPos(t, Place(NaifIdBody(body)), observer, s.models);
            benchmark::DoNotOptimize(p);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(s.dates.size()));
    state.counters["s_per_position"] =
        benchmark::Counter(static_cast<double>(state.iterations() * s.dates.size()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void MoonGeocentric(benchmark::State& state) {
    run(state, 301, false);
}
void MarsGeocentric(benchmark::State& state) {
    run(state, 4, false);
}
void MoonTopocentricRefracted(benchmark::State& state) {
    run(state, 301, true);
}
void MarsTopocentricRefracted(benchmark::State& state) {
    run(state, 4, true);
}

// The same without the per-call memo (the results are the same bits).
void MoonTopocentricRefractedNoMemo(benchmark::State& state) {
    const ScopedPositionMemoOff off;
    run(state, 301, true);
}

// The same without the memo of the TT-TDB series (the same bits again).
void MoonTopocentricRefractedNoTTmTDBMemo(benchmark::State& state) {
    const ScopedTTmTDBSeriesMemoOff off;
    run(state, 301, true);
}

BENCHMARK(MoonGeocentric)->Unit(benchmark::kMillisecond);
BENCHMARK(MarsGeocentric)->Unit(benchmark::kMillisecond);
BENCHMARK(MoonTopocentricRefracted)->Unit(benchmark::kMillisecond);
BENCHMARK(MarsTopocentricRefracted)->Unit(benchmark::kMillisecond);
BENCHMARK(MoonTopocentricRefractedNoMemo)->Unit(benchmark::kMillisecond);
BENCHMARK(MoonTopocentricRefractedNoTTmTDBMemo)->Unit(benchmark::kMillisecond);

} // namespace
