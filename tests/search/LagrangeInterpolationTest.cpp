#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "orvel/search/LagrangeInterpolationAlgorithm.h"
#include "search/SearchTestTypes.h"

namespace orvel {
namespace {

std::vector<double> abscissae(int count) {
    std::vector<double> xs;
    for (int i = 0; i < count; ++i) {
        xs.push_back(10.0 + 2.0 * i);
    }
    return xs;
}

TEST(LagrangeInterpolation, WindowAroundTheAbscissa) {
    struct Case {
        std::uint64_t n;
        int size;
        double x;
        long first; // index of the window's first point
    };
    const auto xs30 = abscissae(30); // 10, 12, ..., 68
    const Case cases[] = {
        {7, 30, 29.0, 6},  // between indices 9 and 10: four below, three at or above
        {7, 30, 30.0, 6},  // equal to index 10: counted at or above
        {8, 30, 29.0, 6},  // four and four
        {7, 30, 0.0, 0},   // before the first
        {7, 30, 99.0, 23}, // after the last
        {7, 30, 68.0, 23}, {2, 30, 29.0, 9}, {1, 30, 30.0, 9}, // the last abscissa strictly below x
        {1, 30, 5.0, 0},   {7, 7, 40.0, 0},                    // exactly n points: the whole vector
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "n = " << c.n << ", " << c.size << " points, x = " << c.x);
        const LagrangeInterpolation lagrange(c.n);
        const std::vector<double> xs(xs30.begin(), xs30.begin() + c.size);
        const auto [first, last] = lagrange.search_indices(xs, c.x);
        EXPECT_EQ(first - xs.begin(), c.first);
        EXPECT_EQ(last - first, static_cast<long>(c.n));
    }
}

TEST(LagrangeInterpolation, TooFewPointsAndNoPoints) {
    const LagrangeInterpolation lagrange(7);
    try {
        lagrange.search_indices(abscissae(5), 12.0);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Data has less points than required for interpolation data > n_points: 5 > 7");
    }
    EXPECT_THROW(LagrangeInterpolation(0), std::invalid_argument);
}

TEST(LagrangeInterpolation, ReproducesPolynomialsBelowItsDegree) {
    const auto xs = abscissae(30);
    const auto cubic = [](double x) { return 0.5 - 0.25 * x + 0.03 * x * x - 0.0004 * x * x * x; };
    std::vector<double> ys;
    for (double x : xs) {
        ys.push_back(cubic(x));
    }
    const LagrangeInterpolation seven(7);
    const Interpolation& interpolation = seven;
    for (const double x : {10.0, 10.3, 29.0, 47.77, 68.0, 70.0}) {
        EXPECT_NEAR(interpolation.interpolate(xs, ys, x), cubic(x), 1e-12) << x;
    }
    // n = 2 is the straight line between the neighbours.
    const LagrangeInterpolation two(2);
    EXPECT_NEAR(two.interpolate(xs, ys, 29.0), (ys[9] + ys[10]) / 2, 1e-15);
    // n = 1 takes the last point strictly below x, even on an abscissa.
    const LagrangeInterpolation one(1);
    EXPECT_EQ(one.interpolate(xs, ys, 30.0), ys[9]);
}

TEST(LagrangeInterpolation, TwoPartDaysKeepTheirFractionPrecision) {
    // A cubic of the day offset d from 2451545.0 (formed part by part), on
    // abscissae every half day; interpolated at steps of 1e-9 day. A single
    // double holds such a date only to 4.7e-10 day, which would cost ~1e-9
    // in value; the two parts keep the error at rounding.
    const auto cubic = [](double d) { return 1.0 + 2.0 * d - 0.5 * d * d + 0.01 * d * d * d; };
    std::vector<test::Date> dates;
    std::vector<double> values;
    std::vector<Interpolation::Seconds> seconds;
    for (int i = 0; i < 20; ++i) {
        const test::Date t = test::jd(2451545.0 + i / 2, (i % 2) * 0.5);
        dates.push_back(t);
        values.push_back(cubic(test::daysFrom2451545(t)));
        seconds.emplace_back(cubic(test::daysFrom2451545(t)));
    }
    const LagrangeInterpolation lagrange(7);
    const Interpolation& interpolation = lagrange;
    double worst = 0;
    for (int k = 0; k < 1000; ++k) {
        const test::Date x = test::jd(2451549.0, 0.123456789 + 1e-9 * k);
        const auto [first, last] = interpolation.search_indices(dates, x);
        const auto offset = first - dates.begin();
        const double got = interpolation.interpolate(first, last, values.cbegin() + offset, x);
        const double wanted = cubic(test::daysFrom2451545(x));
        worst = std::max(worst, std::fabs(got - wanted));
        const auto inSeconds = interpolation.interpolate(first, last, seconds.cbegin() + offset, x);
        EXPECT_EQ(inSeconds.data(), got);
    }
    EXPECT_LT(worst, 1e-12);
}

TEST(LagrangeInterpolation, Ut1AbscissaeUseTheirOwnSlot) {
    std::vector<JulianDay<UT1>> dates;
    std::vector<double> values;
    for (int i = 0; i < 8; ++i) {
        dates.emplace_back(JulianDayRaw{2451545.0 + i, 0.0}, UT1());
        values.push_back(3.0 * i - 1.0);
    }
    const LagrangeInterpolation lagrange(4);
    const JulianDay<UT1> x(JulianDayRaw{2451548.0, 0.25}, UT1());
    const auto [first, last] = lagrange.search_indices(dates, x);
    EXPECT_NEAR(lagrange.interpolate(first, last, values.cbegin() + (first - dates.begin()), x),
                3.0 * 3.25 - 1.0, 1e-13);
}

} // namespace
} // namespace orvel
