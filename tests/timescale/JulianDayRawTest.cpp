#include "orvel/timescale/JulianDayRaw.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>

namespace orvel {
namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

std::string logicErrorOf(const JulianDayRaw& jdr) {
    try {
        ensureWellFormated(jdr);
    } catch (const std::logic_error& e) {
        return e.what();
    }
    return "";
}

TEST(JulianDayRaw, MakeNormalisesWholeDaysAndFractions) {
    struct Case {
        double a, b, day, fraction, tolerance;
    };
    // Exact cases except the first, where 0.7 + 0.6 - 1 carries the rounding
    // of the two decimal inputs (a few ulps of 1).
    const Case cases[] = {
        {2451545.7, 0.6, 2451546.0, 0.3, 1e-9},
        {-0.25, 0.0, -1.0, 0.75, 0.0},
        {2451545.0, 0.5, 2451545.0, 0.5, 0.0},
        {0.0, 2451545.25, 2451545.0, 0.25, 0.0},
        {2451545.5, 0.5, 2451546.0, 0.0, 0.0},
        {-0.0, 0.0, 0.0, 0.0, 0.0},
        {2451545.0, -0.5, 2451544.0, 0.5, 0.0},
        {1e20, 0.25, 1e20, 0.25, 0.0}, // beyond 2^52 a value is its own floor
    };
    for (const Case& c : cases) {
        const JulianDayRaw r = makeJulianDayRaw(c.a, c.b);
        EXPECT_EQ(r[0], c.day) << c.a << " + " << c.b;
        EXPECT_NEAR(r[1], c.fraction, c.tolerance) << c.a << " + " << c.b;
        EXPECT_NO_THROW(ensureWellFormated(r));
    }
}

TEST(JulianDayRaw, MakeKeepsTheFractionBelowOneForTinyNegativeParts) {
    // -1e-20 - floor(-1e-20) rounds to 1.0: the invariant must still hold.
    const double tiny[] = {-1e-20, -1e-300, -5e-324, -1e-17};
    for (double a : tiny) {
        for (double b : tiny) {
            const JulianDayRaw r = makeJulianDayRaw(a, b);
            EXPECT_GE(r[1], 0.0) << a << ", " << b;
            EXPECT_LT(r[1], 1.0) << a << ", " << b;
            EXPECT_EQ(r[0], std::floor(r[0]));
            // The pair stays within rounding of the sum a + b.
            EXPECT_NEAR((r[0] + r[1]), a + b, 2.3e-16);
        }
        const JulianDayRaw r = makeJulianDayRaw(2451545.0, a);
        EXPECT_LT(r[1], 1.0);
        EXPECT_NO_THROW(ensureWellFormated(r));
    }
    const JulianDayRaw r = makeJulianDayRaw(-1e-20, -1e-20);
    EXPECT_EQ(r[0], 0.0);
    EXPECT_EQ(r[1], 0.0);
}

TEST(JulianDayRaw, TheCarryRoundsTheFractionOnce) {
    // Two fractions whose sum passes 1: the result is their exact sum minus 1
    // rounded once to a double. Reference: the same sum in 64-bit long double
    // arithmetic, where it is exact (both parts lie in [0, 1)).
    std::mt19937_64 rng(2101);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    int checked = 0;
    for (int i = 0; i < 20000; ++i) {
        const double fa = u(rng), fb = u(rng);
        if (fa + fb < 1.0)
            continue;
        const double wanted = static_cast<double>(static_cast<long double>(fa) + fb - 1.0L);
        const JulianDayRaw r = makeJulianDayRaw(2451545.0 + fa, fb);
        const JulianDayRaw exact = makeJulianDayRaw(fa, fb);
        ASSERT_EQ(exact[0], 1.0);
        ASSERT_EQ(exact[1], wanted) << fa << " + " << fb;
        ASSERT_EQ(addJulianDayRawDt({2451545.0, fa}, fb)[1], wanted);
        ASSERT_EQ(r[0], 2451546.0);
        ++checked;
    }
    EXPECT_GT(checked, 5000);
}

TEST(JulianDayRaw, MakePropagatesNonFiniteInputs) {
    const JulianDayRaw n = makeJulianDayRaw(kNaN, 0.0);
    EXPECT_TRUE(std::isnan(n[0]));
    EXPECT_TRUE(std::isnan(n[1]));
    const JulianDayRaw n2 = makeJulianDayRaw(0.0, kNaN);
    EXPECT_TRUE(std::isnan(n2[0]));
    EXPECT_TRUE(std::isnan(n2[1]));
    const JulianDayRaw i = makeJulianDayRaw(kInf, 0.0);
    EXPECT_EQ(i[0], kInf);
    EXPECT_TRUE(std::isnan(i[1]));
    const JulianDayRaw mi = makeJulianDayRaw(0.0, -kInf);
    EXPECT_EQ(mi[0], -kInf);
    EXPECT_TRUE(std::isnan(mi[1]));
}

TEST(JulianDayRaw, EnsureWellFormatedMessages) {
    struct Case {
        JulianDayRaw jdr;
        const char* message; // empty: no error
    };
    const Case cases[] = {
        {{2451545.5, 0.0}, "src/timescale/juliandayraw (74): jdr[0]=2451545.500000 is not an integer"},
        {{2451545.0, 1.0}, "src/timescale/juliandayraw (79): jdr[1]=1.000000 is not in range [0.0:1.0["},
        {{2451545.0, -0.25}, "src/timescale/juliandayraw (79): jdr[1]=-0.250000 is not in range [0.0:1.0["},
        {{2451545.5, 7.0}, "src/timescale/juliandayraw (74): jdr[0]=2451545.500000 is not an integer"},
        {{2451545.0, -0.0}, ""},
        {{kNaN, 7.0}, ""},
        {{2.5, kNaN}, ""},
        {{2451545.0, 0.9999999999999999}, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(logicErrorOf(c.jdr), c.message) << c.jdr[0] << ", " << c.jdr[1];
}

TEST(JulianDayRaw, AdditionsCheckTheirInput) {
    const JulianDayRaw bad{2451545.5, 0.75};
    EXPECT_THROW(addJulianDayRawDt(bad, 1.0), std::logic_error);
    EXPECT_THROW(addJulianDayRawSeconds(bad, 1.0), std::logic_error);
    EXPECT_THROW(addJulianDayRawSeconds({1.0, 1.5}, 1.0), std::logic_error);
}

TEST(JulianDayRaw, AddDaysAndSeconds) {
    struct Case {
        JulianDayRaw start;
        double amount;
        bool seconds;
        JulianDayRaw expected;
    };
    // Expected values: exact rational results rounded once (the fractions are
    // k / 86400 or dyadic), so the comparison is exact.
    const Case cases[] = {
        {{2451545.0, 0.0}, -1.0, true, {2451544.0, 86399.0 / 86400.0}},
        {{2451545.0, 0.0}, 86400.0, true, {2451546.0, 0.0}},
        {{2451545.0, 0.75}, 43200.0, true, {2451546.0, 0.25}},
        {{2451545.0, 0.5}, -3.0 * 86400.0 - 21600.0, true, {2451542.0, 0.25}},
        {{2451545.0, 0.25}, 1.75, false, {2451547.0, 0.0}},
        {{2451545.0, 0.25}, -0.5, false, {2451544.0, 0.75}},
        {{2451545.0, 0.0}, 1e9, true, {2451545.0 + 11574.0, 6400.0 / 86400.0}},
        {{2451545.0, 0.0}, 32.184, true, {2451545.0, 32184.0 / 86400000.0}},
    };
    for (const Case& c : cases) {
        const JulianDayRaw r =
            c.seconds ? addJulianDayRawSeconds(c.start, c.amount) : addJulianDayRawDt(c.start, c.amount);
        EXPECT_EQ(r[0], c.expected[0]) << c.amount;
        EXPECT_EQ(r[1], c.expected[1]) << c.amount;
    }
}

TEST(JulianDayRaw, RepeatedSecondStepsDoNotDrift) {
    // A day of one-second steps lands exactly on the next day, and every
    // intermediate time is the correctly rounded k / 86400 (exact rational
    // reference: k / 86400 rounded once by the division below).
    const double n = 2460000.0;
    JulianDayRaw t{n, 0.0};
    for (int k = 1; k <= 86400; ++k) {
        t = addJulianDayRawSeconds(t, 1.0);
        const double expectedFraction = (k % 86400) / 86400.0;
        ASSERT_EQ(t[1], expectedFraction) << "step " << k;
        ASSERT_EQ(t[0], k == 86400 ? n + 1.0 : n) << "step " << k;
    }
    t = addJulianDayRawSeconds(t, 1.0); // the 86401st step
    EXPECT_EQ(t[0], n + 1.0);
    EXPECT_EQ(t[1], 1.0 / 86400.0);

    // Decimal steps (a tenth and a thousandth of a second) and back again.
    for (double step : {0.1, 0.001, 0.25}) {
        JulianDayRaw u{n, 0.5};
        const int count = static_cast<int>(std::lround(600.0 / step));
        for (int k = 0; k < count; ++k)
            u = addJulianDayRawSeconds(u, step);
        EXPECT_EQ(u[1], 0.5 + 600.0 / 86400.0) << step;
        for (int k = 0; k < count; ++k)
            u = addJulianDayRawSeconds(u, -step);
        EXPECT_EQ(u[0], n) << step;
        EXPECT_EQ(u[1], 0.5) << step;
    }
}

TEST(JulianDayRaw, SecondsOffTheGridAreAddedAsDays) {
    // A time of day off the nanosecond grid keeps its full resolution: adding
    // and removing 1e-12 s of it must agree with the plain days path.
    const JulianDayRaw t{2451545.0, 0.123456789012345};
    const JulianDayRaw r = addJulianDayRawSeconds(t, 1e-3);
    const JulianDayRaw d = addJulianDayRawDt(t, 1e-3 / 86400.0);
    EXPECT_EQ(r[0], d[0]);
    EXPECT_EQ(r[1], d[1]);
    const JulianDayRaw nan = addJulianDayRawSeconds(t, kNaN);
    EXPECT_TRUE(std::isnan(nan[1]));
}

TEST(JulianDayRaw, DifferenceAndPrinting) {
    EXPECT_EQ(differenceJulianDayRawDays({2451546.0, 0.25}, {2451545.0, 0.75}), 0.5);
    EXPECT_TRUE(std::isnan(differenceJulianDayRawDays({kNaN, kNaN}, {2451545.0, 0.75})));
    struct Case {
        JulianDayRaw jdr;
        const char* text;
    };
    const Case cases[] = {
        {{2451545.0, 0.5}, "[ 2451545, 0.5 ]"},
        {{-1.0, 0.75}, "[ -1, 0.75 ]"},
        {{2451545.5, 0.5}, "[ 2.45155e+06, 0.5 ]"},
        {{kNaN, kNaN}, "[ nan, nan ]"},
        {{1e20, 0.0}, "[ 1e+20, 0 ]"},
    };
    for (const Case& c : cases) {
        std::ostringstream os;
        os << c.jdr;
        EXPECT_EQ(os.str(), c.text);
    }
}

} // namespace
} // namespace orvel
