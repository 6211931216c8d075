// The refinements of the eclipse searches on functions with known roots and least values.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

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

} // namespace
} // namespace orvel::internal
