// Costs of the star catalogues on the Hipparcos extract (10,000 lines of
// data/stars/hip2.dat) and DE405:
// - the load of the catalogue, per line (s_per_line);
// - one look-up by Hipparcos number through the provider's position order;
// - the apparent geocentric place of HIP 677 (Orvel::getPos, BCRF, light time,
//   deflection and aberration) over 10^4 dates one hour apart (s_per_position).

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>

#include "orvel/config/ConfigReader.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/stars/Hipparcos311.h"

namespace {

using namespace orvel;

const std::string kHip = std::string(ORVEL_DATA_DIR) + "/stars/hip2.dat";

std::string quoted(const std::string& f) {
    return "\"" + f + "\"";
}

Orvel& engine() {
    static const std::unique_ptr<Orvel> e = [] {
        auto x = std::make_unique<Orvel>();
        const std::string d = ORVEL_DATA_DIR;
        std::istringstream in(
            R"({"use": "2022.0", "data": {"calcephprovider": {"prefetch": false, "planetcenter": [], "files": [)" +
            quoted(d + "/ephem/de405_1960_2060.bsp") + "," + quoted(d + "/ephem/de405_1960_2060.bpc") + "," +
            quoted(d + "/kernels/gm_de431.tpc") + "," + quoted(d + "/kernels/pck00010.tpc") + "," +
            quoted(d + "/../tests/stars/fixtures/clight.tpc") +
            R"(]}, "starcatalogprovider": {"HIPPARCOS-311": {"file": )" + quoted(kHip) + "}}}}");
        ConfigReader reader;
        in >> reader;
        x->loadConfig(reader);
        return x;
    }();
    return *e;
}

void BM_LoadHipparcosExtract(benchmark::State& state) {
    for (auto _ : state) {
        auto catalog = std::make_shared<Hipparcos311>();
        catalog->loadCatalogHipparcosFile(kHip, HipparcosOffsets(), 1991.25);
        benchmark::DoNotOptimize(catalog->size());
    }
    state.counters["s_per_line"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 10000.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LoadHipparcosExtract)->Unit(benchmark::kMillisecond);

void BM_HipLookUp(benchmark::State& state) {
    Orvel& e = engine();
    int n = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(e.getStarPosData(HIPStar{n}));
        n = n % 10000 + 1;
    }
}
BENCHMARK(BM_HipLookUp);

void BM_ApparentPlaceOfAStar(benchmark::State& state) {
    Orvel& e = engine();
    const AppliedModel models(
        e.getModels({"Aberration-LightTime-Newton", "Aberration-LightDeflection-Relativity1",
                     "Aberration-ProperDirection-Relativity1"}));
    const Place star(StarId(HIPStar{677}));
    const Observer geocentre(NaifIdBody(399), Frame(BCRF{}));
    for (auto _ : state)
        for (int k = 0; k < 10000; ++k)
            benchmark::DoNotOptimize(e.getPos(JulianDay<TDB>(2460310.5, k / 24.0), star, geocentre, models));
    state.counters["s_per_position"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 10000.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ApparentPlaceOfAStar)->Unit(benchmark::kMillisecond);

} // namespace
