// A year (2021) of sunrises and sunsets of the Sun's upper limb (radius from
// the ephemeris) at Paris with both zero-search rise/set models
// ("RiseSet-SearchZero" and the cached "RiseSet-Cache"), at budgets 1
// (sequential), 4 and the default, with the number of threshold evaluations
// and the cost of one; and one
// integrated refraction at 45 and 90 degrees. The skyfield script
// tests/horizon/ref/horizon_events.py does the same year of sunrises and
// sunsets in about 0.7 s on this machine.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "orvel/config/ConfigReader.h"
#include "orvel/coordinates/CelestiodeticConversion.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/engine/execution/Concurrency.h"
#include "orvel/horizon/RefractionModels.h"
#include "orvel/horizon/RiseSetModel.h"

#include "../tests/execution/ScopedBudget.h"

namespace {

using namespace orvel;

std::string file(const std::string& f) {
    return "\"" + std::string(ORVEL_DATA_DIR) + "/" + f + "\"";
}

// Counts the threshold evaluations of rising and setting (one limb distance
// per evaluation for an upper limb) of a model: a counting subclass takes
// the model's own limb distance through the virtual call, which the timed
// runs do not.
std::atomic<long> evaluations{0};
template <class Base> struct Counting : Base {
    ScalarQuantity<double, Radian> getLimbDistance(Orvel& engine, JulianDay<TT> date, NaifIdBody body,
                                                   Observer observer,
                                                   const AppliedModel& models) const override {
        evaluations.fetch_add(1, std::memory_order_relaxed);
        return Base::getLimbDistance(engine, date, body, observer, models);
    }
};

struct Setup {
    Orvel engine;
    AppliedModel models;
    Observer paris{NaifIdBody(399), Frame(LocalCelestiodeticENU{})};
    Setup() {
        std::istringstream in(
            R"({"use": "2022.0", "TimeScale-UT1mTT-FixedDifference": {"UT1mTT": -69.184},
                "data": {"calcephprovider": {"prefetch": false, "planetcenter": [], "files": [)" +
            file("ephem/de405_1960_2060.bsp") + "," + file("ephem/de405_1960_2060.bpc") + "," +
            file("kernels/gm_de431.tpc") + "," + file("kernels/pck00010.tpc") + "," +
            file("../tests/positions/fixtures/clight.tpc") + "]}}}");
        ConfigReader reader;
        in >> reader;
        engine.loadConfig(reader);
        std::vector<Model> list;
        for (const char* name : {"Aberration-LightTime-Newton", "Aberration-LightDeflection-Relativity1",
                                 "Aberration-ProperDirection-Relativity1", "TimeScale-GeocentricTTmTDB-SOFA",
                                 "OrientationBody-Earth-IAU2006A", "TimeScale-UT1mTT-FixedDifference",
                                 "TimeScale-TAImUTC-SOFA", "Refraction-Nautical"})
            list.push_back(engine.getModel(name));
        models = AppliedModel(list);
        const Pos pos(PosCelestiodetic<Radian, Radian, Km>(
            PosCelestiodeticRaw<Radian, Radian, Km>(2.3522 * 0.017453292519943295,
                                                    48.8566 * 0.017453292519943295, 0.0),
            makeCelestiodeticFramePropertyWGS84()));
        Place site;
        site.value = std::get<Pos::Celestiodetic>(pos.coordinates);
        paris = Observer(site, Frame(LocalCelestiodeticENU{}));
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

using Budget = test::ScopedBudget; // the thread budget for one scope

RiseSetEvents parisYear(const std::shared_ptr<RiseSetModel>& model) {
    Setup& s = setup();
    AppliedModel models = s.models;
    models.riseSet = model;
    return s.engine.getRiseSet(JulianDay<TT>(2459215.5, 0.0), JulianDay<TT>(2459580.5, 0.0),
                               Place(NaifIdBody(10)), s.paris,
                               {RiseSetPhenomena::Rise, RiseSetPhenomena::Set}, RiseSetDisk::UpperLimb,
                               ScalarQuantity<double, Second>(1.0), models);
}

template <class Model> void BM_ParisYearSunriseSunset(benchmark::State& state) {
    const std::int32_t budget = state.range(0) == 0 ? static_cast<std::int32_t>(execution::getConcurrency())
                                                    : static_cast<std::int32_t>(state.range(0));
    Budget scope(budget);
    const auto model = std::make_shared<Model>();
    std::size_t events = 0;
    for (auto _ : state) {
        const RiseSetEvents found = parisYear(model);
        events = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    evaluations = 0;
    parisYear(std::make_shared<Counting<Model>>());
    state.counters["events"] = static_cast<double>(events);
    state.counters["evaluations"] = static_cast<double>(evaluations.load());
    state.counters["budget"] = budget;
}
BENCHMARK_TEMPLATE(BM_ParisYearSunriseSunset, RiseSetSearchZero)
    ->Arg(1)
    ->Arg(4)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_TEMPLATE(BM_ParisYearSunriseSunset, RiseSetCache)
    ->Arg(1)
    ->Arg(4)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One threshold evaluation: the airless topocentric position of the Sun that
// dominates it (the horizontal refraction is computed once per search).
void BM_ThresholdPosition(benchmark::State& state) {
    Setup& s = setup();
    const AppliedModel airless = s.models.selectAirlessModels();
    PosDirLonLat<double, Radian, Radian, SpecializePosAzEl> out;
    double f = 0.0;
    for (auto _ : state) {
        f += 1e-3;
        s.engine.getPos(JulianDay<TT>(2459300.5, std::fmod(f, 1.0)), Place(NaifIdBody(10)), s.paris, airless,
                        out);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_ThresholdPosition)->Unit(benchmark::kMicrosecond);

template <class T> std::shared_ptr<T> configured(const std::string& json) {
    auto model = std::make_shared<T>();
    std::istringstream in(json);
    ConfigReader reader;
    in >> reader;
    model->loadConfig(reader);
    return model;
}

void runRefraction(benchmark::State& state, const Refraction& model) {
    Setup& s = setup();
    const ScalarQuantity<double, Radian> z(static_cast<double>(state.range(0)) * 0.017453292519943295);
    for (auto _ : state)
        benchmark::DoNotOptimize(model.compute(z, s.paris, s.engine, s.models));
}

void BM_RefractionHohenkerk(benchmark::State& state) {
    static const auto model = configured<RefractionHohenkerk1985>(
        R"({"maxIteration": 10, "tolerance": 1, "temperature": 15, "pressure": 1013.25, "relativeHumidity": 0.8,
            "waveLength": 100, "tropopauseHeight": 11, "negligibleRefractionHeight": 80,
            "temperatureLapseRateKelvinPerKm": 6.5, "exponentOfTemperature": 18.36})");
    runRefraction(state, *model);
}
BENCHMARK(BM_RefractionHohenkerk)->Arg(45)->Arg(90)->Unit(benchmark::kMicrosecond);

template <int Integrator> void BM_RefractionVEXA2021Numerical(benchmark::State& state) {
    static const auto model = configured<RefractionVEXA2021Numerical>(
        std::string(R"({"maxIteration": 10, "tolerance": 1, "temperature": 15, "pressure": 1013.25,
            "relativeHumidity": 0.8, "waveLength": 100, "integrator": ")") +
        (Integrator == 0 ? "Dopri8" : "Bulirsch1966") + "\"}");
    runRefraction(state, *model);
}
BENCHMARK_TEMPLATE(BM_RefractionVEXA2021Numerical, 0)->Arg(45)->Arg(90)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_RefractionVEXA2021Numerical, 1)->Arg(45)->Arg(90)->Unit(benchmark::kMicrosecond);

} // namespace
