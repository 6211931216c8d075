// Cost of the satellite-planet phenomena on the synthetic scene (four
// satellites on circles, fixed Sun and Earth, observer 80 degrees from the
// Sun, light time): one year of every phenomenon, "Minimal" and
// "DetailedContact", at thread budgets 1 and 8. s_per_event is the time per
// phenomenon found.

#include <benchmark/benchmark.h>

#include <cmath>

#include "orvel/phenomena/SatellitePhenomena.h"
#include "phenomena/support/SatelliteScene.h"

#include "../tests/execution/ScopedBudget.h"

namespace {

using namespace orvel;

test::SatelliteScene& scene() {
    static test::SatelliteScene s([] {
        test::SatelliteSceneSpec spec;
        spec.satellites = test::galileanLikeSatellites();
        spec.days = 370.0;
        const double phase = 80.0 * M_PI / 180.0;
        spec.earth_km = {6.3e8 * std::cos(phase), 6.3e8 * std::sin(phase), 0.0};
        return spec;
    }());
    return s;
}

void BM_YearOfFourSatellites(benchmark::State& state) {
    test::ScopedBudget budget(static_cast<int>(state.range(0)));
    const auto request = static_cast<SatPlanetPhenomenaRequest>(state.range(1));
    const AppliedModel models = scene().lightTimeModels();
    const double t0 = scene().spec().epochJd + 1.0;
    std::size_t events = 0;
    for (auto _ : state) {
        const auto found = scene().engine().getSatPlanetPhenomenaPrediction(
            JulianDay<TT>(t0, 0.0), JulianDay<TT>(t0 + 365.0, 0.0),
            {NaifIdBody(501), NaifIdBody(502), NaifIdBody(503), NaifIdBody(504)}, NaifIdBody(599),
            Observer(NaifIdBody(399), Frame(GCRF{})), request, ScalarQuantity<double, Second>(0.1), models);
        events = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["events"] = static_cast<double>(events);
    state.counters["s_per_event"] =
        benchmark::Counter(static_cast<double>(events) * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_YearOfFourSatellites)
    ->Args({1, 0})
    ->Args({8, 0})
    ->Args({1, 1})
    ->Args({8, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

} // namespace
