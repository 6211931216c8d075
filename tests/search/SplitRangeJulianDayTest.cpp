/*
 * Checks how a span of dates is cut into at most n consecutive pairs for a search. The pairs must
 * cover the span without gaps, from exactly t0 to exactly t1, and undefined dates are tried as
 * bounds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "orvel/search/SplitRangeJulianDay.h"
#include "search/SearchTestTypes.h"

namespace orvel {
namespace {

using test::jd;

TEST(SplitRangeJulianDay, CutsContiguousPairsOfTheRealLength) {
    struct Case {
        double span;
        std::uint32_t n;
        std::vector<double> ends; // days after t0; the last is t1
    };
    // The expected length of a pair is (span + n - 1) / n days, with a shorter last pair: 10 days
    // and n = 4 give 13 / 4 = 3.25. It exceeds one day for these cut spans, so 3 days with n = 8
    // give three pairs. The first four spans stay whole.
    const Case cases[] = {
        {2.0, 8, {2.0}},
        {100.0, 0, {100.0}},
        {100.0, 1, {100.0}},
        {-5.0, 4, {-5.0}},
        {10.0, 4, {3.25, 6.5, 9.75, 10.0}},
        {3.0, 2, {2.0, 3.0}},
        {3.0, 8, {1.25, 2.5, 3.0}},
        {36525.0, 16, {}}, // checked for its shape below
    };
    const auto t0 = jd(2451545.0, 0.25);
    for (const auto& c : cases) {
        SCOPED_TRACE("span " + std::to_string(c.span) + ", n = " + std::to_string(c.n));
        const auto t1 = t0 + test::Days(c.span);
        const auto ranges = splitRangeJulianDay(t0, t1, c.n);
        ASSERT_FALSE(ranges.empty());
        EXPECT_TRUE(std::get<0>(ranges.front()) == t0);
        EXPECT_TRUE(std::get<1>(ranges.back()) == t1) << "the last pair ends exactly at t1";
        for (std::size_t i = 1; i < ranges.size(); ++i) {
            EXPECT_TRUE(std::get<0>(ranges[i]) == std::get<1>(ranges[i - 1])) << "pairs share their border";
        }
        // The lower limit of 1 covers n = 0, which still gives the whole span as one pair.
        EXPECT_LE(ranges.size(), std::max<std::uint32_t>(c.n, 1));
        if (!c.ends.empty()) {
            ASSERT_EQ(ranges.size(), c.ends.size());
            for (std::size_t i = 0; i < ranges.size(); ++i) {
                // Exact: the lengths are multiples of 1/4 day.
                EXPECT_EQ((std::get<1>(ranges[i]) - t0).data(), c.ends[i]) << "pair " << i;
            }
        } else {
            EXPECT_EQ(ranges.size(), 16U);
        }
    }
}

TEST(SplitRangeJulianDay, UndefinedBoundGivesNoPair) {
    const test::Date undefined;
    EXPECT_TRUE(splitRangeJulianDay(undefined, jd(2451545.0, 0.0), 4).empty());
    EXPECT_TRUE(splitRangeJulianDay(jd(2451545.0, 0.0), undefined, 4).empty());
    // With n = 1 nothing is cut, and even undefined bounds come back as one pair.
    EXPECT_EQ(splitRangeJulianDay(undefined, undefined, 1).size(), 1U);
}

} // namespace
} // namespace orvel
