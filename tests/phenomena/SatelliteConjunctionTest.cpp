// Conjunctions, distance and latitude extrema of satellites on the synthetic
// circular scene: the expected dates are solved in the test from the exact
// circles, with the light time from each satellite to a fixed Earth. The
// engine converts TT to TDB (about 1.6 ms apart), which the 0.1 s tolerance
// covers; the satellites move 8-17 km/s, so 0.1 s is ~2 km along the orbit.

#include <gtest/gtest.h>

#include <cmath>

#include "orvel/coordinates/PosDirLonLat.h"
#include "orvel/coordinates/PosLonLatDist.h"
#include "phenomena/PhenomenaTestUtils.h"
#include "phenomena/support/SatelliteScene.h"

namespace orvel::test {
namespace {

constexpr double kEpoch = 2460000.5;

/// Earth 4.2 au from the planet, 3 degrees above the equatorial plane.
SatelliteSceneSpec conjunctionScene() {
    SatelliteSceneSpec spec;
    spec.satellites = galileanLikeSatellites();
    const double d = 6.3e8;
    const double beta = 3.0 * M_PI / 180.0;
    const double phi = 0.4;
    spec.earth_km = {d * std::cos(beta) * std::cos(phi), d * std::cos(beta) * std::sin(phi),
                     d * std::sin(beta)};
    return spec;
}

class SatelliteConjunctionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { scene = new SatelliteScene(conjunctionScene()); }
    static void TearDownTestSuite() {
        delete scene;
        scene = nullptr;
    }
    inline static SatelliteScene* scene = nullptr;

    static Observer observer(Frame frame = Frame(GCRF{})) { return Observer(NaifIdBody(399), frame); }

    /// Satellite i relative to the Earth at the emission of the light received at t (TDB JD).
    static Vec3 seen(std::size_t i, double t) {
        const Vec3& earth = scene->spec().earth_km;
        double te = t;
        Vec3 d{};
        for (int k = 0; k < 6; ++k) {
            d = sub(scene->satelliteFromPlanet(i, te), earth);
            te = t - norm(d) / SatelliteScene::kClight / 86400.0;
        }
        return d;
    }
    /// Gnomonic (xi, eta) about the planet (fixed at the origin) with north = BCRF z.
    static std::array<double, 2> plane(std::size_t i, double t) {
        const Vec3 p = scale(scene->spec().earth_km, -1.0);
        const Vec3 w = scale(p, 1.0 / norm(p));
        Vec3 east = cross({0.0, 0.0, 1.0}, w);
        east = scale(east, 1.0 / norm(east));
        const Vec3 north = cross(w, east);
        const Vec3 d = seen(i, t);
        return {dot(d, east) / dot(d, w), dot(d, north) / dot(d, w)};
    }
};

TEST_F(SatelliteConjunctionTest, SceneReproducesTheCircles) {
    // The Chebyshev fit and the SPK writer: positions from the engine equal
    // the exact circle to well under a metre.
    const AppliedModel geometric = scene->geometricModels();
    for (std::size_t i = 0; i < 4; ++i) {
        for (double dt : {0.0, 0.37, 5.125, 39.9}) {
            // JulianDay<TDB> avoids the TT-TDB step.
            const JulianDay<TDB> t(std::floor(kEpoch + dt), kEpoch + dt - std::floor(kEpoch + dt));
            PosLonLatDist<Radian, Radian, Km> p;
            scene->engine().getPos(t, Place(NaifIdBody(scene->spec().satellites[i].id)),
                                   Observer(NaifIdBody(599), Frame(BCRF{})), geometric, p);
            const Vec3 expected = scene->satelliteFromPlanet(i, kEpoch + dt);
            EXPECT_NEAR(p.dist(), norm(expected), 1e-3) << i << " " << dt;
            EXPECT_NEAR(p.lon(), std::atan2(expected[1], expected[0]), 1e-9) << i << " " << dt;
        }
    }
}

TEST_F(SatelliteConjunctionTest, EqualPlaneCoordinatesAlongTheProjectedEquator) {
    const double t0 = kEpoch + 1.0;
    const double t1 = kEpoch + 8.0;
    const auto expectedDates =
        scanRoots([](double t) { return plane(0, t)[0] - plane(1, t)[0]; }, t0, t1, 0.01);
    ASSERT_GE(expectedDates.size(), 3u);
    const AppliedModel models = scene->lightTimeModels();
    const auto events = scene->engine().getConjunctionPhenomenaEqPlanet(
        ttJd(t0), ttJd(t1), NaifIdBody(501), NaifIdBody(502), NaifIdBody(599), observer(),
        ScalarQuantity<double, Second>(0.1), models);
    const auto swapped = scene->engine().getConjunctionPhenomenaEqPlanet(
        ttJd(t0), ttJd(t1), NaifIdBody(502), NaifIdBody(501), NaifIdBody(599), observer(),
        ScalarQuantity<double, Second>(0.1), models);
    ASSERT_EQ(events.size(), expectedDates.size());
    ASSERT_EQ(swapped.size(), expectedDates.size());
    for (std::size_t k = 0; k < events.size(); ++k) {
        const double t = expectedDates[k];
        EXPECT_NEAR(secondsFrom(std::get<0>(events[k]), t), 0.0, 0.1) << k;
        EXPECT_NEAR(secondsFrom(std::get<0>(swapped[k]), t), 0.0, 0.1) << k;
        // Seen from 3 degrees above the plane, the satellite beyond the planet
        // (the farther one) projects to the north: it is the Superior one.
        const bool firstFarther = norm(seen(0, t)) > norm(seen(1, t));
        EXPECT_EQ(std::get<1>(events[k]),
                  firstFarther ? ConjunctionPhenomena::Superior : ConjunctionPhenomena::Inferior)
            << k;
        EXPECT_NE(std::get<1>(events[k]), std::get<1>(swapped[k])) << k;
    }
    // A span shorter than the time between two conjunctions holds none.
    const double gap = expectedDates[1] - expectedDates[0];
    EXPECT_TRUE(scene->engine()
                    .getConjunctionPhenomenaEqPlanet(ttJd(expectedDates[0] + 0.1 * gap),
                                                     ttJd(expectedDates[0] + 0.9 * gap), NaifIdBody(501),
                                                     NaifIdBody(502), NaifIdBody(599), observer(),
                                                     ScalarQuantity<double, Second>(0.1), models)
                    .empty());
}

TEST_F(SatelliteConjunctionTest, PlaneCoordinatesDoNotDependOnTheObserversFrame) {
    // The pole is the BCRF z axis, so in GCRF the rotation is 0 and X', Y' are
    // the gnomonic coordinates; in the ecliptic frame the pole's position
    // angle is about 20 degrees, and the rotation must bring back the same values.
    const AppliedModel models = scene->lightTimeModels();
    for (double dt : {1.3, 2.7}) {
        const double t = kEpoch + dt;
        const auto inGcrf = scene->engine().getPosSatTanPlaneEqPlanet(ttJd(t), NaifIdBody(503),
                                                                      NaifIdBody(599), observer(), models);
        const auto inEcliptic = scene->engine().getPosSatTanPlaneEqPlanet(
            ttJd(t), NaifIdBody(503), NaifIdBody(599), observer(Frame(EclipticJ2000{})), models);
        const auto expected = plane(2, t);
        EXPECT_NEAR(inGcrf.first(), expected[0], 1e-10);
        EXPECT_NEAR(inGcrf.second(), expected[1], 1e-10);
        EXPECT_NEAR(inEcliptic.first(), expected[0], 1e-10);
        EXPECT_NEAR(inEcliptic.second(), expected[1], 1e-10);
    }
}

TEST_F(SatelliteConjunctionTest, ConjunctionsWithThePlanetAreClassedByDistance) {
    // Daily samples resolve only the slow outer satellite (16.7-day orbit).
    const double t0 = kEpoch + 0.5;
    const double t1 = kEpoch + 39.0;
    const auto ra = [](const Vec3& v) { return std::atan2(v[1], v[0]); };
    const Vec3 planet = scale(scene->spec().earth_km, -1.0);
    const auto expected = scanRoots(
        [&](double t) { return std::remainder(ra(seen(3, t)) - ra(planet), 2 * M_PI); }, t0, t1, 0.05);
    const auto events = scene->engine().getConjunctionPhenomena(
        ttJd(t0), ttJd(t1), Place(NaifIdBody(504)), NaifIdBody(599), observer(),
        ScalarQuantity<double, Second>(0.1), scene->lightTimeModels());
    ASSERT_EQ(events.size(), expected.size());
    ASSERT_GE(events.size(), 4u);
    for (std::size_t k = 0; k < events.size(); ++k) {
        EXPECT_NEAR(secondsFrom(std::get<0>(events[k]), expected[k]), 0.0, 0.1) << k;
        const bool inFront = norm(seen(3, expected[k])) < norm(planet);
        EXPECT_EQ(std::get<1>(events[k]),
                  inFront ? ConjunctionPhenomena::Inferior : ConjunctionPhenomena::Superior)
            << k;
    }
}

TEST_F(SatelliteConjunctionTest, DistanceAndLatitudeExtremaOfAFastSatelliteAreSampledHourly) {
    // Io's extrema come 0.885 day apart: a daily (distance) or 4-day (latitude)
    // grid would alias them. The expected dates are the zeros of the rates.
    const double t0 = kEpoch + 1.0;
    const double t1 = kEpoch + 7.0;
    const double h = 1e-4;
    const auto rate = [h](const std::function<double(double)>& f) {
        return [f, h](double t) { return f(t + h) - f(t - h); };
    };
    const auto distance = [](double t) { return norm(seen(0, t)); };
    const auto latitude = [](double t) {
        const Vec3 v = seen(0, t);
        return std::atan2(v[2], std::hypot(v[0], v[1]));
    };
    const auto expectedDistance = scanRoots(rate(distance), t0, t1, 0.02);
    const auto expectedLatitude = scanRoots(rate(latitude), t0, t1, 0.02);
    ASSERT_GE(expectedDistance.size(), 6u);
    const AppliedModel models = scene->lightTimeModels();
    const auto d =
        scene->engine().getDistancePhenomena(ttJd(t0), ttJd(t1), NaifIdBody(501), observer(),
                                             {DistancePhenomena::Minimal, DistancePhenomena::Maximal},
                                             ScalarQuantity<double, Second>(1.0), models);
    const auto l =
        scene->engine().getLatitudePhenomena(ttJd(t0), ttJd(t1), NaifIdBody(501), observer(),
                                             {LatitudePhenomena::Minimal, LatitudePhenomena::Maximal},
                                             ScalarQuantity<double, Second>(1.0), models);
    // An extremum is flat: its date is defined to about a minute.
    ASSERT_EQ(d.size(), expectedDistance.size());
    for (std::size_t k = 0; k < d.size(); ++k)
        EXPECT_NEAR(secondsFrom(std::get<0>(d[k]), expectedDistance[k]), 0.0, 60.0) << k;
    ASSERT_EQ(l.size(), expectedLatitude.size());
    for (std::size_t k = 0; k < l.size(); ++k)
        EXPECT_NEAR(secondsFrom(std::get<0>(l[k]), expectedLatitude[k]), 0.0, 60.0) << k;
}

} // namespace
} // namespace orvel::test
