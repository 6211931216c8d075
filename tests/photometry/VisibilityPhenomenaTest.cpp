// The crossings of an elongation threshold from the Sun: Venus and Mercury
// over 2020-2025 against skyfield and brentq
// (ref/visibility_phenomena_reference.py), the kinds kept, a threshold never
// reached.
#include <cmath>

#include "horizon/HorizonTestUtils.h"
#include "orvel/photometry/VisibilityPhenomena.h"
#include "positions/SuiteHelpers.h"

namespace orvel::test {
namespace {

using Kind = VisibilityPhenomena;
const std::vector<Kind> kBoth{Kind::StartBeingVisible, Kind::StartBeingInvisible};
const ScalarQuantity<double, Radian> kTenDegrees(10.0 * kDeg);
const ScalarQuantity<double, Second> kAccuracy(0.1);

class VisibilityPhenomenaTest : public HorizonSuite {
protected:
    VisibilityPhenomenaEvents search(JulianDay<TT> t0, JulianDay<TT> t1, int body, std::vector<Kind> kinds,
                                     double step_days,
                                     ScalarQuantity<double, Radian> criterion = kTenDegrees) {
        return engine->getVisibilityPhenomena(t0, t1, NaifIdBody(body), paris, criterion, kinds,
                                              ScalarQuantity<double, Day>(step_days), kAccuracy, models);
    }
    const Observer paris = siteObserver(48.8566, 2.3522);
    const AppliedModel models = horizonModels(*engine, {});
};

// Each crossing within 1 s of brentq's (the search refines to 0.1 s), with
// the same label; the same events at budgets 1 and 4.
TEST_F(VisibilityPhenomenaTest, VenusAndMercury2020To2025) {
    std::map<int, std::vector<std::vector<double>>> expected;
    for (const std::vector<double>& row : readCsv("visibility-phenomena.csv"))
        expected[static_cast<int>(row[0])].push_back(row);
    ASSERT_EQ(expected[299].size(), 15u);
    ASSERT_EQ(expected[199].size(), 75u);
    for (const int body : {299, 199}) {
        SCOPED_TRACE(body);
        VisibilityPhenomenaEvents events;
        {
            BudgetScope budget(4);
            events = search(tt(2458849.5), tt(2461041.5), body, kBoth, 0.1);
        }
        ASSERT_EQ(events.size(), expected[body].size());
        for (std::size_t i = 0; i < events.size(); ++i) {
            const std::vector<double>& want = expected[body][i];
            EXPECT_LT(std::fabs(secondsBetween(std::get<0>(events[i]), tt(want[1], want[2]))), 1.0) << i;
            EXPECT_EQ(static_cast<int>(std::get<1>(events[i])), static_cast<int>(want[3])) << i;
        }
        BudgetScope sequential(1);
        EXPECT_EQ(search(tt(2458849.5), tt(2461041.5), body, kBoth, 0.1), events);
    }
}

// A step of 0.0005 day (the label looks 21.6 s ahead) finds the same
// crossing, with the same label, as the 0.1-day step; the kinds filter.
TEST_F(VisibilityPhenomenaTest, FineStepAndKinds) {
    const std::vector<std::vector<double>> rows = readCsv("visibility-phenomena.csv");
    const std::vector<double>& first = rows.front(); // Venus
    const JulianDay<TT> crossing = tt(first[1], first[2]);
    const auto fine =
        search(crossing + ScalarQuantity<double, Day>(-0.5), crossing + ScalarQuantity<double, Day>(0.5),
               static_cast<int>(first[0]), kBoth, 0.0005);
    ASSERT_EQ(fine.size(), 1u);
    EXPECT_LT(std::fabs(secondsBetween(std::get<0>(fine[0]), crossing)), 1.0);
    EXPECT_EQ(static_cast<int>(std::get<1>(fine[0])), static_cast<int>(first[3]));

    // Mercury in 2021: each kind alone is the matching part of both, an empty list nothing.
    const auto both = search(tt(2459215.5), tt(2459580.5), 199, kBoth, 0.1);
    ASSERT_FALSE(both.empty());
    for (const Kind kind : kBoth) {
        VisibilityPhenomenaEvents part;
        for (const auto& e : both)
            if (std::get<1>(e) == kind)
                part.push_back(e);
        EXPECT_FALSE(part.empty());
        EXPECT_EQ(search(tt(2459215.5), tt(2459580.5), 199, {kind, kind}, 0.1), part);
    }
    EXPECT_TRUE(search(tt(2459215.5), tt(2459580.5), 199, {}, 0.1).empty());
}

// No crossing: Venus never stands 50 degrees from the Sun (greatest
// elongation about 47); a range inside one side of the threshold.
TEST_F(VisibilityPhenomenaTest, NoCrossing) {
    EXPECT_TRUE(
        search(tt(2458849.5), tt(2461041.5), 299, kBoth, 0.1, ScalarQuantity<double, Radian>(50.0 * kDeg))
            .empty());
    const std::vector<std::vector<double>> rows = readCsv("visibility-phenomena.csv");
    const JulianDay<TT> a = tt(rows[0][1], rows[0][2]) + ScalarQuantity<double, Day>(1.0);
    const JulianDay<TT> b = tt(rows[1][1], rows[1][2]) + ScalarQuantity<double, Day>(-1.0);
    EXPECT_TRUE(search(a, b, 299, kBoth, 0.1).empty());
}

} // namespace
} // namespace orvel::test
