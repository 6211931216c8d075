#pragma once
// An engine over the DE405 test data for the horizon searches, with a fixed
// UT1 - TT of -69.184 s (the reference scripts' Delta T), the models chosen
// by name, sites and the thread budget set for a scope.

#include "execution/ScopedBudget.h"
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "orvel/coordinates/CelestiodeticConversion.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/engine/execution/Concurrency.h"
#include "orvel/horizon/RiseSetModel.h"
#include "positions/PositionsTestUtils.h"
#include "positions/SuiteHelpers.h"

namespace orvel::test {

constexpr double kDeg = 0.017453292519943295;

/// Sections layered over the 2022.0 documents: UT1 - TT fixed, the Sun's
/// apparent radius 16' for "RiseSet-FixedSize".
/// `extra`: more model sections, each followed by a comma.
inline void loadHorizonEngine(Orvel& engine, const std::string& extra = "") {
    engine.loadConfig(
        readerFrom(R"({"use": "2022.0",)" + extra + R"(
            "TimeScale-UT1mTT-FixedDifference": {"UT1mTT": -69.184},
            "RiseSet-FixedSize": {"apparentRadii": {"10": 16}},
            "data": {"calcephprovider": {"prefetch": false, "planetcenter": [], "files": [)" +
                   dataFile("ephem/de405_1960_2060.bsp") + "," + dataFile("ephem/de405_1960_2060.bpc") + "," +
                   dataFile("kernels/gm_de431.tpc") + "," + dataFile("kernels/pck00010.tpc") + ",\"" +
                   std::string(ORVEL_TEST_DIR) + "/../positions/fixtures/clight.tpc\"]}}}"));
}

/// Light time, deflection, aberration, SOFA TT-TDB, IAU 2006A Earth, UT1 - TT
/// fixed, SOFA leap seconds, then `extra` (refraction, rise/set, transit).
inline AppliedModel horizonModels(const Orvel& engine, const std::vector<std::string>& extra) {
    std::vector<std::string> names{"Aberration-LightTime-Newton",
                                   "Aberration-LightDeflection-Relativity1",
                                   "Aberration-ProperDirection-Relativity1",
                                   "TimeScale-GeocentricTTmTDB-SOFA",
                                   "OrientationBody-Earth-IAU2006A",
                                   "TimeScale-UT1mTT-FixedDifference",
                                   "TimeScale-TAImUTC-SOFA"};
    names.insert(names.end(), extra.begin(), extra.end());
    std::vector<Model> models;
    for (const std::string& name : names)
        models.push_back(engine.getModel(name));
    return AppliedModel(models);
}

/// An observer at a geodetic site (degrees, metres) in `frame`.
inline Observer siteObserver(double lat_deg, double lon_deg, double height_m = 0.0,
                             const Frame& frame = Frame(LocalCelestiodeticENU{})) {
    const Pos pos(PosCelestiodetic<Radian, Radian, Km>(
        PosCelestiodeticRaw<Radian, Radian, Km>(lon_deg * kDeg, lat_deg * kDeg, height_m / 1000.0),
        makeCelestiodeticFramePropertyWGS84()));
    Place place;
    place.value = std::get<Pos::Celestiodetic>(pos.coordinates);
    return Observer(place, frame);
}

/// Sets the thread budget to n for the scope, giving the difference back.
using BudgetScope = ScopedBudget;

inline JulianDay<TT> tt(double jd1, double jd2 = 0.0) {
    return JulianDay<TT>(jd1, jd2);
}

/// Seconds from b to a.
inline double secondsBetween(const JulianDay<TT>& a, const JulianDay<TT>& b) {
    return (a - b).data() * 86400.0;
}

/// An angle difference brought into [-180, 180) degrees.
inline double degreesApart(double a_deg, double b_deg) {
    double d = std::fmod(a_deg - b_deg + 540.0, 360.0);
    if (d < 0)
        d += 360.0;
    return d - 180.0;
}

/// A suite fixture with one horizon engine, built once per suite.
class HorizonSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine = new Orvel();
        loadHorizonEngine(*engine);
    }
    static void TearDownTestSuite() {
        delete engine;
        engine = nullptr;
    }
    inline static Orvel* engine = nullptr;
};

} // namespace orvel::test
