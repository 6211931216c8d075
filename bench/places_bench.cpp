// Speed of the celestiodetic conversions, the ray-ellipsoid intersection and the
// gnomonic field projection: the eclipse lines and the star fields call them for
// many points per date.

#include "orvel/coordinates/CelestiodeticConversion.h"
#include "orvel/coordinates/FieldProj.h"
#include "orvel/coordinates/ProjTan.h"

#include <benchmark/benchmark.h>

#include <random>
#include <tuple>
#include <vector>

namespace {

using namespace orvel;

// The fixed seed gives the same points on each run, so timings compare like with like. Each
// coordinate lies between -7000 and 7000 km, so the distance from the origin ranges from near 0 to
// about 12124 km, and both deep and outside points occur.
std::vector<PosCartesian<Km>> points(std::size_t n) {
    std::mt19937_64 rng(1);
    std::uniform_real_distribution<double> u(-1.0, 1.0);
    std::vector<PosCartesian<Km>> v;
    for (std::size_t i = 0; i < n; ++i)
        v.emplace_back(7000.0 * u(rng), 7000.0 * u(rng), 7000.0 * u(rng));
    return v;
}

void CartesianToCelestiodetic(benchmark::State& state) {
    const std::vector<PosCartesian<Km>> v = points(1024);
    std::tuple<double, double, double> out;
    std::size_t i = 0;
    for (auto _ : state) {
        // The mask wraps the index without a division: 1023 is followed by 1024 & 1023 = 0. It
        // works only while the vector holds 1024 points, a power of two; change both together.
        convertCartesianToCelestiodetic(v[i++ & 1023], 6378.137, 0.0033528106647474805, out);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(CartesianToCelestiodetic);

void CelestiodeticToCartesian(benchmark::State& state) {
    const CelestiodeticFrameProperty e = makeCelestiodeticFramePropertyWGS84();
    // One fixed point, built before the loop, so a pass times the conversion alone with no change
    // of input.
    const PosCelestiodetic<Radian, Radian, Km> q(PosCelestiodeticRaw<Radian, Radian, Km>(0.3, 0.7, 1.5), e);
    PosCartesian<Km> out;
    for (auto _ : state) {
        convertCelestiodeticToCartesian(q, out);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(CelestiodeticToCartesian);

void IntersectDirection(benchmark::State& state) {
    const std::vector<PosCartesian<Km>> v = points(1024);
    std::tuple<double, double, double> out;
    std::size_t i = 0;
    for (auto _ : state) {
        // Cycles through the same 1024 vectors as the Cartesian conversion, with the same mask
        // rule.
        intersectDirectionWithEllipsoid(v[i++ & 1023], 6378.137, 0.0033528106647474805, out);
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(IntersectDirection);

void FieldProjectionOf1000Stars(benchmark::State& state) {
    const ProjTan proj;
    const FieldProjSphere field(proj, PosDirLonLatRad(1.0, 0.5), PosDirLonLatRad(1.01, 0.49),
                                ScalarQuantity<double, Radian>(0.3), ScalarQuantity<double, Radian>(0.1),
                                ScalarQuantity<double, Radian>(0.1));
    std::mt19937_64 rng(2);
    std::uniform_real_distribution<double> u(-0.05, 0.05);
    std::vector<PosDirLonLatRad> in;
    // Longitudes stay within 0.95 to 1.05 rad and latitudes within 0.45 to 0.55 rad.
    for (int i = 0; i < 1000; ++i)
        in.emplace_back(1.0 + u(rng), 0.5 + u(rng));
    std::vector<PlaneCartesianRad> out;
    for (auto _ : state) {
        field.toPlaneCartesian(in, out);
        benchmark::DoNotOptimize(out.data());
    }
    // The factor must equal the number of stars in the input, or the items per second are wrong.
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(FieldProjectionOf1000Stars);

} // namespace
