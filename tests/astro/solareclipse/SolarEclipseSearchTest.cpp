// The global solar eclipse search: the eclipses of a span, their types,
// magnitudes and surface points against the canon and an independent
// computation, and their sameness at any thread count.
#include <cmath>
#include <stdexcept>

#include "SolarEclipseTestUtils.h"
#include "execution/ScopedBudget.h"
#include "orvel/astro/solareclipse/SolarEclipseSearch.h"
#include "orvel/coordinates/CelestiodeticConversion.h"
#include "orvel/engine/execution/Concurrency.h"

namespace orvel::test {
namespace {

using Ev = EclipseEvent;
using Type = SolarEclipseType;
using Sec = ScalarQuantity<double, Second>;

#include "SolarEclipseReference.inc"

const ContactRow kContactRows[] = {ORVEL_GLOBAL_CONTACT_ROWS};
const SurfacePointRow kPointRows[] = {ORVEL_SURFACE_POINT_ROWS};

class SolarEclipseSearchTest : public SolarEclipseSuite {
protected:
    static std::vector<SolarEclipseGlobal> eclipses(double jd0, double jd1, Sec precision = Sec(1.0)) {
        return engine->getSolarEclipse(JulianDay<TT>(jd0, 0.0), JulianDay<TT>(jd1, 0.0),
                                       makeCelestiodeticFramePropertyWGS84(), precision, Frame(TrueOfDate{}),
                                       models());
    }
    static const SolarEclipseGlobal& near(const std::vector<SolarEclipseGlobal>& list, double jd) {
        for (const auto& e : list)
            if (std::abs(std::get<0>(e.events.at(Ev::Greatest)).date1() - jd) < 1.5)
                return e;
        throw std::runtime_error("no eclipse near the date");
    }
};

// Distance in km between two surface points given in degrees (a sphere of the Earth's mean radius:
// far finer than the kilometre tolerances).
double kmApart(double lon1_deg, double lat1_deg, double lon2_deg, double lat2_deg) {
    const double p1 = lat1_deg * kDegRad, p2 = lat2_deg * kDegRad, dl = (lon2_deg - lon1_deg) * kDegRad;
    const double c = std::sin(p1) * std::sin(p2) + std::cos(p1) * std::cos(p2) * std::cos(dl);
    return 6371.0 * std::acos(std::min(1.0, c));
}

// Exactly eight eclipses in 2022-2025, of the types of the canon.
TEST_F(SolarEclipseSearchTest, FindsTheEightEclipsesOf2022To2025) {
    struct Case {
        double jd;
        Type type;
    };
    const Case expected[] = {
        {2459700.0, Type::NonCentralPartialEclipse}, // 2022-04-30
        {2459878.0, Type::NonCentralPartialEclipse}, // 2022-10-25
        {2460055.0, Type::CentralHybridEclipse},     // 2023-04-20
        {2460232.0, Type::CentralAnnularEclipse},    // 2023-10-14
        {2460409.0, Type::CentralTotalEclipse},      // 2024-04-08
        {2460586.0, Type::CentralAnnularEclipse},    // 2024-10-02
        {2460764.0, Type::NonCentralPartialEclipse}, // 2025-03-29
        {2460940.0, Type::NonCentralPartialEclipse}, // 2025-09-21
    };
    const auto found = eclipses(2459580.5, 2461040.5);
    ASSERT_EQ(found.size(), std::size(expected));
    for (std::size_t i = 0; i < found.size(); ++i) {
        const SolarEclipseGlobal& e = found[i];
        const JulianDay<TT> g = std::get<0>(e.events.at(Ev::Greatest));
        EXPECT_NEAR(g.date1() + g.date2(), expected[i].jd, 1.0) << i;
        EXPECT_EQ(e.type, expected[i].type) << i;
        EXPECT_TRUE(std::isnan(e.characteristics.obscuration));
        EXPECT_EQ(e.physicalData.radiusOcculting.data(), 1737.4);
        const bool partial = e.type == Type::NonCentralPartialEclipse;
        EXPECT_EQ(e.events.count(Ev::U1), partial ? 0u : 1u) << i;
        EXPECT_EQ(e.events.count(Ev::C1), partial ? 0u : 1u) << i;
        if (partial) {
            EXPECT_EQ(e.durations.umbral.data(), 0.0);
            EXPECT_LT(e.characteristics.magnitude, 1.0);
        }
        EXPECT_GT(e.durations.penumbral.data(), 100.0);
    }
}

// Against the canon: greatest eclipse (the canon's gamma minimum, 0.9 s and 0.3 s before the
// elongation minimum) within 10 s and 5 km, the magnitude within 0.001; against Skyfield (same elements,
// ref/solar_eclipse_skyfield.py): every contact within 1 s, the axis points of C1, C2 and the greatest
// eclipse within 1 km.
TEST_F(SolarEclipseSearchTest, CentralEclipsesAgreeWithTheCanonAndSkyfield) {
    struct Case {
        double jd1, greatest_jd2, lat_deg, lon_deg, magnitude;
    };
    const Case canon[] = {
        {2457987.0, (18 * 3600 + 26 * 60 + 40) / 86400.0 - 0.5, 36.97, -87.67, 1.0306},
        {2460409.0, (18 * 3600 + 18 * 60 + 29) / 86400.0 - 0.5, 25.29, -104.15, 1.0566},
    };
    for (const Case& c : canon) {
        SCOPED_TRACE(c.jd1);
        const auto found = eclipses(c.jd1 - 2.0, c.jd1 + 2.0, Sec(0.1));
        ASSERT_EQ(found.size(), 1u);
        const SolarEclipseGlobal& e = found[0];
        EXPECT_EQ(e.type, Type::CentralTotalEclipse);
        EXPECT_NEAR(e.characteristics.magnitude, c.magnitude, 0.001);
        const auto& [g, data] = e.events.at(Ev::Greatest);
        EXPECT_NEAR(secondsBetween(g, JulianDay<TT>(c.jd1, c.greatest_jd2)), 0.0, 10.0);
        EXPECT_LT(kmApart(data.location.lon() / kDegRad, data.location.lat() / kDegRad, c.lon_deg, c.lat_deg),
                  5.0);
        EXPECT_EQ(data.location.height(), 0.0);
        EXPECT_NEAR(data.ut1MinusTT.data(), -69.2, 1e-9);
        EXPECT_NEAR(e.durations.penumbral.data(),
                    (std::get<0>(e.events.at(Ev::P4)) - std::get<0>(e.events.at(Ev::P1))).data() * 1440.0,
                    1e-9);
        for (const ContactRow& r : kContactRows) {
            if (r.jd1 != c.jd1)
                continue;
            const auto it = e.events.find(static_cast<Ev>(r.event));
            ASSERT_NE(it, e.events.end()) << r.event;
            EXPECT_NEAR(secondsBetween(std::get<0>(it->second), JulianDay<TT>(r.jd1, r.jd2)), 0.0, 1.0)
                << r.event;
        }
        for (const SurfacePointRow& r : kPointRows) {
            if (r.jd1 != c.jd1)
                continue;
            const auto& loc = std::get<1>(e.events.at(static_cast<Ev>(r.event))).location;
            EXPECT_LT(kmApart(loc.lon() / kDegRad, loc.lat() / kDegRad, r.lon_deg, r.lat_deg), 1.0)
                << r.event;
        }
        // The Sun stands high over the point of greatest eclipse.
        EXPECT_GT(data.sun.azEl.lat(), 50.0 * kDegRad);
    }
}

// The axis grazes the Earth without touching it (the minimum of x^2 + (y / rho1)^2 - 1 is +0.006 and
// +0.012): non-central umbral eclipses, annular and total.
TEST_F(SolarEclipseSearchTest, GrazingEclipsesAreNonCentral) {
    EXPECT_EQ(near(eclipses(2456775.5, 2456780.5), 2456777.0).type,
              Type::NonCentralAnnularEclipse); // 2014-04-29
    EXPECT_EQ(near(eclipses(2467346.5, 2467351.5), 2467349.0).type,
              Type::NonCentralTotalEclipse); // 2043-04-09
}

// Of the new moons of 1961-2059, 220 pass the candidate test (the solar eclipses of the canon: the test
// keeps every new moon at which the penumbra can touch the Earth, and no other).
TEST_F(SolarEclipseSearchTest, CandidateTestKeepsTheNewMoonsOfTheCanon) {
    const SolarEclipseSearch search = createSolarEclipseSearch(*engine, makeCelestiodeticFramePropertyWGS84(),
                                                               Frame(TrueOfDate{}), models());
    const auto newMoons = engine->getElongationPhenomena(
        JulianDay<TT>(2437300.5, 0.0), JulianDay<TT>(2473459.5, 0.0), search.occulting, search.source,
        Observer(NaifIdBody(399), Frame(TrueOfDate{})), {ElongationPhenomena::Minimal},
        ScalarQuantity<double, Day>(3.5), Sec(1.0), search.appliedModel);
    EXPECT_EQ(newMoons.size(), 1224u); // 99 years of 12.37 lunations
    int kept = 0;
    for (const auto& m : newMoons)
        kept += search.isSolarEclipse(std::get<0>(m)) ? 1 : 0;
    EXPECT_EQ(kept, 220);
}

// Visibility from a list of places: none gives false; Paris does not see 2024-04-08, Dallas does,
// whatever the order; a record without P4 has no window.
TEST_F(SolarEclipseSearchTest, VisibilityFromPlaces) {
    const auto found = eclipses(2460405.5, 2460412.5);
    ASSERT_EQ(found.size(), 1u);
    const Frame tod(TrueOfDate{});
    const Observer dallas = geodeticObserver(32.78, -96.80, 0.15), paris = geodeticObserver(48.85, 2.35, 0.0);
    EXPECT_FALSE(engine->getSolarEclipseVisibility(found[0], {}, tod, models()));
    EXPECT_FALSE(engine->getSolarEclipseVisibility(found[0], {paris}, tod, models()));
    EXPECT_TRUE(engine->getSolarEclipseVisibility(found[0], {paris, dallas}, tod, models()));
    EXPECT_TRUE(engine->getSolarEclipseVisibility(found[0], {dallas, paris}, tod, models()));
    SolarEclipseGlobal cut = found[0];
    cut.events.erase(Ev::P4);
    EXPECT_THROW(engine->getSolarEclipseVisibility(cut, {dallas}, tod, models()), std::out_of_range);
}

// Candidates without an eclipse (a lunar month without one) give nothing.
TEST_F(SolarEclipseSearchTest, ANewMoonFarFromTheNodesGivesNoEclipse) {
    EXPECT_TRUE(eclipses(2460425.5, 2460450.5).empty()); // the new moon of 2024-05-08
}

// The contact list is the same to the last bit, in the same order, at any thread budget.
TEST_F(SolarEclipseSearchTest, SameEclipsesAtAnyThreadBudget) {
    std::vector<SolarEclipseGlobal> reference;
    {
        ScopedBudget one(1);
        reference = eclipses(2460380.5, 2460620.5);
    }
    ASSERT_EQ(reference.size(), 2u);
    for (int budget : {2, 4, 16}) {
        ScopedBudget scope(budget);
        const auto again = eclipses(2460380.5, 2460620.5);
        ASSERT_EQ(again.size(), reference.size()) << budget;
        for (std::size_t i = 0; i < again.size(); ++i) {
            ASSERT_EQ(again[i].events.size(), reference[i].events.size());
            for (const auto& [event, value] : reference[i].events) {
                const JulianDay<TT>& a = std::get<0>(value);
                const JulianDay<TT>& b = std::get<0>(again[i].events.at(event));
                EXPECT_TRUE(a.date1() == b.date1() && a.date2() == b.date2())
                    << budget << " " << toText(event);
            }
            EXPECT_EQ(again[i].characteristics.magnitude, reference[i].characteristics.magnitude);
        }
    }
}

// Missing models fail with their family's message; a failure on the contact threads (no Earth
// orientation for mu) reaches the caller and the thread budget comes back whole.
TEST_F(SolarEclipseSearchTest, MissingModelsFailAndGiveTheBudgetBack) {
    const JulianDay<TT> t0(2460405.5, 0.0), t1(2460412.5, 0.0);
    const auto wgs84 = makeCelestiodeticFramePropertyWGS84();
    const auto without = [](const std::string& dropped) {
        std::vector<std::string> names{"Aberration-LightTime-Newton",
                                       "Aberration-LightDeflection-Relativity1",
                                       "Aberration-ProperDirection-Relativity1",
                                       "TimeScale-GeocentricTTmTDB-SOFA",
                                       "OrientationBody-Earth-IAU2006A",
                                       "TimeScale-UT1mTT-FixedDifference",
                                       "TimeScale-TAImUTC-SOFA",
                                       "SolarEclipse-VEXA2021-CenterOfMass"};
        names.erase(std::find(names.begin(), names.end(), dropped));
        return AppliedModel(engine->getModels(names));
    };
    struct Case {
        const char* dropped;
        const char* family;
    };
    ScopedBudget scope(8);
    const auto before = execution::getConcurrency();
    for (const Case& c : {Case{"SolarEclipse-VEXA2021-CenterOfMass", "SolarEclipse"},
                          Case{"TimeScale-UT1mTT-FixedDifference", "UT1mTT"},
                          Case{"OrientationBody-Earth-IAU2006A", "Orientation"}}) {
        try {
            engine->getSolarEclipse(t0, t1, wgs84, Sec(1.0), Frame(TrueOfDate{}), without(c.dropped));
            ADD_FAILURE() << c.dropped;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.family), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(" model should be provided."), std::string::npos)
                << e.what();
        }
        EXPECT_EQ(execution::getConcurrency(), before) << c.dropped;
    }
}

} // namespace
} // namespace orvel::test
