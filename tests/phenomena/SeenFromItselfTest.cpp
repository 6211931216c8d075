// A search or a position that would look at a body from that body or against
// itself is refused with a message naming it, a planet N99 and its system's
// barycentre N being one point under two ids: the stations of Mars seen from
// Mars gave one "event" a scan day, the latitude extrema of Jupiter's
// barycentre seen from Jupiter 30 in 60 days, the conjunctions of the Moon
// with the Moon one a day, the distance extrema of Mars seen from its
// barycentre 120 in 60 days, the conjunctions of Mars with its barycentre
// one a day, the rising of the Earth at a site on it no event and no error,
// the position of the Earth seen from the Earth the origin on every row. The
// same body seen from another one, even of its system, is searched.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "orvel/horizon/RiseSetPhenomena.h"
#include "phenomena/PhenomenaTestUtils.h"

namespace orvel::test {
namespace {

using Days = ScalarQuantity<double, Day>;
using Sec = ScalarQuantity<double, Second>;

class SeenFromItselfTest : public PhenomenaSuite {};

using Case = OutcomeCase;

/// "The body '<id>' cannot be seen from itself: the observer of the <events> should be on another body".
std::string fromItself(int id, const std::string& events) {
    return "The body '" + std::to_string(id) + "' cannot be seen from itself: the observer of the " + events +
           " should be on another body";
}

/// The message for a barycentre seen from a body of its system.
std::string fromWithin(int id, const std::string& events) {
    return "The body '" + std::to_string(id) +
           "' cannot be seen from within its system: the observer of the " + events +
           " should be on a body of another system";
}

/// The message for a body searched against itself.
std::string againstItself(int id, const std::string& role, const std::string& events) {
    return "The body '" + std::to_string(id) + "' cannot be seen against itself: the " + role + " of the " +
           events + " should be another body";
}

/// Sixty days from 2000-01-01 12:00 TT.
const JulianDay<TT> kStart(2451545.0, 0.0), kSixtyDays(2451605.0, 0.0);
/// 2000-01-01 12:00 TT to 2001-01-01 12:00 TT.
const JulianDay<TT> kYearEnd(2451911.0, 0.0);
const Sec kSecond(1.0);

/// An observatory on the Earth (the code is not looked up before the refusal).
Observer laSilla(const Frame& frame) {
    return Observer(ObservatoryCode("809"), frame);
}

/// A point fixed 3396 km from the centre of Mars (its equatorial radius).
Observer onMarsSurface(const Frame& frame) {
    const Pos vector(Pos::Cartesian(3396.19, 0.0, 0.0, UnitSignedDistance(Km())), Frame(BCRF{}));
    return Observer(Place(vector, NaifIdBody(499)), frame);
}

TEST_F(SeenFromItselfTest, ABodySeenFromItselfIsRefused) {
    const AppliedModel m = models();
    const JulianDay<TT> t0(2451545.0, 0.0), t1(2451910.0, 0.0), t2(2452275.0, 0.0);
    const Sec precision(1.0);
    const Observer fromMars(NaifIdBody(499), Frame(EclipticTrueOfDate{}));
    const Observer fromSun(NaifIdBody(10), Frame(EclipticJ2000{}));
    const Observer fromVenus(NaifIdBody(299), Frame(EclipticTrueOfDate{}));
    const Case cases[] = {
        {"stations of Mars seen from Mars",
         [&] { return engine->getStationaryPhenomena(t0, t1, 499, fromMars, precision, m).size(); },
         "The body '499' cannot be seen from itself: the observer of the stationary points should be on "
         "another body"},
        {"oppositions of Mars to the Sun seen from Mars",
         [&] { return engine->getOppositionPhenomena(t0, t1, 499, 10, fromMars, precision, m).size(); },
         "The body '499' cannot be seen from itself: the observer of the oppositions should be on another "
         "body"},
        {"quadratures of Mars with the Sun seen from the Sun",
         [&] { return engine->getQuadraturePhenomena(t0, t1, 499, 10, fromSun, precision, m).size(); },
         "The body '10' cannot be seen from itself: the observer of the quadratures should be on another "
         "body"},
        {"conjunctions of Venus and the Sun seen from Venus",
         [&] {
             return engine
                 ->getConjunctionPhenomena(t0, t1, Place(NaifIdBody(299)), 10, fromVenus, precision, m)
                 .size();
         },
         "The body '299' cannot be seen from itself: the observer of the conjunctions should be on another "
         "body"},
        {"elongation extrema of Venus from the Sun seen from Venus",
         [&] {
             return engine
                 ->getElongationPhenomena(t0, t1, Place(NaifIdBody(299)), Place(NaifIdBody(10)), fromVenus,
                                          {ElongationPhenomena::Maximal}, Days(3.5), precision, m)
                 .size();
         },
         "The body '299' cannot be seen from itself: the observer of the elongation extrema should be on "
         "another body"},
        {"distance extrema of Mars seen from Mars",
         [&] {
             return engine
                 ->getDistancePhenomena(t0, t1, 499, fromMars, {DistancePhenomena::Minimal}, precision, m)
                 .size();
         },
         "The body '499' cannot be seen from itself: the observer of the distance extrema should be on "
         "another body"},
        {"latitude extrema of Mars seen from Mars",
         [&] {
             return engine
                 ->getLatitudePhenomena(t0, t1, 499, fromMars, {LatitudePhenomena::Maximal}, precision, m)
                 .size();
         },
         "The body '499' cannot be seen from itself: the observer of the latitude extrema should be on "
         "another body"},
        {"nodes of the Moon seen from the Moon",
         [&] {
             return engine
                 ->getNodePhenomena(t0, t1, 301, Observer(NaifIdBody(301), Frame(EclipticTrueOfDate{})),
                                    {NodePhenomena::AscendingNode}, precision, m)
                 .size();
         },
         "The body '301' cannot be seen from itself: the observer of the nodes should be on another body"},
        {"conjunctions of Io and Europa in the equator of Jupiter seen from Jupiter",
         [&] {
             return engine
                 ->getConjunctionPhenomenaEqPlanet(
                     t0, t1, 501, 502, 599, Observer(NaifIdBody(599), Frame(EclipticJ2000{})), precision, m)
                 .size();
         },
         "The body '599' cannot be seen from itself: the observer of the conjunctions in the planet's "
         "equator "
         "should be on another body"},
        // Seen from another body, the same searches run over 2000-2001: Mercury's six stations a year
        // seen from the Earth, and the inferior conjunction of Venus of 2001-03-30, Venus and the Earth
        // then in one line from the Sun.
        {"stations of Mercury seen from the Earth",
         [&] {
             return engine->getStationaryPhenomena(t0, t2, 199, geocentreEcliptic(), precision, m).size();
         },
         "12 events"},
        {"conjunctions of Venus and the Earth seen from the Sun",
         [&] {
             return engine
                 ->getConjunctionPhenomena(t0, t2, Place(NaifIdBody(299)), 399, fromSun, precision, m)
                 .size();
         },
         "1 events"},
    };
    expectOutcomes({std::begin(cases), std::end(cases)});
}

// The longitude phenomena see from the centre of the observer's body: a point on its surface is refused
// as its centre is.
TEST_F(SeenFromItselfTest, LongitudePhenomenaOfABodyFromItsOwnSystemOrAgainstItself) {
    const AppliedModel m = models();
    const Frame ecliptic(EclipticTrueOfDate{});
    const Observer fromMoon(NaifIdBody(301), ecliptic);
    const Observer fromIo(NaifIdBody(501), ecliptic);
    expectOutcomes({
        {"conjunctions of the Moon with the Moon",
         [&] {
             return engine
                 ->getConjunctionPhenomena(kStart, kSixtyDays, Place(NaifIdBody(301)), 301,
                                           geocentreEcliptic(), kSecond, m)
                 .size();
         },
         againstItself(301, "reference body", "conjunctions")},
        {"oppositions of Mars to Mars seen from the Sun",
         [&] {
             return engine
                 ->getOppositionPhenomena(kStart, kSixtyDays, 499, 499, Observer(NaifIdBody(10), ecliptic),
                                          kSecond, m)
                 .size();
         },
         againstItself(499, "reference body", "oppositions")},
        // A satellite is not at its system's barycentre: from the Moon the Earth-Moon barycentre lies
        // opposite the Sun at the new moons of 2000-01-06 and 2000-02-05.
        {"oppositions of the Earth-Moon barycentre to the Sun seen from the Moon",
         [&] {
             return engine->getOppositionPhenomena(kStart, kSixtyDays, 3, 10, fromMoon, kSecond, m).size();
         },
         "2 events"},
        {"quadratures of Mars with the Earth-Moon barycentre seen from La Silla",
         [&] {
             return engine->getQuadraturePhenomena(kStart, kSixtyDays, 499, 3, laSilla(ecliptic), kSecond, m)
                 .size();
         },
         fromWithin(3, "quadratures")},
        {"conjunctions of Jupiter with its barycentre seen from Io",
         [&] {
             return engine
                 ->getConjunctionPhenomena(kStart, kSixtyDays, Place(NaifIdBody(599)), 5, fromIo, kSecond, m)
                 .size();
         },
         againstItself(599, "reference body", "conjunctions")},
        {"stations of the Earth seen from La Silla",
         [&] {
             return engine->getStationaryPhenomena(kStart, kSixtyDays, 399, laSilla(ecliptic), kSecond, m)
                 .size();
         },
         fromItself(399, "stationary points")},
        {"stations of Mars seen from its surface",
         [&] {
             return engine
                 ->getStationaryPhenomena(kStart, kSixtyDays, 499, onMarsSurface(ecliptic), kSecond, m)
                 .size();
         },
         fromItself(499, "stationary points")},
        {"stations of the barycentre of Mars seen from Mars",
         [&] {
             return engine
                 ->getStationaryPhenomena(kStart, kSixtyDays, 4, Observer(NaifIdBody(499), ecliptic), kSecond,
                                          m)
                 .size();
         },
         fromWithin(4, "stationary points")},
        // From another system: the new moons of 2000-01-06 and 2000-02-05, and the conjunction of Jupiter
        // with the Sun of 2000-05-08 seen from the Moon.
        {"conjunctions of the Moon with the Sun seen from the Earth",
         [&] {
             return engine
                 ->getConjunctionPhenomena(kStart, kSixtyDays, Place(NaifIdBody(301)), 10,
                                           geocentreEcliptic(), kSecond, m)
                 .size();
         },
         "2 events"},
        {"conjunctions of Jupiter's barycentre with the Sun seen from the Moon",
         [&] {
             return engine
                 ->getConjunctionPhenomena(kStart, kYearEnd, Place(NaifIdBody(5)), 10, fromMoon, kSecond, m)
                 .size();
         },
         "1 events"},
    });
}

/// The visibility phenomena of a body more than 15 degrees from the Sun.
const ScalarQuantity<double, Radian> kCriterion(15.0 * 0.017453292519943295);
const std::vector<VisibilityPhenomena> kVisibility{VisibilityPhenomena::StartBeingVisible,
                                                   VisibilityPhenomena::StartBeingInvisible};

// The extrema, the nodes and the visibility phenomena see from the observer's place: from the surface of a
// body as from its centre.
TEST_F(SeenFromItselfTest, ExtremaNodesAndVisibilityOfABodyFromItsOwnSystemOrAgainstItself) {
    const AppliedModel m = models();
    const Frame ecliptic(EclipticTrueOfDate{});
    const Observer fromJupiter(NaifIdBody(599), ecliptic);
    const Observer fromMars(NaifIdBody(499), ecliptic);
    expectOutcomes({
        {"latitude extrema of Jupiter's barycentre seen from Jupiter",
         [&] {
             return engine
                 ->getLatitudePhenomena(kStart, kSixtyDays, 5, fromJupiter, {LatitudePhenomena::Maximal},
                                        kSecond, m)
                 .size();
         },
         fromWithin(5, "latitude extrema")},
        {"distance extrema of Mars's barycentre seen from Mars",
         [&] {
             return engine
                 ->getDistancePhenomena(kStart, kSixtyDays, 4, fromMars, {DistancePhenomena::Minimal},
                                        kSecond, m)
                 .size();
         },
         fromWithin(4, "distance extrema")},
        {"nodes of Mars's barycentre seen from Mars",
         [&] {
             return engine
                 ->getNodePhenomena(kStart, kSixtyDays, 4, fromMars, {NodePhenomena::AscendingNode}, kSecond,
                                    m)
                 .size();
         },
         fromWithin(4, "nodes")},
        {"distance extrema of the Earth seen from La Silla",
         [&] {
             return engine
                 ->getDistancePhenomena(kStart, kSixtyDays, 399, laSilla(ecliptic),
                                        {DistancePhenomena::Minimal}, kSecond, m)
                 .size();
         },
         fromItself(399, "distance extrema")},
        {"latitude extrema of Mars seen from its surface",
         [&] {
             return engine
                 ->getLatitudePhenomena(kStart, kSixtyDays, 499, onMarsSurface(ecliptic),
                                        {LatitudePhenomena::Maximal}, kSecond, m)
                 .size();
         },
         fromItself(499, "latitude extrema")},
        {"nodes of the Earth seen from La Silla",
         [&] {
             return engine
                 ->getNodePhenomena(kStart, kSixtyDays, 399, laSilla(ecliptic),
                                    {NodePhenomena::AscendingNode}, kSecond, m)
                 .size();
         },
         fromItself(399, "nodes")},
        {"elongation extrema of the Sun from the Sun",
         [&] {
             return engine
                 ->getElongationPhenomena(kStart, kSixtyDays, Place(NaifIdBody(10)), Place(NaifIdBody(10)),
                                          geocentreEcliptic(), {ElongationPhenomena::Maximal}, Days(3.5),
                                          kSecond, m)
                 .size();
         },
         againstItself(10, "second body", "elongation extrema")},
        {"elongation extrema of the Sun from the Earth-Moon barycentre seen from the Earth",
         [&] {
             return engine
                 ->getElongationPhenomena(kStart, kSixtyDays, Place(NaifIdBody(10)), Place(NaifIdBody(3)),
                                          geocentreEcliptic(), {ElongationPhenomena::Maximal}, Days(3.5),
                                          kSecond, m)
                 .size();
         },
         fromWithin(3, "elongation extrema")},
        {"conjunctions of Io and Io in the equator of Jupiter",
         [&] {
             return engine
                 ->getConjunctionPhenomenaEqPlanet(kStart, kSixtyDays, 501, 501, 599, geocentreEcliptic(),
                                                   kSecond, m)
                 .size();
         },
         againstItself(501, "second body", "conjunctions in the planet's equator")},
        {"conjunctions of Io and Europa in the equator of Jupiter seen from Io",
         [&] {
             return engine
                 ->getConjunctionPhenomenaEqPlanet(kStart, kSixtyDays, 501, 502, 599,
                                                   Observer(NaifIdBody(501), ecliptic), kSecond, m)
                 .size();
         },
         fromItself(501, "conjunctions in the planet's equator")},
        {"conjunctions of Io and Europa in the equator of Jupiter's barycentre seen from Jupiter",
         [&] {
             return engine
                 ->getConjunctionPhenomenaEqPlanet(kStart, kSixtyDays, 501, 502, 5, fromJupiter, kSecond, m)
                 .size();
         },
         fromWithin(5, "conjunctions in the planet's equator")},
        {"visibility phenomena of the Earth seen from La Silla",
         [&] {
             return engine
                 ->getVisibilityPhenomena(kStart, kSixtyDays, 399, laSilla(ecliptic), kCriterion, kVisibility,
                                          Days(1.0), kSecond, m)
                 .size();
         },
         fromItself(399, "visibility phenomena")},
        {"visibility phenomena of the Earth-Moon barycentre seen from the Earth",
         [&] {
             return engine
                 ->getVisibilityPhenomena(kStart, kSixtyDays, 3, geocentreEcliptic(), kCriterion, kVisibility,
                                          Days(1.0), kSecond, m)
                 .size();
         },
         fromWithin(3, "visibility phenomena")},
        {"visibility phenomena of the Sun",
         [&] {
             return engine
                 ->getVisibilityPhenomena(kStart, kSixtyDays, 10, geocentreEcliptic(), kCriterion,
                                          kVisibility, Days(1.0), kSecond, m)
                 .size();
         },
         againstItself(10, "reference body", "visibility phenomena")},
        // From another system: the greatest distance of Mars in 2000, at its conjunction of 2000-07-01.
        {"distance extrema of Mars's barycentre seen from the Earth",
         [&] {
             return engine
                 ->getDistancePhenomena(kStart, kYearEnd, 4, geocentreEcliptic(),
                                        {DistancePhenomena::Maximal}, kSecond, m)
                 .size();
         },
         "1 events"},
    });
}

// A planet N99 and the barycentre N of its system are one point, whichever is the observer and whichever
// the target or the reference body.
TEST_F(SeenFromItselfTest, APlanetAndItsSystemsBarycentreAreOnePoint) {
    const AppliedModel m = models();
    const Frame ecliptic(EclipticTrueOfDate{});
    const Observer fromMarsBarycentre(NaifIdBody(4), ecliptic);
    const Observer fromJupiterBarycentre(NaifIdBody(5), ecliptic);
    const auto conjunctions = [&](int target, int reference, const Observer& observer, JulianDay<TT> end) {
        return engine
            ->getConjunctionPhenomena(kStart, end, Place(NaifIdBody(target)), reference, observer, kSecond, m)
            .size();
    };
    const auto inPlanetsEquator = [&](int first, int second, int planet, const Observer& observer) {
        return engine
            ->getConjunctionPhenomenaEqPlanet(kStart, kSixtyDays, first, second, planet, observer, kSecond, m)
            .size();
    };
    const std::string equatorial = "conjunctions in the planet's equator";
    expectOutcomes({
        {"distance extrema of Mars seen from its barycentre",
         [&] {
             return engine
                 ->getDistancePhenomena(kStart, kSixtyDays, 499, fromMarsBarycentre,
                                        {DistancePhenomena::Minimal, DistancePhenomena::Maximal}, kSecond, m)
                 .size();
         },
         fromWithin(499, "distance extrema")},
        {"stations of Mars seen from its barycentre",
         [&] {
             return engine->getStationaryPhenomena(kStart, kSixtyDays, 499, fromMarsBarycentre, kSecond, m)
                 .size();
         },
         fromWithin(499, "stationary points")},
        {"nodes of Jupiter seen from its barycentre",
         [&] {
             return engine
                 ->getNodePhenomena(kStart, kSixtyDays, 599, fromJupiterBarycentre,
                                    {NodePhenomena::AscendingNode, NodePhenomena::DescendingNode}, kSecond, m)
                 .size();
         },
         fromWithin(599, "nodes")},
        {"latitude extrema of Jupiter seen from its barycentre",
         [&] {
             return engine
                 ->getLatitudePhenomena(kStart, kSixtyDays, 599, fromJupiterBarycentre,
                                        {LatitudePhenomena::Maximal}, kSecond, m)
                 .size();
         },
         fromWithin(599, "latitude extrema")},
        {"visibility phenomena of Mars seen from its barycentre",
         [&] {
             return engine
                 ->getVisibilityPhenomena(kStart, kSixtyDays, 499, fromMarsBarycentre, kCriterion,
                                          kVisibility, Days(1.0), kSecond, m)
                 .size();
         },
         fromWithin(499, "visibility phenomena")},
        {"elongation extrema of Jupiter from its barycentre seen from the Earth",
         [&] {
             return engine
                 ->getElongationPhenomena(kStart, kSixtyDays, Place(NaifIdBody(599)), Place(NaifIdBody(5)),
                                          geocentreEcliptic(), {ElongationPhenomena::Minimal}, Days(3.5),
                                          kSecond, m)
                 .size();
         },
         againstItself(599, "second body", "elongation extrema")},
        {"oppositions of Mars's barycentre to Mars seen from the Sun",
         [&] {
             return engine
                 ->getOppositionPhenomena(kStart, kSixtyDays, 4, 499, Observer(NaifIdBody(10), ecliptic),
                                          kSecond, m)
                 .size();
         },
         againstItself(4, "reference body", "oppositions")},
        {"conjunctions of Jupiter with the Sun seen from its barycentre",
         [&] { return conjunctions(599, 10, fromJupiterBarycentre, kSixtyDays); },
         fromWithin(599, "conjunctions")},
        {"conjunctions of Mars with its barycentre seen from the Earth",
         [&] { return conjunctions(499, 4, geocentreEcliptic(), kSixtyDays); },
         againstItself(499, "reference body", "conjunctions")},
        {"conjunctions of Io and Europa in the equator of Jupiter seen from its barycentre",
         [&] { return inPlanetsEquator(501, 502, 599, fromJupiterBarycentre); }, fromWithin(599, equatorial)},
        {"conjunctions of Jupiter and Io in the equator of Jupiter's barycentre",
         [&] { return inPlanetsEquator(599, 501, 5, geocentreEcliptic()); },
         againstItself(599, "planet", equatorial)},
        // Two places of one system that are not one point: the conjunction of Jupiter with the Sun of
        // 2000-05-08 seen from the Earth.
        {"conjunctions of Jupiter with the Sun seen from the Earth",
         [&] { return conjunctions(599, 10, geocentreEcliptic(), kYearEnd); }, "1 events"},
    });
}

/// The upper limb at the horizon and the civil twilight, as the window's tables ask them.
const std::vector<RiseSetPhenomena> kRiseSetAndTwilight{
    RiseSetPhenomena::Rise, RiseSetPhenomena::Set, RiseSetPhenomena::CivilDawn, RiseSetPhenomena::CivilDusk};

// The observer's own body has no rising, setting, twilight or transit, and its position from itself is
// the origin of the observer's frame: refused, from a site on the body as from its centre. The Moon, the
// Earth-Moon barycentre and the Sun seen from the Earth keep their positions.
TEST_F(SeenFromItselfTest, HorizonEventsAndPositionsOfTheObserversOwnBody) {
    const AppliedModel m = models();
    const Frame local(LocalCelestiodeticENU{});
    const Frame gcrf(GCRF{});
    const std::vector<JulianDay<TT>> dates{kStart, kSixtyDays};
    const auto positions = [&](int target, const Observer& observer) {
        return engine->getPos(dates, Place(NaifIdBody(target)), observer, m).size();
    };
    const Observer geocentre(NaifIdBody(399), gcrf);
    expectOutcomes({
        {"rising and setting of the Earth at La Silla",
         [&] {
             return engine
                 ->getRiseSet(kStart, kSixtyDays, Place(NaifIdBody(399)), laSilla(local), kRiseSetAndTwilight,
                              RiseSetDisk::UpperLimb, kSecond, m)
                 .size();
         },
         fromItself(399, "risings, settings and twilights")},
        {"twilights of the Earth-Moon barycentre at La Silla, date by date",
         [&] {
             return engine
                 ->getRiseSet(dates, Place(NaifIdBody(3)), laSilla(local), kRiseSetAndTwilight,
                              RiseSetDisk::Center, kSecond, m)
                 .size();
         },
         fromWithin(3, "risings, settings and twilights")},
        {"transits of the Earth at La Silla",
         [&] {
             return engine
                 ->getTransit(kStart, kSixtyDays, Place(NaifIdBody(399)), laSilla(local),
                              {TransitPhenomena::UpperTransit, TransitPhenomena::LowerTransit}, kSecond, m)
                 .size();
         },
         fromItself(399, "transits")},
        {"upper transits of the Earth-Moon barycentre at La Silla",
         [&] { return engine->getUpperTransit(kStart, kSixtyDays, 3, laSilla(local), kSecond, m).size(); },
         fromWithin(3, "transits")},
        {"positions of the Earth seen from the Earth", [&] { return positions(399, geocentre); },
         fromItself(399, "positions")},
        {"positions of Mars seen from its surface", [&] { return positions(499, onMarsSurface(gcrf)); },
         fromItself(499, "positions")},
        {"positions of Mars seen from its barycentre",
         [&] { return positions(499, Observer(NaifIdBody(4), gcrf)); }, fromWithin(499, "positions")},
        {"positions of the Earth-Moon barycentre seen from La Silla",
         [&] { return positions(3, laSilla(gcrf)); }, fromWithin(3, "positions")},
        {"elongations of the Sun from the Earth seen from the Earth",
         [&] {
             return engine->getElongation(dates, Place(NaifIdBody(10)), Place(NaifIdBody(399)), geocentre, m)
                 .size();
         },
         fromItself(399, "positions")},
        {"positions of the Moon seen from the Earth", [&] { return positions(301, geocentre); }, "2 events"},
        {"positions of the Earth-Moon barycentre seen from the Moon",
         [&] { return positions(3, Observer(NaifIdBody(301), gcrf)); }, "2 events"},
        {"positions of the Sun seen from the Earth", [&] { return positions(10, geocentre); }, "2 events"},
    });
}

} // namespace
} // namespace orvel::test
