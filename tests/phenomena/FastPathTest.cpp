// The phenomena searches on the Earth model's grid (the default), which also
// lets the daily scans pass over the days that the bounds on the apparent
// motions keep free of events, against the literal path (grid "off": every
// series at every date, every date of the scan evaluated): the same events,
// kinds and order over a century, the dates within 1 ms (the search
// tolerance; the grid moves the positions by about 0.1 microarcsecond, some
// microseconds of time). Both engines run at the default thread budget.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "orvel/frames/OrientationBody.h"
#include "phenomena/PhenomenaTestUtils.h"

namespace orvel::test {
namespace {

using Days = ScalarQuantity<double, Day>;
using Sec = ScalarQuantity<double, Second>;

const JulianDay<TT> kCenturyStart(2436935.5, 0.0); // 1960-01-02
const JulianDay<TT> kCenturyEnd(2473458.5, 0.0);   // 2059-12-31
const Sec kPrecision(1e-4);

using FastPathTest = LiteralPathSuite;

double seconds(const JulianDay<TT>& a, const JulianDay<TT>& b) {
    return ((a.date1() - b.date1()) + (a.date2() - b.date2())) * 86400.0;
}

// fast and slow: the event lists of one search on the two paths; `flat` parts beyond the date
// (the kind) must be equal.
template <class Events> void expectSameEvents(const Events& fast, const Events& slow, const char* what) {
    ASSERT_EQ(fast.size(), slow.size()) << what;
    ASSERT_FALSE(fast.empty()) << what;
    double worst = 0.0;
    for (std::size_t i = 0; i < fast.size(); ++i) {
        const std::vector<double> a = flat(fast[i]), b = flat(slow[i]);
        const double dt = seconds(JulianDay<TT>(a[0], a[1]), JulianDay<TT>(b[0], b[1]));
        worst = std::max(worst, std::fabs(dt));
        EXPECT_LE(std::fabs(dt), 0.001) << what << ", event " << i;
        for (std::size_t j = 2; j < a.size(); ++j)
            EXPECT_EQ(a[j], b[j]) << what << ", event " << i;
    }
    std::printf("%s: %zu events, largest difference %.3g s\n", what, fast.size(), worst);
}

TEST_F(FastPathTest, TheEnginesTakeTheirPaths) {
    EXPECT_TRUE(models().getSafeOrientationBodyEarth().usesGrid());
    EXPECT_FALSE(literalModels().getSafeOrientationBodyEarth().usesGrid());
}

TEST_F(FastPathTest, SeasonsOfACentury) {
    const Days tolerance(kPrecision.data() / 86400.0);
    expectSameEvents(engine->getEquinoxSolstice(kCenturyStart, kCenturyEnd, 399, tolerance, models()),
                     literal->getEquinoxSolstice(kCenturyStart, kCenturyEnd, 399, tolerance, literalModels()),
                     "equinoxes and solstices");
}

// Spans that start or end minutes from a season: the fast path finds a season first on a cheap
// longitude, whose root may lie minutes on the other side of the end, then on the apparent one.
// Each span gives the literal path's events, a season just outside an end none.
TEST_F(FastPathTest, SeasonsNearTheEndsOfASpan) {
    const Days tolerance(kPrecision.data() / 86400.0);
    const auto year = literal->getEquinoxSolstice(
        JulianDay<TT>(2460310.5, 0.0), JulianDay<TT>(2460676.5, 0.0), 399, tolerance, literalModels());
    ASSERT_EQ(year.size(), 4u);
    for (const auto& season : year) {
        const JulianDay<TT> s = std::get<0>(season);
        for (const double offset : {-0.05, -0.005, -0.0005, 0.0005, 0.005, 0.05}) {
            SCOPED_TRACE(offset);
            const JulianDay<TT> end = s + Days(offset);
            for (const bool atStart : {true, false}) {
                const JulianDay<TT> t0 = atStart ? end : s + Days(-20.0);
                const JulianDay<TT> t1 = atStart ? s + Days(20.0) : end;
                const auto fast = engine->getEquinoxSolstice(t0, t1, 399, tolerance, models());
                const auto slow = literal->getEquinoxSolstice(t0, t1, 399, tolerance, literalModels());
                ASSERT_EQ(fast.size(), slow.size()) << atStart;
                EXPECT_EQ(fast.size(), (atStart ? offset < 0.0 : offset > 0.0) ? 1u : 0u) << atStart;
                for (std::size_t i = 0; i < fast.size(); ++i) {
                    EXPECT_EQ(std::get<1>(fast[i]), std::get<1>(slow[i]));
                    EXPECT_LE(std::fabs(seconds(std::get<0>(fast[i]), std::get<0>(slow[i]))), 0.001);
                }
            }
        }
    }
}

TEST_F(FastPathTest, LongitudePhenomenaOfACentury) {
    const AppliedModel fast = models(), slow = literalModels();
    const Observer j2000(NaifIdBody(399), Frame(EclipticJ2000{}));
    const Observer ofDate = geocentreEcliptic();
    expectSameEvents(
        engine->getOppositionPhenomena(kCenturyStart, kCenturyEnd, 499, 10, j2000, kPrecision, fast),
        literal->getOppositionPhenomena(kCenturyStart, kCenturyEnd, 499, 10, j2000, kPrecision, slow),
        "Mars oppositions, J2000 ecliptic");
    expectSameEvents(engine->getConjunctionPhenomena(kCenturyStart, kCenturyEnd, NaifIdBody(499), 10, j2000,
                                                     kPrecision, fast),
                     literal->getConjunctionPhenomena(kCenturyStart, kCenturyEnd, NaifIdBody(499), 10, j2000,
                                                      kPrecision, slow),
                     "Mars conjunctions, J2000 ecliptic");
    expectSameEvents(engine->getConjunctionPhenomena(kCenturyStart, kCenturyEnd, NaifIdBody(299), 10, ofDate,
                                                     kPrecision, fast),
                     literal->getConjunctionPhenomena(kCenturyStart, kCenturyEnd, NaifIdBody(299), 10, ofDate,
                                                      kPrecision, slow),
                     "Venus conjunctions, true ecliptic of date");
    expectSameEvents(
        engine->getQuadraturePhenomena(kCenturyStart, kCenturyEnd, 599, 10, ofDate, kPrecision, fast),
        literal->getQuadraturePhenomena(kCenturyStart, kCenturyEnd, 599, 10, ofDate, kPrecision, slow),
        "Jupiter quadratures, true ecliptic of date");
    // The fastest pair: the Moon and the Sun, ten years.
    const JulianDay<TT> decadeEnd(2440587.5, 0.0);
    expectSameEvents(engine->getConjunctionPhenomena(kCenturyStart, decadeEnd, NaifIdBody(301), 10, ofDate,
                                                     kPrecision, fast),
                     literal->getConjunctionPhenomena(kCenturyStart, decadeEnd, NaifIdBody(301), 10, ofDate,
                                                      kPrecision, slow),
                     "Moon conjunctions, true ecliptic of date, 1960-1970");
}

TEST_F(FastPathTest, StationsOfACentury) {
    const AppliedModel fast = models(), slow = literalModels();
    for (const int planet : {199, 499}) {
        const std::string what = "stations of " + std::to_string(planet);
        expectSameEvents(engine->getStationaryPhenomena(kCenturyStart, kCenturyEnd, planet,
                                                        geocentreEcliptic(), kPrecision, fast),
                         literal->getStationaryPhenomena(kCenturyStart, kCenturyEnd, planet,
                                                         geocentreEcliptic(), kPrecision, slow),
                         what.c_str());
    }
}

TEST_F(FastPathTest, StationsSameAtEveryBudget) {
    const AppliedModel full = models();
    expectSameAtEveryBudget([&] {
        return engine->getStationaryPhenomena(ttJd(2455197.5), ttJd(2458849.5), 199, geocentreEcliptic(),
                                              kPrecision, full);
    });
}

} // namespace
} // namespace orvel::test
