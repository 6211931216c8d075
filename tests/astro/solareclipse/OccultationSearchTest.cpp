// The occultation search over the whole Earth: Mars and a star (eta Psc) behind
// the Moon. The contacts are checked against the geometry they stand for, seen
// directly from the place where each is seen: at P1 and P4 the two discs touch
// externally, at U1 and U4 internally, with the occulted object on that place's
// horizon;
// at the greatest occultation of a central one the centres coincide.
#include <cmath>
#include <limits>
#include <string>

#include "LunarEclipseTestUtils.h"
#include "OccultationTestUtils.h"
#include "orvel/astro/solareclipse/OccultationSearch.h"
#include "orvel/coordinates/Frame.h"
#include "orvel/dataprovider/PosEphProvider.h"
#include "orvel/stars/StarPosData.h"

namespace orvel::test {
namespace {

using Rad = ScalarQuantity<double, Radian>;
using Sec = ScalarQuantity<double, Second>;
using Days = ScalarQuantity<double, Day>;
using E = EclipseEvent;
using T = OccultationType;
constexpr double kArcsec = 4.84813681109536e-6;

class OccultationSearchTest : public LunarEclipseSuite {
protected:
    static AppliedModel occultationModels() {
        return fullModels(*engine, {"Occultation-VEXA2021-CenterOfMass"});
    }
    static std::vector<Occultation<JulianDay<TT>, OccultationEventData>>
    search(const Place& occulted, const Place& occulting, double jd0, double jd1) {
        return engine->getOccultation(ttFromJd(jd0), ttFromJd(jd1), occulted, occulting,
                                      engine->getCelestiodeticFrameProperty(NaifIdBody(399)),
                                      engine->getOccultationDefaultInitialStep(occulted, occulting), Sec(0.1),
                                      Frame(TrueOfDate{}), occultationModels());
    }
    /// Seen from where the event is seen: the elongation of the two places minus the Moon's radius plus
    /// `sign` times the occulted body's (sign 0: the elongation itself), and the occulted object's
    /// elevation (rad, airless).
    static std::pair<double, double> touch(const std::tuple<JulianDay<TT>, OccultationEventData>& entry,
                                           const Place& occulted, int sign) {
        const JulianDay<TT> t = std::get<0>(entry);
        const auto& location = std::get<1>(entry).location;
        Place site;
        site.value = std::get<Pos::Celestiodetic>(Pos(location).coordinates);
        const Observer observer(site, Frame(LocalCelestiodeticENU{}));
        const AppliedModel m = occultationModels().selectAirlessModels();
        const Place moon(NaifIdBody(301));
        const double e = engine->getElongation(t, occulted, moon, observer, m).data();
        const double sMoon = engine->getAppAngularRadius(t, moon, observer, Axis::Equatorial, m).data();
        const double sObj =
            occulted.isStar()
                ? 0.0
                : engine->getAppAngularRadius(t, occulted, observer, Axis::Equatorial, m).data();
        PosDirLonLat<double, Radian, Radian, SpecializePosAzEl> azEl;
        engine->getPos(t, occulted, observer, m, azEl);
        return {sign == 0 ? e : e - (sMoon + sign * sObj), azEl.lat()};
    }
};

// Mars behind the Moon on 2022-12-08: central and total (Mars's 8.6" disc is far smaller than the
// Moon's). The greatest occultation is the geocentric least elongation: Skyfield's
// (ref/occultation_mars_skyfield.py) within 1 s (searched to 0.1 s; the minimum is flat). Each outer and
// inner contact holds within 0.05" at its place (a fundamental-plane point on the Earth's outline vs the
// places seen directly: the Earth's flattening is in both), with Mars on the horizon there within 0.01 deg
// (the outline is where lines towards it graze the Earth); at the greatest the centres coincide within 0.05".
TEST_F(OccultationSearchTest, MarsOn2022December8) {
    const Place mars(NaifIdBody(499));
    const auto found = search(mars, Place(NaifIdBody(301)), 2459914.5, 2459928.5);
    ASSERT_EQ(found.size(), 1u);
    const auto& o = found[0];
    EXPECT_EQ(o.type, T::CentralTotalOccultation);
    const double greatest_jd = 2459921.6773586255;
    EXPECT_NEAR(secondsAfter(greatest_jd, std::get<0>(o.events.at(E::Greatest))), 0.0, 1.0);
    for (const auto& [event, sign] : {std::pair{E::P1, +1}, {E::P4, +1}, {E::U1, -1}, {E::U4, -1}}) {
        ASSERT_EQ(o.events.count(event), 1u) << static_cast<int>(event);
        const auto [gap, elevation] = touch(o.events.at(event), mars, sign);
        EXPECT_NEAR(gap / kArcsec, 0.0, 0.05) << static_cast<int>(event);
        EXPECT_NEAR(elevation * 57.29577951308232, 0.0, 0.01) << static_cast<int>(event);
    }
    // At the greatest occultation of a central one, the centres coincide where it is seen.
    const double centres = touch(o.events.at(E::Greatest), mars, 0).first;
    EXPECT_NEAR(centres / kArcsec, 0.0, 0.05);
    EXPECT_GT(o.durations.penumbral.data(), o.durations.umbral.data());
    EXPECT_GT(o.durations.umbral.data(), 0.0);
    // The Moon is nearer than Mars: Mars never occults it, however the discs overlap.
    EXPECT_TRUE(search(Place(NaifIdBody(301)), mars, 2459914.5, 2459928.5).empty());
}

// Venus behind the Moon on 2023-11-09, central and total, ten weeks after inferior conjunction: the
// Earth's velocity is far from perpendicular to the Moon's direction, so the shadow's elements must lean
// with the Moon's own motion and take the Moon's distance of its light-time position. Each contact holds
// within 0.1" at its place (0.067" reached: the check's asin(R / d) leaves out the scale that aberration
// gives the apparent discs), with Venus on the horizon there within 0.01 deg; at the greatest the centres
// coincide within 0.05" (0.002"). Elements from apparent places with the Moon's distance seen from the
// Moon (1.3 s of light time earlier for the Earth) missed by 0.37" at the contacts and 0.23" at the
// greatest.
TEST_F(OccultationSearchTest, VenusOn2023November9) {
    const Place venus(NaifIdBody(299));
    const auto found = search(venus, Place(NaifIdBody(301)), 2460251.5, 2460260.5);
    ASSERT_EQ(found.size(), 1u);
    const auto& o = found[0];
    EXPECT_EQ(o.type, T::CentralTotalOccultation);
    for (const auto& [event, sign] : {std::pair{E::P1, +1}, {E::P4, +1}, {E::U1, -1}, {E::U4, -1}}) {
        ASSERT_EQ(o.events.count(event), 1u) << static_cast<int>(event);
        const auto [gap, elevation] = touch(o.events.at(event), venus, sign);
        EXPECT_NEAR(gap / kArcsec, 0.0, 0.1) << static_cast<int>(event);
        EXPECT_NEAR(elevation * 57.29577951308232, 0.0, 0.01) << static_cast<int>(event);
    }
    EXPECT_NEAR(touch(o.events.at(E::Greatest), venus, 0).first / kArcsec, 0.0, 0.05);
}

// The occultations of eta Psc in 2008 (the middle of its 2007-2011 series). For a star the umbra is the
// penumbra: P1 and U1, P4 and U4 are the same dates, both durations equal, and every occultation is
// total, central or not. The star is on the horizon at the place of P1 within 0.01 deg, and the Moon's
// limb touches it there within 0.12" (0.096" reached over the 13 events, about 0.2 s of the Moon's
// motion). The check takes apparent places and the Moon's apparent radius as asin(R / d), which leaves out
// the scale that aberration gives the apparent disc (up to 1e-4 of the 0.26 deg between the Moon's centre
// and the star): that is what remains above Mars's 0.05". Elements built from aberrated places with the
// Moon's distance seen from the Moon missed the star here by up to 0.55". At the greatest of a central
// one the Moon's centre is on the star where it is seen within 0.05" (0.003" reached): there the observer
// is an Earth radius nearer the Moon than the plane through the Earth's centre, and a shadow axis that
// did not lean with the Moon's motion put them up to 0.29" apart.
TEST_F(OccultationSearchTest, EtaPiscium2008) {
    const Place star(etaPsc());
    const auto found = search(star, Place(NaifIdBody(301)), 2454466.5, 2454831.5);
    ASSERT_GE(found.size(), 10u);
    for (const auto& o : found) {
        const std::string label = "greatest " + std::to_string(std::get<0>(o.events.at(E::Greatest)).date1() +
                                                               std::get<0>(o.events.at(E::Greatest)).date2());
        EXPECT_TRUE(o.type == T::CentralTotalOccultation || o.type == T::NonCentralTotalOccultation) << label;
        ASSERT_EQ(o.events.count(E::P1), 1u) << label;
        ASSERT_EQ(o.events.count(E::U1), 1u) << label;
        EXPECT_EQ(std::get<0>(o.events.at(E::P1)), std::get<0>(o.events.at(E::U1))) << label;
        EXPECT_EQ(std::get<0>(o.events.at(E::P4)), std::get<0>(o.events.at(E::U4))) << label;
        EXPECT_EQ(o.durations.umbral.data(), o.durations.penumbral.data()) << label;
        EXPECT_EQ(o.physicalData.radiusSource.data(), 0.0) << label;
        const auto [gap, elevation] = touch(o.events.at(E::P1), star, +1);
        EXPECT_NEAR(gap / kArcsec, 0.0, 0.12) << label;
        EXPECT_NEAR(elevation * 57.29577951308232, 0.0, 0.01) << label;
        if (o.type == T::CentralTotalOccultation) {
            EXPECT_NEAR(touch(o.events.at(E::Greatest), star, 0).first / kArcsec, 0.0, 0.05) << label;
        }
        // The star's data: its catalogue magnitude, fully lit, no defect of illumination.
        const OccultationEventBodyData& s = std::get<1>(o.events.at(E::P1)).occultedBody;
        ASSERT_TRUE(s.magnitude.has_value()) << label;
        EXPECT_EQ(*s.magnitude, 3.7914) << label;
        EXPECT_EQ(s.illuminatedFraction, 1.0) << label;
        EXPECT_FALSE(s.defectIlluminationPositionAngle.has_value()) << label;
        // The Sun's data: no defect of illumination, fully lit, no elongation from itself.
        const OccultationEventBodyData& sun = std::get<1>(o.events.at(E::P1)).sun;
        EXPECT_FALSE(sun.defectIlluminationPositionAngle.has_value()) << label;
        EXPECT_EQ(sun.solarElongation.data(), 0.0) << label;
    }
}

TEST_F(OccultationSearchTest, OccultedPlaceMustBeABodyCentreOrAStar) {
    Place site;
    site.value = ObservatoryCode("500");
    try {
        search(site, Place(NaifIdBody(301)), 2459914.5, 2459928.5);
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Occulted object should be a center of body or a star");
    }
}

TEST_F(OccultationSearchTest, DefaultCandidateStep) {
    struct Case {
        Place occulted, occulting;
        double step_days;
    };
    const Case cases[] = {
        {Place(etaPsc()), Place(NaifIdBody(301)), 3.5},
        {Place(NaifIdBody(501)), Place(NaifIdBody(599)), 0.05},
        {Place(etaPsc()), Place(NaifIdBody(501)), 0.05},
        {Place(NaifIdBody(599)), Place(NaifIdBody(301)), 3.5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine->getOccultationDefaultInitialStep(c.occulted, c.occulting).data(), c.step_days);
}

// With the defect of illumination at position angle 90 deg (the dark half of the limb is east), the
// northern cusp is at 0 deg and the southern at 180 deg.
TEST(OccultationCuspAngleTest, FromTheNearerCusp) {
    OccultationEventBodyData moon;
    moon.defectIlluminationPositionAngle = Rad(M_PI / 2.0);
    struct Case {
        double positionAngle_deg;
        double angle_rad;
        char pole;
    };
    const Case cases[] = {
        {0.0, 0.0, 'N'},           // the northern cusp
        {90.0, M_PI / 2.0, 'N'},   // the middle of the dark limb
        {270.0, -M_PI / 2.0, 'N'}, // the middle of the bright limb
        {180.0, 0.0, 'S'},         // the southern cusp
        {30.0, M_PI / 6.0, 'N'},   {150.0, M_PI / 6.0, 'S'},
        {330.0, -M_PI / 6.0, 'N'}, {210.0, -M_PI / 6.0, 'S'},
    };
    for (const Case& c : cases) {
        const auto cusp =
            OccultationSearch::getCuspAngle(moon, ScalarQuantity<double, DegreeRaw<8>>(c.positionAngle_deg));
        ASSERT_TRUE(cusp.has_value());
        EXPECT_NEAR(cusp->angle.data(), c.angle_rad, 1e-12) << c.positionAngle_deg;
        EXPECT_EQ(cusp->pole, c.pole) << c.positionAngle_deg;
    }
    // A body without a defect of illumination (the Sun, an invalid place) has no cusp angle.
    EXPECT_FALSE(
        OccultationSearch::getCuspAngle(OccultationEventBodyData{}, ScalarQuantity<double, DegreeRaw<8>>(0.0))
            .has_value());
}

// A total candidate whose U4 lies beyond its window is typed from the contacts found, not refused with
// "map::at"; without U1 and C1 it is partial, and without any contact no occultation.
TEST_F(OccultationSearchTest, TypeFromTheContactsFound) {
    const AppliedModel m = occultationModels().selectAirlessModels();
    const OccultationSearch mars(*engine, Place(NaifIdBody(499)), Place(NaifIdBody(301)),
                                 engine->getCelestiodeticFrameProperty(NaifIdBody(399)), Frame(TrueOfDate{}),
                                 m);
    const auto found = search(Place(NaifIdBody(499)), Place(NaifIdBody(301)), 2459914.5, 2459928.5);
    ASSERT_EQ(found.size(), 1u);
    const auto date = [&](E e) { return std::get<0>(found[0].events.at(e)); };
    using List = std::vector<BesselPlaneEclipse::EventDate>;
    struct Case {
        std::string what;
        List contacts;
        T type;
    };
    const Case cases[] = {
        {"all",
         {{date(E::P1), E::P1},
          {date(E::U1), E::U1},
          {date(E::C1), E::C1},
          {date(E::U4), E::U4},
          {date(E::Greatest), E::Greatest}},
         T::CentralTotalOccultation},
        {"no U4",
         {{date(E::P1), E::P1}, {date(E::U1), E::U1}, {date(E::C1), E::C1}, {date(E::Greatest), E::Greatest}},
         T::CentralTotalOccultation},
        {"no C1",
         {{date(E::P1), E::P1}, {date(E::U1), E::U1}, {date(E::Greatest), E::Greatest}},
         T::NonCentralTotalOccultation},
        {"P1 alone",
         {{date(E::P1), E::P1}, {date(E::Greatest), E::Greatest}},
         T::NonCentralPartialOccultation},
        {"greatest alone", {{date(E::Greatest), E::Greatest}}, T::None},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mars.getType(c.contacts), c.type) << c.what;
}

// The search refines only the elongation minima whose bracket the cheap screen does not clear: its
// occultations are those of every minimum of the facade's search that passes the occultation test, to the
// last bit, for the Moon before Venus and Mars over 2022 and 2023.
TEST_F(OccultationSearchTest, TheScreenedMinimaGiveTheSameOccultations) {
    const AppliedModel m = occultationModels().selectAirlessModels();
    const Place moon(NaifIdBody(301));
    for (const Place& planet : {Place(NaifIdBody(299)), Place(NaifIdBody(499))}) {
        SCOPED_TRACE(static_cast<int>(planet.getNaifIdBody().id));
        const OccultationSearch direct(*engine, planet, moon,
                                       engine->getCelestiodeticFrameProperty(NaifIdBody(399)),
                                       Frame(TrueOfDate{}), m);
        const auto minima = engine->getElongationPhenomena(
            ttFromJd(2459580.5), ttFromJd(2460310.5), moon, planet,
            Observer(NaifIdBody(399), Frame(TrueOfDate{})), {ElongationPhenomena::Minimal},
            engine->getOccultationDefaultInitialStep(planet, moon), Sec(0.1), m);
        std::vector<JulianDay<TT>> expected;
        for (const auto& minimum : minima)
            if (direct.isOccultation(std::get<0>(minimum)))
                expected.push_back(std::get<0>(minimum));
        const auto found = search(planet, moon, 2459580.5, 2460310.5);
        ASSERT_EQ(found.size(), expected.size());
        ASSERT_GT(found.size(), 0u);
        for (std::size_t i = 0; i < found.size(); ++i)
            EXPECT_TRUE(std::get<0>(found[i].events.at(E::Greatest)) == expected[i]) << i;
    }
}

// A caller naming the events it reads gets the same occultations, the same contacts, and for those
// events the same circumstances as the full search; the other events keep default data.
TEST_F(OccultationSearchTest, OnlyTheDescribedEventsGetTheirCircumstances) {
    const Place mars(NaifIdBody(499)), moon(NaifIdBody(301));
    const auto full = search(mars, moon, 2459914.5, 2459928.5);
    const std::vector<E> described{E::P1, E::Greatest};
    const auto some = engine->getOccultation(ttFromJd(2459914.5), ttFromJd(2459928.5), mars, moon,
                                             engine->getCelestiodeticFrameProperty(NaifIdBody(399)),
                                             engine->getOccultationDefaultInitialStep(mars, moon), Sec(0.1),
                                             Frame(TrueOfDate{}), occultationModels(), described);
    ASSERT_EQ(full.size(), 1u);
    ASSERT_EQ(some.size(), 1u);
    EXPECT_EQ(some[0].type, full[0].type);
    EXPECT_EQ(some[0].durations.penumbral.data(), full[0].durations.penumbral.data());
    ASSERT_EQ(some[0].events.size(), full[0].events.size());
    for (const auto& [event, entry] : full[0].events) {
        SCOPED_TRACE(static_cast<int>(event));
        const auto& [date, data] = some[0].events.at(event);
        EXPECT_EQ(date, std::get<0>(entry));
        const bool wanted = event == E::P1 || event == E::Greatest;
        const OccultationEventData& expected = wanted ? std::get<1>(entry) : OccultationEventData{};
        const auto same = [](double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); };
        EXPECT_TRUE(same(data.location.lon(), expected.location.lon()));
        EXPECT_EQ(data.occultedBody.magnitude, expected.occultedBody.magnitude);
        EXPECT_TRUE(same(data.occultingBody.illuminatedFraction, expected.occultingBody.illuminatedFraction));
        EXPECT_TRUE(same(data.bodiesElongation.data(), expected.bodiesElongation.data()));
    }
}

// The cheap annular screen only turns away dates where no location sees the occulting disc the smaller:
// every quarter hour within three hours of three greatest phases, with the annularity tested at the
// greatest and at U1, U4 of a central and of a non-central type. The Moon before Mars is turned away
// throughout; before the Sun of the annular eclipse of 2023-10-14 never, and that occultation is still
// typed annular; before the Sun of the total eclipse of 2024-04-08 (the Moon near perigee, 4 % larger)
// it is turned away again.
TEST_F(OccultationSearchTest, TheAnnularScreenTurnsAwayOnlyDatesThatCannotBeAnnular) {
    const AppliedModel m = occultationModels().selectAirlessModels();
    const auto earth = engine->getCelestiodeticFrameProperty(NaifIdBody(399));
    struct Case {
        const char* what;
        Place occulted;
        double greatest_jd;
        bool screened; // at every date
    };
    const Case cases[] = {{"Mars 2022-12-08", Place(NaifIdBody(499)), 2459921.6774, true},
                          {"Sun 2023-10-14", Place(NaifIdBody(10)), 2460232.2526, false},
                          {"Sun 2024-04-08", Place(NaifIdBody(10)), 2460409.2628, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const OccultationSearch search(*engine, c.occulted, Place(NaifIdBody(301)), earth,
                                       Frame(TrueOfDate{}), m);
        int annular = 0;
        for (int i = -12; i <= 12; ++i) {
            const JulianDay<TT> t = ttFromJd(c.greatest_jd + i / 96.0);
            const bool screen = search.surelyNotAnnular(t);
            EXPECT_EQ(screen, c.screened) << i;
            for (const T type : {T::CentralTotalOccultation, T::NonCentralTotalOccultation})
                for (const E event : {E::Greatest, E::U1, E::U4}) {
                    const bool isAnnular = search.isAnnular(t, type, event);
                    annular += isAnnular ? 1 : 0;
                    if (screen) {
                        EXPECT_FALSE(isAnnular) << i << " " << static_cast<int>(event);
                    }
                }
        }
        if (!c.screened) {
            EXPECT_GT(annular, 0);
        }
    }
    const auto found = search(Place(NaifIdBody(10)), Place(NaifIdBody(301)), 2460231.5, 2460233.5);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].type, T::CentralAnnularOccultation);
}

} // namespace
} // namespace orvel::test
