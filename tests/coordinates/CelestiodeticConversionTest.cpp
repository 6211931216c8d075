// Celestiodetic conversions against ERFA (eraGc2gde, eraGd2gce) and the SOFA test
// point, the branch cases of the closed form, the ray-ellipsoid intersection and the
// ellipsoid records.
//
// ref/celestiodetic_grid.py wrote ref/celestiodetic_grid.csv with python3-erfa: a grid
// of latitudes (poles, 1e-7 deg from them, the equator and 1e-8 deg from it, ...)
// times heights from -100 km to 1e6 km, on the WGS84 and Mars ellipsoids.
// Tolerances:
//   cartesian -> celestiodetic  1e-12 rad, 1e-9 km against the grid point (eraGd2gce is
//                               a closed formula, exact to rounding; 1e-9 km is 5 ulps at
//                               1e6 km), and against eraGc2gde within 1e-12 rad / 1e-9 km
//                               plus ERFA's own distance from the grid point (its
//                               iteration leaves up to 2e-10 rad at large heights)
//   celestiodetic -> cartesian  1e-9 km + 2e-16 |p| against eraGd2gce (the same
//                               closed formula, rounded in another order)
// The grid test reports its largest errors.

#include "orvel/coordinates/CelestiodeticConversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace orvel {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct GridRow {
    std::string body;
    double lon, lat, h, x, y, z, lonBack, latBack, hBack;
};

std::vector<GridRow> readGrid() {
    std::ifstream in(std::string(ORVEL_TEST_DIR) + "/ref/celestiodetic_grid.csv");
    std::vector<GridRow> rows;
    std::string line;
    std::getline(in, line); // header
    while (std::getline(in, line)) {
        std::istringstream ss(line);
        GridRow r;
        std::getline(ss, r.body, ',');
        double* fields[] = {&r.lon, &r.lat, &r.h, &r.x, &r.y, &r.z, &r.lonBack, &r.latBack, &r.hBack};
        for (double* v : fields) {
            std::string cell;
            std::getline(ss, cell, ',');
            *v = std::stod(cell);
        }
        rows.push_back(r);
    }
    return rows;
}

CelestiodeticFrameProperty ellipsoidOf(const std::string& body) {
    return body == "WGS84" ? makeCelestiodeticFramePropertyWGS84()
                           : makeCelestiodeticFrameProperty(499, 3396.19, 3396.19, 3376.20);
}

double lonDiff(double a, double b) {
    const double d = std::fabs(std::remainder(a - b, 2 * kPi));
    return d;
}

TEST(CelestiodeticConversion, SofaTestPoint) {
    // SOFA's test of eraGc2gde on WGS84: (2e6, 3e6, 5.244e6) m.
    std::tuple<double, double, double> out;
    convertCartesianToCelestiodetic(PosCartesian<Km>(2000.0, 3000.0, 5244.0), 6378.137, 0.0033528106647474805,
                                    out);
    EXPECT_NEAR(std::get<0>(out), 0.982793723247329, 1e-14);
    EXPECT_NEAR(std::get<1>(out), 0.9716018481907546, 1e-14);
    EXPECT_NEAR(std::get<2>(out), 0.3314172461426, 1e-12); // km
}

TEST(CelestiodeticConversion, GridAgreesWithErfaBothWays) {
    const std::vector<GridRow> rows = readGrid();
    ASSERT_EQ(rows.size(), 1200u);
    double maxLat = 0, maxLon = 0, maxH = 0, maxXyz = 0, maxErfa = 0;
    for (const GridRow& r : rows) {
        SCOPED_TRACE(::testing::Message() << r.body << " lon " << r.lon << " lat " << r.lat << " h " << r.h);
        const CelestiodeticFrameProperty e = ellipsoidOf(r.body);

        PosCelestiodetic<Radian, Radian, Km> q;
        convertCartesianToCelestiodetic(PosCartesian<Km>(r.x, r.y, r.z), e, q);
        // Against the grid point itself (eraGd2gce is a closed formula, exact to rounding) ...
        EXPECT_LE(lonDiff(q.lon(), r.lon), 1e-12) << "wanted " << r.lon << " got " << q.lon();
        EXPECT_NEAR(q.lat(), r.lat, 1e-12);
        EXPECT_NEAR(q.height(), r.h, 1e-9);
        // ... and against eraGc2gde, within the distance of ERFA's own answer from that point (its
        // iteration leaves up to 2e-11 rad at heights of 1e4 km on WGS84, 2e-10 rad on Mars).
        EXPECT_LE(lonDiff(q.lon(), r.lonBack), 1e-12 + lonDiff(r.lonBack, r.lon));
        EXPECT_NEAR(q.lat(), r.latBack, 1e-12 + std::fabs(r.latBack - r.lat));
        EXPECT_NEAR(q.height(), r.hBack, 1e-9 + std::fabs(r.hBack - r.h));
        maxErfa = std::max({maxErfa, std::fabs(r.latBack - r.lat)});
        EXPECT_EQ(q.frameProperty.name, e.name);
        EXPECT_EQ(q.frameProperty.body.id, e.body.id);
        maxLon = std::max(maxLon, lonDiff(q.lon(), r.lon));
        maxLat = std::max(maxLat, std::fabs(q.lat() - r.lat));
        maxH = std::max(maxH, std::fabs(q.height() - r.h));

        PosCartesian<Km> p;
        convertCelestiodeticToCartesian(PosCelestiodetic<Radian, Radian, Km>(
                                            PosCelestiodeticRaw<Radian, Radian, Km>(r.lon, r.lat, r.h), e),
                                        p);
        const double norm = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
        const double tol = 1e-9 + 2e-16 * norm;
        EXPECT_NEAR(p.x(), r.x, tol);
        EXPECT_NEAR(p.y(), r.y, tol);
        EXPECT_NEAR(p.z(), r.z, tol);
        maxXyz = std::max({maxXyz, std::fabs(p.x() - r.x), std::fabs(p.y() - r.y), std::fabs(p.z() - r.z)});
    }
    std::cout << "round trip through eraGd2gce: max |lon| " << maxLon << " rad, |lat| " << maxLat
              << " rad, |h| " << maxH << " km (eraGc2gde's own |lat| " << maxErfa
              << " rad); max |xyz - eraGd2gce| " << maxXyz << " km\n";
}

TEST(CelestiodeticConversion, BranchCasesOfTheClosedForm) {
    const double a = 6378.137, f = 0.0033528106647474805, b = a * (1 - f);
    struct Case {
        const char* what;
        double x, y, z, lon, lat, h;
    };
    const Case cases[] = {
        {"on the equator at a", a, 0, 0, 0, 0, 0},
        {"equatorial plane, y axis", 0, a + 5, 0, kPi / 2, 0, 5},
        {"equatorial plane, -x", -a - 1, 0, 0, kPi, 0, 1},
        {"north pole", 0, 0, b, 0, kPi / 2, 0},
        {"below the south pole", 0, 0, -b - 1, 0, -kPi / 2, 1},
        {"centre", 0, 0, 0, 0, kPi / 2, -b},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::tuple<double, double, double> out;
        convertCartesianToCelestiodetic(PosCartesian<Km>(c.x, c.y, c.z), a, f, out);
        EXPECT_DOUBLE_EQ(std::get<0>(out), c.lon);
        EXPECT_DOUBLE_EQ(std::get<1>(out), c.lat);
        EXPECT_NEAR(std::get<2>(out), c.h, 1e-12);
    }
}

TEST(CelestiodeticConversion, DegenerateInputGivesNaN) {
    std::tuple<double, double, double> out;
    convertCartesianToCelestiodetic(PosCartesian<Km>(1.0, 2.0, kNaN), 6378.137, 0.0033528106647474805, out);
    EXPECT_TRUE(std::isnan(std::get<1>(out)));
    EXPECT_TRUE(std::isnan(std::get<2>(out)));
    // So close to the centre that the resolvent cubic has a negative discriminant.
    convertCartesianToCelestiodetic(PosCartesian<Km>(1.0, 0.0, 1.0), 6378.137, 0.0033528106647474805, out);
    EXPECT_TRUE(std::isnan(std::get<1>(out)));
}

TEST(CelestiodeticConversion, IntersectionOfARayWithTheEllipsoid) {
    const double a = 6378.137, f = 0.0033528106647474805, b = a * (1 - f);
    struct Case {
        const char* what;
        double x, y, z, lon, lat, dist;
    };
    const Case cases[] = {
        {"x axis", 1, 0, 0, 0, 0, a},
        {"-y axis", 0, -3, 0, -kPi / 2, 0, a},
        {"north pole, position vector", 0, 0, 1e8, 0, kPi / 2, b},
        {"south pole, position vector", 0, 0, -1e8, 0, -kPi / 2, b},
        // Scale-free branch test: a unit direction along the polar axis is no equatorial direction.
        {"north pole, unit direction", 0, 0, 1, 0, kPi / 2, b},
        {"south pole, unit direction", 0, 0, -1, 0, -kPi / 2, b},
        // Just inside the equatorial band of a unit direction (z / |d| < 0.001).
        {"near the equator, unit direction", 0.9999995, 0, 0.0009, 0, std::atan2(0.0009, 0.9999995), kNaN},
        {"45 deg", 1, 0, 1, 0, kPi / 4, a * b * std::sqrt(2.0 / (a * a + b * b))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::tuple<double, double, double> out;
        intersectDirectionWithEllipsoid(PosCartesian<Km>(c.x, c.y, c.z), a, f, out);
        EXPECT_NEAR(std::get<0>(out), c.lon, 1e-15);
        EXPECT_NEAR(std::get<1>(out), c.lat, 1e-15);
        // The point lies on the ellipsoid.
        const double lat = std::get<1>(out), d = std::get<2>(out);
        const double rho = d * std::cos(lat), zz = d * std::sin(lat);
        EXPECT_NEAR(rho * rho / (a * a) + zz * zz / (b * b), 1.0, 1e-15);
        if (!std::isnan(c.dist)) {
            EXPECT_NEAR(d, c.dist, 1e-9);
        }
    }
    // The result does not depend on the length of the direction.
    std::tuple<double, double, double> small, large;
    intersectDirectionWithEllipsoid(PosCartesian<Km>(1e-3, 2e-3, 3e-3), a, f, small);
    intersectDirectionWithEllipsoid(PosCartesian<Km>(1e7, 2e7, 3e7), a, f, large);
    EXPECT_NEAR(std::get<2>(small), std::get<2>(large), 1e-9);
    EXPECT_NEAR(std::get<1>(small), std::get<1>(large), 1e-15);

    std::tuple<double, double, double> zero;
    intersectDirectionWithEllipsoid(PosCartesian<Km>(0, 0, 0), a, f, zero);
    EXPECT_TRUE(std::isnan(std::get<2>(zero)));
}

TEST(CelestiodeticConversion, EllipsoidRecords) {
    const CelestiodeticFrameProperty earth = makeCelestiodeticFramePropertyWGS84();
    EXPECT_EQ(earth.equatorialRadius.data(), 6378.137);
    EXPECT_EQ(earth.flattening, 0.0033528106647474805);
    EXPECT_STREQ(earth.name, "WGS84");
    EXPECT_EQ(earth.body.id, 399);

    // Mars: f = (3396.19 - 3376.20) / 3396.19, whatever the second radius.
    for (double r2 : {3396.19, 3390.0}) {
        const CelestiodeticFrameProperty mars = makeCelestiodeticFrameProperty(499, 3396.19, r2, 3376.20);
        EXPECT_EQ(mars.equatorialRadius.data(), 3396.19);
        EXPECT_NEAR(mars.flattening, 0.005886007555525526, 1e-17);
        EXPECT_STREQ(mars.name, "BodyFixed");
        EXPECT_EQ(mars.body.id, 499);
    }
    EXPECT_EQ(makeCelestiodeticFrameProperty(301, 1737.4, 1737.4, 1737.4).flattening, 0.0);
}

TEST(CelestiodeticConversion, ReducedLatitude) {
    // tan(phi) = tan(beta) / (1 - f): on WGS84 a reduced latitude of 45 deg is 45.09607 deg geodetic.
    const CelestiodeticFrameProperty e = makeCelestiodeticFramePropertyWGS84();
    ScalarQuantity<double, Radian> out;
    convertReducedLatitudeToCelestiodeticLatitude(ScalarQuantity<double, Radian>(kPi / 4), e, out);
    EXPECT_NEAR(out.data(), std::atan(1.0 / (1.0 - e.flattening)), 1e-16);
    convertReducedLatitudeToCelestiodeticLatitude(ScalarQuantity<double, Radian>(0.0), e, out);
    EXPECT_EQ(out.data(), 0.0);
}

TEST(CelestiodeticConversion, PlanetographicLongitude) {
    const PosCelestiodetic<Radian, Radian, Km> q(
        PosCelestiodeticRaw<Radian, Radian, Km>(0.5, 0.2, 3.0),
        makeCelestiodeticFrameProperty(499, 3396.19, 3396.19, 3376.2));
    struct Case {
        bool direct;
        double lon;
    };
    for (const Case& c : {Case{true, -0.5}, Case{false, 0.5}}) {
        PosPlanetographic<Radian, Radian, Km> out;
        convertCelestiodeticToPlanetographic(q, c.direct, out);
        EXPECT_EQ(out.lon(), c.lon);
        EXPECT_EQ(out.lat(), 0.2);
        EXPECT_EQ(out.height(), 3.0);
        EXPECT_EQ(out.frameProperty.body.id, 499);
    }
    // The Sun, the Earth and the Moon never count as direct; other bodies by the sign of the rate.
    struct Body {
        int id;
        double rate;
        bool direct;
    };
    const Body bodies[] = {{10, 14.18, false},    {399, 360.98, false}, {301, 13.17, false},
                           {499, 350.89, true},   {599, 870.5, true},   {299, -1.48, false},
                           {799, -501.16, false}, {999, 0.0, true}};
    for (const Body& b : bodies)
        EXPECT_EQ(isPlanetographicLongitudeDirect(b.id, b.rate), b.direct) << b.id;
}

} // namespace
} // namespace orvel
