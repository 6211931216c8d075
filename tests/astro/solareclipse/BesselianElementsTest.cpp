// Besselian elements of the Sun, the Moon and the Earth against an independent
// computation and the published canon, and the conversions between the
// fundamental system and the surface.
#include <cmath>
#include <limits>
#include <stdexcept>

#include "SolarEclipseTestUtils.h"

namespace orvel::test {
namespace {

using Elements = BesselPlaneEclipse::BesselianElements;

#include "SolarEclipseReference.inc"

const ElementRow kElementRows[] = {ORVEL_ELEMENT_ROWS};

class BesselianElementsTest : public SolarEclipseSuite {};

// Skyfield on the same DE405 and radii (ref/solar_eclipse_skyfield.py): the two sides differ only in
// their precession-nutation series and light-time iterations (below 1 mas), which is 3e-7 Earth radii at
// the Moon's distance. Tolerances: x, y, z 1e-6 radii; d and mu 5e-9 rad; l1, l2 1e-7; tan f 1e-10.
TEST_F(BesselianElementsTest, AgreeWithSkyfieldOnTheSameEphemeris) {
    const BesselPlaneEclipse bessel = sunMoonEarth();
    for (const ElementRow& r : kElementRows) {
        const Elements e = bessel.computeBesselianElements(JulianDay<TT>(r.jd1, r.jd2));
        SCOPED_TRACE(testing::Message() << r.jd1 << " + " << r.jd2);
        EXPECT_NEAR(e.x, r.x, 1e-6);
        EXPECT_NEAR(e.y, r.y, 1e-6);
        EXPECT_NEAR(e.z, r.z, 1e-6);
        EXPECT_NEAR(std::atan2(e.sinD, e.cosD), r.d_rad, 5e-9);
        EXPECT_NEAR(e.mu, r.mu_rad, 5e-9);
        EXPECT_NEAR(e.l1, r.l1, 1e-7);
        EXPECT_NEAR(e.l2, r.l2, 1e-7);
        EXPECT_NEAR(e.tanF1, r.tanF1, 1e-10);
        EXPECT_NEAR(e.tanF2, r.tanF2, 1e-10);
    }
}

// The published canon at t0 = 18:00 TT. Its l2 and tan f2 have the other sign; its mu refers to the
// ephemeris meridian (mu0 - 0.00417807 deg per second of TT - UT1, here 69.2 s); its lunar radii
// (0.2725076 and 0.272281 Earth radii against 0.272401) move l1 and l2 by up to 1.1e-4.
// Tolerances: x, y 2e-5; d 3e-5 deg; mu 1e-4 deg; l1, l2 2e-4; tan f 2e-7.
TEST_F(BesselianElementsTest, AgreeWithThePublishedElements) {
    struct Case {
        double jd1, x0, y0, d0_deg, l1, l2, tanF1, tanF2, mu0_deg;
    };
    const Case cases[] = {
        {2457987.0, -0.129571, 0.485416, 11.86697, 0.542093, -0.004042, 0.0046222, 0.0045992, 89.24543},
        {2460409.0, -0.318244, 0.219764, 7.5862002, 0.535814, -0.010272, 0.0046683, 0.0046450, 89.591217},
    };
    const BesselPlaneEclipse bessel = sunMoonEarth();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jd1);
        const Elements e = bessel.computeBesselianElements(JulianDay<TT>(c.jd1, 0.25));
        EXPECT_NEAR(e.x, c.x0, 2e-5);
        EXPECT_NEAR(e.y, c.y0, 2e-5);
        EXPECT_NEAR(std::atan2(e.sinD, e.cosD) / kDegRad, c.d0_deg, 3e-5);
        EXPECT_NEAR(e.l1, c.l1, 2e-4);
        EXPECT_NEAR(e.l2, -c.l2, 2e-4);
        EXPECT_NEAR(e.tanF1, c.tanF1, 2e-7);
        EXPECT_NEAR(e.tanF2, -c.tanF2, 2e-7);
        EXPECT_NEAR(e.mu / kDegRad, c.mu0_deg - 0.00417807 * 69.2, 1e-4);
    }
}

// Total (2024-04-08): l2 > 0; annular (2023-10-14): l2 < 0; tan f2 never positive.
TEST_F(BesselianElementsTest, UmbralRadiusSignTellsTotalFromAnnular) {
    const BesselPlaneEclipse bessel = sunMoonEarth();
    const Elements total = bessel.computeBesselianElements(JulianDay<TT>(2460409.0, 0.25));
    const Elements annular = bessel.computeBesselianElements(JulianDay<TT>(2460232.0, 0.25));
    EXPECT_GT(total.l2, 0.0);
    EXPECT_LT(annular.l2, 0.0);
    EXPECT_LT(total.tanF2, 0.0);
    EXPECT_LT(annular.tanF2, 0.0);
}

// The Earth's shadow on the Moon: no sidereal time, every other element finite.
TEST_F(BesselianElementsTest, MuIsNaNForAReceivingBodyOtherThanTheEarth) {
    const BesselPlaneEclipse bessel(*engine, Place(NaifIdBody(10)), Place(NaifIdBody(399)), NaifIdBody(301),
                                    false, engine->getCelestiodeticFrameProperty(NaifIdBody(301)),
                                    Frame(TrueOfDate{}), models());
    const Elements e = bessel.computeBesselianElements(JulianDay<TT>(2460409.0, 0.25));
    EXPECT_TRUE(std::isnan(e.mu));
    for (double v : {e.x, e.y, e.z, e.sinD, e.cosD, e.l1, e.l2, e.tanF1, e.tanF2})
        EXPECT_TRUE(std::isfinite(v));
    EXPECT_EQ(bessel.physicalData.radiusReceiving.data(), 1737.4);
}

TEST_F(BesselianElementsTest, ConstructorRefusesAnEngineWithoutEphemeris) {
    Orvel bare;
    try {
        BesselPlaneEclipse(bare, Place(NaifIdBody(10)), Place(NaifIdBody(301)), NaifIdBody(399), false,
                           makeCelestiodeticFramePropertyWGS84(), Frame(TrueOfDate{}), AppliedModel());
        FAIL() << "no provider accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "No available provider  (DataManager::getProvider)");
    }
}

// The unit-circle identities of the auxiliary angles d1 and d1 - d2 hold for any d on WGS84.
TEST_F(BesselianElementsTest, AuxiliaryAnglesAreUnitPairs) {
    const BesselPlaneEclipse bessel = sunMoonEarth();
    for (double d_deg : {-23.4, -5.0, 0.0, 11.87, 23.4}) {
        const Elements e{
            0.3,   -0.4,   60.0,   std::sin(d_deg * kDegRad), std::cos(d_deg * kDegRad), 1.0, 0.54,
            0.004, 0.0046, -0.0046};
        const auto a = bessel.computeAuxiliaryElements(e);
        EXPECT_NEAR(a.cosD1 * a.cosD1 + a.sinD1 * a.sinD1, 1.0, 1e-15) << d_deg;
        EXPECT_NEAR(a.cosD1MinusD2 * a.cosD1MinusD2 + a.sinD1MinusD2 * a.sinD1MinusD2, 1.0, 1e-15) << d_deg;
        EXPECT_DOUBLE_EQ(a.m, 0.5);
        EXPECT_DOUBLE_EQ(a.mAngle, std::atan2(0.3, -0.4));
    }
}

// A surface point taken into the fundamental system and back lands where it started; the point of the
// limb point at position angle Q projects onto the outline at (sin Q, rho1 cos Q).
TEST_F(BesselianElementsTest, SurfaceAndFundamentalSystemConvertBothWays) {
    const BesselPlaneEclipse bessel = sunMoonEarth();
    const auto [e, a] = bessel.computeElements(JulianDay<TT>(2460409.0, 0.25));
    const CelestiodeticFrameProperty wgs84 = makeCelestiodeticFramePropertyWGS84();
    const double sites[][2] = {
        {-96.8, 32.78}, {2.35, 48.85}, {-104.15, 25.29}, {-150.0, -60.0}, {-60.0, 0.0}};
    for (const auto& s : sites) {
        const PosCelestiodetic<Radian, Radian, Km> p(
            PosCelestiodeticRaw<Radian, Radian, Km>(s[0] * kDegRad, s[1] * kDegRad, 0.0), wgs84);
        const auto q = BesselPlaneEclipse::toPosBessel(e, p);
        const double eta1 = q.eta / a.rho1;
        const double zeta1 = (q.zeta < 0 ? -1.0 : 1.0) * std::sqrt(1.0 - q.xi * q.xi - eta1 * eta1);
        const auto back = bessel.convertPosFundSystemToGeodetic(q.xi, eta1, zeta1, e, a);
        EXPECT_NEAR(back.lon(), s[0] * kDegRad, 1e-9) << s[0] << " " << s[1];
        EXPECT_NEAR(back.lat(), s[1] * kDegRad, 1e-9) << s[0] << " " << s[1];
    }
    for (double q_deg : {0.0, 45.0, 180.0, 300.0}) {
        const auto limb =
            bessel.convertPosFundPlaneToGeodetic(ScalarQuantity<double, Radian>(q_deg * kDegRad), e, a);
        EXPECT_GE(limb.lon(), -3.141592653589793);
        EXPECT_LT(limb.lon(), 3.141592653589793);
        EXPECT_EQ(limb.height(), 0.0);
        const auto q = BesselPlaneEclipse::toPosBessel(e, limb);
        EXPECT_NEAR(q.xi, std::sin(q_deg * kDegRad), 1e-12) << q_deg;
        EXPECT_NEAR(q.eta, a.rho1 * std::cos(q_deg * kDegRad), 1e-12) << q_deg;
    }
}

// Across the wrap of sidereal time (mu from 2 pi to 0) the rate stays the Earth's.
TEST(BesselianDerivativesTest, MuRateSurvivesTheWrapOfSiderealTime) {
    const double rate = 0.25068 * kDegRad; // per minute
    Elements before{0.1, 0.2, 60.0, 0.2, 0.98, 6.283185307179586 - rate, 0.54, 0.004, 0.0046, -0.0046};
    Elements middle = before, after = before;
    middle.mu = 0.0;
    after.mu = rate;
    const auto wrapped =
        BesselPlaneEclipse::computeDerivativesBessel(middle, before, after, 2.0, EclipseShadow::Umbra);
    EXPECT_NEAR(wrapped.muDot, rate, 1e-12);
    std::swap(before.mu, after.mu); // backwards in time: the rate is negative, still one step's worth
    const auto back =
        BesselPlaneEclipse::computeDerivativesBessel(middle, before, after, 2.0, EclipseShadow::Umbra);
    EXPECT_NEAR(back.muDot, -rate, 1e-12);
}

// A point fixed on the Earth moves with it: its velocity is perpendicular to its radius vector.
TEST(BesselianDerivativesTest, ObserverVelocityIsPerpendicularToThePoint) {
    const Elements e{0.1, 0.2, 60.0, std::sin(0.2), std::cos(0.2), 1.0, 0.54, 0.004, 0.0046, -0.0046};
    BesselPlaneEclipse::DerivativeBesselianElements r{};
    r.muDot = 0.2618;
    r.dDot = 1e-5;
    const BesselPlaneEclipse::PosBessel p{0.3, 0.4, std::sqrt(1.0 - 0.25)};
    const auto v = BesselPlaneEclipse::getVelocityObserver(e, r, p);
    EXPECT_NEAR(v.xi * p.xi + v.eta * p.eta + v.zeta * p.zeta, 0.0, 1e-15);
}

} // namespace
} // namespace orvel::test
