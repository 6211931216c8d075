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

// ----- star fields and the Gaia DR2 index --------------------------------------
// - a 10 deg star field on the Hipparcos extract (RA 1h, Dec +20 deg);
// - the load of a full-size Gaia index (51.84 MB, written once to the temp folder);
// - a 10 deg field on a dense synthetic Gaia band (Dec 0 to 0.1 deg, 40 stars per 0.1 deg zone over RA
//   0 to 20 deg), and a 2 deg field centred on the north pole of the Gaia grid, where the polar-band rule
//   pushes each zone of the band many times.

#include "orvel/coordinates/ProjTan.h"
#include "orvel/stars/GaiaDR2Audela.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <vector>

namespace {

using namespace orvel;

void directView(JulianDay<TT>, const std::vector<StarPosData>& r, std::vector<PosDirLonLatRad>& out) {
    for (const StarPosData& p : r)
        out.emplace_back(p.ra.data(), p.dec.data());
}

MatrixMN<double, 3, 3> identity3() {
    MatrixMN<double, 3, 3> m{};
    m(0, 0) = m(1, 1) = m(2, 2) = 1.0;
    return m;
}

FieldProjSphere fieldAt(const ProjTan& tan, double raDeg, double decDeg, double sizeDeg) {
    const double d = 3.141592653589793 / 180;
    const PosDirLonLatRad c(raDeg * d, decDeg * d);
    return FieldProjSphere(tan, c, c, ScalarQuantity<double, Radian>(0.0),
                           ScalarQuantity<double, Radian>(sizeDeg * d),
                           ScalarQuantity<double, Radian>(sizeDeg * d));
}

void BM_StarFieldHipparcos10deg(benchmark::State& state) {
    Hipparcos311 hip;
    hip.loadCatalogHipparcosFile(kHip, HipparcosOffsets(), 1991.25);
    const ProjTan tan;
    const FieldProjSphere view = fieldAt(tan, 15.0, 20.0, 10.0);
    std::size_t n = 0;
    for (auto _ : state) {
        std::vector<Star> stars;
        hip.getStarFieldPlane(JulianDay<TT>(2451545.0, 0.0), 99.0, view, directView, identity3(), stars);
        n = stars.size();
    }
    state.counters["stars"] = static_cast<double>(n);
}
BENCHMARK(BM_StarFieldHipparcos10deg)->Unit(benchmark::kMillisecond);

// A full index where band 900 (file 0901) holds 40 stars in each zone of RA 0 to 20 deg.
const std::string& gaiaPrefix() {
    static const std::string prefix = [] {
        const std::string p = "/tmp/orvel_bench_gaia";
        const int perZone = 40, zones = 200;
        std::vector<unsigned char> index(3600u * 1800u * 8u, 0);
        for (int i = 0; i < zones; ++i) {
            const std::size_t k = (900u * 3600u + i) * 8u;
            const std::int32_t count = perZone, first = i * perZone;
            std::memcpy(&index[k], &count, 4); // the bench host is little-endian, as the files are
            std::memcpy(&index[k + 4], &first, 4);
        }
        std::ofstream(p + ".index", std::ios::binary)
            .write(reinterpret_cast<char*>(index.data()), index.size());
        std::vector<unsigned char> band(static_cast<std::size_t>(zones) * perZone * 160, 0);
        for (int r = 0; r < zones * perZone; ++r) {
            const double ra = (r / perZone) * 0.1 + (r % perZone + 0.5) * 0.1 / perZone;
            const double dec = (r % 7 + 0.5) * 0.1 / 7, mag = 10 + r % 9;
            std::memcpy(&band[r * 160 + 8], &ra, 8);
            std::memcpy(&band[r * 160 + 24], &dec, 8);
            std::memcpy(&band[r * 160 + 88], &mag, 8);
        }
        std::ofstream(GaiaDR2Audela::bandFilePath(p, 901), std::ios::binary)
            .write(reinterpret_cast<char*>(band.data()), band.size());
        for (int number = 1; number <= 1800; ++number)
            if (number != 901)
                std::ofstream(GaiaDR2Audela::bandFilePath(p, number), std::ios::binary);
        return p;
    }();
    return prefix;
}

void BM_GaiaIndexLoad(benchmark::State& state) {
    const std::string& prefix = gaiaPrefix();
    for (auto _ : state) {
        auto gaia = std::make_unique<GaiaDR2Audela>();
        gaia->prefixFile = prefix;
        gaia->loadIndexFile();
        benchmark::DoNotOptimize(gaia->indexSize());
    }
    state.counters["index_MB"] = 3600.0 * 1800.0 * sizeof(GaiaDR2IndexCatalog) / 1e6;
}
BENCHMARK(BM_GaiaIndexLoad)->Unit(benchmark::kMillisecond);

void BM_GaiaStarField(benchmark::State& state) {
    GaiaDR2Audela gaia;
    gaia.prefixFile = gaiaPrefix();
    gaia.loadIndexFile();
    const ProjTan tan;
    const bool pole = state.range(0) == 1;
    const FieldProjSphere view = pole ? fieldAt(tan, 0.0, 90.0, 2.0) : fieldAt(tan, 10.0, 0.05, 10.0);
    std::size_t n = 0;
    for (auto _ : state) {
        std::vector<Star> stars;
        gaia.getStarFieldPlane(JulianDay<TT>(2451545.0, 0.0), 99.0, view, directView, identity3(), stars);
        n = stars.size();
    }
    state.counters["stars"] = static_cast<double>(n);
}
BENCHMARK(BM_GaiaStarField)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
