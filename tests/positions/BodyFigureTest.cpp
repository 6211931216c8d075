// The limb of an ellipsoid, great arcs and Lambert's geodesic distance.
//
// The limb and the arcs are checked by the properties that define them (the
// surface normal at a limb point is perpendicular to the line of sight; the
// arc points lie on the plane of the two ends at multiples of the step from
// the first), not by re-running the formulas. The distance is checked on a
// sphere against a * sigma and on GRS80 against Geoscience Australia's
// published Vincenty example.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "orvel/coordinates/CelestiodeticConversion.h"
#include "orvel/engine/Orvel.h"
#include "orvel/positions/BodyFigure.h"

namespace orvel {
namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kDeg = kPi / 180.0;

using Surface = PosCelestiodetic<Radian, Radian, Km>;

CelestiodeticFrameProperty ellipsoid(double a_km, double f) {
    CelestiodeticFrameProperty e;
    e.equatorialRadius = ScalarQuantity<double, Km>(a_km);
    e.flattening = f;
    e.name = "BodyFixed";
    e.body = NaifIdBody(999);
    return e;
}

Surface point(double lon_rad, double lat_rad, const CelestiodeticFrameProperty& e, double h_km = 0.0) {
    return Surface(PosCelestiodeticRaw<Radian, Radian, Km>(lon_rad, lat_rad, h_km), e);
}

VectorND<double, 3> unit(double lon, double lat) {
    return VectorND<double, 3>(std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat));
}

VectorND<double, 3> cartesianUnit(const Surface& p) {
    PosCartesian<Km> c;
    convertCelestiodeticToCartesian(p, c);
    return c.vector() * (1.0 / norm(c.vector()));
}

double wrapPi(double x) {
    return std::remainder(x, 2.0 * kPi);
}

ScalarQuantity<double, Radian> rad(double x) {
    return ScalarQuantity<double, Radian>(x);
}

TEST(BodyFigureLimb, SphereSeenAlongThePoleIsTheEquatorWalkedWestwards) {
    const CelestiodeticFrameProperty sphere = ellipsoid(1000.0, 0.0);
    const double h = 0.25;
    const std::vector<Surface> limb = computeLimb(VectorND<double, 3>(0.0, 0.0, 2.0), rad(h), sphere);
    ASSERT_EQ(limb.size(), static_cast<std::size_t>(std::ceil(2.0 * kPi / h)));
    EXPECT_NEAR(wrapPi(limb[0].lon() + kPi / 2), 0.0, 1e-15);
    for (std::size_t k = 0; k < limb.size(); ++k) {
        EXPECT_NEAR(limb[k].lat(), 0.0, 1e-15) << k;
        EXPECT_EQ(limb[k].height(), 0.0);
        EXPECT_EQ(limb[k].frameProperty.equatorialRadius.data(), 1000.0);
        if (k > 0) {
            EXPECT_NEAR(wrapPi(limb[k].lon() - limb[k - 1].lon()), -h, 1e-14) << k;
        }
    }
}

TEST(BodyFigureLimb, PointCountExcludesTheClosingPoint) {
    const CelestiodeticFrameProperty sphere = ellipsoid(1.0, 0.0);
    struct Case {
        double step;
        std::size_t count;
    };
    for (const Case& c :
         {Case{kPi / 2, 4}, Case{1.0, 7}, Case{3.0, 3}, Case{7.0, 1}, Case{2.0 * kPi / 3.0001, 4}})
        EXPECT_EQ(computeLimb(VectorND<double, 3>(1.0, 0.0, 0.0), rad(c.step), sphere).size(), c.count)
            << c.step;
}

// On an ellipsoid the limb seen along d is where the surface normal is perpendicular to d; the normal at a
// point of geodetic (lon, lat) is the unit vector of (lon, lat), an independent statement of the property.
TEST(BodyFigureLimb, NormalsArePerpendicularToTheLineOfSight) {
    const CelestiodeticFrameProperty flat = ellipsoid(71492.0, 0.06487);
    const Orvel engine;
    const VectorND<double, 3> directions[] = {{0.0, 0.0, 1.0},   {1.0, 0.0, 0.0}, {0.3, -0.8, 0.5},
                                              {-2.0, 1.0, 0.01}, {0.0, 1.0, 1.0}, {1.0, 1.0, -3.0}};
    for (const VectorND<double, 3>& d : directions) {
        const std::vector<Surface> limb = engine.getLimb(d, rad(0.1), flat);
        ASSERT_EQ(limb.size(), 63u);
        const VectorND<double, 3> dHat = d * (1.0 / norm(d));
        for (const Surface& p : limb)
            EXPECT_NEAR(dot(unit(p.lon(), p.lat()), dHat), 0.0, 1e-14)
                << d << " " << p.lon() << " " << p.lat();
    }
}

TEST(BodyFigureLimb, TheThreeFormsAgreeOnOneDirection) {
    const CelestiodeticFrameProperty earth = makeCelestiodeticFramePropertyWGS84();
    const Orvel engine;
    const double lon = 0.7;
    const double lat = -0.4;
    const std::vector<Surface> a = engine.getLimb(unit(lon, lat) * 5.0, rad(0.3), earth);
    const std::vector<Surface> b = engine.getLimb(point(lon, lat, earth, 12.0), rad(0.3));
    const std::vector<Surface> c =
        engine.getLimb(PosDirLonLat<double, Radian, Radian, SpecializePosLonLat>(lon, lat), rad(0.3), earth);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_EQ(a.size(), c.size());
    for (std::size_t k = 0; k < a.size(); ++k) {
        EXPECT_NEAR(a[k].lon(), b[k].lon(), 1e-15);
        EXPECT_NEAR(a[k].lat(), b[k].lat(), 1e-15);
        EXPECT_NEAR(a[k].lon(), c[k].lon(), 1e-15);
        EXPECT_NEAR(a[k].lat(), c[k].lat(), 1e-15);
    }
}

// A step of zero or less (or NaN) would never end the loops: it is refused.
TEST(BodyFigureSteps, NonPositiveStepsAreRefused) {
    const CelestiodeticFrameProperty sphere = ellipsoid(1.0, 0.0);
    const Surface a = point(0.0, 0.0, sphere);
    const Surface b = point(0.5, 0.2, sphere);
    for (double step : {0.0, -0.0, -1.0, std::nan("")}) {
        EXPECT_THROW(computeLimb(VectorND<double, 3>(0.0, 0.0, 1.0), rad(step), sphere),
                     std::invalid_argument);
        EXPECT_THROW(computeGreatArc(a, b, rad(step)), std::invalid_argument);
        EXPECT_THROW(computeGreatArc(a, a, rad(step)), std::invalid_argument);
    }
    try {
        computeGreatArc(a, b, rad(0.0));
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "The step of the great arc must be strictly positive");
    }
    try {
        computeLimb(VectorND<double, 3>(0.0, 0.0, 1.0), rad(-1.0), sphere);
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "The step of the limb must be strictly positive");
    }
}

TEST(BodyFigureGreatArc, MeridianOfASphereInOneDegreeSteps) {
    const CelestiodeticFrameProperty sphere = ellipsoid(1737.4, 0.0);
    const std::vector<Surface> arc =
        computeGreatArc(point(0.4, 20.0 * kDeg, sphere), point(0.4, 30.5 * kDeg, sphere), rad(kDeg));
    ASSERT_EQ(arc.size(), 10u);
    for (std::size_t j = 0; j < arc.size(); ++j) {
        EXPECT_NEAR(arc[j].lon(), 0.4, 1e-15);
        EXPECT_NEAR(arc[j].lat(), (21.0 + j) * kDeg, 1e-14) << j;
        EXPECT_EQ(arc[j].height(), 0.0);
    }
}

// The angle between the ends is taken by atan2, so arcs beyond a quarter circle are covered in full
// (asin(|u1 x u2|) would fold a 150 degree arc back to 30 degrees).
TEST(BodyFigureGreatArc, ArcsLongerThanAQuarterCircle) {
    const CelestiodeticFrameProperty sphere = ellipsoid(1.0, 0.0);
    struct Case {
        double lon1, lat1, lon2, lat2, step;
        std::size_t count;
    };
    const Case cases[] = {
        // steps chosen not to divide the arcs, so no point falls on the far end within rounding
        {0.0, 0.0, 150.0, 0.0, 11.0, 13},    // along the equator
        {10.0, -60.0, 10.0, 80.0, 15.0, 9},  // along a meridian, 140 degrees
        {0.0, 0.0, 179.0, 0.0, 1.5, 119},    // almost antipodal
        {-170.0, 10.0, 170.0, 10.0, 5.0, 3}, // across the antimeridian, about 19.7 degrees
        {0.0, 40.0, 180.0, 40.0, 7.0, 14},   // over the pole, 100 degrees
    };
    for (const Case& c : cases) {
        const Surface from = point(c.lon1 * kDeg, c.lat1 * kDeg, sphere);
        const Surface to = point(c.lon2 * kDeg, c.lat2 * kDeg, sphere);
        const std::vector<Surface> arc = computeGreatArc(from, to, rad(c.step * kDeg));
        EXPECT_EQ(arc.size(), c.count) << c.lon2 << " " << c.lat2;
        const VectorND<double, 3> u1 = unit(from.lon(), from.lat());
        const VectorND<double, 3> u2 = unit(to.lon(), to.lat());
        const double sigma = std::acos(dot(u1, u2));
        for (std::size_t j = 0; j < arc.size(); ++j) {
            const VectorND<double, 3> v = unit(arc[j].lon(), arc[j].lat());
            const double theta = (j + 1.0) * c.step * kDeg;
            EXPECT_NEAR(dot(v, u1), std::cos(theta), 1e-14) << j;
            EXPECT_NEAR(dot(v, u2), std::cos(sigma - theta), 1e-14) << j;
        }
    }
}

// On an oblate ellipsoid with heights, the points lie on the plane of the ends' centre directions and
// carry geodetic latitudes on the first point's ellipsoid.
TEST(BodyFigureGreatArc, EllipsoidArcLiesInThePlaneOfItsEnds) {
    const CelestiodeticFrameProperty earth = makeCelestiodeticFramePropertyWGS84();
    const CelestiodeticFrameProperty other = ellipsoid(6000.0, 0.01);
    const Surface from = point(-1.2, 0.9, earth, 3.0);
    const Surface to = point(2.0, -0.3, other, 500.0);
    const std::vector<Surface> arc = computeGreatArc(from, to, rad(0.05));
    const VectorND<double, 3> u1 = cartesianUnit(from);
    const VectorND<double, 3> u2 = cartesianUnit(to);
    const double sigma = std::atan2(norm(cross(u1, u2)), dot(u1, u2));
    ASSERT_EQ(arc.size(), static_cast<std::size_t>(std::ceil(sigma / 0.05)) - 1);
    for (std::size_t j = 0; j < arc.size(); ++j) {
        EXPECT_EQ(arc[j].frameProperty.flattening, earth.flattening);
        const VectorND<double, 3> v = cartesianUnit(arc[j]);
        EXPECT_NEAR(dot(v, u1), std::cos((j + 1) * 0.05), 1e-14) << j;
        EXPECT_NEAR(dot(v, cross(u1, u2)), 0.0, 1e-14) << j;
    }
}

TEST(BodyFigureGreatArc, DegenerateEndsGiveNoPointsAndNoNaN) {
    const CelestiodeticFrameProperty sphere = ellipsoid(1.0, 0.0);
    const Surface a = point(0.3, 0.2, sphere);
    EXPECT_TRUE(computeGreatArc(a, a, rad(0.01)).empty());
    EXPECT_TRUE(computeGreatArc(a, point(0.3 - kPi, -0.2, sphere), rad(0.01)).empty());
    EXPECT_TRUE(
        computeGreatArc(point(0.0, kPi / 2, sphere), point(1.0, -kPi / 2, sphere), rad(0.01)).empty());
    EXPECT_TRUE(computeGreatArc(a, point(0.305, 0.2, sphere), rad(0.01)).empty());
    // From the pole the longitude of the first points is the one of the meridian towards the other end.
    const std::vector<Surface> fromPole =
        computeGreatArc(point(0.0, kPi / 2, sphere), point(1.0, 0.0, sphere), rad(0.5));
    ASSERT_EQ(fromPole.size(), 3u);
    for (const Surface& p : fromPole)
        EXPECT_NEAR(p.lon(), 1.0, 1e-15);
}

TEST(BodyFigureDistance, SphereIsRadiusTimesCentralAngle) {
    const CelestiodeticFrameProperty sphere = ellipsoid(6371.0, 0.0);
    struct Case {
        double lon1, lat1, lon2, lat2;
    };
    const Case cases[] = {{0, 0, 90, 0},   {10, 20, 30, 40},  {-170, -80, 170, 85},
                          {0, 0, 0, 1e-7}, {0, 10, 180, -10}, {5, 5, 5, 5}};
    for (const Case& c : cases) {
        const VectorND<double, 3> u = unit(c.lon1 * kDeg, c.lat1 * kDeg);
        const VectorND<double, 3> v = unit(c.lon2 * kDeg, c.lat2 * kDeg);
        const double sigma = std::atan2(norm(cross(u, v)), dot(u, v));
        const double d = distanceGreatArc(point(c.lon1 * kDeg, c.lat1 * kDeg, sphere),
                                          point(c.lon2 * kDeg, c.lat2 * kDeg, sphere))
                             .data();
        EXPECT_NEAR(d, 6371.0 * sigma, 1e-9) << c.lon2 << " " << c.lat2;
    }
}

// Geoscience Australia's worked example of Vincenty's inverse formula on GRS80: Flinders Peak to Buninyong,
// 54972.271 m. Lambert's formula is of order f^2 relative, so 1 m is a safe bound at 55 km.
TEST(BodyFigureDistance, AgreesWithVincentyOnGRS80) {
    const CelestiodeticFrameProperty grs80 = ellipsoid(6378.137, 1.0 / 298.257222101);
    const auto dms = [](double d, double m, double s) { return (d + m / 60.0 + s / 3600.0) * kDeg; };
    const Surface flinders = point(dms(144, 25, 29.52440), -dms(37, 57, 3.72030), grs80);
    const Surface buninyong = point(dms(143, 55, 35.38390), -dms(37, 39, 10.15610), grs80);
    EXPECT_NEAR(distanceGreatArc(flinders, buninyong).data(), 54.972271, 1e-3);
    EXPECT_NEAR(distanceGreatArc(buninyong, flinders).data(), 54.972271, 1e-3);
}

TEST(BodyFigureDistance, CoincidentAndAntipodalPointsAreFinite) {
    const CelestiodeticFrameProperty earth = makeCelestiodeticFramePropertyWGS84();
    const Surface a = point(0.3, 0.5, earth);
    EXPECT_EQ(distanceGreatArc(a, a).data(), 0.0);
    // Antipodes through the poles: the meridian half, pi a (1 - f/2) to first order in f.
    const double poles = distanceGreatArc(point(0.0, kPi / 2, earth), point(0.0, -kPi / 2, earth)).data();
    EXPECT_NEAR(poles, kPi * 6378.137 * (1.0 - earth.flattening / 2.0), 1e-9);
    const double antipodes = distanceGreatArc(a, point(0.3 - kPi, -0.5, earth)).data();
    EXPECT_TRUE(std::isfinite(antipodes));
    EXPECT_GT(antipodes, 19900.0);
    EXPECT_LT(antipodes, 20040.0);
}

} // namespace
} // namespace orvel
