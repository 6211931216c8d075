// The refinements of the eclipse searches on functions with known roots and least values.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "astro/solareclipse/BracketRefinement.h"

namespace orvel::internal {
namespace {

struct RootCase {
    std::string name;
    std::function<double(double)> f;
    double a, b;
    double root; // 16 digits, from the closed form or the literature
};

// Brent's result is within the tolerance of the root, inside the bracket, whichever end carries
// which sign and however badly the secant would fare (the step function leaves bisection only).
TEST(BracketRefinement, RootWithinToleranceOfTheKnownRoot) {
    const RootCase cases[] = {
        {"x^3 - 2x - 5 (Wallis)", [](double x) { return (x * x - 2.0) * x - 5.0; }, 2.0, 3.0,
         2.0945514815423265},
        {"cos x - x", [](double x) { return std::cos(x) - x; }, 0.0, 1.0, 0.7390851332151607},
        {"exp x - 2, bracket reversed", [](double x) { return std::exp(x) - 2.0; }, 1.0, 0.0,
         0.6931471805599453},
        {"step at 0.3", [](double x) { return x < 0.3 ? -1.0 : 1.0; }, 0.0, 1.0, 0.3},
        {"root at an end's neighbour", [](double x) { return x - 1e-12; }, 0.0, 1.0, 1e-12},
    };
    for (const double tolerance : {1e-6, 1e-11}) {
        for (const RootCase& c : cases) {
            const double x = rootInBracket(c.f, c.a, c.b, c.f(c.a), c.f(c.b), tolerance);
            EXPECT_LE(std::fabs(x - c.root), tolerance) << c.name << ": wanted " << c.root << ", got " << x;
            EXPECT_GE(x, std::fmin(c.a, c.b)) << c.name;
            EXPECT_LE(x, std::fmax(c.a, c.b)) << c.name;
        }
    }
}

TEST(BracketRefinement, RootFailsWhenTheFunctionIsNaN) {
    const auto nan = [](double) { return std::nan(""); };
    EXPECT_THROW(rootInBracket(nan, 0.0, 1.0, -1.0, 1.0, 1e-9), std::runtime_error);
}

// A distance that passes its least value 0.01 at x = 0.3 along a slightly bent path: its square is a
// parabola plus a small cubic (e = 0.05), whose vertex the last parabola (h = 0.001) finds to
// e h^2 / 2 = 2.5e-8.
TEST(BracketRefinement, LeastOfNearParabolaFindsTheVertex) {
    const auto g = [](double x) {
        const double u = x - 0.3;
        return 1e-4 + u * u * (1.0 + 0.05 * u);
    };
    const std::optional<ParabolaVertex> v = leastOfNearParabola(g, 0.0, {1.0, 0.1, 0.01, 0.001});
    ASSERT_TRUE(v.has_value());
    EXPECT_NEAR(v->x, 0.3, 2.6e-8);
    EXPECT_NEAR(v->g, 1e-4, 2e-13); // the cubic at the previous vertex
}

TEST(BracketRefinement, LeastOfNearParabolaRefusesWhatIsNoMinimum) {
    const auto cap = [](double x) { return -x * x; };
    EXPECT_FALSE(leastOfNearParabola(cap, 0.1, {0.5}).has_value()) << "opens downwards";
    const auto line = [](double x) { return x; };
    EXPECT_FALSE(leastOfNearParabola(line, 0.0, {0.5}).has_value()) << "no curvature";
    const auto far = [](double x) { return (x - 5.0) * (x - 5.0); };
    EXPECT_FALSE(leastOfNearParabola(far, 0.0, {1.0}).has_value()) << "vertex beyond 1.5 h";
    const auto nan = [](double) { return std::nan(""); };
    EXPECT_FALSE(leastOfNearParabola(nan, 0.0, {1.0}).has_value()) << "NaN";
}

// The root from a scan's bracket lies within the tolerance of the known root, in every interval of
// the scan (the cubic's four samples at the scan's ends too), on a contact function like the lunar
// ones (a distance from a straight path's least point less a radius, 0.02-day scan), on a slowly
// bent one, and on a step the cubic cannot follow (Brent's method takes the bracket).
TEST(BracketRefinement, RootFromScanWithinToleranceOfTheKnownRoot) {
    struct ScanCase {
        std::string name;
        std::function<double(double)> f;
        double root;
    };
    // Moon-like: least distance 0.004 rad at x = -0.05 day, 0.23 rad/day, edge at 0.02 rad; the
    // root solves 0.004^2 + (0.23 (x + 0.05))^2 = 0.02^2.
    const double moonRoot = -0.05 + std::sqrt(0.02 * 0.02 - 0.004 * 0.004) / 0.23;
    const ScanCase cases[] = {
        {"distance from a path less a radius",
         [](double x) { return std::hypot(0.004, 0.23 * (x + 0.05)) - 0.02; }, moonRoot},
        {"exp x - 1.1", [](double x) { return std::exp(x) - 1.1; }, std::log(1.1)},
        {"step at 0.0731", [](double x) { return x < 0.0731 ? -1.0 : 1.0; }, 0.0731},
    };
    const double tolerance = 0.25e-3 / 86400.0;
    for (const ScanCase& c : cases) {
        std::vector<double> xs;
        std::vector<double> fs;
        for (int i = 0; i < 9; ++i)
            xs.push_back(0.02 * i);
        xs.push_back(1.0 / 6.0);
        for (const double x : xs)
            fs.push_back(c.f(x));
        std::size_t k = 0;
        while ((fs[k] > 0.0) == (fs[k + 1] > 0.0))
            ++k;
        const double x = rootFromScan(c.f, xs, fs, k, tolerance);
        EXPECT_LE(std::fabs(x - c.root), tolerance) << c.name << ": wanted " << c.root << ", got " << x;
        EXPECT_GE(x, xs[k]) << c.name;
        EXPECT_LE(x, xs[k + 1]) << c.name;
        // The same function shifted so that its root falls in the first and in the last interval.
        for (const double shift : {c.root - 0.01, c.root - (xs[8] + xs[9]) / 2.0}) {
            const auto g = [&](double y) { return c.f(y + shift); };
            std::vector<double> gs;
            for (const double y : xs)
                gs.push_back(g(y));
            std::size_t j = 0;
            while ((gs[j] > 0.0) == (gs[j + 1] > 0.0))
                ++j;
            const double y = rootFromScan(g, xs, gs, j, tolerance);
            EXPECT_LE(std::fabs(y - (c.root - shift)), tolerance) << c.name << " shifted by " << shift;
        }
    }
}

} // namespace
} // namespace orvel::internal
