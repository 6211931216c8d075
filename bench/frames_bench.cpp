// The BCRF to LocalCelestiodeticENU rotation of an Earth site at 10^4
// consecutive dates (one every 15 minutes from 2020-01-01), with the
// per-thread memo of the Earth-orientation series and without it, under the
// built-in 2022.0 models (IAU 2006A). Two patterns per date:
//   Matrix       the one rotation;
//   Topocentric  what a topocentric position asks of the frames at one
//                date: the site's body-fixed axes in BCRF at the TDB date,
//                the rotation into the local frame at the TT date, and the
//                Greenwich apparent sidereal time.
// The "identical" counter is 1 when both paths gave the same bits for every
// matrix of the run (checked once, before timing).
// Also the BCRF to EclipticTrueOfDate matrix at 10^4 dates 3.65 days apart
// (1960-2060, as a search over a century asks for it), with the Earth
// model's grid on (warm: its nodes filled before timing) and off (the
// precession and nutation series at every date).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "orvel/config/ConfigReader.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/frames/EarthOrientationMemo.h"
#include "orvel/frames/FrameObserver.h"
#include "orvel/frames/OrientationBody.h"
#include "orvel/frames/ReferenceFrameBaseFunctions.h"
#include "orvel/timescale/TimeScaleConversion.h"

namespace {

using namespace orvel;

struct Setup {
    Orvel engine;
    AppliedModel models;
    FrameObserver site =
        FrameObserver::atSite(399, 0.040142572795869575, 0.8517206749455213, LocalCelestiodeticENU{});
    std::vector<JulianDay<TT>> dates;

    Setup() {
        std::istringstream in(R"({"data": {}, "use": "2022.0",
            "TimeScale-UT1mTT-FixedDifference": {"UT1mTT": -69.184}})");
        ConfigReader reader;
        in >> reader;
        engine.loadConfig(reader);
        models =
            AppliedModel(engine.getModels({"OrientationBody-Collection", "TimeScale-GeocentricTTmTDB-SOFA",
                                           "TimeScale-UT1mTT-FixedDifference"}));
        for (int i = 0; i < 10000; ++i) {
            const int quarter = i % 96;
            dates.emplace_back(JulianDayRaw{2458849.0 + i / 96, quarter / 96.0}, TT());
        }
    }

    Matrix33 matrix(const JulianDay<TT>& tt) {
        return engine.getCoordinateTransformationMatrix(tt, BCRF{}, site, models);
    }

    // Returns the sum of a few elements so that nothing is optimised away.
    double topocentric(const JulianDay<TT>& tt) {
        const JulianDay<TDB> tdb = convertTimeScale(tt, TDB(), models.getSafeGeocentricTTmTDB());
        const Matrix33 siteAxes =
            engine.getCoordinateTransformationMatrix<JulianDay<TDB>, BodyFixed, BCRF>(tdb, site, models);
        const Matrix33 local = matrix(tt);
        const JulianDay<UT1> ut1 = convertTimeScale(tt, UT1(), models.getSafeUT1mTT());
        const double gast =
            models.getSafeOrientationBodyEarth().computeGreenwichApparentSiderealTime(ut1, tt);
        return siteAxes(0, 0) + local(2, 2) + gast;
    }

    bool identical() {
        for (const auto& tt : dates) {
            const Matrix33 cached = matrix(tt);
            Matrix33 fresh;
            {
                ScopedEarthOrientationMemoOff off;
                fresh = matrix(tt);
            }
            if (std::memcmp(cached.data(), fresh.data(), 9 * sizeof(double)) != 0)
                return false;
        }
        return true;
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

void run(benchmark::State& state, bool cached, bool topocentric) {
    Setup& s = setup();
    const double same = s.identical() ? 1.0 : 0.0;
    double sink = 0.0;
    for (auto _ : state) {
        auto body = [&] {
            for (const auto& tt : s.dates)
                sink += topocentric ? s.topocentric(tt) : s.matrix(tt)(0, 0);
        };
        if (cached) {
            body();
        } else {
            ScopedEarthOrientationMemoOff off;
            body();
        }
    }
    benchmark::DoNotOptimize(sink);
    state.counters["identical"] = same;
    state.counters["dates/s"] = benchmark::Counter(static_cast<double>(s.dates.size()) * state.iterations(),
                                                   benchmark::Counter::kIsRate);
}

void BM_LocalFrameMatrix_Cached(benchmark::State& state) {
    run(state, true, false);
}
void BM_LocalFrameMatrix_Uncached(benchmark::State& state) {
    run(state, false, false);
}
void BM_Topocentric_Cached(benchmark::State& state) {
    run(state, true, true);
}
void BM_Topocentric_Uncached(benchmark::State& state) {
    run(state, false, true);
}

BENCHMARK(BM_LocalFrameMatrix_Cached)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LocalFrameMatrix_Uncached)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Topocentric_Cached)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Topocentric_Uncached)->Unit(benchmark::kMillisecond);

// range(0): 1 grid on, 0 off.
void BM_EclipticTrueOfDateMatrix(benchmark::State& state) {
    const bool grid = state.range(0) != 0;
    Orvel engine;
    std::istringstream in(std::string(R"({"data": {}, "use": "2022.0",
        "OrientationBody-Earth-IAU2006A": {"grid": ")") +
                          (grid ? "on" : "off") + R"("}})");
    ConfigReader reader;
    in >> reader;
    engine.loadConfig(reader);
    const AppliedModel models(
        engine.getModels({"OrientationBody-Collection", "TimeScale-GeocentricTTmTDB-SOFA"}));
    const FrameObserver geocentre = FrameObserver::of(Observer(399, Frame(EclipticTrueOfDate{})));
    std::vector<JulianDay<TT>> dates;
    for (int i = 0; i < 10000; ++i) {
        const double d = 2436934.5 + i * 3.6525;
        dates.emplace_back(JulianDayRaw{std::floor(d), d - std::floor(d)}, TT());
    }
    double sum = 0.0;
    for (const auto& tt : dates) // fills the grid's nodes
        sum += engine.getCoordinateTransformationMatrix(tt, BCRF{}, geocentre, models)(0, 1);
    for (auto _ : state)
        for (const auto& tt : dates)
            sum += engine.getCoordinateTransformationMatrix(tt, BCRF{}, geocentre, models)(0, 1);
    benchmark::DoNotOptimize(sum);
    state.counters["s_per_matrix"] =
        benchmark::Counter(static_cast<double>(state.iterations() * dates.size()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_EclipticTrueOfDateMatrix)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
