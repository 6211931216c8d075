// The occultations seen by one observer: Mars and Venus from Paris, the Sun
// (the annular eclipse of 2023-10-14) from Albuquerque and eta Psc from the
// Gulf of Guinea, against an independent computation of the topocentric
// separations and radii (ref/occultation_local_skyfield.py); the type rules on
// hand-made contact lists; the horizon filter; the observer's refusals.
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

#include "LunarEclipseTestUtils.h"
#include "OccultationTestUtils.h"
#include "orvel/astro/solareclipse/OccultationSearch.h"
#include "orvel/coordinates/CelestiodeticConversion.h"
#include "orvel/coordinates/Frame.h"
#include "orvel/stars/StarPosData.h"

namespace orvel::test {
namespace {

using Rad = ScalarQuantity<double, Radian>;
using Sec = ScalarQuantity<double, Second>;
using Days = ScalarQuantity<double, Day>;
using E = EclipseEvent;
using T = OccultationType;
using Local = Occultation<JulianDay<TT>, OccultationEventDataLocal>;
constexpr double kArcsec = 4.84813681109536e-6;
constexpr double kRadDeg = 57.29577951308232;

struct ReferenceRow {
    const char* name;
    int event;
    double jd, positionAngle_deg, zenithAngle_deg, objectElevation_deg, sunElevation_deg;
};

// ref/occultation_local_skyfield.out: the greatest's fifth value is the least separation (arcmin).
const ReferenceRow kRows[] = {
    {"mars", 0, 2459921.7125113504, 96.224962, 50.514180, 24.384587, -22.924487},
    {"mars", 1, 2459921.712915016, 96.404193, 50.713350, 24.290279, -22.830063},
    {"mars", 9, 2459921.752499182, 257.807350, 214.849990, 15.242056, -13.745893},
    {"mars", 10, 2459921.752873721, 257.985290, 215.060837, 15.158762, -13.662040},
    {"mars", 5, 2459921.7330871066, 177.137526, 2.417730, 19.624143, -18.151511},
    {"venus", 0, 2460257.9133253475, 175.256990, 160.158629, 39.485596, 20.628679},
    {"venus", 1, 2460257.914294299, 176.518633, 161.145946, 39.394170, 20.727324},
    {"venus", 9, 2460257.9558845744, 265.020820, 239.228446, 34.098851, 23.728412},
    {"venus", 10, 2460257.956813102, 266.276540, 240.284037, 33.953392, 23.766495},
    {"venus", 5, 2460257.935319609, 220.833103, 10.572580, 37.033847, 22.554187},
    {"sun", 0, 2460232.135030711, 130.852683, 177.469454, 22.612734, 22.612734},
    {"sun", 1, 2460232.1914978903, 139.122474, 174.145342, 35.821556, 35.821556},
    {"sun", 9, 2460232.194821756, 306.244996, 340.380019, 36.490210, 36.490210},
    {"sun", 10, 2460232.2573802522, 313.903004, 326.583179, 45.491434, 45.491434},
    {"sun", 5, 2460232.193160125, 222.706883, 0.096236, 36.157833, 36.157833},
    {"etapsc", 0, 2461558.072252925, 42.184280, 309.995157, 11.534220, 52.189528},
    {"etapsc", 1, 2461558.072252925, 42.184280, 309.995157, 11.534220, 52.189528},
    {"etapsc", 9, 2461558.1085750884, 283.520768, 194.855863, -1.099240, 41.132694},
    {"etapsc", 10, 2461558.1085750884, 283.520768, 194.855863, -1.099240, 41.132694},
    {"etapsc", 5, 2461558.090893932, 342.841389, 7.926601, 5.051236, 46.624104},
    {"etapsc", 0, 2461612.6869785604, 49.800047, 205.093385, 74.127389, -17.162331},
    {"etapsc", 1, 2461612.6869785604, 49.800047, 205.093385, 74.127389, -17.162331},
    {"etapsc", 9, 2461612.7537705367, 232.151795, 103.866941, 67.426250, 5.451065},
    {"etapsc", 10, 2461612.7537705367, 232.151795, 103.866941, 67.426250, 5.451065},
    {"etapsc", 5, 2461612.720121566, 138.464533, 0.015080, 74.563794, -5.964612},
};

/// An observer at a WGS84 site (degrees, km) in the true equator of date.
Observer geodeticObserver(double lat_deg, double lon_deg, double height_km) {
    const Pos pos(PosCelestiodetic<Radian, Radian, Km>(
        PosCelestiodeticRaw<Radian, Radian, Km>(lon_deg / kRadDeg, lat_deg / kRadDeg, height_km),
        makeCelestiodeticFramePropertyWGS84()));
    Place place;
    place.value = std::get<Pos::Celestiodetic>(pos.coordinates);
    return Observer(place, Frame(TrueOfDate{}));
}

struct Case {
    const char* name;
    Place occulted;
    double lat_deg, lon_deg, jd0, jd1;
    T type;
};

const Case& caseNamed(const std::string& name) {
    static const Case cases[] = {
        {"mars", Place(NaifIdBody(499)), 48.85, 2.35, 2459914.5, 2459928.5, T::ObserverTotalOccultation},
        {"venus", Place(NaifIdBody(299)), 48.85, 2.35, 2460251.5, 2460260.5, T::ObserverTotalOccultation},
        {"sun", Place(NaifIdBody(10)), 35.08, -106.65, 2460228.5, 2460236.5, T::ObserverAnnularOccultation},
        {"etapsc", Place(etaPsc()), 1.0, 6.0, 2461406.5, 2461771.5, T::ObserverTotalOccultation},
    };
    for (const Case& c : cases)
        if (name == c.name)
            return c;
    throw std::logic_error("no case " + name);
}

class OccultationLocalTest : public LunarEclipseSuite {
protected:
    static AppliedModel occultationModels() {
        return fullModels(*engine, {"Occultation-VEXA2021-CenterOfMass"});
    }
    static std::vector<Local> seen(const Place& occulted, const Observer& observer, double jd0, double jd1) {
        const Place moon(NaifIdBody(301));
        return engine->getOccultation(ttFromJd(jd0), ttFromJd(jd1), occulted, moon, observer,
                                      engine->getOccultationDefaultInitialStep(occulted, moon), Sec(0.1),
                                      Frame(TrueOfDate{}), occultationModels());
    }
    static OccultationSearch searchFor(const Place& occulted) {
        return OccultationSearch(*engine, occulted, Place(NaifIdBody(301)),
                                 makeCelestiodeticFramePropertyWGS84(), Frame(TrueOfDate{}),
                                 occultationModels().selectAirlessModels());
    }
};

// Every occultation each case's site sees, event by event against the script: contacts and the greatest
// within 1 s (searched to 0.1 s; 1 s is about 0.5" of the Moon's motion; they agree within 0.02 s), the
// position and zenith angles of the contacts on the fundamental plane within 0.025 deg (0.7 km at the
// Moon's radius on the plane; Mars and eta Psc agree within 0.0003 deg, the Sun within 0.006 deg, Venus
// within 0.011 deg: the script projects apparent places, which the elements of a planet's shadow no
// longer do),
// the least separation within 0.01', the elevations within 0.001 deg (both airless and apparent). The
// position angle of the greatest is not compared: near a central occultation the observer's projection
// lies next to the axis point and its direction from it means little. Mars is total from Paris with its least
// separation 2.4' at 05:34 UT; Venus total in daylight (10.6'); the Sun annular from Albuquerque; eta Psc
// total twice in 2027, with P1 = U1, P4 = U4 and equal durations, the first in daylight with the star setting
// before its reappearance.
TEST_F(OccultationLocalTest, AgreesWithTheTopocentricSeparations) {
    for (const char* name : {"mars", "venus", "sun", "etapsc"}) {
        const Case& c = caseNamed(name);
        const auto found = seen(c.occulted, geodeticObserver(c.lat_deg, c.lon_deg, 0.0), c.jd0, c.jd1);
        std::vector<const ReferenceRow*> greatest;
        for (const ReferenceRow& r : kRows)
            if (r.name == std::string(name) && r.event == 5)
                greatest.push_back(&r);
        ASSERT_EQ(found.size(), greatest.size()) << name;
        for (std::size_t k = 0; k < found.size(); ++k) {
            const Local& o = found[k];
            const std::string label = std::string(name) + " #" + std::to_string(k);
            EXPECT_EQ(o.type, c.type) << label;
            EXPECT_EQ(o.events.size(), 5u) << label;
            for (const ReferenceRow& r : kRows) {
                if (r.name != std::string(name) || std::abs(r.jd - greatest[k]->jd) > 0.2)
                    continue;
                const std::string what = label + " event " + std::to_string(r.event);
                const auto it = o.events.find(static_cast<E>(r.event));
                ASSERT_NE(it, o.events.end()) << what;
                const auto& [date, data] = it->second;
                EXPECT_NEAR(secondsAfter(r.jd, date), 0.0, 1.0) << what;
                if (r.event != 5) {
                    EXPECT_NEAR(degreesApart(data.positionAngle.data(), r.positionAngle_deg), 0.0, 0.025)
                        << what;
                    EXPECT_NEAR(degreesApart(data.zenithAngle.data(), r.zenithAngle_deg), 0.0, 0.025) << what;
                } else {
                    EXPECT_NEAR(data.bodiesElongation.data() * 60.0, r.zenithAngle_deg, 0.01) << what;
                }
                EXPECT_NEAR(data.occultedBody.azEl.lat() * kRadDeg, r.objectElevation_deg, 0.001) << what;
                EXPECT_NEAR(data.sun.azEl.lat() * kRadDeg, r.sunElevation_deg, 0.001) << what;
                EXPECT_GE(data.positionAngle.data(), 0.0) << what;
                EXPECT_LT(data.positionAngle.data(), 360.0) << what;
            }
            if (c.occulted.isStar()) {
                EXPECT_EQ(std::get<0>(o.events.at(E::P1)), std::get<0>(o.events.at(E::U1))) << label;
                EXPECT_EQ(std::get<0>(o.events.at(E::P4)), std::get<0>(o.events.at(E::U4))) << label;
                EXPECT_EQ(o.durations.umbral.data(), o.durations.penumbral.data()) << label;
            } else {
                EXPECT_GT(o.durations.penumbral.data(), o.durations.umbral.data()) << label;
            }
            EXPECT_NEAR(o.durations.penumbral.data(),
                        (std::get<0>(o.events.at(E::P4)) - std::get<0>(o.events.at(E::P1))).data() * 1440.0,
                        1e-9)
                << label;
        }
    }
}

// What is seen at each contact: the cusp angle is that of the position angle on the Moon's limb; the Moon
// near its last quarter (Venus) or full (Mars) has a defect of illumination; the Sun none, and the Moon
// at new moon hides it with its dark half. A star's data: its catalogue magnitude, fully lit.
TEST_F(OccultationLocalTest, BodiesAndCuspAngles) {
    for (const char* name : {"mars", "venus", "sun", "etapsc"}) {
        const Case& c = caseNamed(name);
        const auto found = seen(c.occulted, geodeticObserver(c.lat_deg, c.lon_deg, 0.0), c.jd0, c.jd1);
        ASSERT_FALSE(found.empty()) << name;
        for (const auto& [event, entry] : found[0].events) {
            const OccultationEventDataLocal& d = std::get<1>(entry);
            const std::string what = std::string(name) + " event " + std::to_string(static_cast<int>(event));
            ASSERT_TRUE(d.occultingBody.defectIlluminationPositionAngle.has_value()) << what;
            ASSERT_TRUE(d.cuspAngle.has_value()) << what;
            const auto expected = OccultationSearch::getCuspAngle(d.occultingBody, d.positionAngle);
            EXPECT_EQ(d.cuspAngle->angle.data(), expected->angle.data()) << what;
            EXPECT_EQ(d.cuspAngle->pole, expected->pole) << what;
            EXPECT_LE(std::abs(d.cuspAngle->angle.data()), M_PI / 2.0) << what;
            EXPECT_FALSE(d.sun.defectIlluminationPositionAngle.has_value()) << what;
            EXPECT_EQ(d.sun.illuminatedFraction, 1.0) << what;
            EXPECT_EQ(d.ut1MinusTT.data(), -69.184) << what;
            if (c.occulted.isStar()) {
                ASSERT_TRUE(d.occultedBody.magnitude.has_value()) << what;
                EXPECT_EQ(*d.occultedBody.magnitude, 3.7914) << what;
                EXPECT_EQ(d.occultedBody.illuminatedFraction, 1.0) << what;
                EXPECT_EQ(d.occultedBody.apparentRadius.data(), 0.0) << what;
            }
            if (std::strcmp(name, "sun") == 0) {
                // The Sun hidden by a new Moon: the Moon's lit fraction is nearly 0.
                EXPECT_LT(d.occultingBody.illuminatedFraction, 1e-3) << what;
                EXPECT_EQ(d.occultedBody.solarElongation.data(), 0.0) << what;
            }
        }
    }
}

// Inside the track with Mars below the horizon at every event: the point of the far side of the Earth
// where the shadow of Paris's greatest leaves it. That site sees the two discs overlap (the geometry does
// not know the Earth is in the way) and the contacts are found, but the occultation is dropped.
TEST_F(OccultationLocalTest, BelowTheHorizonAtEveryEventIsDropped) {
    const Case& c = caseNamed("mars");
    const OccultationSearch search = searchFor(c.occulted);
    const JulianDay<TT> greatest = ttFromJd(2459921.7330871066);
    const auto [b, a] = search.computeElements(greatest);
    const Observer paris = geodeticObserver(c.lat_deg, c.lon_deg, 0.0);
    const auto q = BesselPlaneEclipse::toPosBessel(
        b, PosCelestiodetic<Radian, Radian, Km>(
               PosCelestiodeticRaw<Radian, Radian, Km>(c.lon_deg / kRadDeg, c.lat_deg / kRadDeg, 0.0),
               makeCelestiodeticFramePropertyWGS84()));
    const double eta1 = q.eta / a.rho1;
    const auto far =
        search.convertPosFundSystemToGeodetic(q.xi, eta1, -std::sqrt(1.0 - q.xi * q.xi - eta1 * eta1), b, a);
    const Observer farSide = geodeticObserver(far.lat() * kRadDeg, far.lon() * kRadDeg, 0.0);
    ASSERT_TRUE(search.isOccultation(greatest, farSide));
    const auto contacts = search.getEvent(greatest, Sec(0.1), farSide);
    EXPECT_EQ(search.getTypeLocal(contacts, farSide), T::ObserverTotalOccultation);
    std::vector<std::tuple<E, JulianDay<TT>, OccultationEventDataLocal>> events;
    for (const auto& [date, event] : contacts) {
        events.emplace_back(event, date, search.getEventData(date, farSide));
        EXPECT_LT(std::get<2>(events.back()).occultedBody.azEl.lat(), 0.0);
    }
    EXPECT_FALSE(OccultationSearch::isOneEventAboveHorizon(events));
    EXPECT_TRUE(seen(c.occulted, farSide, c.jd0, c.jd1).empty());
    // Paris itself keeps it; and an elevation of exactly 0 is not above the horizon.
    EXPECT_EQ(seen(c.occulted, paris, c.jd0, c.jd1).size(), 1u);
    for (auto& entry : events)
        std::get<2>(entry).occultedBody.azEl.lat() = 0.0;
    EXPECT_FALSE(OccultationSearch::isOneEventAboveHorizon(events));
    std::get<2>(events.back()).occultedBody.azEl.lat() = 1e-12;
    EXPECT_TRUE(OccultationSearch::isOneEventAboveHorizon(events));
}

// The local type from the contacts found: without U1 partial (or none without P1), with U1 total for a
// star and for a body smaller than the Moon, annular for the Sun; a list without its greatest cannot be
// typed once U1 asks for the radii there.
TEST_F(OccultationLocalTest, TypeFromTheContactsFound) {
    using List = std::vector<BesselPlaneEclipse::EventDate>;
    struct TypeCase {
        const char* name;
        List contacts;
        T type;
    };
    const JulianDay<TT> mars = ttFromJd(2459921.7330871066), sun = ttFromJd(2460232.193160125);
    const TypeCase cases[] = {
        {"mars", {}, T::None},
        {"mars", {{mars, E::Greatest}}, T::None},
        {"mars", {{mars, E::P1}, {mars, E::Greatest}}, T::ObserverPartialOccultation},
        {"mars", {{mars, E::P4}, {mars, E::Greatest}}, T::None},
        {"mars", {{mars, E::U1}, {mars, E::Greatest}}, T::ObserverTotalOccultation},
        {"etapsc", {{mars, E::U1}}, T::ObserverTotalOccultation},
        {"sun", {{sun, E::U1}, {sun, E::Greatest}}, T::ObserverAnnularOccultation},
    };
    for (const TypeCase& tc : cases) {
        const Case& c = caseNamed(tc.name);
        EXPECT_EQ(
            searchFor(c.occulted).getTypeLocal(tc.contacts, geodeticObserver(c.lat_deg, c.lon_deg, 0.0)),
            tc.type)
            << tc.name << " " << tc.contacts.size();
    }
    const Case& c = caseNamed("mars");
    EXPECT_THROW(
        searchFor(c.occulted).getTypeLocal({{mars, E::U1}}, geodeticObserver(c.lat_deg, c.lon_deg, 0.0)),
        std::out_of_range);
}

// An observer that has no place on a surface, and an occulted place that is neither a body centre nor a
// star, are refused before any search.
TEST_F(OccultationLocalTest, Refusals) {
    const Case& c = caseNamed("mars");
    try {
        seen(c.occulted, Observer(NaifIdBody(399), Frame(TrueOfDate{})), c.jd0, c.jd1);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "The observer should have a celestiodetic position");
    }
    Place code;
    code.value = ObservatoryCode("500");
    try {
        seen(code, geodeticObserver(c.lat_deg, c.lon_deg, 0.0), c.jd0, c.jd1);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Occulted object should be a center of body or a star");
    }
}

} // namespace
} // namespace orvel::test
