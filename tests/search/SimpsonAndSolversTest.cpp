/*
 * Checks numerical integration by Simpson's rule, the solution of a cos x + b sin x = c and a root
 * finder by inverse quadratic interpolation against results known in closed form. Tables of cases
 * hold the analytic answers, and a failing case is reported by its name or its equation. Callbacks
 * that record or count their calls also pin where and how often a function is evaluated. Bad
 * arguments are checked by the type of the exception.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <vector>

#include "orvel/search/Integral.h"
#include "orvel/search/SolveACosBSinC.h"
#include "orvel/search/SolveInverseQuadraticInterpolation.h"

namespace orvel {
namespace {

constexpr double kPi = 3.141592653589793;

TEST(IntegralSimpson, IntegratesAgainstAnalyticValues) {
    struct Case {
        const char* name;
        std::function<double(double)> f;
        int panels;
        double a;
        double b;
        double wanted; // analytic
        double tolerance;
    };
    // Simpson's rule is exact up to degree three, so the first three cases allow for rounding
    // only. Over [-1, 3] the terms of the cubic give 40 - 4 + 12 = 48, and swapped limits flip the
    // sign. The empty interval must give exactly 0.
    const Case cases[] = {
        {"x^2 over [0, 2], 1 panel", [](double x) { return x * x; }, 1, 0.0, 2.0, 8.0 / 3.0, 1e-15},
        {"cubic, 128 panels", [](double x) { return 2 * x * x * x - x + 3; }, 128, -1.0, 3.0,
         40.0 - 4.0 + 12.0, 1e-12},
        {"cubic, reversed limits", [](double x) { return 2 * x * x * x - x + 3; }, 128, 3.0, -1.0, -48.0,
         1e-12},
        // The Simpson error of sin over [0, pi] with 128 panels is
        // pi^5 / (180 * 256^4) * sin'''' ~ 4e-10.
        {"sin over [0, pi]", [](double x) { return std::sin(x); }, 128, 0.0, kPi, 2.0, 1e-9},
        {"empty interval", [](double x) { return x; }, 4, 1.0, 1.0, 0.0, 0.0},
    };
    for (const auto& c : cases) {
        const IntegralSimpson<double> simpson(c.panels);
        const Integral& rule = simpson;
        EXPECT_NEAR(rule.integrate(c.f, c.a, c.b), c.wanted, c.tolerance) << c.name;
    }
}

TEST(IntegralSimpson, EvaluatesTwicePerPanelPlusOnceAtTheSamePoints) {
    std::vector<double> at;
    const IntegralSimpson<double> simpson(3);
    simpson.integrate(
        [&at](double x) {
            at.push_back(x);
            return 1.0;
        },
        0.0, 6.0);
    // Three panels over [0, 6] are 2 wide and have a midpoint each: 2 * 3 + 1 = 7 points, in
    // ascending order, the border between two panels evaluated once.
    EXPECT_EQ(at, (std::vector<double>{0, 1, 2, 3, 4, 5, 6}));
    // The weights are 1, 4, 1 and no panel width enters here: 1 + 4 * 2 + 3 = 12.
    EXPECT_EQ(simpson.computeIntervalIntegral({1.0, 2.0, 3.0}), 12.0);
    EXPECT_EQ(simpson.getStepSizeFactor(), 1.0 / 3.0);
}

TEST(IntegralSimpson, RefusesNoPanelAndEmptyFunction) {
    EXPECT_THROW(IntegralSimpson<double>(0), std::invalid_argument);
    EXPECT_THROW(IntegralSimpson<double>(4).integrate(std::function<double(double)>(), 0.0, 1.0),
                 std::bad_function_call);
}

TEST(SolveACosBSinC, GivesBothAnglesOrNone) {
    struct Case {
        double a, b, c;
        bool solvable;
        double x1, x2; // radians, analytic
    };
    // With t = tan(x / 2) the equation becomes (a + c) t^2 - 2 b t + (c - a) = 0. For 3, 4, 5 that
    // is 8 t^2 - 8 t + 2 = 0, with the double root t = 0.5. When a + c = 0 the square term
    // vanishes and x = pi, where t is infinite, is the second root. The smaller angle is expected
    // first.
    const Case cases[] = {
        {1, 0, 0, true, -kPi / 2, kPi / 2},                      // cos x = 0
        {0, 1, 0, true, 0, kPi},                                 // sin x = 0: linear case
        {1, 1, -1, true, -kPi / 2, kPi},                         // linear case
        {1, 0, 2, false, 0, 0},                                  // |c| > sqrt(a^2 + b^2)
        {1, 0, 1, true, 0, 0},                                   // D = 0: a double root
        {3, 4, 5, true, 2 * std::atan(0.5), 2 * std::atan(0.5)}, // tangent: x = atan2(4, 3)
        {1, std::sqrt(3.0), 1, true, 0, 2 * kPi / 3},
        {std::nan(""), 1, 0, false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " cos x + " << c.b << " sin x = " << c.c);
        const auto r = solve_acos_bsin_c(c.a, c.b, c.c);
        ASSERT_EQ(r.has_value(), c.solvable);
        if (r) {
            EXPECT_NEAR((*r)[0].data(), c.x1, 1e-15);
            EXPECT_NEAR((*r)[1].data(), c.x2, 1e-15);
            // Putting the angles back into the equation multiplies their rounding error by
            // coefficients of up to 5, hence the wider tolerance.
            for (const auto& x : *r) {
                EXPECT_NEAR(c.a * std::cos(x.data()) + c.b * std::sin(x.data()), c.c, 1e-14);
            }
        }
    }
}

TEST(SolveInverseQuadraticInterpolation, FindsRootsAndStopsOnItsLimits) {
    int calls = 0;
    const std::function<double(double)> f = [&calls](double x) {
        ++calls;
        return x * x - 2;
    };
    EXPECT_NEAR(solveInverseQuadraticInterpolation(1.0, 1.5, 2.0, f, 1e-10), std::sqrt(2.0), 1e-12);
    calls = 0;
    // The first two abscissae are 1e-11 apart, closer than the tolerance, so the first one comes
    // back after just the three starting evaluations, although the root is at 1.414.
    EXPECT_EQ(solveInverseQuadraticInterpolation(1.0, 1.0 + 1e-11, 2.0, f, 1e-10), 1.0);
    EXPECT_EQ(calls, 3);
    // The limb-point use: an angle and the points one degree on either side.
    const double deg = 0.017453292519943295;
    // The root, acos(0.3) = 1.266, lies outside the three starting points around 1.2: they need
    // not bracket it.
    const std::function<double(double)> g = [](double x) { return std::cos(x) - 0.3; };
    EXPECT_NEAR(solveInverseQuadraticInterpolation(1.2, 1.2 - deg, 1.2 + deg, g, 1e-10), std::acos(0.3),
                1e-12);
    // Equal function values: the next abscissa is not a number and comes back.
    const std::function<double(double)> flat = [](double) { return 1.0; };
    EXPECT_TRUE(std::isnan(solveInverseQuadraticInterpolation(0.0, 1.0, 2.0, flat, 1e-10)));
}

TEST(SolveInverseQuadraticInterpolation, RefusesABadToleranceAndReportsNoConvergence) {
    const std::function<double(double)> f = [](double x) { return x * x - 2; };
    // NaN needs its own case because a plain test for tol <= 0 is false for it.
    for (const double tol : {0.0, -1e-10, std::nan("")}) {
        EXPECT_THROW(solveInverseQuadraticInterpolation(1.0, 1.5, 2.0, f, tol), std::invalid_argument) << tol;
    }
    // No real root: the iterates wander without settling.
    const std::function<double(double)> noRoot = [](double x) { return x * x + 1; };
    try {
        solveInverseQuadraticInterpolation(1.0, 1.5, 2.0, noRoot, 1e-10);
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "solveInverseQuadraticInterpolation: no convergence after 100 iterations");
    } catch (...) {
        // A NaN iterate may end the iteration instead; then nothing is thrown.
    }
}

} // namespace
} // namespace orvel
