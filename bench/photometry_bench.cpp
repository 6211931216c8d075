// Cost of the apparent-magnitude vector form over 10^4 dates (the Moon by
// "Magnitude-Liu-2023", Saturn with its rings by "Magnitude-Mallama-2018"),
// sequential (thread budget 1) and with the default budget, and of one
// Schaefer (1993) visibility decision: five positions and two magnitudes,
// which the heliacal search pays once per sampled minute. DE405 data, light
// time, deflection and aberration, Radau refraction for the site.
// Counters: the time per date (s_per_date) or per decision.
//
// The heliacal events of Venus at Paris over 2021-2022 with
// "Visibility-Elongation" and with "Visibility-Schaefer1993" (Bennett
// refraction, "RiseSet-SearchZero"), sequential and with the default budget:
// wall time per search, the visibility evaluations per search (one per
// sampled minute of the windows the walk visits) and the events found.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "orvel/config/ConfigReader.h"
#include "orvel/coordinates/CelestiodeticConversion.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/engine/execution/Concurrency.h"
#include "orvel/photometry/Visibility.h"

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

/// Budget n for the scope of `budget`, or the process's own budget for n = 0.
void setBudget(std::optional<Budget>& budget, std::int64_t n) {
    if (n > 0)
        budget.emplace(static_cast<std::int32_t>(n));
}

/// range(0): the body; range(1): the budget (0 the default).
void BM_MagnitudeVector(benchmark::State& state) {
    Setup& s = setup();
    std::optional<Budget> budget;
    setBudget(budget, state.range(1));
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

/// A visibility model that counts the decisions of the one it wraps.
class CountingVisibility : public Visibility {
public:
    explicit CountingVisibility(std::shared_ptr<Visibility> inner) : inner_(std::move(inner)) {}
    bool isVisible(JulianDay<TT> date, const Place& target, Observer observer, Orvel& engine,
                   const AppliedModel& models) const override {
        count.fetch_add(1, std::memory_order_relaxed);
        return inner_->isVisible(date, target, observer, engine, models);
    }
    mutable std::atomic<std::int64_t> count{0};

private:
    std::shared_ptr<Visibility> inner_;
};

AppliedModel heliacalModels(const std::string& visibility) {
    Setup& s = setup();
    return AppliedModel(
        s.engine.getModels({"Aberration-LightTime-Newton", "Aberration-LightDeflection-Relativity1",
                            "Aberration-ProperDirection-Relativity1", "TimeScale-GeocentricTTmTDB-SOFA",
                            "OrientationBody-Collection", "Refraction-Bennett-G", "RiseSet-SearchZero",
                            "TimeScale-UT1mTT-noUT1mUTC", "TimeScale-TAImUTC-SOFA", "AirMass-Pickering2002",
                            "Magnitude-AstronomicalAlmanac-2013", "Magnitude-Liu-2023", visibility,
                            "HeliacalRiseSet-Gadre2008", "SubObserverPoint-Center", "SubSolarPoint-Center"}));
}

/// range(0): 0 "Visibility-Elongation", 1 "Visibility-Schaefer1993"; range(1): the budget (0 the default).
void BM_HeliacalVenusTwoYears(benchmark::State& state) {
    Setup& s = setup();
    std::optional<Budget> budget;
    setBudget(budget, state.range(1));
    AppliedModel models =
        heliacalModels(state.range(0) == 0 ? "Visibility-Elongation" : "Visibility-Schaefer1993");
    const auto counting =
        std::make_shared<CountingVisibility>(std::dynamic_pointer_cast<Visibility>(models.visibility));
    models.visibility = counting;
    const Pos pos(PosCelestiodetic<Radian, Radian, Km>(
        PosCelestiodeticRaw<Radian, Radian, Km>(0.041053634, 0.852714786, 0.0),
        makeCelestiodeticFramePropertyWGS84()));
    Place place;
    place.value = std::get<Pos::Celestiodetic>(pos.coordinates);
    const Observer paris(place, Frame(LocalCelestiodeticENU{}));
    std::size_t events = 0;
    for (auto _ : state)
        events =
            s.engine
                .getHeliacalRiseSet(JulianDay<TT>(2459215.5, 0.0), JulianDay<TT>(2459945.5, 0.0), Place(299),
                                    paris, s.engine, ScalarQuantity<double, Second>(1.0), models)
                .size();
    state.counters["evaluations"] =
        static_cast<double>(counting->count.load()) / static_cast<double>(state.iterations());
    state.counters["events"] = static_cast<double>(events);
}
BENCHMARK(BM_HeliacalVenusTwoYears)
    ->Args({0, 1})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kSecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace
