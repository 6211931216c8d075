// Cost of the satellite-planet phenomena on the synthetic scene (four
// satellites on circles, fixed Sun and Earth, observer 80 degrees from the
// Sun, light time): one year of every phenomenon, "Minimal" and
// "DetailedContact", at thread budgets 1 and 8. s_per_event is the time per
// phenomenon found. A six-month mutual season: the mutual eclipses and
// occultations of the 12 ordered pairs of the four satellites, seen from an
// Earth 0.17 deg above their plane with the Sun 0.11 deg above it, at
// budgets 1 and 8. The mutual table over one year of the same scene: the
// table "SatMutualPhenomenaPrediction" with the four satellites in both
// lists, daily rows, at budgets 1 and 8.

#include <benchmark/benchmark.h>

#include <cmath>

#include "orvel/phenomena/MutualPhenomena.h"
#include "orvel/phenomena/SatellitePhenomena.h"
#include "orvel/tablegenerator/VectorResultComputation.h"
#include "orvel/tablegenerator/eclipses/OutputSatMutualPhenomenaPrediction.h"
#include "phenomena/support/MutualSceneKernel.h"
#include "phenomena/support/SatelliteScene.h"

#include "../tests/config/ReaderOf.h"
#include "../tests/execution/ScopedBudget.h"

namespace {

using namespace orvel;

// Built on the first call and kept for the run, so both requests and both budgets search the same
// engine. The benchmark calls it before its loop, which keeps the construction out of the timing.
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
    // The cast is unchecked: the 0 and 1 registered below pick a request by the order of the
    // enumerators, so a reordered enum would change what is measured without an error.
    const auto request = static_cast<SatPlanetPhenomenaRequest>(state.range(1));
    const AppliedModel models = scene().lightTimeModels();
    // Light time makes the engine look back before the date asked for: 6.3e8 km take about 2100 s,
    // well within the day left after the epoch.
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
    // The rate is events * iterations per second of elapsed time, and the inversion turns it into
    // seconds per event: 400 events in one pass of 2 s give 0.005. With no event found the rate is
    // 0 and its inverse infinite.
    state.counters["s_per_event"] =
        benchmark::Counter(static_cast<double>(events) * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// Args are {budget, request}. Wall-clock time is used because work done on other threads does not
// show in the CPU time of the calling thread. With one iteration the figure is a single pass, not
// a mean.
BENCHMARK(BM_YearOfFourSatellites)
    ->Args({1, 0})
    ->Args({8, 0})
    ->Args({1, 1})
    ->Args({8, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

// Separate from scene() because the Earth and the Sun stand off the xy plane here and a further
// kernel is passed in. The pair search and the table share this one instance.
test::SatelliteScene& mutualScene() {
    static test::SatelliteScene s(
        [] {
            test::SatelliteSceneSpec spec;
            spec.satellites = test::galileanLikeSatellites();
            spec.days = 370.0;
            const double phase = 80.0 * M_PI / 180.0;
            const double lat = 0.003;
            // The factor cos(lat) keeps the distance at 6.3e8 km while the Earth rises 6.3e8 *
            // sin(0.003), about 1.89e6 km, above the xy plane.
            spec.earth_km = {6.3e8 * std::cos(phase) * std::cos(lat), 6.3e8 * std::sin(phase) * std::cos(lat),
                             6.3e8 * std::sin(lat)};
            spec.sun_km = {7.8e8 * std::cos(0.002), 0.0, 7.8e8 * std::sin(0.002)};
            return spec;
        }(),
        {test::mutualSceneKernel().path()});
    return s;
}

void BM_MutualSeasonOfTwelvePairs(benchmark::State& state) {
    test::ScopedBudget budget(static_cast<int>(state.range(0)));
    const AppliedModel models = mutualScene().lightTimeModels();
    const double t0 = mutualScene().spec().epochJd + 1.0;
    std::vector<std::array<NaifIdBody, 2>> pairs;
    // Both orders are kept because the two places in a pair are different roles: 4 * 4
    // combinations less the 4 of a body with itself leave 12, with (501, 502) and (502, 501) both
    // present.
    for (int a = 501; a <= 504; ++a)
        for (int b = 501; b <= 504; ++b)
            if (a != b)
                pairs.push_back({NaifIdBody(a), NaifIdBody(b)});
    std::size_t events = 0;
    for (auto _ : state) {
        const auto found = mutualScene().engine().getSatMutualPhenomenaPrediction(
            JulianDay<TT>(t0, 0.0), JulianDay<TT>(t0 + 182.0, 0.0), pairs, NaifIdBody(599),
            Observer(NaifIdBody(399), Frame(GCRF{})), ScalarQuantity<double, Second>(0.1), models);
        events = found.size();
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["events"] = static_cast<double>(events);
    state.counters["s_per_event"] =
        benchmark::Counter(static_cast<double>(events) * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MutualSeasonOfTwelvePairs)
    ->Arg(1)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1);

void BM_MutualTableOfAYear(benchmark::State& state) {
    test::ScopedBudget budget(static_cast<int>(state.range(0)));
    const AppliedModel models = mutualScene().lightTimeModels();
    const double t0 = mutualScene().spec().epochJd + 1.0;
    ConfigReader reader = test::readerOf({R"({"type": "SatMutualPhenomenaPrediction", "timescale": "TT",
        "accuracy": 0.1, "listSatellites1": [501, 502, 503, 504], "listSatellites2": [501, 502, 503, 504]})"});
    // Configured once before the loop and reused in each pass, so the parsing of the JSON is not
    // timed.
    tablegenerator::OutputSatMutualPhenomenaPrediction output;
    output.loadConfig(reader);
    output.setTimeScaleInForce("TT");
    // Both ends are included: d from 0 to 365 gives 366 daily rows, and the first and last of them
    // also bound the interval passed to the table.
    std::vector<JulianDay<TT>> dates;
    for (int d = 0; d <= 365; ++d)
        dates.emplace_back(t0 + d, 0.0);
    std::size_t events = 0;
    for (auto _ : state) {
        // Made anew in each pass, so no pass sees the values of the one before; its construction
        // counts in the time.
        tablegenerator::VectorResultComputation result;
        output.vcomputeobs(mutualScene().engine(), dates, {dates.front(), dates.back()}, NaifIdBody(599),
                           Observer(NaifIdBody(399), Frame(GCRF{})), models, result);
        // front() needs at least one entry in results; the count is the number of values in that
        // first entry.
        events = result.results.front().values.size();
        benchmark::DoNotOptimize(result.results.data());
    }
    state.counters["events"] = static_cast<double>(events);
    state.counters["s_per_event"] =
        benchmark::Counter(static_cast<double>(events) * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_MutualTableOfAYear)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace
