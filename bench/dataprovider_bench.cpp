// Figures of the data providers' per-query costs on the real data files.

#include <benchmark/benchmark.h>

#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "orvel/config/ConfigReader.h"
#include "orvel/dataprovider/CalcephProvider.h"
#include "orvel/dataprovider/ConstellationBoundaryProvider.h"
#include "orvel/dataprovider/EopC04Provider.h"

namespace {

orvel::ConfigReader reader(const std::string& json) {
    std::istringstream in(json);
    orvel::ConfigReader r;
    in >> r;
    return r;
}

// Pasted unescaped into the JSON texts below, so the path must hold no quote or backslash.
const std::string kData = ORVEL_DATA_DIR;

void BM_ConstellationLookup(benchmark::State& state) {
    orvel::ConstellationBoundaryProvider provider;
    auto r = reader(R"({"file": ")" + kData + R"(/constellations/bound_20.dat"})");
    provider.loadConfig(r);
    double ra = 0.0;
    for (auto _ : state) {
        // The step scatters successive lookups in right ascension instead of repeating one place.
        // The tenth gives 6.180; the eleventh would give 6.798 and wraps to 0.515. The declination
        // stays within 0.3 rad of the equator.
        ra += 0.6180339887;
        if (ra > 6.283)
            ra -= 6.283;
        benchmark::DoNotOptimize(provider.getShortNameFromPosition(
            orvel::ConstellationBoundaryProvider::Direction(ra, 0.3 * std::sin(7.0 * ra))));
    }
}
BENCHMARK(BM_ConstellationLookup);

// Directions spread evenly over the whole sphere (a Fibonacci lattice), the
// polar caps included, where the outlines round the poles are the longest.
void BM_ConstellationLookupSphere(benchmark::State& state) {
    orvel::ConstellationBoundaryProvider provider;
    auto r = reader(R"({"file": ")" + kData + R"(/constellations/bound_20.dat"})");
    provider.loadConfig(r);
    // The directions are computed before the loop, so that their trigonometry is not timed.
    constexpr int kCount = 4096;
    std::vector<orvel::ConstellationBoundaryProvider::Direction> directions;
    // Equal steps in the sine of the declination give equal areas. The half-step offset keeps the
    // sine off the poles themselves: it runs from -0.99976 at k = 0 to 0.99976 at k = 4095.
    for (int k = 0; k < kCount; ++k)
        directions.emplace_back(std::fmod(2.399963229728653 * k, 6.283185307179586),
                                std::asin(-1.0 + (2.0 * k + 1.0) / kCount));
    std::size_t k = 0;
    std::size_t failures = 0;
    for (auto _ : state) {
        // An exception leaving the loop would end the run. A failed lookup is counted instead, and
        // the cost of its throw stays in the measured time.
        try {
            benchmark::DoNotOptimize(provider.getShortNameFromPosition(directions[k]));
        } catch (const std::runtime_error&) {
            ++failures; // directions in no outline
        }
        k = (k + 1) % kCount;
    }
    // A total over all iterations: a direction that fails counts again on each pass through the
    // 4096, so the figure grows with the length of the run.
    state.counters["failures"] = static_cast<double>(failures);
}
BENCHMARK(BM_ConstellationLookupSphere);

// The benchmark's argument, 4 or 8, is the number of interpolation points, so the two runs show
// what a wider interpolation costs.
void BM_EopUT1mTT(benchmark::State& state) {
    orvel::EopC04Provider provider;
    auto r = reader(R"({"fileSolution": ")" + kData + R"(/eop/eopc04_IAU2000.62-now", "filePrediction": "",
                        "interpolationPoints": )" + std::to_string(state.range(0)) +
                    R"(, "interpolationMethod": "Lagrange"})");
    provider.loadConfig(r);
    const auto& eval = *provider.getEvaluator();
    double day = 0.0;
    for (auto _ : state) {
        // The fractional step varies the place of the date within the day. The offset returns to 0
        // once past 20000, which keeps the dates between 2438000.5 and 2458000.5.
        day += 0.37;
        if (day > 20000.0)
            day = 0.0;
        benchmark::DoNotOptimize(
            eval.interpolate(eval.datesTT, eval.ut1MinusTt, orvel::JulianDay<orvel::TT>(2438000.5, day), 1));
    }
}
BENCHMARK(BM_EopUT1mTT)->Arg(4)->Arg(8);

// Times one position query per iteration, with the loading of the file left out of the loop.
void BM_CalcephMoonFromEarth(benchmark::State& state) {
    orvel::CalcephProvider provider;
    auto r = reader(R"({"prefetch": true, "files": [")" + kData + R"(/ephem/de405_1960_2060.bsp"], "planetcenter": []})");
    provider.loadConfig(r);
    const orvel::Frame bcrf = orvel::BCRF{};
    double day = 0.0;
    for (auto _ : state) {
        // About 81000 different dates pass before the offset starts again from 0; they end at
        // 2467000.5, inside the years in the file's name.
        day += 0.37;
        if (day > 30000.0)
            day = 0.0;
        benchmark::DoNotOptimize(
            provider.getPos(orvel::JulianDay<orvel::TDB>(2437000.5, day), 301, 399, bcrf, orvel::Km()));
    }
}
BENCHMARK(BM_CalcephMoonFromEarth);

} // namespace
