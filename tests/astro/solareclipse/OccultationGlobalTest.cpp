// The occultations of Mars (2022-12-08) and of eta Psc (2007-2011 and
// 2026-2030) by the Moon over the whole Earth, against the contacts and places
// of Besselian elements built independently for each triple
// (ref/occultation_global_skyfield.py).
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "LunarEclipseTestUtils.h"
#include "OccultationTestUtils.h"
#include "orvel/astro/solareclipse/OccultationSearch.h"
#include "orvel/coordinates/Frame.h"
#include "orvel/coordinates/Pos.h"
#include "orvel/dataprovider/PosEphProvider.h"
#include "orvel/stars/StarPosData.h"
#include "phenomena/PhenomenaTestUtils.h"

namespace orvel::test {
namespace {

using Rad = ScalarQuantity<double, Radian>;
using Sec = ScalarQuantity<double, Second>;
using E = EclipseEvent;
using T = OccultationType;
constexpr double kArcsec = 4.84813681109536e-6;
constexpr double kRadDeg = 57.29577951308232;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct GlobalRow {
    double greatest_jd;
    int event;
    double jd, lon_deg, lat_deg;
};

const GlobalRow kRows[] = {
#include "ref/occultation_global_skyfield.out"
};

/// Kilometres between two points of the Earth (a sphere of 6371 km: enough for a 1 km tolerance).
double kmApart(double lon1_deg, double lat1_deg, double lon2_rad, double lat2_rad) {
    const double l1 = lon1_deg / kRadDeg, p1 = lat1_deg / kRadDeg;
    const double c =
        std::sin(p1) * std::sin(lat2_rad) + std::cos(p1) * std::cos(lat2_rad) * std::cos(lon2_rad - l1);
    const double s = std::hypot(std::cos(lat2_rad) * std::sin(lon2_rad - l1),
                                std::cos(p1) * std::sin(lat2_rad) -
                                    std::sin(p1) * std::cos(lat2_rad) * std::cos(lon2_rad - l1));
    return 6371.0 * std::atan2(s, c);
}

class OccultationGlobalTest : public LunarEclipseSuite {};

// Each occultation of the script is found, and no other: the greatest and every contact within 1 s
// (searched to 0.1 s; the 801 events agree within 0.22 s), each contact's place (and the greatest's for
// a central one) within 1 km (0.21 km reached), the central ones those with C1. Every occultation of the star
// is total, central or not, with P1 = U1 and P4 = U4.
TEST_F(OccultationGlobalTest, AgreesWithIndependentElements) {
    struct Case {
        const char* name;
        Place occulted;
        double jd0, jd1;
    };
    const Case cases[] = {
        {"mars", Place(NaifIdBody(499)), 2459914.5, 2459928.5},
        {"eta Psc 2007-2011", Place(etaPsc()), 2454101.5, 2455927.5},
        {"eta Psc 2026-2030", Place(etaPsc()), 2461041.5, 2462867.5},
    };
    const Place moon(NaifIdBody(301));
    const AppliedModel models = fullModels(*engine, {"Occultation-VEXA2021-CenterOfMass"});
    for (const Case& c : cases) {
        std::map<double, std::vector<const GlobalRow*>> expected;
        for (const GlobalRow& r : kRows)
            if (r.greatest_jd > c.jd0 && r.greatest_jd < c.jd1)
                expected[r.greatest_jd].push_back(&r);
        const auto found = engine->getOccultation(ttFromJd(c.jd0), ttFromJd(c.jd1), c.occulted, moon,
                                                  engine->getCelestiodeticFrameProperty(NaifIdBody(399)),
                                                  engine->getOccultationDefaultInitialStep(c.occulted, moon),
                                                  Sec(0.1), Frame(TrueOfDate{}), models);
        ASSERT_EQ(found.size(), expected.size()) << c.name;
        auto ref = expected.begin();
        for (const auto& o : found) {
            const std::vector<const GlobalRow*>& rows = (ref++)->second;
            const std::string label =
                std::string(c.name) + " greatest " + std::to_string(rows[0]->greatest_jd);
            EXPECT_EQ(o.events.size(), rows.size()) << label;
            bool central = false;
            for (const GlobalRow* r : rows) {
                const std::string what = label + " event " + std::to_string(r->event);
                central = central || r->event == static_cast<int>(E::C1);
                const auto it = o.events.find(static_cast<E>(r->event));
                ASSERT_NE(it, o.events.end()) << what;
                const auto& [date, data] = it->second;
                EXPECT_NEAR(secondsAfter(r->jd, date), 0.0, 1.0) << what;
                if (!std::isnan(r->lat_deg)) {
                    EXPECT_NEAR(kmApart(r->lon_deg, r->lat_deg, data.location.lon(), data.location.lat()),
                                0.0, 1.0)
                        << what;
                }
            }
            if (c.occulted.isStar()) {
                EXPECT_EQ(o.type, central ? T::CentralTotalOccultation : T::NonCentralTotalOccultation)
                    << label;
                EXPECT_EQ(std::get<0>(o.events.at(E::P1)), std::get<0>(o.events.at(E::U1))) << label;
                EXPECT_EQ(std::get<0>(o.events.at(E::P4)), std::get<0>(o.events.at(E::U4))) << label;
            } else {
                EXPECT_EQ(o.type, T::CentralTotalOccultation) << label;
            }
        }
    }
}

// Where the disappearance of eta Psc is seen (P1 on the Earth's outline), the Moon's limb is on the star:
// within 0.05" for astrometric places, the geometry of the elements (about 0.1 s of the Moon's motion;
// 0.01" is reached), and within 0.12" for apparent ones, which take the Moon's apparent radius as
// asin(R / d) while aberration scales the apparent disc and the distance of its centre alike, by up to
// 1e-4 of the 0.26 deg between centre and star. Over 2008 the star passes the contact from both sides of
// the Moon's motion and with the Earth's velocity in every direction: elements that took the Moon's
// aberration from the Earth's centre missed the star there by up to 0.55", with a sign changing in the
// year.
TEST_F(OccultationGlobalTest, MoonsLimbOnTheStarAtTheOutline) {
    const Place star(etaPsc()), moon(NaifIdBody(301));
    const AppliedModel models = fullModels(*engine, {"Occultation-VEXA2021-CenterOfMass"});
    const auto found = engine->getOccultation(ttFromJd(2454466.5), ttFromJd(2454831.5), star, moon,
                                              engine->getCelestiodeticFrameProperty(NaifIdBody(399)),
                                              engine->getOccultationDefaultInitialStep(star, moon), Sec(0.01),
                                              Frame(TrueOfDate{}), models);
    ASSERT_EQ(found.size(), 13u);
    for (const auto& o : found) {
        const auto& [date, data] = o.events.at(E::P1);
        Place site;
        site.value = std::get<Pos::Celestiodetic>(Pos(data.location).coordinates);
        const Observer observer(site, Frame(TrueOfDate{}));
        const std::string label = std::to_string(date.date1() + date.date2());
        for (const auto& [m, tolerance_arcsec] :
             {std::pair{models.selectAstrometricModels(), 0.05}, {models.selectAirlessModels(), 0.12}}) {
            const double gap = engine->getElongation(date, star, moon, observer, m).data() -
                               engine->getAppAngularRadius(date, moon, observer, Axis::Equatorial, m).data();
            EXPECT_NEAR(gap / kArcsec, 0.0, tolerance_arcsec) << label;
        }
    }
}

// The Moon before the Moon once gave an empty list, as if no occultation fell in the span: the
// request is refused, on the whole Earth and at a site; a body before another one is searched.
TEST_F(OccultationGlobalTest, ABodyOccultingItselfIsRefused) {
    const Place moon(NaifIdBody(301)), venus(NaifIdBody(299));
    const AppliedModel models = fullModels(*engine, {"Occultation-VEXA2021-CenterOfMass"});
    const CelestiodeticFrameProperty earth = engine->getCelestiodeticFrameProperty(NaifIdBody(399));
    const Observer paris = parisTrueOfDate();
    const auto t0 = ttFromJd(2451545.0), t1 = ttFromJd(2451575.0);
    const auto step = engine->getOccultationDefaultInitialStep(venus, moon);
    const std::string expected = "The body '301' cannot occult itself";
    try {
        engine->getOccultation(t0, t1, moon, moon, earth, step, Sec(1.0), Frame(TrueOfDate{}), models);
        ADD_FAILURE() << "the whole Earth: no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(e.what(), expected);
    }
    try {
        engine->getOccultation(t0, t1, moon, moon, paris, step, Sec(1.0), Frame(TrueOfDate{}), models);
        ADD_FAILURE() << "Paris: no error";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(e.what(), expected);
    }
    EXPECT_NO_THROW(
        engine->getOccultation(t0, t1, venus, moon, earth, step, Sec(1.0), Frame(TrueOfDate{}), models));
}

// The body that receives the shadow, the observer's, is neither occulted nor occulting, and a planet before
// its system's barycentre occults itself: the occultations of the Earth by the Moon once gave no event and
// no error. The solar eclipses are not seen from the Sun or the Moon. Each is refused before the search;
// the eclipses seen from the Earth are searched: none at Paris in January 2000, the four partial eclipses
// of 2000 (February 5, July 1, July 31, December 25) over the whole Earth.
TEST_F(OccultationGlobalTest, TheObserversOwnBodyIsNeitherOccultedNorOcculting) {
    const Place moon(NaifIdBody(301)), earthBody(NaifIdBody(399)), emb(NaifIdBody(3)), sun(NaifIdBody(10));
    const AppliedModel models =
        fullModels(*engine, {"Occultation-VEXA2021-CenterOfMass", "SolarEclipse-VEXA2021-CenterOfMass"});
    const CelestiodeticFrameProperty earth = engine->getCelestiodeticFrameProperty(NaifIdBody(399));
    const CelestiodeticFrameProperty lunarSurface = engine->getCelestiodeticFrameProperty(NaifIdBody(301));
    const Observer paris = parisTrueOfDate();
    const Frame frame(TrueOfDate{});
    const auto t0 = ttFromJd(2451545.0), t1 = ttFromJd(2451575.0), yearEnd = ttFromJd(2451911.0);
    const ScalarQuantity<double, Day> step(3.5);
    const auto occultations = [&](const Place& occulted, const Place& occulting, const auto& receiving) {
        return engine->getOccultation(t0, t1, occulted, occulting, receiving, step, Sec(1.0), frame, models)
            .size();
    };
    const std::string fromItself = "' cannot be seen from itself: the observer of the ";
    const std::string fromWithin = "' cannot be seen from within its system: the observer of the ";
    expectOutcomes({
        {"the Earth occulted by the Moon on the whole Earth",
         [&] { return occultations(earthBody, moon, earth); },
         "The body '399" + fromItself + "occultations should be on another body"},
        {"the Earth occulted by the Moon at Paris", [&] { return occultations(earthBody, moon, paris); },
         "The body '399" + fromItself + "occultations should be on another body"},
        {"the Moon occulted by the Earth at Paris", [&] { return occultations(moon, earthBody, paris); },
         "The body '399" + fromItself + "occultations should be on another body"},
        {"the Earth-Moon barycentre occulted by the Moon on the whole Earth",
         [&] { return occultations(emb, moon, earth); },
         "The body '3" + fromWithin + "occultations should be on a body of another system"},
        {"the Earth occulted by its system's barycentre on the whole Earth",
         [&] { return occultations(earthBody, emb, earth); }, "The body '3' cannot occult itself"},
        {"the Sun occulted by the Moon on the Moon", [&] { return occultations(sun, moon, lunarSurface); },
         "The body '301" + fromItself + "occultations should be on another body"},
        {"the solar eclipses on the Moon",
         [&] { return engine->getSolarEclipse(t0, t1, lunarSurface, Sec(1.0), frame, models).size(); },
         "The body '301" + fromItself + "solar eclipses should be on another body"},
        {"the Sun occulted by the Moon at Paris", [&] { return occultations(sun, moon, paris); }, "0 events"},
        {"the solar eclipses of 2000 on the Earth",
         [&] { return engine->getSolarEclipse(t0, yearEnd, earth, Sec(1.0), frame, models).size(); },
         "4 events"},
    });
}

} // namespace
} // namespace orvel::test
