// The solar eclipses seen by one observer: contacts, type, magnitude,
// obscuration and position angles against an independent computation.
#include <cmath>
#include <limits>
#include <stdexcept>

#include "SolarEclipseTestUtils.h"
#include "orvel/astro/solareclipse/SolarEclipseSearch.h"

namespace orvel::test {
namespace {

using Ev = EclipseEvent;
using Type = SolarEclipseType;
using Sec = ScalarQuantity<double, Second>;

#include "SolarEclipseReference.inc"

const LocalContactRow kLocalRows[] = {ORVEL_LOCAL_CONTACT_ROWS};
const LocalMagnitudeRow kMagnitudeRows[] = {ORVEL_LOCAL_MAGNITUDE_ROWS};

class SolarEclipseLocalTest : public SolarEclipseSuite {
protected:
    static std::vector<SolarEclipseLocal> seen(const Observer& observer, double jd0, double jd1) {
        return engine->getSolarEclipse(JulianDay<TT>(jd0, 0.0), JulianDay<TT>(jd1, 0.0), observer, Sec(0.1),
                                       Frame(TrueOfDate{}), models());
    }
};

const Observer& site(int index) {
    static const Observer dallas = geodeticObserver(32.78, -96.80, 0.15);
    static const Observer paris = geodeticObserver(48.85, 2.35, 0.0);
    return index == 0 ? dallas : paris;
}

// Dallas sees 2024-04-08 total, Paris 2026-08-12 partial with the Sun 7.6 degrees high at the greatest
// eclipse and setting before the fourth contact. Against Skyfield (ref/solar_eclipse_skyfield.py, WGS84
// sites): contacts within 1 s, position angles within 0.05 degree (the direction of the Moon's centre
// from the Sun's on the sky against the direction to the shadow axis in the fundamental plane), the
// airless Sun altitude within 0.01 degree and the magnitude within 1e-4; the canon's Paris magnitude
// 0.931 within 0.001.
TEST_F(SolarEclipseLocalTest, DallasAndParisAgreeWithSkyfield) {
    struct Case {
        int site;
        double jd1;
        Type type;
    };
    for (const Case& c :
         {Case{0, 2460409.0, Type::ObserverTotalEclipse}, Case{1, 2461265.0, Type::ObserverPartialEclipse}}) {
        SCOPED_TRACE(c.site);
        const auto found = seen(site(c.site), c.jd1 - 2.0, c.jd1 + 2.0);
        ASSERT_EQ(found.size(), 1u);
        const SolarEclipseLocal& e = found[0];
        EXPECT_EQ(e.type, c.type);
        for (const LocalContactRow& r : kLocalRows) {
            if (r.site != c.site)
                continue;
            const auto it = e.events.find(static_cast<Ev>(r.event));
            ASSERT_NE(it, e.events.end()) << r.event;
            const auto& [date, data] = it->second;
            EXPECT_NEAR(secondsBetween(date, JulianDay<TT>(r.jd1, r.jd2)), 0.0, 1.0) << r.event;
            if (r.event != 5) {
                EXPECT_NEAR(degreesApart(data.positionAngle.data(), r.positionAngle_deg), 0.0, 0.05)
                    << r.event;
            }
            EXPECT_NEAR(data.sun.azEl.lat() / kDegRad, r.sunAltitude_deg, 0.01) << r.event;
            EXPECT_GE(data.zenithAngle.data(), 0.0);
            EXPECT_LT(data.zenithAngle.data(), 360.0);
        }
        for (const LocalMagnitudeRow& r : kMagnitudeRows)
            if (r.site == c.site) {
                EXPECT_NEAR(e.characteristics.magnitude, r.magnitude, 1e-4);
            }
        if (c.type == Type::ObserverTotalEclipse) {
            EXPECT_EQ(e.characteristics.obscuration, 1.0);
            EXPECT_GT(e.durations.umbral.data(), 3.0);
        } else {
            EXPECT_NEAR(e.characteristics.magnitude, 0.931, 0.001);
            EXPECT_EQ(e.events.count(Ev::U1), 0u);
            EXPECT_EQ(e.durations.umbral.data(), 0.0);
            EXPECT_GT(e.characteristics.obscuration, 0.9);
            EXPECT_LT(e.characteristics.obscuration, e.characteristics.magnitude);
        }
    }
}

// Where the shadow axis of 2024-04-08 leaves the Earth again (the other root of the axis with the
// surface): the cone goes on through the Earth, so the two discs overlap there too, with the Sun far below
// the horizon at every contact; the eclipse is not kept.
TEST_F(SolarEclipseLocalTest, EclipseWithTheSunDownAtEveryEventIsDropped) {
    const SolarEclipseSearch search = createSolarEclipseSearch(*engine, makeCelestiodeticFramePropertyWGS84(),
                                                               Frame(TrueOfDate{}), models());
    const JulianDay<TT> greatest(2460409.0, 0.2628437);
    const auto [b, a] = search.computeElements(greatest);
    const double eta1 = b.y / a.rho1;
    const auto exit =
        search.convertPosFundSystemToGeodetic(b.x, eta1, -std::sqrt(1.0 - b.x * b.x - eta1 * eta1), b, a);
    const Observer far = geodeticObserver(exit.lat() / kDegRad, exit.lon() / kDegRad, 0.0);
    ASSERT_TRUE(search.isSolarEclipse(greatest, far));
    const auto contacts = search.getEvent(greatest, Sec(1.0), far);
    EXPECT_NE(static_cast<int>(search.getType(contacts, far)), 0);
    EXPECT_LT(search.getEventBodyData(greatest, search.source, far).azEl.lat(), -1.0);
    EXPECT_TRUE(seen(far, 2460405.0, 2460412.0).empty());
}

// An observer without a position on the Earth cannot have local circumstances.
TEST_F(SolarEclipseLocalTest, ObserverMustHaveAPositionOnTheEarth) {
    try {
        seen(Observer(NaifIdBody(399), Frame(TrueOfDate{})), 2460405.0, 2460412.0);
        FAIL() << "geocentre accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "The observer should have a celestiodetic position");
    }
}

// The lens of two discs: equal radii one radius apart cover (2 pi / 3 - sqrt(3) / 2) / pi = 0.391002; a Moon
// of 0.95 the Sun's radius centred covers 0.9025; a larger Moon all of it; separated discs nothing (the lens
// formula would give a meaningless number there).
TEST(SolarEclipseObscurationTest, ClosedForms) {
    constexpr double kPi = 3.141592653589793;
    struct Case {
        double a, b, E, fraction, tolerance;
    };
    const Case cases[] = {
        {1.0, 1.0, 1.0, (2.0 * kPi / 3.0 - std::sqrt(3.0) / 2.0) / kPi, 1e-15},
        {1.0, 0.95, 0.0, 0.9025, 1e-15},
        {1.0, 0.95, 0.02, 0.9025, 1e-15},
        {1.0, 1.05, 0.01, 1.0, 0.0},
        {1.0, 0.5, 1.6, 0.0, 0.0},
        {1.0, 0.5, 1.5, 0.0, 1e-12},
        {1.0, 0.5, 0.5, 0.25, 1e-15},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(SolarEclipseSearch::obscuredFraction(c.a, c.b, c.E), c.fraction, c.tolerance)
            << c.a << " " << c.b << " " << c.E;
}

// Kept only with the Sun strictly above the horizon at one event: an empty list, a Sun exactly on the
// horizon or NaN at every event drop the eclipse; one event above keeps it.
TEST(SolarEclipseHorizonTest, OneEventWithTheSunUpIsEnough) {
    using Data = SolarEclipseSearch::LocalData;
    const auto list = [](std::initializer_list<double> elevations) {
        SolarEclipseEventList<Data> events;
        for (double h : elevations) {
            Data d{};
            d.sun.azEl.lat() = h;
            events.emplace_back(Ev::P1, JulianDay<TT>(2460409.0, 0.2), d);
        }
        return events;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(SolarEclipseSearch::isOneEventAboveHorizon(list({})));
    EXPECT_FALSE(SolarEclipseSearch::isOneEventAboveHorizon(list({0.0, 0.0, 0.0})));
    EXPECT_FALSE(SolarEclipseSearch::isOneEventAboveHorizon(list({-0.1, nan, 0.0})));
    EXPECT_TRUE(SolarEclipseSearch::isOneEventAboveHorizon(list({-0.1, -0.01, 1e-9})));
}

} // namespace
} // namespace orvel::test
