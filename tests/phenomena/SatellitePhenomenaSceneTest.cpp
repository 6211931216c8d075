// Satellite-planet phenomena on the synthetic scene. The expected instants
// are solved in the test from the exact circles with the physical
// definitions, not the library's equations: an eclipse while the Sun-
// satellite line hits the planet beyond it, an occultation while the line of
// sight does, a transit while the line of sight meets the lit part of the
// disk, a shadow transit while the shadow falls on the visible hemisphere.
// An oblate planet becomes a sphere of the equatorial radius when z is
// divided by 1 - f, which keeps lines, tangency and polar planes. Light
// times: eclipses are seen |satellite - Earth| / c after the instant at the
// satellite, shadow transits |planet - Earth| / c after the instant at the
// planet (the satellite then taken |satellite| / c earlier), occultations and
// transits at the Earth with the satellite dated back by its light time.
// Tolerance 0.1 s (the satellites move at most 17 km/s; TT - TDB, about
// 1.6 ms here, is below it).

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>

#include "orvel/engine/execution/Concurrency.h"
#include "orvel/phenomena/SatelliteEquations.h"
#include "phenomena/PhenomenaTestUtils.h"
#include "phenomena/support/SatelliteScene.h"
#include <cstring>
#include <set>

namespace orvel::test {
namespace {

using K = SatPlanetPhenomenaType;
constexpr double kEpoch = 2460000.5;
constexpr double kDay = 86400.0;
const double kDeg = M_PI / 180.0;

SatelliteSceneSpec sceneSpec(double phaseDeg, double sunLatDeg, double earthLatDeg, double flattening) {
    SatelliteSceneSpec spec;
    spec.satellites = galileanLikeSatellites();
    spec.flattening = flattening;
    const auto at = [](double d, double lon, double lat) {
        return Vec3{d * std::cos(lat) * std::cos(lon), d * std::cos(lat) * std::sin(lon), d * std::sin(lat)};
    };
    spec.sun_km = at(7.8e8, 0.0, sunLatDeg * kDeg);
    spec.earth_km = at(6.3e8, phaseDeg * kDeg, earthLatDeg * kDeg);
    spec.days = 14.0;
    return spec;
}

/// The expected events of one scene, from the definitions above.
class Expected {
public:
    explicit Expected(const SatelliteScene& scene) : scene_(scene), spec_(scene.spec()) {
        squash_ = 1.0 / (1.0 - spec_.flattening);
    }

    struct Event {
        int satellite;
        K kind;
        double observed;
    };

    std::vector<Event> all(double t0, double t1) const {
        std::vector<Event> out;
        for (std::size_t i = 0; i < spec_.satellites.size(); ++i) {
            const int id = spec_.satellites[i].id;
            addRoots(
                out, id, K::EclipseDisappearance, K::EclipseReappearance, t0, t1,
                [&](double t) { return eclipseMargin(i, t); },
                [&](double t) { return t + lightTime(sat(i, t), earth()); });
            addRoots(
                out, id, K::OccultationDisappearance, K::OccultationReappearance, t0, t1,
                [&](double t) { return occultationMargin(i, t); }, [](double t) { return t; });
            addRoots(
                out, id, K::TransitIngress, K::TransitEgress, t0, t1,
                [&](double t) { return transitMargin(i, t); }, [](double t) { return t; });
            addRoots(
                out, id, K::ShadowIngress, K::ShadowEgress, t0, t1,
                [&](double t) { return shadowMargin(i, t); },
                [&](double t) {
                    return t + lightTime(Vec3{0, 0, 0}, earth());
                });
        }
        return out;
    }

    /// Satellite i when the light it sends to `to` at t leaves it.
    Vec3 emitted(std::size_t i, const Vec3& to, double t) const {
        double te = t;
        for (int k = 0; k < 6; ++k)
            te = t - lightTime(sat(i, te), to);
        return sat(i, te);
    }
    Vec3 sat(std::size_t i, double t) const { return add(spec_.planet_km, scene_.satelliteFromPlanet(i, t)); }
    Vec3 earth() const { return spec_.earth_km; }
    Vec3 sun() const { return spec_.sun_km; }
    static double lightTime(const Vec3& a, const Vec3& b) {
        return norm(sub(a, b)) / SatelliteScene::kClight / kDay;
    }

    double eclipseMargin(std::size_t i, double t) const {
        const Vec3 s = sat(i, t);
        if (dot(s, sun()) >= 0)
            return -a();
        return a() - lineDistance(sq(sun()), sq(s));
    }
    double occultationMargin(std::size_t i, double t) const {
        const Vec3 s = emitted(i, earth(), t);
        if (dot(s, earth()) >= 0)
            return -a();
        return a() - lineDistance(sq(earth()), sq(s));
    }
    double transitMargin(std::size_t i, double t) const {
        const Vec3 s = emitted(i, earth(), t);
        return onPartOfDisk(earth(), s, sun());
    }
    double shadowMargin(std::size_t i, double t) const {
        // t at the planet: the satellite seen from the planet's centre.
        const Vec3 s = emitted(i, Vec3{0, 0, 0}, t);
        return onPartOfDisk(sun(), s, earth());
    }

private:
    double a() const { return spec_.equatorialRadius_km; }
    Vec3 sq(const Vec3& v) const { return {v[0], v[1], v[2] * squash_}; }
    static double lineDistance(const Vec3& from, const Vec3& through) {
        const Vec3 d = sub(through, from);
        return norm(cross(from, d)) / norm(d);
    }
    /// The line from `from` through s, past s, on the planet's surface where
    /// it faces `other` (G(other, p) > 0): the least of the two margins, km.
    double onPartOfDisk(const Vec3& fromRaw, const Vec3& sRaw, const Vec3& otherRaw) const {
        if (dot(sRaw, fromRaw) <= 0)
            return -a();
        const Vec3 from = sq(fromRaw);
        const Vec3 s = sq(sRaw);
        const Vec3 other = sq(otherRaw);
        const double d = lineDistance(from, s);
        const double miss = a() - d;
        if (miss < 0)
            return miss;
        const Vec3 u = scale(sub(s, from), 1.0 / norm(sub(s, from)));
        const double lambda = -dot(from, u) - std::sqrt(a() * a() - d * d);
        const Vec3 p = add(from, scale(u, lambda));
        const double side = (dot(p, other) - a() * a()) / norm(other);
        return std::min(miss, side);
    }
    template <class M, class O>
    void addRoots(std::vector<Event>& out, int id, K up, K down, double t0, double t1, const M& margin,
                  const O& observed) const {
        for (double t : scanRoots(margin, t0, t1, 0.002)) {
            const bool rising = margin(t + 1e-5) > margin(t - 1e-5);
            out.push_back({id, rising ? up : down, observed(t)});
        }
    }

    const SatelliteScene& scene_;
    const SatelliteSceneSpec& spec_;
    double squash_;
};

Observer earthObserver() {
    return Observer(NaifIdBody(399), Frame(GCRF{}));
}
const std::vector<NaifIdBody> kSatellites{NaifIdBody(501), NaifIdBody(502), NaifIdBody(503), NaifIdBody(504)};

std::vector<SatPlanetPhenomena> predict(SatelliteScene& scene, double t0, double t1,
                                        SatPlanetPhenomenaRequest request,
                                        const std::vector<NaifIdBody>& satellites = kSatellites) {
    return scene.engine().getSatPlanetPhenomenaPrediction(
        ttJd(t0), ttJd(t1), satellites, NaifIdBody(599), earthObserver(), request,
        ScalarQuantity<double, Second>(0.1), scene.lightTimeModels());
}

/// Every expected event strictly inside [t0, t1] found once within `tol` s, and nothing else.
void expectSameEvents(const std::vector<SatPlanetPhenomena>& found,
                      const std::vector<Expected::Event>& expected, double t0, double t1, double tol) {
    const double edge = 0.01;
    std::vector<Expected::Event> want;
    for (const auto& e : expected)
        if (e.observed > t0 + edge && e.observed < t1 - edge)
            want.push_back(e);
    std::vector<const SatPlanetPhenomena*> got;
    for (const auto& d : found) {
        const double t = d.greatest.date.date1() + d.greatest.date.date2();
        if (t > t0 + edge && t < t1 - edge)
            got.push_back(&d);
    }
    EXPECT_EQ(got.size(), want.size());
    for (const auto& e : want) {
        const SatPlanetPhenomena* match = nullptr;
        for (const SatPlanetPhenomena* d : got)
            if (static_cast<std::int32_t>(d->satellite) == e.satellite && d->type == e.kind &&
                std::fabs(secondsFrom(d->greatest.date, e.observed)) < 60.0)
                match = d;
        ASSERT_NE(match, nullptr) << e.satellite << " " << satPlanetPhenomenaCode(e.kind) << " at "
                                  << std::fixed << e.observed;
        EXPECT_NEAR(secondsFrom(match->greatest.date, e.observed), 0.0, tol)
            << e.satellite << " " << satPlanetPhenomenaCode(e.kind);
    }
}

TEST(SatellitePhenomenaScene, SphericalPlanetObserverFarFromTheSun) {
    // 80 degrees from the Sun: shadow and occultation zones are apart, so
    // every event is seen; the lit disk is bounded by the limb and the terminator.
    SatelliteScene scene(sceneSpec(80.0, 0.0, 0.0, 0.0));
    const double t0 = kEpoch + 1.0;
    const double t1 = kEpoch + 9.0;
    const auto found = predict(scene, t0, t1, SatPlanetPhenomenaRequest::Minimal);
    const auto expected = Expected(scene).all(t0, t1);
    std::map<K, int> kinds;
    for (const auto& e : expected)
        ++kinds[e.kind];
    EXPECT_EQ(kinds.size(), 8u);
    expectSameEvents(found, expected, t0, t1, 0.1);
    for (std::size_t i = 1; i < found.size(); ++i)
        EXPECT_FALSE(found[i].greatest.date < found[i - 1].greatest.date) << i;
}

TEST(SatellitePhenomenaScene, OblatePlanetSunAndObserverOffTheEquator) {
    // f = 0.065, Sun 3 degrees north and the observer 1 degree south of the
    // equatorial plane, 30 degrees apart: the lines graze the flattened figure.
    SatelliteScene scene(sceneSpec(30.0, 3.0, -1.0, 0.065));
    const double t0 = kEpoch + 1.0;
    const double t1 = kEpoch + 9.0;
    const auto found = predict(scene, t0, t1, SatPlanetPhenomenaRequest::Minimal);
    const auto expected = Expected(scene).all(t0, t1);
    expectSameEvents(found, expected, t0, t1, 0.1);
}

TEST(SatellitePhenomenaScene, ShadowTransitWhileTheSatelliteIsHidden) {
    // At a phase angle of 170 degrees the satellite between the Sun and the
    // planet is also behind the planet: shadow-transit events come while it
    // is hidden, and are kept instead of failing the whole prediction.
    SatelliteScene scene(sceneSpec(170.0, 0.0, 0.0, 0.0));
    const double t0 = kEpoch + 1.0;
    const double t1 = kEpoch + 6.0;
    const auto found = predict(scene, t0, t1, SatPlanetPhenomenaRequest::Minimal, {NaifIdBody(501)});
    int hiddenShadows = 0;
    bool hidden = false;
    for (const auto& d : found) {
        if (d.type == K::OccultationDisappearance)
            hidden = true;
        if (d.type == K::OccultationReappearance)
            hidden = false;
        if ((d.type == K::ShadowIngress || d.type == K::ShadowEgress) && hidden)
            ++hiddenShadows;
    }
    EXPECT_GE(hiddenShadows, 2);
}

TEST(SatellitePhenomenaScene, MinimalAndDetailedContactMembers) {
    SatelliteScene scene(sceneSpec(80.0, 0.0, 0.0, 0.0));
    const double t0 = kEpoch + 1.0;
    const double t1 = kEpoch + 3.0;
    const auto minimal = predict(scene, t0, t1, SatPlanetPhenomenaRequest::Minimal, {NaifIdBody(501)});
    const auto detailed =
        predict(scene, t0, t1, SatPlanetPhenomenaRequest::DetailedContact, {NaifIdBody(501)});
    ASSERT_FALSE(minimal.empty());
    ASSERT_EQ(minimal.size(), detailed.size());
    const auto& sat = scene.spec().satellites[0];
    const double speed = 2.0 * M_PI * sat.radius_km / sat.period_s;
    const double a = scene.spec().equatorialRadius_km;
    // The satellite crosses the shadow cylinder (or the cylinder of the line of
    // sight) where sin u = a / r: its speed across it is v sqrt(1 - (a/r)^2).
    const double halfDuration_s =
        sat.satelliteRadius_km / (speed * std::sqrt(1.0 - a * a / (sat.radius_km * sat.radius_km)));
    std::set<K> seen;
    for (std::size_t i = 0; i < minimal.size(); ++i) {
        const auto& m = minimal[i];
        const auto& d = detailed[i];
        EXPECT_EQ(m.type, d.type);
        EXPECT_EQ(m.greatest.date, d.greatest.date) << i;
        EXPECT_TRUE(std::isnan(m.begin.date.date1()) && std::isnan(m.end.date.date2()));
        EXPECT_TRUE(std::isnan(m.duration.data()));
        EXPECT_TRUE(std::isnan(m.deltaCombinedMagnitude));
        EXPECT_TRUE(std::isnan(m.greatest.distanceLimb.data()));
        EXPECT_FALSE(m.greatest.visibility);
        EXPECT_EQ(m.greatest.posPlane.first(), 0.0);

        EXPECT_TRUE(d.begin.date < d.greatest.date && d.greatest.date < d.end.date) << i;
        EXPECT_NEAR(d.duration.data(), (d.end.date - d.begin.date).data() * 1440.0, 1e-9);
        EXPECT_TRUE(d.begin.visibility && d.greatest.visibility && d.end.visibility);
        EXPECT_TRUE(std::isfinite(d.greatest.combinedMagnitude));
        if (static_cast<int>(d.type) <= 3) {
            EXPECT_EQ(d.deltaCombinedMagnitude, d.begin.combinedMagnitude);
            EXPECT_NEAR(d.duration.data() * 30.0, halfDuration_s, 1.0) << satPlanetPhenomenaCode(d.type);
        } else {
            EXPECT_TRUE(std::isnan(d.deltaCombinedMagnitude));
        }
        if (d.type == K::OccultationDisappearance || d.type == K::OccultationReappearance) {
            // The satellite's centre is on the limb at the central instant.
            EXPECT_NEAR(d.greatest.distanceLimbRadiusPlanet, 0.0, 1e-4);
            EXPECT_LT(d.begin.distanceLimb.data() * d.end.distanceLimb.data(), 0.0);
        }
        seen.insert(d.type);
    }
    EXPECT_GE(seen.size(), 6u);
}

TEST(SatellitePhenomenaScene, OccultationOnTheFlattenedLimb) {
    // Seen from 5 degrees above the equator the satellite meets the limb
    // away from the equator, where the apparent radius is below the equatorial one.
    SatelliteScene scene(sceneSpec(60.0, 0.0, 5.0, 0.065));
    const auto detailed = predict(scene, kEpoch + 1.0, kEpoch + 4.0,
                                  SatPlanetPhenomenaRequest::DetailedContact, {NaifIdBody(501)});
    int occultations = 0;
    for (const auto& d : detailed)
        if (d.type == K::OccultationDisappearance || d.type == K::OccultationReappearance) {
            ++occultations;
            // The limb radius towards the satellite is taken as
            // sqrt((rho cos theta)^2 + (rho_p sin theta)^2), the ellipse's
            // parametric form rather than its polar radius: off by about f^2 / 4
            // of the radius here (1.7e-3); the equatorial radius alone would be 1.6e-2 off.
            EXPECT_NEAR(d.greatest.distanceLimbRadiusPlanet, 0.0, 2.5e-3);
        }
    EXPECT_GE(occultations, 2);
}

TEST(SatellitePhenomenaScene, SameEventsAtEveryBudget) {
    SatelliteScene scene(sceneSpec(80.0, 0.0, 0.0, 0.0));
    ASSERT_TRUE(scene.engine().parallelAllowed);
    const auto flatten = [](const std::vector<SatPlanetPhenomena>& v) {
        std::vector<double> out;
        for (const auto& d : v)
            for (double x :
                 {static_cast<double>(d.type), static_cast<double>(static_cast<std::int32_t>(d.satellite)),
                  d.begin.date.date1(), d.begin.date.date2(), d.greatest.date.date1(),
                  d.greatest.date.date2(), d.end.date.date1(), d.end.date.date2(), d.duration.data(),
                  d.greatest.combinedMagnitude})
                out.push_back(x);
        return out;
    };
    for (auto request : {SatPlanetPhenomenaRequest::Minimal, SatPlanetPhenomenaRequest::DetailedContact}) {
        std::vector<double> first;
        for (int budget : {1, 2, 4, 16}) {
            BudgetScope scope(budget);
            const auto events = flatten(predict(scene, kEpoch + 0.5, kEpoch + 6.5, request));
            if (budget == 1) {
                first = events;
                ASSERT_FALSE(first.empty());
            } else {
                // NaN members compare unequal: compare the bits.
                ASSERT_EQ(events.size(), first.size()) << budget;
                EXPECT_EQ(std::memcmp(events.data(), first.data(), first.size() * sizeof(double)), 0)
                    << budget;
            }
        }
    }
}

TEST(SatellitePhenomenaScene, FailuresPassAndTheBudgetIsRestored) {
    // A satellite without a radius in the kernel fails in its date blocks
    // (the contact half-duration needs the radius).
    SatelliteSceneSpec spec = sceneSpec(80.0, 0.0, 0.0, 0.0);
    spec.satellites.push_back({505, 181400.0, 1.0, 80.0, 0.6, 14.0});
    spec.satellites.back().constants = false;
    SatelliteScene scene(spec);
    BudgetScope scope(4);
    EXPECT_ANY_THROW(predict(scene, kEpoch + 1.0, kEpoch + 3.0, SatPlanetPhenomenaRequest::DetailedContact,
                             {NaifIdBody(501), NaifIdBody(505)}));
    EXPECT_EQ(execution::getConcurrency(), 4u);
    // Without the light-time model: the accessor's message, before any search.
    try {
        scene.engine().getSatPlanetPhenomenaPrediction(
            ttJd(kEpoch + 1.0), ttJd(kEpoch + 2.0), kSatellites, NaifIdBody(599), earthObserver(),
            SatPlanetPhenomenaRequest::Minimal, ScalarQuantity<double, Second>(0.1), scene.geometricModels());
        ADD_FAILURE();
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("LightTime"), std::string::npos) << e.what();
    }
    // No satellites: nothing.
    EXPECT_TRUE(predict(scene, kEpoch + 1.0, kEpoch + 2.0, SatPlanetPhenomenaRequest::Minimal, {}).empty());
}

} // namespace
} // namespace orvel::test
