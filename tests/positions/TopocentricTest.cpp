// Sites on the Earth, the rotation into the observer's frame, refraction of
// horizontal directions and the typed accessors, on the DE405 test data.

// GCC 12 at -O2 reports a std::string inside a copied Observer (its place
// variant) as "may be used uninitialized": a false positive of its analysis
// of std::variant copies; every Observer copied here is fully built.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <gtest/gtest.h>

#include <erfa.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "SuiteHelpers.h"
#include "orvel/coordinates/CelestiodeticConversion.h"
#include "orvel/positions/PositionMemo.h"
#include "orvel/timescale/GeocentricTTmTDBModel.h"
#include "orvel/timescale/TimeScaleConversion.h"

namespace orvel {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kDeg = kPi / 180.0;
using V3 = VectorND<double, 3>;

Place site(double lon_deg, double lat_deg, double h_km) {
    const Pos pos(PosCelestiodetic<Radian, Radian, Km>(
        PosCelestiodeticRaw<Radian, Radian, Km>(lon_deg * kDeg, lat_deg * kDeg, h_km),
        makeCelestiodeticFramePropertyWGS84()));
    Place place;
    place.value = std::get<Pos::Celestiodetic>(pos.coordinates);
    return place;
}

struct Topocentric : ::testing::Test {
    static Orvel& engine() {
        static Orvel* e = [] {
            auto* x = new Orvel;
            test::loadDe405(*x);
            return x;
        }();
        return *e;
    }
    AppliedModel all = test::apparentModels(engine());
    const JulianDay<TT> t{2458849.5, 0.3};
    const Place paris = site(2.35, 48.85, 0.035);
};

// A site seen from the geocentre is the WGS84 vector of eraGd2gc rotated from
// the Earth's body-fixed frame into BCRF; 1e-9 km (rounding of 6e3 km).
TEST_F(Topocentric, SiteVectorIsTheRotatedEllipsoidPoint) {
    const AppliedModel g = all.selectGeometricModels();
    const JulianDay<TDB> tdb = convertTimeScale(t, TDB(), g.getSafeGeocentricTTmTDB());
    const PosCartesian<Km> moonGeo =
        engine().getPosGeometric(tdb, Place(NaifIdBody(301)), Observer(399, Frame(BCRF{})), g);
    const PosCartesian<Km> moonTopo =
        engine().getPosGeometric(tdb, Place(NaifIdBody(301)), Observer(paris, Frame(BCRF{})), g);
    double xyz_m[3];
    ASSERT_EQ(eraGd2gc(1, 2.35 * kDeg, 48.85 * kDeg, 35.0, xyz_m), 0);
    const MatrixMN<double, 3, 3> m =
        engine().getCoordinateTransformationMatrix(t, Frame(BodyFixed{}), Observer(399, Frame(BCRF{})), g);
    const V3 siteBCRF = m * V3(xyz_m[0] / 1000.0, xyz_m[1] / 1000.0, xyz_m[2] / 1000.0);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(moonGeo.vector()[i] - moonTopo.vector()[i], siteBCRF[i], 1e-9) << i;
    // The site seen from itself is the zero vector.
    const PosCartesian<Km> self = engine().getPosGeometric(tdb, paris, Observer(paris, Frame(BCRF{})), g);
    EXPECT_EQ(self.vector(), V3(0, 0, 0));
    // The site's velocity adds the Earth's rotation, omega R cos(phi) = 0.306 km/s at Paris (1e-3 km/s).
    const V3 vGeo =
        engine().getVelGeometric(tdb, Observer(399, Frame(BCRF{})), Observer(0, Frame(BCRF{})), g).vector();
    const V3 vSite =
        engine().getVelGeometric(tdb, Observer(paris, Frame(BCRF{})), Observer(0, Frame(BCRF{})), g).vector();
    const V3 dv = vSite - vGeo;
    const double rho_km = std::hypot(xyz_m[0], xyz_m[1]) / 1000.0;
    EXPECT_NEAR(std::sqrt(dv[0] * dv[0] + dv[1] * dv[1] + dv[2] * dv[2]), 7.292115e-5 * rho_km, 1e-3);
}

// In the local frame: refraction turns the result into a direction, which the
// Cartesian and LonLatDist accessors cannot take; the airless selection gives
// east-north-up kilometres and the raised elevation lies above the airless one.
TEST_F(Topocentric, LocalFrameWithAndWithoutRefraction) {
    const Observer local(paris, Frame(LocalCelestiodeticENU{}));
    const Place moon(NaifIdBody(301));
    const Pos refracted = engine().getPos(t, moon, local, all);
    EXPECT_EQ(refracted.kind(), 3u); // AzEl
    const Pos airless = engine().getPos(t, moon, local, all.selectAirlessModels());
    EXPECT_EQ(airless.kind(), 0u); // Cartesian
    PosCartesian<Km> cart;
    EXPECT_EQ(test::errorOf([&] { engine().getPos(t, moon, local, all, cart); }),
              "Conversion to cartesian coordinates is not supported");
    PosLonLatDist<Radian, Radian, Km> lld;
    EXPECT_EQ(test::errorOf([&] { engine().getPos(t, moon, local, all, lld); }),
              "Conversion from (Longitude, Latitude) or (Azimuth, Elevation) or (Hour angle, Declination) to "
              "(Longitude, Latitude, Distance) is not supported");
    engine().getPos(t, moon, local, all.selectAirlessModels(), lld);
    EXPECT_GT(lld.dist(), 350000.0);
    PosDirLonLat<double, Radian, Radian, SpecializePosAzEl> withAir, withoutAir;
    engine().getPos(t, moon, local, all, withAir);
    engine().getPos(t, moon, local, all.selectAirlessModels(), withoutAir);
    EXPECT_EQ(withAir.lon(), withoutAir.lon());
    if (withoutAir.lat() > 0.0) {
        EXPECT_GT(withAir.lat(), withoutAir.lat());
    }
    // The rotation is the one of the TT date: the airless ENU vector is M(t) times the BCRF one.
    const Pos bcrf = engine().getPos(t, moon, Observer(paris, Frame(BCRF{})), all.selectAirlessModels());
    const V3 rotated = engine().getCoordinateTransformationMatrix(t, Frame(BCRF{}), local, all) *
                       bcrf.getCartesianKm().vector();
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(airless.getCartesianKm().vector()[i], rotated[i], 1e-7) << i;
}

// The typed accessors' units and wraps for directions due north, east, south
// and west of the observer (constant vectors from its own body's centre).
TEST_F(Topocentric, AccessorUnitsAndWraps) {
    const AppliedModel g = all.selectGeometricModels();
    const Observer centre(399, Frame(BCRF{}));
    auto target = [](double x, double y) {
        return Place(Pos(Pos::Cartesian(x, y, 0.0, UnitSignedDistance(Km())), Frame(BCRF{})),
                     NaifIdBody(399));
    };
    struct Case {
        const char* what;
        double x, y;
        double azRad, azDeg, az360, az180;
    };
    const Case cases[] = {
        {"north", 0, 1, 0.0, 0.0, 0.0, 0.0},
        {"east", 1, 0, kPi / 2, 90.0, 90.0, 90.0},
        {"south", 0, -1, kPi, 180.0, 180.0, -180.0},
        {"west", -1, 0, -kPi / 2, -90.0, 270.0, -90.0},
    };
    for (const Case& c : cases) {
        PosDirLonLat<double, Radian, Radian, SpecializePosAzEl> rad;
        PosDirLonLat<double, DegreeRaw<7>, DegreeRaw<7>, SpecializePosAzEl> deg;
        PosDirLonLat<double, DegreeRaw<8>, DegreeRaw<9>, SpecializePosAzEl> d360;
        PosDirLonLat<double, DegreeRaw<9>, DegreeRaw<9>, SpecializePosAzEl> d180;
        engine().getPos(t, target(c.x, c.y), centre, g, rad);
        engine().getPos(t, target(c.x, c.y), centre, g, deg);
        engine().getPos(t, target(c.x, c.y), centre, g, d360);
        engine().getPos(t, target(c.x, c.y), centre, g, d180);
        EXPECT_NEAR(rad.lon(), c.azRad, 1e-15) << c.what;
        EXPECT_NEAR(deg.lon(), c.azDeg, 1e-13) << c.what;
        EXPECT_NEAR(d360.lon(), c.az360, 1e-13) << c.what;
        EXPECT_NEAR(d180.lon(), c.az180, 1e-13) << c.what;
        EXPECT_EQ(rad.lat(), 0.0) << c.what;
    }
    PosDirLonLat<double, Radian, Radian, SpecializePosLonLat> lonRad;
    PosDirLonLat<double, DegreeRaw<9>, DegreeRaw<9>, SpecializePosLonLat> lon180;
    engine().getPos(t, target(-1, 0), centre, g, lonRad);
    engine().getPos(t, target(-1, 0), centre, g, lon180);
    EXPECT_EQ(lonRad.lon(), kPi);
    EXPECT_EQ(lon180.lon(), -180.0);
    // The TT Cartesian form with a BCRF observer is the TDB form at the converted date.
    PosCartesian<Km> atTT, atTDB;
    engine().getPos(t, Place(NaifIdBody(499)), centre, all, atTT);
    engine().getPos(convertTimeScale(t, TDB(), all.getSafeGeocentricTTmTDB()), Place(NaifIdBody(499)), centre,
                    all, atTDB);
    EXPECT_EQ(atTT.vector(), atTDB.vector());
    EXPECT_EQ(test::errorOf([&] {
                  engine().getPos(convertTimeScale(t, TDB(), all.getSafeGeocentricTTmTDB()),
                                  Place(NaifIdBody(499)), Observer(399, Frame(GCRF{})), all, atTDB);
              }),
              "The observer in the function getPos (TDB...) should be in the frame BCRF");
}

} // namespace
} // namespace orvel

namespace orvel {
namespace {

// The per-call memo returns stored bits: every form gives the same bits with it and without it.
TEST_F(Topocentric, MemoChangesNoBit) {
    const Observer observers[] = {Observer(paris, Frame(LocalCelestiodeticENU{})),
                                  Observer(paris, Frame(BCRF{})), Observer(paris, Frame(TrueOfDate{})),
                                  Observer(399, Frame(TrueOfDate{}))};
    for (const Observer& o : observers)
        for (int body : {301, 4, 10}) {
            for (int i = 0; i < 3; ++i) {
                const JulianDay<TT> date(2458849.5, 0.3 + i / 1440.0);
                PosDirLonLat<double, DegreeRaw<8>, DegreeRaw<9>, SpecializePosAzEl> with, without;
                PosCartesian<Km> airWith, airWithout;
                engine().getPos(date, Place(NaifIdBody(body)), o, all, with);
                engine().getPos(date, Place(NaifIdBody(body)), o, all.selectAirlessModels(), airWith);
                {
                    const ScopedPositionMemoOff off;
                    engine().getPos(date, Place(NaifIdBody(body)), o, all, without);
                    engine().getPos(date, Place(NaifIdBody(body)), o, all.selectAirlessModels(), airWithout);
                }
                // Below the refraction model's reach the elevation is NaN on both paths.
                const double a[2] = {with.lon(), with.lat()}, b[2] = {without.lon(), without.lat()};
                EXPECT_EQ(std::memcmp(a, b, sizeof a), 0)
                    << body << ": " << a[0] << " " << a[1] << " / " << b[0] << " " << b[1];
                EXPECT_EQ(airWith.vector(), airWithout.vector()) << body;
            }
        }
}

} // namespace
} // namespace orvel

namespace orvel {
namespace {

// Airless apparent azimuth and elevation from Paris against skyfield on the
// same DE405 file (ref/topocentric_altaz.py, UT1 = UTC on both sides, no polar
// motion). Tolerance 1 mas on the sky (measured 0.43 mas): the two chains differ in the Earth
// rotation formulation (equinox-based in skyfield, CIO-based here), the
// nutation series and the deflection by Jupiter and Saturn.
TEST_F(Topocentric, AirlessHorizontalPlacesAgreeWithSkyfield) {
    std::ifstream in(std::string(ORVEL_TEST_DIR) + "/topocentric-altaz.csv");
    std::string line;
    std::getline(in, line);
    const AppliedModel airless = all.selectAirlessModels();
    const Observer local(paris, Frame(LocalCelestiodeticENU{}));
    double worst_mas = 0.0;
    int rows = 0;
    while (std::getline(in, line)) {
        std::replace(line.begin(), line.end(), ',', ' ');
        std::istringstream s(line);
        double jd1, jd2, az, el;
        int body;
        s >> jd1 >> jd2 >> body >> az >> el;
        PosDirLonLat<double, Radian, Radian, SpecializePosAzEl> got;
        engine().getPos(JulianDay<TT>(jd1, jd2), Place(NaifIdBody(body)), local, airless, got);
        const double a[3] = {std::cos(got.lat()) * std::sin(got.lon()),
                             std::cos(got.lat()) * std::cos(got.lon()), std::sin(got.lat())};
        const double b[3] = {std::cos(el * kDeg) * std::sin(az * kDeg),
                             std::cos(el * kDeg) * std::cos(az * kDeg), std::sin(el * kDeg)};
        const double c[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
        const double sep_mas = std::atan2(std::sqrt(c[0] * c[0] + c[1] * c[1] + c[2] * c[2]),
                                          a[0] * b[0] + a[1] * b[1] + a[2] * b[2]) /
                               kDeg * 3.6e6;
        EXPECT_LT(sep_mas, 1.0) << "body " << body << " at " << jd1 << "+" << jd2;
        worst_mas = std::max(worst_mas, sep_mas);
        ++rows;
    }
    EXPECT_EQ(rows, 36);
    std::printf("topocentric airless az/el: max %.4f mas\n", worst_mas);
}

} // namespace
} // namespace orvel

namespace orvel {
namespace {

// Positions computed in the engine's parallel blocks (each thread with its own memo) are the bits of the
// sequential ones.
TEST_F(Topocentric, ParallelBlocksGiveTheSequentialBits) {
    ASSERT_TRUE(engine().parallelAllowed);
    std::vector<JulianDay<TT>> dates;
    for (int i = 0; i < 240; ++i)
        dates.emplace_back(2458849.5, i / 240.0);
    const Observer local(paris, Frame(LocalCelestiodeticENU{}));
    const AppliedModel airless = all.selectAirlessModels();
    auto f = [&](const JulianDay<TT>& t) {
        PosCartesian<Km> p;
        engine().getPos(t, Place(NaifIdBody(301)), local, airless, p);
        return p.vector();
    };
    const std::vector<V3> parallel = engine().transformVector(dates, f);
    for (std::size_t i = 0; i < dates.size(); ++i)
        EXPECT_EQ(parallel[i], f(dates[i])) << i;
}

} // namespace
} // namespace orvel
