// Cost of one apparent position (Orvel::getPos) of the Moon and Mars over
// 10^4 consecutive dates one minute apart, geocentric (true equator and
// equinox of date) and topocentric (local east-north-up frame with Radau
// refraction), on the DE405 data.

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>
#include <vector>

#include "orvel/config/ConfigReader.h"
#include "orvel/coordinates/CelestiodeticConversion.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/positions/PositionMemo.h"
#include "orvel/timescale/GeocentricTTmTDBModel.h"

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
