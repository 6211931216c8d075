// The seasons, the longitude phenomena and the stations over spans that start
// or end near an event: the events inside each span (on the Earth model's
// grid, the default) are those of a wide span searched on the literal path
// (grid off), whatever the sub-ranges and the quiet days of the scan.
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "phenomena/PhenomenaTestUtils.h"
#include "search/SpanEdges.h"

namespace orvel::test {
namespace {

using Days = ScalarQuantity<double, Day>;
using Sec = ScalarQuantity<double, Second>;

/// Ten days on the far side of each event.
constexpr double kReach_days = 10.0;
/// The searches refine to 0.01 s; the scans of two spans start at other dates.
const Sec kPrecision(0.01);
constexpr double kTolerance_s = 0.025;

class PhenomenaSpanEdgesTest : public LiteralPathSuite {
protected:
    /// `search` of an engine and its models, on the default engine near the edges, on the literal one
    /// over the wide span.
    template <class F> static void expectSameNearEdges(F search, const std::string& what) {
        const AppliedModel fast = models(), slow = literalModels();
        expectSameEventsNearSpanEdges(search(*engine, fast), kReach_days, kTolerance_s, what, 1,
                                      search(*literal, slow));
    }
};

/// The events of a search of one kind.
template <class F> EdgeSearch datesOnly(F f) {
    return [f](const JulianDay<TT>& t0, const JulianDay<TT>& t1) {
        std::vector<EdgeEvent> events;
        for (const JulianDay<TT>& t : f(t0, t1))
            events.push_back({t, 0});
        return events;
    };
}

/// The events of a search whose events are (date, kind).
template <class F> EdgeSearch withKinds(F f) {
    return [f](const JulianDay<TT>& t0, const JulianDay<TT>& t1) {
        std::vector<EdgeEvent> events;
        for (const auto& e : f(t0, t1))
            events.push_back({std::get<0>(e), static_cast<int>(std::get<1>(e))});
        return events;
    };
}

TEST_F(PhenomenaSpanEdgesTest, SeasonsNearTheEnds) {
    const Days tolerance(kPrecision.data() / 86400.0);
    expectSameNearEdges(
        [&](Orvel& e, const AppliedModel& m) {
            return withKinds([&e, m, tolerance](const JulianDay<TT>& t0, const JulianDay<TT>& t1) {
                return e.getEquinoxSolstice(t0, t1, 399, tolerance, m);
            });
        },
        "seasons 2001-2010");
}

TEST_F(PhenomenaSpanEdgesTest, LongitudePhenomenaNearTheEnds) {
    const Observer& ofDate = geocentreEcliptic();
    for (const int body : {301, 299})
        expectSameNearEdges(
            [&](Orvel& e, const AppliedModel& m) {
                return withKinds([&e, m, body, &ofDate](const JulianDay<TT>& t0, const JulianDay<TT>& t1) {
                    return e.getConjunctionPhenomena(t0, t1, Place(NaifIdBody(body)), 10, ofDate, kPrecision,
                                                     m);
                });
            },
            "conjunctions of " + std::to_string(body) + " with the Sun 2001-2010");
    expectSameNearEdges(
        [&](Orvel& e, const AppliedModel& m) {
            return datesOnly([&e, m, &ofDate](const JulianDay<TT>& t0, const JulianDay<TT>& t1) {
                return e.getOppositionPhenomena(t0, t1, 499, 10, ofDate, kPrecision, m);
            });
        },
        "Mars oppositions 2001-2010");
    expectSameNearEdges(
        [&](Orvel& e, const AppliedModel& m) {
            return datesOnly([&e, m, &ofDate](const JulianDay<TT>& t0, const JulianDay<TT>& t1) {
                return e.getQuadraturePhenomena(t0, t1, 599, 10, ofDate, kPrecision, m);
            });
        },
        "Jupiter quadratures 2001-2010");
}

TEST_F(PhenomenaSpanEdgesTest, StationsNearTheEnds) {
    for (const int planet : {199, 499})
        expectSameNearEdges(
            [&](Orvel& e, const AppliedModel& m) {
                return datesOnly([&e, m, planet](const JulianDay<TT>& t0, const JulianDay<TT>& t1) {
                    return e.getStationaryPhenomena(t0, t1, planet, geocentreEcliptic(), kPrecision, m);
                });
            },
            "stations of " + std::to_string(planet) + " 2001-2010");
}

TEST_F(PhenomenaSpanEdgesTest, UnboundedSpansAreRefused) {
    const AppliedModel m = models();
    const Observer& ofDate = geocentreEcliptic();
    using JD = JulianDay<TT>;
    struct Case {
        const char* name;
        SpanCall call;
        const ScanBound& scan;
    };
    const Case cases[] = {
        {"seasons",
         [&](const JD& t0, const JD& t1) { engine->getEquinoxSolstice(t0, t1, 399, Days(1e-6), m); },
         kDailyZeroCrossingBound},
        {"seasons of Mars",
         [&](const JD& t0, const JD& t1) { engine->getEquinoxSolstice(t0, t1, 499, Days(1e-6), m); },
         kDailyZeroCrossingBound},
        {"conjunctions",
         [&](const JD& t0, const JD& t1) {
             engine->getConjunctionPhenomena(t0, t1, Place(NaifIdBody(499)), 10, ofDate, kPrecision, m);
         },
         kDailyZeroCrossingBound},
        {"oppositions",
         [&](const JD& t0, const JD& t1) {
             engine->getOppositionPhenomena(t0, t1, 499, 10, ofDate, kPrecision, m);
         },
         kDailyZeroCrossingBound},
        {"quadratures",
         [&](const JD& t0, const JD& t1) {
             engine->getQuadraturePhenomena(t0, t1, 499, 10, ofDate, kPrecision, m);
         },
         kDailyZeroCrossingBound},
        {"stations",
         [&](const JD& t0, const JD& t1) {
             engine->getStationaryPhenomena(t0, t1, 499, ofDate, kPrecision, m);
         },
         kDailyZeroCrossingBound},
        {"ascending nodes",
         [&](const JD& t0, const JD& t1) {
             engine->getNodePhenomena(t0, t1, 301, ofDate, {NodePhenomena::AscendingNode}, kPrecision, m);
         },
         kDailyZeroCrossingBound},
        {"greatest elongations",
         [&](const JD& t0, const JD& t1) {
             engine->getElongationPhenomena(t0, t1, Place(NaifIdBody(299)), Place(NaifIdBody(10)), ofDate,
                                            {ElongationPhenomena::Maximal}, Days(3.5), kPrecision, m);
         },
         kExtremumBound},
    };
    for (const Case& c : cases)
        expectUnboundedSpansRefused(c.call, c.scan, c.name);
    // The Carrington rotations refuse a span beyond their dates with a message of their own; a NaN end
    // gets the scan's bound.
    const std::string nan = "The zero-crossing search needs more than 100000000 steps (nan): a step of 2 day";
    std::string outcome;
    try {
        engine->getSolarSynodicRotationCarrington(JD(2451545.0, 0.0), JD(std::nan(""), 0.0), Days(1e-5), m);
    } catch (const std::invalid_argument& e) {
        outcome = e.what();
    }
    EXPECT_EQ(outcome.substr(0, nan.size()), nan);
}

} // namespace
} // namespace orvel::test
