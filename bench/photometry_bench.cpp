// Cost of the apparent-magnitude vector form over 10^4 dates (the Moon by
// "Magnitude-Liu-2023", Saturn with its rings by "Magnitude-Mallama-2018"),
// sequential (thread budget 1) and with the default budget, and of one
// Schaefer (1993) visibility decision: five positions and two magnitudes,
// which the heliacal search pays once per sampled minute. DE405 data, light
// time, deflection and aberration, Radau refraction for the site.
// Counters: the time per date (s_per_date) or per decision.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "orvel/config/ConfigReader.h"
#include "orvel/coordinates/CelestiodeticConversion.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/engine/execution/Concurrency.h"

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
    Observer site{Place(399), Frame(LocalCelestiodeticENU{})};
    Setup() {
        std::istringstream in(
            R"({"use": "2022.0", "data": {"calcephprovider": {"prefetch": false,
                 "planetcenter": [{"planet": 599, "barycenter": 5, "satellites": [], "fallbackBarycenter": true},
                                  {"planet": 699, "barycenter": 6, "satellites": [], "fallbackBarycenter": true}],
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
             "OrientationBody-Collection", "Refraction-Radau", "TimeScale-UT1mTT-noUT1mUTC",
             "TimeScale-TAImUTC-SOFA", "AirMass-Pickering2002", "Magnitude-AstronomicalAlmanac-2013",
             "Magnitude-Mallama-2018", "Magnitude-Liu-2023", "Visibility-Schaefer1993",
             "SubObserverPoint-Center", "SubSolarPoint-Center"}));
        // 2017-10 onwards, one date every 0.01 day (Saturn's phase stays below 6.5 degrees).
        for (int i = 0; i < 10000; ++i)
            dates.emplace_back(2458027.5, i * 0.01);
        const Pos pos(PosCelestiodetic<Radian, Radian, Km>(
            PosCelestiodeticRaw<Radian, Radian, Km>(-1.9478, 0.5578, 2.1),
            makeCelestiodeticFramePropertyWGS84()));
        Place place;
        place.value = std::get<Pos::Celestiodetic>(pos.coordinates);
        site = Observer(place, Frame(LocalCelestiodeticENU{}));
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

using Budget = test::ScopedBudget; // the thread budget for one scope

/// range(0): the body; range(1): the budget (0 the default).
void BM_MagnitudeVector(benchmark::State& state) {
    Setup& s = setup();
    const Budget budget(static_cast<int>(state.range(1)));
    const Place target(static_cast<NaifIdBody>(state.range(0)));
    const Observer earth(399, Frame(BCRF{}));
    for (auto _ : state)
        benchmark::DoNotOptimize(s.engine.getAppMagnitude(s.dates, target, earth, s.models));
    state.counters["s_per_date"] =
        benchmark::Counter(static_cast<double>(state.iterations() * s.dates.size()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MagnitudeVector)
    ->Args({301, 1})
    ->Args({301, 0})
    ->Args({699, 1})
    ->Args({699, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_SchaeferIsVisible(benchmark::State& state) {
    Setup& s = setup();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(s.engine.isVisible(s.dates[i % 1000], Place(599), s.site, s.models));
        ++i;
    }
    state.counters["s_per_decision"] = benchmark::Counter(
        static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SchaeferIsVisible)->Unit(benchmark::kMicrosecond);

} // namespace
