// Greatest elongations, distance extrema, stations, nodes and Carrington
// rotations.
#include <cmath>
#include <stdexcept>
#include <string>

#include "PhenomenaTestUtils.h"

namespace orvel::test {
namespace {

using Sec = ScalarQuantity<double, Second>;
using Days = ScalarQuantity<double, Day>;

class ElongationTest : public PhenomenaSuite {};

// Skyfield find_maxima of the separation of the apparent Sun and planet
// (ref/phenomena_skyfield.py). Dates within 1 min (a flat maximum is dated
// only to tens of seconds); values within 0.005", which both sides reach
// since the value at the maximum barely depends on the date.
TEST_F(ElongationTest, GreatestElongationsMatchSkyfield) {
    struct Case {
        NaifIdBody planet;
        double ref_jd, ref_deg;
    };
    const Case cases[] = {
        {299, 2460099.959694811, 45.399231770246594}, {299, 2460241.4691759413, 46.41318154566776},
        {199, 2460322.110182904, 23.502036063456313}, {199, 2460394.441132962, 18.701601881095577},
        {199, 2460440.39618929, 26.365605345458707},  {199, 2460513.777719192, 26.93552881040512},
        {199, 2460558.6051578475, 18.05339040220065}, {199, 2460630.8406242267, 22.55039553051549},
        {199, 2460669.605120928, 22.04913938012171},
    };
    const AppliedModel full = models();
    const double start[] = {2459945.5, 2460310.5};
    for (const NaifIdBody planet : {NaifIdBody(299), NaifIdBody(199)}) {
        const double t0 = planet == NaifIdBody(299) ? start[0] : start[1];
        const auto events = engine->getElongationPhenomena(
            ttJd(t0), ttJd(t0 + 365.0), Place(planet), Place(NaifIdBody(10)), geocentreEcliptic(),
            {ElongationPhenomena::Maximal}, Days(1.0), Sec(1.0), full);
        std::size_t k = 0;
        for (const Case& c : cases) {
            if (c.planet != planet)
                continue;
            ASSERT_LT(k, events.size());
            EXPECT_NEAR(secondsFrom(std::get<0>(events[k]), c.ref_jd), 0.0, 60.0) << c.ref_jd;
            EXPECT_NEAR((std::get<2>(events[k]).data() - c.ref_deg) * 3600.0, 0.0, 0.005) << c.ref_jd;
            ++k;
        }
        EXPECT_EQ(k, events.size());
    }
}

TEST_F(ElongationTest, KindsInterleaveAndSpanEdges) {
    const AppliedModel full = models();
    const auto both = engine->getElongationPhenomena(
        ttJd(2460310.5), ttJd(2460676.5), Place(NaifIdBody(199)), Place(NaifIdBody(10)), geocentreEcliptic(),
        {ElongationPhenomena::Minimal, ElongationPhenomena::Maximal}, Days(1.0), Sec(1.0), full);
    ASSERT_GE(both.size(), 13u);
    for (std::size_t i = 1; i < both.size(); ++i) {
        EXPECT_TRUE(std::get<0>(both[i - 1]) < std::get<0>(both[i]));
        EXPECT_NE(std::get<1>(both[i - 1]), std::get<1>(both[i])) << "minima and maxima alternate";
    }
    for (const auto& e : both) {
        EXPECT_GE(std::get<2>(e).data(), 0.0);
        EXPECT_LE(std::get<2>(e).data(), 180.0);
    }
    EXPECT_TRUE(engine
                    ->getElongationPhenomena(ttJd(2460310.5), ttJd(2460310.5), Place(NaifIdBody(199)),
                                             Place(NaifIdBody(10)), geocentreEcliptic(),
                                             {ElongationPhenomena::Maximal}, Days(1.0), Sec(1.0), full)
                    .empty());
    // The same kind twice lists each event twice.
    const auto twice = engine->getElongationPhenomena(
        ttJd(2459945.5), ttJd(2460310.5), Place(NaifIdBody(299)), Place(NaifIdBody(10)), geocentreEcliptic(),
        {ElongationPhenomena::Maximal, ElongationPhenomena::Maximal}, Days(1.0), Sec(1.0), full);
    ASSERT_EQ(twice.size(), 4u);
    EXPECT_EQ(flat(twice[0]), flat(twice[1]));
}

TEST_F(ElongationTest, SameAtEveryBudget) {
    const AppliedModel full = models();
    expectSameAtEveryBudget([&] {
        return engine->getElongationPhenomena(ttJd(2458849.5), ttJd(2460676.5), Place(NaifIdBody(199)),
                                              Place(NaifIdBody(10)), geocentreEcliptic(),
                                              {ElongationPhenomena::Minimal, ElongationPhenomena::Maximal},
                                              Days(1.0), Sec(1.0), full);
    });
}

} // namespace
} // namespace orvel::test
