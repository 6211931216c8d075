// Cost of the planetary phenomena searches on DE405 with light time,
// deflection and aberration, from the geocentre in the true ecliptic of date,
// each at thread budget 1 and 8:
// - the rows that bench/phenomena_skyfield.py sets beside skyfield, at
//   budget 1 and at the default budget (argument 0), refined to 1 ms like
//   skyfield's find_discrete: the Earth's equinoxes and solstices of a
//   century, and the oppositions and conjunctions of Mars with the Sun of a
//   century, the longitudes on the J2000 ecliptic; warm (the engine's grid
//   of precession-nutation matrices filled by an earlier search) and cold (a
//   new engine per iteration), also at budget 4;
// - a century (1960-2060) of Venus-Sun conjunctions and of Mars-Sun
//   oppositions (one sample a day: s_per_sample is the time per day searched);
// - one year (2024) of the phenomena of every planet 199..999: conjunction,
//   opposition, quadrature, stations, nodes, greatest elongations, extrema of
//   distance and latitude, in all and family by family.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "orvel/config/ConfigReader.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/engine/execution/Concurrency.h"

#include "../tests/execution/ScopedBudget.h"

namespace {

using namespace orvel;
using Sec = ScalarQuantity<double, Second>;

std::string file(const std::string& f) {
    return "\"" + std::string(ORVEL_DATA_DIR) + "/" + f + "\"";
}

struct Setup {
    Orvel engine;
    AppliedModel models;
    Observer geo{Place(399), Frame(EclipticTrueOfDate{})};
    Setup() {
        std::istringstream in(
            R"({"use": "2022.0", "data": {"calcephprovider": {"prefetch": false,
                 "planetcenter": [{"planet": 599, "barycenter": 5, "satellites": [], "fallbackBarycenter": true},
                                  {"planet": 699, "barycenter": 6, "satellites": [], "fallbackBarycenter": true},
                                  {"planet": 799, "barycenter": 7, "satellites": [], "fallbackBarycenter": true},
                                  {"planet": 899, "barycenter": 8, "satellites": [], "fallbackBarycenter": true},
                                  {"planet": 999, "barycenter": 9, "satellites": [], "fallbackBarycenter": true}],
                 "files": [)" +
            file("ephem/de405_1960_2060.bsp") + "," + file("ephem/de405_1960_2060.bpc") + "," +
            file("kernels/gm_de431.tpc") + "," + file("kernels/pck00010.tpc") + "," +
            file("../tests/photometry/fixtures/clight.tpc") + "]}}}");
        ConfigReader reader;
        in >> reader;
        engine.loadConfig(reader);
        models = AppliedModel(engine.getModels(
            {"Aberration-LightTime-Newton", "Aberration-LightDeflection-Relativity1",
             "Aberration-ProperDirection-Relativity1", "TimeScale-GeocentricTTmTDB-SOFA",
             "OrientationBody-Collection", "TimeScale-UT1mTT-noUT1mUTC", "TimeScale-TAImUTC-SOFA"}));
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

using Budget = test::ScopedBudget; // the thread budget for one scope

const JulianDay<TT> k1960(2436934.5, 0.0);
const JulianDay<TT> k2060(2473459.5, 0.0);
const JulianDay<TT> k2024(2460310.5, 0.0);
const JulianDay<TT> k2025(2460676.5, 0.0);

void perSample(benchmark::State& state, double samples) {
    state.counters["s_per_sample"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * samples,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

/// range(0): the budget, 0 for the default one.
std::int32_t budgetOf(const benchmark::State& state) {
    return state.range(0) == 0 ? test::restingBudget() : static_cast<std::int32_t>(state.range(0));
}

const Sec kOneMillisecond(0.001);

std::size_t centurySeasons(Setup& s) {
    const auto found = s.engine.getEquinoxSolstice(
        k1960, k2060, 399, ScalarQuantity<double, Day>(kOneMillisecond.data() / 86400.0), s.models);
    benchmark::DoNotOptimize(found.data());
    return found.size();
}

std::size_t centuryMarsOppositionsConjunctions(Setup& s) {
    const Observer geoJ2000(Place(399), Frame(EclipticJ2000{}));
    const auto oppositions =
        s.engine.getOppositionPhenomena(k1960, k2060, 499, 10, geoJ2000, kOneMillisecond, s.models);
    const auto conjunctions = s.engine.getConjunctionPhenomena(k1960, k2060, NaifIdBody(499), 10, geoJ2000,
                                                               kOneMillisecond, s.models);
    benchmark::DoNotOptimize(oppositions.data());
    benchmark::DoNotOptimize(conjunctions.data());
    return oppositions.size() + conjunctions.size();
}

/// range(0): the budget (0: the default); range(1): 1 for a new engine per iteration (the grid
/// of the Earth model's precession-nutation matrices cold), 0 for the shared engine after one
/// search (warm).
void century(benchmark::State& state, std::size_t (*search)(Setup&)) {
    const bool cold = state.range(1) != 0;
    const Budget budget(budgetOf(state));
    if (!cold)
        search(setup());
    std::size_t events = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Setup> fresh(cold ? new Setup : nullptr);
        Setup& s = cold ? *fresh : setup();
        state.ResumeTiming();
        events = search(s);
        state.PauseTiming();
        fresh.reset();
        state.ResumeTiming();
    }
    state.counters["events"] = static_cast<double>(events);
    state.counters["budget"] = budgetOf(state);
}

void BM_CenturySeasons(benchmark::State& state) {
    century(state, centurySeasons);
}
BENCHMARK(BM_CenturySeasons)
    ->ArgNames({"budget", "cold"})
    ->ArgsProduct({{1, 4, 0}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_CenturyMarsOppositionsConjunctions(benchmark::State& state) {
    century(state, centuryMarsOppositionsConjunctions);
}
BENCHMARK(BM_CenturyMarsOppositionsConjunctions)
    ->ArgNames({"budget", "cold"})
    ->ArgsProduct({{1, 4, 0}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

/// range(0): the budget.
void BM_CenturyVenusConjunctions(benchmark::State& state) {
    Setup& s = setup();
    const Budget budget(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            s.engine.getConjunctionPhenomena(k1960, k2060, NaifIdBody(299), 10, s.geo, Sec(1.0), s.models));
    perSample(state, (k2060 - k1960).data());
}
BENCHMARK(BM_CenturyVenusConjunctions)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CenturyMarsOppositions(benchmark::State& state) {
    Setup& s = setup();
    const Budget budget(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            s.engine.getOppositionPhenomena(k1960, k2060, 499, 10, s.geo, Sec(1.0), s.models));
    perSample(state, (k2060 - k1960).data());
}
BENCHMARK(BM_CenturyMarsOppositions)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

/// One search family over the year for every planet 199..999 but the Earth.
void yearOfEveryPlanet(Setup& s, int family) {
    const Sec precision(1.0);
    for (int planet = 199; planet <= 999; planet += 100) {
        if (planet == 399)
            continue;
        switch (family) {
        case 0:
            benchmark::DoNotOptimize(s.engine.getConjunctionPhenomena(k2024, k2025, NaifIdBody(planet), 10,
                                                                      s.geo, precision, s.models));
            break;
        case 1:
            benchmark::DoNotOptimize(
                s.engine.getOppositionPhenomena(k2024, k2025, planet, 10, s.geo, precision, s.models));
            break;
        case 2:
            benchmark::DoNotOptimize(
                s.engine.getQuadraturePhenomena(k2024, k2025, planet, 10, s.geo, precision, s.models));
            break;
        case 3:
            benchmark::DoNotOptimize(
                s.engine.getStationaryPhenomena(k2024, k2025, planet, s.geo, precision, s.models));
            break;
        case 4:
            benchmark::DoNotOptimize(s.engine.getNodePhenomena(
                k2024, k2025, planet, s.geo, {NodePhenomena::AscendingNode, NodePhenomena::DescendingNode},
                precision, s.models));
            break;
        case 5:
            benchmark::DoNotOptimize(s.engine.getElongationPhenomena(
                k2024, k2025, Place(NaifIdBody(planet)), Place(NaifIdBody(10)), s.geo,
                {ElongationPhenomena::Maximal}, ScalarQuantity<double, Day>(1.0), precision, s.models));
            break;
        case 6:
            benchmark::DoNotOptimize(s.engine.getDistancePhenomena(
                k2024, k2025, planet, s.geo, {DistancePhenomena::Minimal, DistancePhenomena::Maximal},
                precision, s.models));
            break;
        default:
            benchmark::DoNotOptimize(s.engine.getLatitudePhenomena(
                k2024, k2025, planet, s.geo, {LatitudePhenomena::Minimal, LatitudePhenomena::Maximal},
                precision, s.models));
        }
    }
}

constexpr int kFamilies = 8;
const char* const kFamilyNames[kFamilies] = {"conjunction", "opposition", "quadrature", "stations",
                                             "nodes",       "elongation", "distance",   "latitude"};

void BM_YearOfEveryPlanet(benchmark::State& state) {
    Setup& s = setup();
    const Budget budget(static_cast<int>(state.range(0)));
    for (auto _ : state)
        for (int family = 0; family < kFamilies; ++family)
            yearOfEveryPlanet(s, family);
}
BENCHMARK(BM_YearOfEveryPlanet)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

/// range(0): the budget; range(1): the family (the order of kFamilyNames).
void BM_YearOfEveryPlanetByFamily(benchmark::State& state) {
    Setup& s = setup();
    const Budget budget(static_cast<int>(state.range(0)));
    const int family = static_cast<int>(state.range(1));
    state.SetLabel(kFamilyNames[family]);
    for (auto _ : state)
        yearOfEveryPlanet(s, family);
}
BENCHMARK(BM_YearOfEveryPlanetByFamily)
    ->ArgsProduct({{1, 8}, {0, 1, 2, 3, 4, 5, 6, 7}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
