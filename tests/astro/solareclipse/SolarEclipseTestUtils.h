#pragma once
// The engine of the solar eclipse tests: DE405 with pck00010 radii, UT1 - TT
// fixed at -69.2 s as in ref/solar_eclipse_skyfield.py, the apparent models
// (light time, deflection, aberration), IAU 2006A for the Earth and the
// Moon's centre of mass for the eclipses; the reference rows of that script.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "orvel/astro/solareclipse/BesselPlaneEclipse.h"
#include "orvel/coordinates/CelestiodeticConversion.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "positions/PositionsTestUtils.h"

namespace orvel::test {

constexpr double kDegRad = 0.017453292519943295;

inline void loadSolarEclipseEngine(Orvel& engine) {
    engine.loadConfig(readerFrom(
        R"({"use": "2022.0",
            "TimeScale-UT1mTT-FixedDifference": {"UT1mTT": -69.2},
            "data": {"calcephprovider": {"prefetch": false, "planetcenter": [], "files": [)" +
        dataFile("ephem/de405_1960_2060.bsp") + "," + dataFile("ephem/de405_1960_2060.bpc") + "," +
        dataFile("kernels/gm_de431.tpc") + "," + dataFile("kernels/pck00010.tpc") + ",\"" +
        std::string(ORVEL_TEST_DIR) + "/../../positions/fixtures/clight.tpc\"]}}}"));
}

inline AppliedModel solarEclipseModels(const Orvel& engine) {
    return AppliedModel(
        engine.getModels({"Aberration-LightTime-Newton", "Aberration-LightDeflection-Relativity1",
                          "Aberration-ProperDirection-Relativity1", "TimeScale-GeocentricTTmTDB-SOFA",
                          "OrientationBody-Earth-IAU2006A", "TimeScale-UT1mTT-FixedDifference",
                          "TimeScale-TAImUTC-SOFA", "SolarEclipse-VEXA2021-CenterOfMass"}));
}

/// A suite fixture with one engine, built once per suite.
class SolarEclipseSuite : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine = new Orvel();
        loadSolarEclipseEngine(*engine);
    }
    static void TearDownTestSuite() {
        delete engine;
        engine = nullptr;
    }
    inline static Orvel* engine = nullptr;

    static AppliedModel models() { return solarEclipseModels(*engine); }
    /// The Sun, the Moon's centre and the WGS84 Earth in the true equator of date.
    static BesselPlaneEclipse sunMoonEarth() {
        return BesselPlaneEclipse(*engine, Place(NaifIdBody(10)), Place(NaifIdBody(301)), NaifIdBody(399),
                                  false, makeCelestiodeticFramePropertyWGS84(), Frame(TrueOfDate{}),
                                  models());
    }
};

/// An observer at a geodetic site (degrees, km) in `frame`.
inline Observer geodeticObserver(double lat_deg, double lon_deg, double height_km,
                                 const Frame& frame = Frame(TrueOfDate{})) {
    const Pos pos(PosCelestiodetic<Radian, Radian, Km>(
        PosCelestiodeticRaw<Radian, Radian, Km>(lon_deg * kDegRad, lat_deg * kDegRad, height_km),
        makeCelestiodeticFramePropertyWGS84()));
    Place place;
    place.value = std::get<Pos::Celestiodetic>(pos.coordinates);
    return Observer(place, frame);
}

/// Seconds from b to a.
inline double secondsBetween(const JulianDay<TT>& a, const JulianDay<TT>& b) {
    return (a - b).data() * 86400.0;
}

/// The difference of two angles in degrees, brought into [-180, 180).
inline double degreesApart(double a_deg, double b_deg) {
    double d = std::fmod(a_deg - b_deg + 540.0, 360.0);
    if (d < 0)
        d += 360.0;
    return d - 180.0;
}

struct ElementRow {
    double jd1, jd2, x, y, z, d_rad, mu_rad, l1, l2, tanF1, tanF2;
};
struct ContactRow {
    int event;
    double jd1, jd2;
};
struct SurfacePointRow {
    int event;
    double jd1, jd2, lon_deg, lat_deg;
};
struct LocalContactRow {
    int site, event;
    double jd1, jd2, positionAngle_deg, sunAltitude_deg;
};
struct LocalMagnitudeRow {
    int site;
    double magnitude;
};

} // namespace orvel::test
