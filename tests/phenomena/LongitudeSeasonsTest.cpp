// Status rules, seasons, conjunctions, oppositions and quadratures against
// the Skyfield references of ref/phenomena_skyfield.py (same DE405 file).
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "PhenomenaTestUtils.h"
#include "orvel/phenomena/PhenomenaStatusRules.h"

namespace orvel::test {
namespace {

using Sec = ScalarQuantity<double, Second>;
using Days = ScalarQuantity<double, Day>;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPiHalf = 1.5707963267948966;

// Each row hands a rule two values, a then b, and states the status it must return: 0 for no
// event, 1 for a crossing between them, 2 when a is exactly zero. The zero outranks direction:
// "descending" with 0.0 then 1.0 still gives 2, although the value rises. A NaN on either side
// gives 0, so an undefined value can't produce an event.
TEST(PhenomenaStatusRules, TableOfPairs) {
    struct Case {
        const char* rule;
        double a, b;
        int want;
    };
    // The rows pin down direction and jump limits. For "longitude" both directions count, but 9 to
    // -9 (18 apart) is a crossing while 10 to -10 (20 apart) is not, and 179 to -179 is the wrap
    // at 180 degrees, not a passage through zero. "season" counts a rise and refuses a fall;
    // "carrington" counts the fall 0.1 to -0.1 and refuses the jump from -3.1 to 3.1.
    const Case cases[] = {
        {"longitude", 0.0, 5.0, 2},    {"longitude", 179.0, -179.0, 0}, {"longitude", 10.0, -10.0, 0},
        {"longitude", 9.0, -9.0, 1},   {"longitude", -9.0, 9.0, 1},     {"longitude", kNaN, 1.0, 0},
        {"longitude", -1.0, kNaN, 0},  {"longitude", 3.0, 4.0, 0},      {"station", 0.0, -1.0, 2},
        {"station", 100.0, -100.0, 1}, {"station", kNaN, -1.0, 0},      {"station", 1.0, 2.0, 0},
        {"season", -0.1, 0.1, 1},      {"season", 0.1, -0.1, 0},        {"season", 0.0, -0.1, 2},
        {"season", kNaN, 1.0, 0},      {"season", 3.0, -3.0, 0},        {"carrington", 0.1, -0.1, 1},
        {"carrington", -3.1, 3.1, 0},  {"carrington", 0.0, 1.0, 2},     {"carrington", kNaN, -1.0, 0},
        {"ascending", -1.0, 1.0, 1},   {"ascending", 1.0, -1.0, 0},     {"descending", 1.0, -1.0, 1},
        {"descending", -1.0, 1.0, 0},  {"descending", 0.0, 1.0, 2},     {"ascending", kNaN, 1.0, 0},
    };
    for (const Case& c : cases) {
        const std::string rule = c.rule;
        int got = -1;
        if (rule == "longitude")
            got = internal::checkSoughtlongitude(c.a, c.b);
        else if (rule == "station")
            got = internal::checkStationary(c.a, c.b);
        else if (rule == "season")
            got = internal::checkEquinoxSolstice(c.a, c.b);
        else if (rule == "carrington")
            got = internal::checkCarrington(c.a, c.b);
        else
            got = internal::checkNode(c.a, c.b, rule == "ascending");
        EXPECT_EQ(got, c.want) << rule << " (" << c.a << ", " << c.b << ")";
    }
}

TEST(PhenomenaKinds, ComparatorsAreStrictAndFalseOnNaN) {
    const auto map = ElongationStatus<JulianDay<TT>>::getAllComparator();
    ASSERT_EQ(map.size(), 2u);
    EXPECT_TRUE(map.at(ElongationPhenomena::Minimal)(1.0, 2.0));
    EXPECT_FALSE(map.at(ElongationPhenomena::Minimal)(2.0, 2.0));
    EXPECT_TRUE(map.at(ElongationPhenomena::Maximal)(3.0, 2.0));
    // NaN is tried once on the left and once on the right. A comparator written as a negated
    // opposite, such as !(a <= b), would pass the ordinary rows and return true here.
    EXPECT_FALSE(map.at(ElongationPhenomena::Maximal)(kNaN, 2.0));
    EXPECT_FALSE(map.at(ElongationPhenomena::Minimal)(1.0, kNaN));
}

class SeasonsTest : public PhenomenaSuite {};

// Skyfield almanac.seasons, 2024 (TT Julian days); published: 03:06, 20:51,
// 12:44, 09:20 UTC. Within 1 s: the search tolerance is 1 s and both sides
// compute the same apparent Sun from DE405 to milliarcseconds (~0.1 s).
TEST_F(SeasonsTest, Earth2024MatchesSkyfield) {
    // TT runs 69.184 s ahead of UTC in 2024. The first value is 0.13024668 day after midnight,
    // 03:07:33 TT, which is 03:06:24 UTC and agrees with the published 03:06.
    const double ref[] = {2460389.63024668, 2460482.369548166, 2460576.0311198565, 2460665.890085191};
    const auto events =
        engine->getEquinoxSolstice(ttJd(2460310.5), ttJd(2460676.5), 399, Days(1.0 / 86400.0), models());
    ASSERT_EQ(events.size(), 4u);
    for (int k = 0; k < 4; ++k) {
        // Comparing the kind with k relies on the enumerators being numbered 0 to 3 in the order
        // the seasons fall within a calendar year, March first.
        EXPECT_EQ(static_cast<int>(std::get<1>(events[k])), k);
        EXPECT_NEAR(secondsFrom(std::get<0>(events[k]), ref[k]), 0.0, 1.0) << "season " << k;
    }
}

TEST_F(SeasonsTest, ChecksComeInOrderWithTheirMessages) {
    const AppliedModel noAberration = lightTimeModels(*engine);
    struct Case {
        // Points at one of the two local model sets, so both must stay alive until the loop below
        // has finished.
        const AppliedModel* models;
        NaifIdBody planet;
        const char* message;
    };
    const AppliedModel full = models();
    // The first row breaks two rules at once, a missing aberration model and the Moon (301) as
    // target, and expects the model message: this is what fixes the order of the checks. The last
    // row shows that a barycentre id (4) is refused as well as a moon.
    const Case cases[] = {
        {&noAberration, 301,
         "A model Aberration-ProperDirection-... should be provided for the computation of equinoxes and "
         "soltices"},
        {&full, 301, "The target for the equinox/solstice should be a planet"},
        {&full, 4, "The target for the equinox/solstice should be a planet"},
    };
    for (const Case& c : cases) {
        try {
            engine->getEquinoxSolstice(ttJd(2460310.5), ttJd(2460676.5), c.planet, Days(1e-5), *c.models);
            ADD_FAILURE() << "no exception for " << static_cast<int>(c.planet);
        } catch (const std::runtime_error& e) {
            // The whole text must match, spelling included, so a change to the engine's message
            // has to be made in the table too.
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

// Mars, pck00010 orientation: Ls = 0 (northern spring) on 2024-11-12, as the
// Mars Climate Database calendar gives it; within a few hours because the
// orbit's pole is taken from the osculating velocity.
TEST_F(SeasonsTest, MarsVernalEquinox2024) {
    const auto events =
        engine->getEquinoxSolstice(ttJd(2460600.5), ttJd(2460650.5), 499, Days(1.0 / 86400.0), models());
    // Seasons on Mars lie months apart, so this 50-day span can hold only one.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(std::get<1>(events[0]), EquinoxSolstice::VernalEquinox);
    EXPECT_NEAR(secondsFrom(std::get<0>(events[0]), 2460626.5) / 3600.0, 0.0, 12.0);
}

TEST_F(SeasonsTest, SameAtEveryBudgetAndBudgetRestoredAfterFailure) {
    const AppliedModel full = models();
    // Forty years: each kind's scan is cut into sub-ranges at budgets above 1.
    expectSameAtEveryBudget(
        [&] { return engine->getEquinoxSolstice(ttJd(2447892.5), ttJd(2462502.5), 399, Days(1e-6), full); });
    // Without an orientation model the search of another planet fails on its threads.
    const AppliedModel noOrientation =
        AppliedModel({engine->getModel("Aberration-LightTime-Newton"),
                      engine->getModel("Aberration-ProperDirection-Relativity1"),
                      engine->getModel("TimeScale-GeocentricTTmTDB-SOFA")});
    // The budget is set to 8 before the failing search, so that the check after it has a known
    // value to find again.
    BudgetScope scope(8);
    EXPECT_THROW(engine->getEquinoxSolstice(ttJd(2460310.5), ttJd(2460676.5), 499, Days(1e-5), noOrientation),
                 std::runtime_error);
    // Read after the exception has left the search: a budget changed for the search's threads must
    // be put back on the failure path as well.
    EXPECT_EQ(execution::getConcurrency(), 8u);
}

class LongitudePhenomenaTest : public PhenomenaSuite {};

// Skyfield, the longitude search of ref/ on the true ecliptic of date
// (almanac.oppositions_conjunctions itself compares J2000-ecliptic longitudes,
// which puts its dates 1-19 s away); within 1 s, the search tolerance.
TEST_F(LongitudePhenomenaTest, OppositionsAndConjunctionsMatchSkyfield) {
    const Observer& geo = geocentreEcliptic();
    const AppliedModel full = models();
    const Sec precision(1.0);
    const auto marsOpp =
        engine->getOppositionPhenomena(ttJd(2458849.5), ttJd(2459945.5), 499, 10, geo, precision, full);
    // Mars comes to opposition about every 26 months. The two dates below are 785 days apart, and
    // both fit in this three-year span.
    ASSERT_EQ(marsOpp.size(), 2u);
    EXPECT_NEAR(secondsFrom(marsOpp[0], 2459136.4771354273), 0.0, 1.0);
    EXPECT_NEAR(secondsFrom(marsOpp[1], 2459921.7380182846), 0.0, 1.0);

    // Here the target is the barycentre id 5, which this search accepts, whereas the season search
    // refuses such an id.
    const auto jupOpp =
        engine->getOppositionPhenomena(ttJd(2459945.5), ttJd(2460310.5), 5, 10, geo, precision, full);
    ASSERT_EQ(jupOpp.size(), 1u);
    EXPECT_NEAR(secondsFrom(jupOpp[0], 2460251.710841668), 0.0, 1.0);

    const auto jupConj = engine->getConjunctionPhenomena(ttJd(2459945.5), ttJd(2460310.5), NaifIdBody(5), 10,
                                                         geo, precision, full);
    ASSERT_EQ(jupConj.size(), 1u);
    EXPECT_NEAR(secondsFrom(std::get<0>(jupConj[0]), 2460046.422404082), 0.0, 1.0);
    // An outer planet never passes between the Earth and the Sun, so there is no inferior or
    // superior case to tell apart.
    EXPECT_EQ(std::get<1>(jupConj[0]), ConjunctionPhenomena::Unclassed);

    const auto marsConj = engine->getConjunctionPhenomena(ttJd(2458849.5), ttJd(2459945.5), NaifIdBody(499),
                                                          10, geo, precision, full);
    ASSERT_EQ(marsConj.size(), 1u);
    // This date falls between the two oppositions found above, 2459136.48 and 2459921.74, as it
    // must for an outer planet.
    EXPECT_NEAR(secondsFrom(std::get<0>(marsConj[0]), 2459495.668158342), 0.0, 1.0);
    EXPECT_EQ(std::get<1>(marsConj[0]), ConjunctionPhenomena::Unclassed);
}

TEST_F(LongitudePhenomenaTest, VenusConjunctionsAreClassed) {
    const AppliedModel full = models();
    // 2023-01-01 .. 2025-01-01: inferior 2023-08-13, superior 2024-06-04.
    const auto events = engine->getConjunctionPhenomena(ttJd(2459945.5), ttJd(2460676.5), NaifIdBody(299), 10,
                                                        geocentreEcliptic(), Sec(1.0), full);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_NEAR(secondsFrom(std::get<0>(events[0]), 2460169.9699777914), 0.0, 1.0);
    EXPECT_EQ(std::get<1>(events[0]), ConjunctionPhenomena::Inferior);
    // The difference is in days, so the superior conjunction is held only to within a day of
    // 2024-06-04 12h, unlike the 1 s asked of the inferior one.
    EXPECT_NEAR((std::get<0>(events[1]) - ttJd(2460466.0)).data(), 0.0, 1.0);
    EXPECT_EQ(std::get<1>(events[1]), ConjunctionPhenomena::Superior);

    // Seen from Mars the same pair is not classed.
    const auto fromMars = engine->getConjunctionPhenomena(
        ttJd(2459945.5), ttJd(2460676.5), NaifIdBody(299), 10,
        Observer(NaifIdBody(499), Frame(EclipticTrueOfDate{})), Sec(1.0), full);
    // Without this check an empty result would let the loop below pass with nothing tested.
    ASSERT_FALSE(fromMars.empty());
    for (const auto& e : fromMars)
        EXPECT_EQ(std::get<1>(e), ConjunctionPhenomena::Unclassed);
}

// Mars 2020: west quadrature (-90) on 2020-06-06, opposition in October,
// east quadrature (+90) on 2021-02-?: both kinds come out in one date-ordered list.
TEST_F(LongitudePhenomenaTest, QuadraturesComeOutMerged) {
    const AppliedModel full = models();
    const Observer& geo = geocentreEcliptic();
    const auto dates =
        engine->getQuadraturePhenomena(ttJd(2458849.5), ttJd(2459580.5), 499, 10, geo, Sec(1.0), full);
    ASSERT_EQ(dates.size(), 2u);
    EXPECT_TRUE(dates[0] < dates[1]);
    // The dates are checked independently of the search: the longitude difference Mars minus Sun
    // is computed again at each one, with the airless selection of the same models.
    const AppliedModel airless = full.selectAirlessModels();
    // The order matters: the west quadrature comes first in this span, so a list sorted by kind
    // instead of date could fail here.
    const double expected[] = {-90.0, 90.0};
    for (std::size_t i = 0; i < dates.size(); ++i) {
        const auto d =
            engine->getPosDiffDelta(dates[i], Place(NaifIdBody(499)), Place(NaifIdBody(10)), geo, airless);
        // The difference changes by less than a degree a day, so 1e-3 degree amounts to more than
        // a minute. This confirms the kind and order of the dates, not the 1 s precision.
        EXPECT_NEAR(degreesApart(d.first() / kDeg, expected[i]), 0.0, 1e-3) << i;
    }
}

// First a span of zero length, then one whose start is 100 days after its end. Both must return an
// empty list and not throw.
TEST_F(LongitudePhenomenaTest, EmptyAndInvertedSpansGiveNothing) {
    const AppliedModel full = models();
    EXPECT_TRUE(engine
                    ->getOppositionPhenomena(ttJd(2460000.5), ttJd(2460000.5), 499, 10, geocentreEcliptic(),
                                             Sec(1.0), full)
                    .empty());
    EXPECT_TRUE(engine
                    ->getOppositionPhenomena(ttJd(2460100.5), ttJd(2460000.5), 499, 10, geocentreEcliptic(),
                                             Sec(1.0), full)
                    .empty());
}

// A century, so that the scan is cut into several sub-ranges (each holds some ten events).
TEST_F(LongitudePhenomenaTest, SameAtEveryBudget) {
    // Built once and captured by reference, so the runs at different budgets share the same models
    // and differ only in how the work is divided.
    const AppliedModel full = models();
    expectSameAtEveryBudget([&] {
        return engine->getConjunctionPhenomena(ttJd(2436935.5), ttJd(2473458.5), NaifIdBody(299), 10,
                                               geocentreEcliptic(), Sec(1.0), full);
    });
    // Quadratures add the joining of two kinds to the comparison, so the merged order must not
    // depend on the budget either.
    expectSameAtEveryBudget([&] {
        return engine->getQuadraturePhenomena(ttJd(2436935.5), ttJd(2473458.5), 499, 10, geocentreEcliptic(),
                                              Sec(1.0), full);
    });
}

} // namespace
} // namespace orvel::test
