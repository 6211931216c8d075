// The circumstances of the events of a lunar eclipse, and the rules that turn the
// shadow quantities into a type, a magnitude, phase durations and position angles.
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "LunarEclipseTestUtils.h"
#include "orvel/astro/solareclipse/LunarEclipseEventData.h"
#include "orvel/coordinates/Frame.h"

namespace orvel::test {
namespace {

using Rad = ScalarQuantity<double, Radian>;
using E = LunarEclipseEvent;
using T = LunarEclipseType;

class LunarEclipseEventDataTest : public LunarEclipseSuite {};

// ref/lunar_event_places_skyfield.py at the contacts of 2022-11-08. Right ascensions and
// declinations of date within 5e-8 rad (10 mas: IAU 2006A here, Skyfield's IAU 2000A
// nutation); the zenith point within 1e-7 rad (UT1 - TT and polar motion alike on both
// sides); the position angle within 1e-3 deg (10 mas over the Moon's 30' from the axis).
// At the external contacts (P1, U1, U4, P2) the contact point is the Moon's limb towards the
// axis, opposite its centre: 180 deg from the script's angle of the centre.
TEST_F(LunarEclipseEventDataTest, PlacesAndPositionAnglesMatchSkyfield) {
    struct Case {
        double jd, sunRa, sunDec, moonRa, moonDec, zenithLon, zenithLat, centrePa_deg;
    };
    const Case cases[] = {
#include "ref/lunar_event_places_skyfield.out"
    };
    const AppliedModel m = models().selectAirlessModels();
    const Frame frame(TrueOfDate{});
    for (int e = 0; e < 7; ++e) {
        const Case& c = cases[e];
        const E event = static_cast<E>(e);
        const LunarEclipseEventData d = getLunarEclipseEventData(*engine, {ttFromJd(c.jd), event}, frame, m);
        const std::string label = "event " + std::to_string(e);
        EXPECT_NEAR(std::remainder(d.sun.direction.lon() - c.sunRa, 2 * M_PI), 0.0, 5e-8) << label;
        EXPECT_NEAR(d.sun.direction.lat(), c.sunDec, 5e-8) << label;
        EXPECT_NEAR(std::remainder(d.moon.direction.lon() - c.moonRa, 2 * M_PI), 0.0, 5e-8) << label;
        EXPECT_NEAR(d.moon.direction.lat(), c.moonDec, 5e-8) << label;
        EXPECT_NEAR(std::remainder(d.zenith.lon() - c.zenithLon, 2 * M_PI), 0.0, 1e-7) << label;
        EXPECT_NEAR(d.zenith.lat(), c.zenithLat, 1e-7) << label;
        EXPECT_EQ(d.zenith.height(), 0.0) << label;
        const bool external = event == E::beginPenumbralEclipse || event == E::beginPartialEclipse ||
                              event == E::endPartialEclipse || event == E::endPenumbralEclipse;
        const double wanted = std::fmod(c.centrePa_deg + (external ? 180.0 : 0.0), 360.0);
        EXPECT_NEAR(std::remainder(d.positionAngle.data() - wanted, 360.0), 0.0, 1e-3) << label;
        EXPECT_GE(d.positionAngle.data(), 0.0) << label;
        EXPECT_LT(d.positionAngle.data(), 360.0) << label;
        EXPECT_EQ(d.sun.directionBodyFixed.lon(), 0.0) << label;
        EXPECT_EQ(d.sun.directionBodyFixed.lat(), 0.0) << label;
        EXPECT_DOUBLE_EQ(d.ut1MinusTT.data(), -69.184) << label;
        EXPECT_NEAR(
            d.moon.parallax.data(),
            lunarShadowParallaxFactor *
                engine->getEquatorialHorizontalParallax(ttFromJd(c.jd), Place(NaifIdBody(301)), m).data(),
            1e-15)
            << label;
    }
}

TEST_F(LunarEclipseEventDataTest, FrameWithoutARotationIntoBodyFixedIsRefused) {
    const AppliedModel m = models().selectAirlessModels();
    EXPECT_THROW(
        {
            try {
                getLunarEclipseEventData(*engine, {ttFromJd(2459891.958587605), E::maximumEclipse},
                                         Frame(GCRF{}), m);
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(),
                             "Orvel::getCoordinateTransformationMatrixInFrame (ProcessorCTM) can't compute "
                             "the coordinate transformation matrix from GCRF to BodyFixed");
                throw;
            }
        },
        std::runtime_error);
}

/// Shadow quantities of a fake full moon: s_m = 0.25, R_u = 0.75, R_p = 1.5 (binary-exact, so
/// that the boundaries below are exact) and the axis distance D given.
LunarShadowQuantities fakeShadow(double d) {
    LunarShadowQuantities q;
    q.axisDistance = Rad(d);
    q.moonRadius = Rad(0.25);
    q.umbralRadius = Rad(0.75);
    q.penumbralRadius = Rad(1.5);
    return q;
}

// Each boundary is strict: D exactly at R_u - s_m is partial, at R_u + s_m penumbral, at
// R_p + s_m no eclipse. A penumbral eclipse is total penumbral while R_p > s_m + D.
TEST(LunarEclipseRulesTest, TypeAtEachBoundary) {
    const double justBelow = -1e-12;
    struct Case {
        double d;
        std::optional<T> type;
    };
    const Case cases[] = {
        {0.0, T::TotalEclipse},
        {0.5 + justBelow, T::TotalEclipse},
        {0.5, T::PartialEclipse},
        {1.0 + justBelow, T::PartialEclipse},
        {1.0, T::TotalPenumbralEclipse},
        {1.25 + justBelow, T::TotalPenumbralEclipse},
        {1.25, T::PenumbralEclipse},
        {1.75 + justBelow, T::PenumbralEclipse},
        {1.75, std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(internal::classifyLunarEclipse(fakeShadow(c.d)), c.type) << c.d;
    }
}

// A contact missing from its window leaves its phase without a duration instead of failing;
// a total penumbral eclipse keeps the penumbral duration alone; the first entry of a kind wins.
TEST(LunarEclipseRulesTest, PhaseDurationsOfTheEventsFound) {
    using P = LunarEclipsePhase;
    const auto at = [](double minutes) { return ttFromJd(2460000.5 + minutes / 1440.0); };
    const auto events = [&](std::vector<std::pair<E, double>> list) {
        std::vector<std::tuple<E, JulianDay<TT>, LunarEclipseEventData>> out;
        for (const auto& [e, minutes] : list)
            out.emplace_back(e, at(minutes), LunarEclipseEventData{});
        return out;
    };
    const auto all = events({{E::beginPenumbralEclipse, 0},
                             {E::beginPartialEclipse, 60},
                             {E::beginTotalEclipse, 120},
                             {E::maximumEclipse, 150},
                             {E::endTotalEclipse, 180},
                             {E::endPartialEclipse, 240},
                             {E::endPenumbralEclipse, 300}});
    struct Case {
        std::string name;
        T type;
        std::vector<std::tuple<E, JulianDay<TT>, LunarEclipseEventData>> events;
        std::map<P, double> minutes;
    };
    const Case cases[] = {
        {"total", T::TotalEclipse, all, {{P::penumbral, 300}, {P::partial, 180}, {P::total, 60}}},
        {"partial", T::PartialEclipse, all, {{P::penumbral, 300}, {P::partial, 180}}},
        {"total penumbral", T::TotalPenumbralEclipse, all, {{P::penumbral, 300}}},
        {"no U3",
         T::TotalEclipse,
         events({{E::beginPenumbralEclipse, 0}, {E::beginTotalEclipse, 120}, {E::endPenumbralEclipse, 300}}),
         {{P::penumbral, 300}}},
        {"no P1", T::PenumbralEclipse, events({{E::maximumEclipse, 150}, {E::endPenumbralEclipse, 300}}), {}},
        {"first wins",
         T::PenumbralEclipse,
         events(
             {{E::beginPenumbralEclipse, 10}, {E::beginPenumbralEclipse, 0}, {E::endPenumbralEclipse, 300}}),
         {{P::penumbral, 290}}},
    };
    for (const Case& c : cases) {
        const auto durations = internal::lunarEclipsePhaseDurations(c.type, c.events);
        ASSERT_EQ(durations.size(), c.minutes.size()) << c.name;
        for (const auto& [phase, minutes] : c.minutes) {
            ASSERT_EQ(durations.count(phase), 1u) << c.name;
            EXPECT_NEAR(durations.at(phase).data(), minutes, 1e-6) << c.name;
        }
    }
}

} // namespace
} // namespace orvel::test
