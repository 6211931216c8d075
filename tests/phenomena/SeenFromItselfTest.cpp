// A phenomena search that would look at a body from that body is refused
// with a message naming it: the stations of Mars seen from Mars gave one
// "event" a scan day. The same body seen from another one is searched.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "phenomena/PhenomenaTestUtils.h"

namespace orvel::test {
namespace {

using Days = ScalarQuantity<double, Day>;
using Sec = ScalarQuantity<double, Second>;

class SeenFromItselfTest : public PhenomenaSuite {};

TEST_F(SeenFromItselfTest, ABodySeenFromItselfIsRefused) {
    const AppliedModel m = models();
    const JulianDay<TT> t0(2451545.0, 0.0), t1(2451910.0, 0.0), t2(2452275.0, 0.0);
    const Sec precision(1.0);
    const Observer fromMars(NaifIdBody(499), Frame(EclipticTrueOfDate{}));
    const Observer fromSun(NaifIdBody(10), Frame(EclipticJ2000{}));
    const Observer fromVenus(NaifIdBody(299), Frame(EclipticTrueOfDate{}));
    struct Case {
        const char* name;
        std::function<std::size_t()> call;
        std::string outcome;
    };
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string outcome;
        try {
            outcome = std::to_string(c.call()) + " events";
        } catch (const std::runtime_error& e) {
            outcome = e.what();
        }
        EXPECT_EQ(outcome, c.outcome);
    }
}

} // namespace
} // namespace orvel::test
