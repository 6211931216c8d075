// Contacts of a shadow whose closed form is known: a fixed, very distant
// source, a spherical receiving body at rest and an occulting body moving on a
// straight line across the axis. The shadow axis then crosses the fundamental
// plane on the line x = b, y = v t / R, and a contact of the circle of radius L
// with the unit outline happens at t = -+ R sqrt((1 + L)^2 - b^2) / v.
#include <cmath>
#include <map>
#include <memory>
#include <optional>

#include "SolarEclipseTestUtils.h"
#include "orvel/dataprovider/PosEphProvider.h"
#include "orvel/stars/StarPosData.h"
#include "orvel/timescale/GeocentricTTmTDBModel.h"

namespace orvel::test {
namespace {

using Ev = EclipseEvent;
using Sec = ScalarQuantity<double, Second>;

constexpr double kJ2000 = 2451545.0;
// The source 1e16 km away along +x, of the Sun's apparent size: the rays are parallel to 2.5e-7 km
// over the Moon's distance.
constexpr double kSourceDistance_km = 1e16;
constexpr double kSourceRadius_km = 696000.0 * kSourceDistance_km / 1.496e8;
constexpr double kMoonRadius_km = 1737.4;
constexpr double kBodyRadius_km = 6378.0;
constexpr double kSpeed_kmps = 1.0;

// Bodies in uniform straight motion (barycentric, BCRF): 10 the source, 301 the occulting body, 499 the
// receiving body at the origin.
class StraightLineEphemeris : public PosEphProvider {
public:
    struct Motion {
        VectorND<double, 3> p_km;
        VectorND<double, 3> v_kmps;
    };
    std::map<int, Motion> bodies;
    std::map<int, double> radii{{10, kSourceRadius_km}, {301, kMoonRadius_km}, {499, kBodyRadius_km}};

    VectorND<double, 3> at(int body, const JulianDay<TDB>& t) const {
        if (body == 0)
            return VectorND<double, 3>(0.0, 0.0, 0.0);
        const Motion& m = bodies.at(body);
        const double dt_s = ((t.date1() - kJ2000) + t.date2()) * 86400.0;
        return m.p_km + m.v_kmps * dt_s;
    }
    PosCartesian<Km> getPos(JulianDay<TDB> date, NaifIdBody target, NaifIdBody observer, const Frame&,
                            Km) override {
        return PosCartesian<Km>(at(target.id, date) - at(observer.id, date));
    }
    PosCartesian<Km> getVel(JulianDay<TDB>, NaifIdBody target, NaifIdBody observer, const Frame&, Km,
                            Second) override {
        const auto v = [this](int b) { return b == 0 ? VectorND<double, 3>(0, 0, 0) : bodies.at(b).v_kmps; };
        return PosCartesian<Km>(v(target.id) - v(observer.id));
    }
    ScalarQuantity<double, Km> getBodyRadius(const NaifIdBody& body, Axis) override {
        return ScalarQuantity<double, Km>(radii.at(body.id));
    }
    std::array<ScalarQuantity<double, Km>, 3> getBodyRadii(const NaifIdBody& body) override {
        const ScalarQuantity<double, Km> r(radii.at(body.id));
        return {r, r, r};
    }
    double getSpeedOfLight() override { return 299792.458; }
    ScalarQuantity<double, Second> getTTmTDB(JulianDay<TDB>) override {
        return ScalarQuantity<double, Second>(0.0);
    }
    void loadConfig(ConfigReader&) override {}
    void saveConfig(ConfigWriter&) const override {}
};

struct World {
    Orvel engine;
    std::shared_ptr<StraightLineEphemeris> ephemeris = std::make_shared<StraightLineEphemeris>();
    AppliedModel models;
    /// The occulting body `distance_km` from the receiving body towards the source, passing at b radii
    /// from the axis (along the plane's x), moving north; closest at J2000.
    World(double distance_km, double b) {
        engine.dataManager.providers.emplace_back("straight", ephemeris);
        // Geometric places (no light time, deflection or aberration) and TDB = TT.
        models = AppliedModel({Model(std::make_shared<GeocentricTTmTDB_Zero>())});
        ephemeris->bodies[10] = {VectorND<double, 3>(kSourceDistance_km, 0, 0), VectorND<double, 3>(0, 0, 0)};
        ephemeris->bodies[301] = {VectorND<double, 3>(distance_km, b * kBodyRadius_km, 0),
                                  VectorND<double, 3>(0, 0, kSpeed_kmps)};
        ephemeris->bodies[499] = {VectorND<double, 3>(0, 0, 0), VectorND<double, 3>(0, 0, 0)};
    }
    BesselPlaneEclipse plane(const Place& source) {
        const CelestiodeticFrameProperty sphere{ScalarQuantity<double, Km>(kBodyRadius_km), 0.0, "sphere",
                                                NaifIdBody(499)};
        return BesselPlaneEclipse(engine, source, Place(NaifIdBody(301)), NaifIdBody(499), false, sphere,
                                  Frame(BCRF{}), models);
    }
};

const JulianDay<TT> kGreatest(kJ2000, 0.0);

// The radii of the two cones in the plane from the cone half-angles (sin f = (Rs +- Rm) / G): the slope
// times the distance behind the occulting body plus the radius of its cross-section there.
double penumbralRadius(double distance_km) {
    const double f1 = std::asin((kSourceRadius_km + kMoonRadius_km) / (kSourceDistance_km - distance_km));
    return (distance_km * std::tan(f1) + kMoonRadius_km / std::cos(f1)) / kBodyRadius_km;
}
double umbralRadius(double distance_km) {
    const double f2 = std::asin((kSourceRadius_km - kMoonRadius_km) / (kSourceDistance_km - distance_km));
    return (kMoonRadius_km / std::cos(f2) - distance_km * std::tan(f2)) / kBodyRadius_km;
}

// Seconds from the closest approach at which the circle of radius L touches the outline; none when the
// path passes farther than 1 + L (or, internally, than 1 - L).
std::optional<double> contactSeconds(double L, double b) {
    const double q = (1.0 + L) * (1.0 + L) - b * b;
    if (!(q > 0.0) || 1.0 + L < 0.0)
        return std::nullopt;
    return kBodyRadius_km * std::sqrt(q) / kSpeed_kmps;
}

// Every contact at impact parameters 0, 0.5, 0.99, 1.01 and 1.5, within 0.01 s of the closed form (the
// rays are parallel to 2.5e-7 km, TDB = TT; near grazing the contact time moves 4.5e4 s per radius of
// b); missing exactly where the closed form has none. At b = 0 the axis crosses the centre at the
// greatest eclipse, where the stretch r / m of the discriminant is 0 / 0: that eclipse was once lost. The
// Moon at 360000 km casts an umbra (l2 > 0), at 390000 km an antumbra (l2 < 0).
TEST(StraightLineShadowTest, ContactsFollowTheClosedForm) {
    const std::vector<Ev> all{Ev::P1, Ev::U1, Ev::C1, Ev::U2, Ev::P2, Ev::Greatest,
                              Ev::P3, Ev::U3, Ev::C2, Ev::U4, Ev::P4};
    for (double distance_km : {360000.0, 390000.0}) {
        const double l1 = penumbralRadius(distance_km), l2 = umbralRadius(distance_km);
        for (double b : {0.0, 0.5, 0.99, 1.01, 1.5}) {
            SCOPED_TRACE(testing::Message() << distance_km << " km, b " << b);
            World world(distance_km, b);
            const BesselPlaneEclipse plane = world.plane(Place(NaifIdBody(10)));
            const auto e = plane.computeBesselianElements(kGreatest);
            EXPECT_NEAR(e.l1, l1, 1e-9);
            EXPECT_NEAR(e.l2, l2, 1e-9);
            EXPECT_EQ(e.l2 > 0.0, distance_km < 374000.0);
            EXPECT_TRUE(std::isnan(e.mu));
            const std::map<Ev, double> radius{{Ev::P1, l1},
                                              {Ev::P4, l1},
                                              {Ev::P2, -l1},
                                              {Ev::P3, -l1},
                                              {Ev::U1, std::abs(l2)},
                                              {Ev::U4, std::abs(l2)},
                                              {Ev::U2, -std::abs(l2)},
                                              {Ev::U3, -std::abs(l2)},
                                              {Ev::C1, 0.0},
                                              {Ev::C2, 0.0}};
            std::map<Ev, JulianDay<TT>> found;
            for (const auto& [date, event] : plane.getEvent(kGreatest, Sec(0.001), all))
                found.emplace(event, date);
            for (const auto& [event, L] : radius) {
                const std::optional<double> s = contactSeconds(L, b);
                const double sign = static_cast<int>(event) < 5 ? -1.0 : 1.0;
                ASSERT_EQ(found.count(event), s ? 1u : 0u) << toText(event);
                if (s) {
                    EXPECT_NEAR(secondsBetween(found.at(event), kGreatest), sign * *s, 0.01) << toText(event);
                }
            }
            EXPECT_EQ(plane.isEclipse(kGreatest), contactSeconds(l1, b).has_value());
        }
    }
}

// A star as the source: parallel rays, a cylinder of the occulting body's radius, whatever the date.
TEST(StraightLineShadowTest, StarSourceCastsACylinder) {
    World world(384400.0, 0.5);
    StarPosData star{};
    star.ra = ScalarQuantity<double, Radian>(0.0);
    star.dec = ScalarQuantity<double, Radian>(0.0);
    star.pmRACosDec = ScalarQuantity<double, Radian>(0.0);
    star.pmDec = ScalarQuantity<double, Radian>(0.0);
    star.epoch = 2000.0;
    const BesselPlaneEclipse plane = world.plane(Place(star));
    EXPECT_EQ(plane.physicalData.radiusSource.data(), 0.0);
    const double k = kMoonRadius_km / kBodyRadius_km;
    for (double hours : {-2.0, 0.0, 3.0}) {
        const auto e = plane.computeBesselianElements(kGreatest + ScalarQuantity<double, Day>(hours / 24.0));
        EXPECT_EQ(e.l1, k);
        EXPECT_EQ(e.l2, -k);
        EXPECT_EQ(e.tanF1, 0.0);
        EXPECT_EQ(e.tanF2, 0.0);
    }
    const auto contacts = plane.getEvent(kGreatest, Sec(0.001), {Ev::P1, Ev::P4});
    ASSERT_EQ(contacts.size(), 2u);
    EXPECT_NEAR(secondsBetween(std::get<0>(contacts[0]), kGreatest), -*contactSeconds(k, 0.5), 0.01);
    EXPECT_NEAR(secondsBetween(std::get<0>(contacts[1]), kGreatest), *contactSeconds(k, 0.5), 0.01);
}

} // namespace
} // namespace orvel::test
