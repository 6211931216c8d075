// Cost of the Pos conversions that run once per table row and column:
// Pos::convertToAzEl from the usual source kinds into decimal and
// sexagesimal units, and the cartesian/spherical round trip.

#include "orvel/coordinates/Pos.h"
#include "orvel/units/Angle.h"

#include <benchmark/benchmark.h>

namespace {

using namespace orvel;
using U = Unit::Id;

// A vector of about 3649 km with components of both signs, shared by the two cartesian cases so
// that their timings compare.
Pos enuVector() {
    return Pos(Pos::Cartesian(1.2e3, -3.4e3, 5.6e2, UnitSignedDistance(Km())), LocalCelestiodeticENU{});
}

void BM_ConvertToAzEl_CartesianToDeg(benchmark::State& state) {
    // Built outside the loop, so that only the conversion is timed.
    const Pos p = enuVector();
    for (auto _ : state) {
        Pos r = p.convertToAzEl({U::Deg360, U::Deg});
        // Without this the compiler could drop the unused result and the conversion with it.
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_ConvertToAzEl_CartesianToDeg);

// Same input as the decimal case: the difference in time is the cost of the sexagesimal units.
void BM_ConvertToAzEl_CartesianToDMS(benchmark::State& state) {
    const Pos p = enuVector();
    for (auto _ : state) {
        Pos r = p.convertToAzEl({U::DMS360, U::DMS180});
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_ConvertToAzEl_CartesianToDMS);

// Here the source holds angles in degrees and no distance, and the target unit is the radian.
void BM_ConvertToAzEl_LonLatDegToRad(benchmark::State& state) {
    const Pos p(Pos::LonLat(makeAngle(123.4, U::Deg), makeAngle(-5.6, U::Deg)), LocalCelestiodeticENU{});
    for (auto _ : state) {
        Pos r = p.convertToAzEl({U::Rad, U::Rad});
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_ConvertToAzEl_LonLatDegToRad);

// The time covers both conversions. The second reads the first one's result, so keeping r alive
// keeps both, and the distance goes from AU to km and back.
void BM_ConvertToCartesianAndBack(benchmark::State& state) {
    const Pos p(Pos::LonLatDist(makeAngle(10, U::Deg), makeAngle(20, U::Deg),
                                ScalarQuantity<double, UnitSignedDistance>(1.5, UnitSignedDistance(AU()))),
                GCRF{});
    for (auto _ : state) {
        Pos c = p.convertToCartesian(U::Km);
        Pos r = c.convertToLonLatDist({U::Deg360, U::Deg, U::AU});
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_ConvertToCartesianAndBack);

} // namespace
