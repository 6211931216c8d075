// Contacts of the shadow with the Earth's outline around a greatest eclipse,
// the eclipse test, durations and what an observer sees.
#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>

#include "SolarEclipseTestUtils.h"
#include "orvel/dataprovider/PosEphProvider.h"

namespace orvel::test {
namespace {

using Ev = EclipseEvent;
using Sec = ScalarQuantity<double, Second>;

#include "SolarEclipseReference.inc"

const ContactRow kContactRows[] = {ORVEL_GLOBAL_CONTACT_ROWS};

const std::vector<Ev> kAllEvents{Ev::P1, Ev::U1, Ev::C1, Ev::U2, Ev::P2, Ev::Greatest,
                                 Ev::P3, Ev::U3, Ev::C2, Ev::U4, Ev::P4};

class BesselContactsTest : public SolarEclipseSuite {};

// The roots of the same contact functions on Skyfield's elements (ref/solar_eclipse_skyfield.py), around
// the script's greatest eclipse; within 1 s (the elements agree to 1e-6 radii, which the shadow crosses
// in 0.1 s; the precision asked is 0.1 s).
TEST_F(BesselContactsTest, GlobalContactsAgreeWithSkyfield) {
    const BesselPlaneEclipse bessel = sunMoonEarth();
    std::map<double, JulianDay<TT>> greatest;
    for (const ContactRow& r : kContactRows)
        if (r.event == 5)
            greatest[r.jd1] = JulianDay<TT>(r.jd1, r.jd2);
    for (const auto& [jd1, g] : greatest) {
        const auto found = bessel.getEvent(g, Sec(0.1), kAllEvents);
        ASSERT_EQ(found.size(), 11u) << jd1;
        for (std::size_t i = 0; i < found.size(); ++i)
            EXPECT_EQ(std::get<1>(found[i]), kAllEvents[i]) << "asked order";
        for (const ContactRow& r : kContactRows) {
            if (r.jd1 != jd1)
                continue;
            const auto it = std::find_if(found.begin(), found.end(), [&](const auto& e) {
                return static_cast<int>(std::get<1>(e)) == r.event;
            });
            ASSERT_NE(it, found.end());
            EXPECT_NEAR(secondsBetween(std::get<0>(*it), JulianDay<TT>(r.jd1, r.jd2)), 0.0, 1.0)
                << jd1 << " event " << r.event;
        }
    }
}

// Requested events come back in the order asked; Greatest alone is the given date; a partial eclipse
// (2022-04-30, umbra off the Earth) has no umbral or central contacts; a date far from any eclipse none.
TEST_F(BesselContactsTest, ContactListFollowsTheRequestAndTheGeometry) {
    const BesselPlaneEclipse bessel = sunMoonEarth();
    const JulianDay<TT> total(2460409.0, 0.2628437);
    const auto reversed = bessel.getEvent(total, Sec(1.0), {Ev::P4, Ev::Greatest, Ev::P1});
    ASSERT_EQ(reversed.size(), 3u);
    EXPECT_EQ(std::get<1>(reversed[0]), Ev::P4);
    EXPECT_EQ(std::get<1>(reversed[1]), Ev::Greatest);
    EXPECT_EQ(std::get<1>(reversed[2]), Ev::P1);
    EXPECT_TRUE(std::get<0>(reversed[1]) == total);
    EXPECT_LT(std::get<0>(reversed[2]), std::get<0>(reversed[0]));

    const auto alone = bessel.getEvent(total, Sec(1.0), {Ev::Greatest});
    ASSERT_EQ(alone.size(), 1u);
    EXPECT_TRUE(std::get<0>(alone[0]) == total);

    const JulianDay<TT> partial(2459700.0, 0.3633); // 2022-04-30 20:42 TT
    const auto contacts = bessel.getEvent(partial, Sec(1.0), kAllEvents);
    std::vector<Ev> kinds;
    for (const auto& c : contacts)
        kinds.push_back(std::get<1>(c));
    EXPECT_EQ(kinds, (std::vector<Ev>{Ev::P1, Ev::Greatest, Ev::P4}));

    EXPECT_TRUE(bessel.getEvent(JulianDay<TT>(2460424.0, 0.0), Sec(1.0), {Ev::Greatest}).empty());
    EXPECT_TRUE(bessel.isEclipse(total));
    EXPECT_TRUE(bessel.isEclipse(partial));
    EXPECT_FALSE(bessel.isEclipse(JulianDay<TT>(2460424.0, 0.0)));
}

TEST_F(BesselContactsTest, AnEventOutsideTheTablesIsALogicError) {
    const BesselPlaneEclipse bessel = sunMoonEarth();
    try {
        bessel.getEvent(JulianDay<TT>(2460409.0, 0.2628437), Sec(1.0), {static_cast<Ev>(11)});
        FAIL() << "event 11 accepted";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "EclipseEvent is missing in mapBeforeFEval or mapAfterFEval");
    }
}

// The cheap screen of the eclipse test never turns away a date the full test keeps: over two years,
// the test with the screen agrees with the elongation and the apparent radii taken from the facade, and
// the screen turns away most dates, none within its margin (0.2 deg) of the limit.
TEST_F(BesselContactsTest, TheCheapScreenTurnsAwayOnlyDatesWithoutEclipse) {
    const BesselPlaneEclipse bessel = sunMoonEarth();
    const AppliedModel m = models();
    const Place sun(NaifIdBody(10)), moon(NaifIdBody(301));
    const Observer centre(NaifIdBody(399), Frame(TrueOfDate{}));
    const double margin_rad = 0.2 * kDegRad;
    // Every eight hours over 2022 and 2023, and every ten minutes within a day of two eclipses, where
    // the elongation crosses the limit and the margin above it.
    std::vector<JulianDay<TT>> dates;
    for (int i = 0; i < 2190; ++i)
        dates.emplace_back(2459580.5, i / 3.0 + 0.0137);
    for (const double greatest : {2459700.3633, 2460409.2628437})
        for (int i = -72; i <= 72; ++i)
            dates.emplace_back(greatest, i / 144.0);
    int screened = 0, eclipses = 0, nearLimit = 0;
    for (std::size_t i = 0; i < dates.size(); ++i) {
        const JulianDay<TT> t = dates[i];
        const double E = engine->getElongation(t, moon, sun, centre, m).data();
        const double limit =
            engine->getAppAngularRadius(t, moon, centre, Axis::Equatorial, m).data() +
            engine->getAppAngularRadius(t, sun, centre, Axis::Equatorial, m).data() +
            engine->getAppAngularRadius(t, Place(NaifIdBody(399)), Observer(moon, Frame(TrueOfDate{})),
                                        Axis::Equatorial, m)
                .data() -
            engine->getAppAngularRadius(t, Place(NaifIdBody(399)), Observer(sun, Frame(TrueOfDate{})),
                                        Axis::Equatorial, m)
                .data();
        const bool screen = bessel.surelyNoEclipse(t);
        SCOPED_TRACE(i);
        EXPECT_EQ(bessel.isEclipse(t), E < limit);
        if (screen) {
            EXPECT_GE(E, limit + margin_rad);
        }
        screened += screen ? 1 : 0;
        eclipses += E < limit ? 1 : 0;
        nearLimit += !(E < limit) && E < limit + margin_rad ? 1 : 0;
    }
    EXPECT_GT(eclipses, 0);
    EXPECT_GT(nearLimit, 0);
    EXPECT_GT(screened, static_cast<int>(dates.size()) * 8 / 10);
}

// The screen over a bracket clears only brackets where the cheap screen holds at every date: week-long
// brackets every 3.5 days over 2022 and 2023, each cleared one checked every 0.01 day; the brackets of
// the two eclipses are never cleared.
TEST_F(BesselContactsTest, TheScreenOverABracketClearsOnlyBracketsWithoutEclipse) {
    const BesselPlaneEclipse bessel = sunMoonEarth();
    int cleared = 0, brackets = 0;
    for (int i = 0; i < 208; ++i, ++brackets) {
        const JulianDay<TT> a(2459580.5, 3.5 * i + 0.0137);
        const JulianDay<TT> c = a + ScalarQuantity<double, Day>(7.0);
        if (bessel.mayBeEclipseWithin(a, c))
            continue;
        ++cleared;
        SCOPED_TRACE(i);
        for (int k = 0; k <= 700; ++k)
            ASSERT_GT(bessel.screenGap(a + ScalarQuantity<double, Day>(k * 0.01)), 0.0) << k;
    }
    EXPECT_GT(cleared, brackets / 2);
    for (const double greatest : {2459700.3633, 2460409.2628437}) {
        const JulianDay<TT> t(greatest, 0.0);
        EXPECT_TRUE(bessel.mayBeEclipseWithin(t + ScalarQuantity<double, Day>(-3.0),
                                              t + ScalarQuantity<double, Day>(4.0)));
    }
}

// A contact function that never turns positive (slow geometry of satellites): the scan stops after a
// day of one-minute steps and the contact is reported missing instead of looping or throwing.
TEST_F(BesselContactsTest, ScanThatNeverLeavesStopsAfterADay) {
    const BesselPlaneEclipse bessel = sunMoonEarth();
    const BesselPlaneEclipse::ContactFunction inside = [](const auto&, const auto&) { return -1.0; };
    const JulianDay<TT> t(2460409.0, 0.25);
    const auto samples = bessel.findLimitEvent(t, ScalarQuantity<double, Minute>(1.0), inside);
    ASSERT_EQ(samples.size(), 1441u);
    EXPECT_NEAR(secondsBetween(std::get<0>(samples.back()), t), 86400.0, 1e-3);
    EXPECT_FALSE(bessel.findSingleEvent(t, Ev::P4, samples, inside, Sec(1.0)).has_value());
}

// Bracketing faults of hand-made sample lists: still inside at the last sample of a scan that was not
// bounded, and a bracket whose ends do not differ in sign.
TEST_F(BesselContactsTest, BracketingFaultsAreLogicErrors) {
    const BesselPlaneEclipse bessel = sunMoonEarth();
    const JulianDay<TT> t(2460409.0, 0.25);
    const auto [b, a] = bessel.computeElements(t);
    const std::vector<BesselPlaneEclipse::Sample> two{{t, b, a},
                                                      {t + ScalarQuantity<double, Day>(1.0 / 1440), b, a}};
    const BesselPlaneEclipse::ContactFunction inside = [](const auto&, const auto&) { return -1.0; };
    int calls = 0;
    const BesselPlaneEclipse::ContactFunction flicker = [&calls](const auto&, const auto&) {
        return ++calls == 1 ? 1.0 : (calls == 2 ? -1.0 : 1.0);
    };
    struct Case {
        const BesselPlaneEclipse::ContactFunction* f;
        const char* message;
    };
    for (const Case& c : {Case{&inside, "Event of the eclipse is before the last element"},
                          Case{&flicker, "Event of the eclipse is not between the given timeslice"}}) {
        try {
            bessel.findSingleEvent(t, Ev::P4, two, *c.f, Sec(1.0));
            ADD_FAILURE() << c.message;
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(BesselCheckSolutionTest, StatusOfConsecutiveValues) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double previous, next;
        int status;
    };
    const Case cases[] = {{0.0, 5.0, 2},  {0.0, nan, 2}, {-1.0, 0.0, 0}, {1.0, -0.5, 1},
                          {-1.0, 2.0, 1}, {1.0, 2.0, 0}, {nan, 1.0, 0},  {-1.0, nan, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(BesselPlaneEclipse::checkSolution(c.previous, c.next), c.status)
            << c.previous << " " << c.next;
}

// The discriminant vanishes where the shadow circle touches the unit outline (rho1 = 1): externally at
// r = 1 + L, internally at r = 1 - L, whatever the direction of the axis point.
TEST(BesselDiscriminantTest, ZeroWhereTheShadowTouchesTheOutline) {
    const double L = 0.3;
    for (double angle : {0.0, 0.7, 2.0}) {
        for (double r : {1.0 + L, 1.0 - L}) {
            BesselPlaneEclipse::BesselianElements e{};
            e.x = r * std::sin(angle);
            e.y = r * std::cos(angle);
            BesselPlaneEclipse::AuxiliaryElements a{};
            a.rho1 = 1.0;
            a.m = r;
            const double signedL = r > 1.0 ? L : -L;
            EXPECT_NEAR(BesselPlaneEclipse::evalDiscrimantContact(e, a, signedL), 0.0, 1e-15);
            // A slightly larger external or smaller internal circle holds the contact condition.
            EXPECT_LT(BesselPlaneEclipse::evalDiscrimantContact(e, a, signedL * (r > 1.0 ? 1.01 : 0.99)),
                      0.0);
        }
    }
}

TEST(BesselDurationTest, MinutesBetweenTheFirstEntriesOrZero) {
    using Entry = std::tuple<Ev, JulianDay<TT>, int>;
    const JulianDay<TT> t0(2460409.0, 0.2);
    const std::vector<Entry> list{{Ev::P1, t0, 0},
                                  {Ev::U1, t0 + ScalarQuantity<double, Day>(0.01), 0},
                                  {Ev::P4, t0 + ScalarQuantity<double, Day>(0.1), 0},
                                  {Ev::P4, t0 + ScalarQuantity<double, Day>(0.2), 0}};
    EXPECT_NEAR(findDuration(Ev::P1, Ev::P4, list).data(), 144.0, 1e-9);
    EXPECT_EQ(findDuration(Ev::U1, Ev::U4, list).data(), 0.0);
    EXPECT_EQ(findDuration(Ev::U4, Ev::U1, list).data(), 0.0);
}

// A body-centred observer is valid; a site with a NaN longitude is not, and its body data are zero.
TEST_F(BesselContactsTest, InvalidObserverGivesZeroBodyData) {
    const BesselPlaneEclipse bessel = sunMoonEarth();
    EXPECT_TRUE(bessel.isValidLocation(Observer(NaifIdBody(399), Frame(TrueOfDate{}))));
    EXPECT_TRUE(bessel.isValidLocation(geodeticObserver(32.78, -96.8, 0.15)));
    const Observer nowhere = geodeticObserver(32.78, std::numeric_limits<double>::quiet_NaN(), 0.0);
    EXPECT_FALSE(bessel.isValidLocation(nowhere));
    const auto data = bessel.getEventBodyData(JulianDay<TT>(2460409.0, 0.28), Place(NaifIdBody(10)), nowhere);
    for (double v : {data.raDec.lon(), data.raDec.lat(), data.azEl.lon(), data.azEl.lat(),
                     data.apparentRadius.data(), data.parallax.data()})
        EXPECT_EQ(v, 0.0);
    EXPECT_FALSE(data.centerOfFigure.has_value());
}

} // namespace
} // namespace orvel::test
