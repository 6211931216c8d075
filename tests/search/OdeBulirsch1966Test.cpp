/*
 * Runs single steps of the Bulirsch extrapolation integrator and checks the resulting state, the
 * new x, the scale vector and the number of derivative evaluations. The step helper wraps the
 * right-hand side in a counting lambda, calls the integrator through its base interface and hands
 * everything back in one struct. The evaluation count is the main probe: it tells at which
 * extrapolation level a call stopped, since a level costs a fixed number of evaluations.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <set>
#include <vector>

#include "orvel/search/OdeBulirsch1966.h"

namespace orvel {
namespace {

// Evaluations of a call that stops at level J: 1 + m_1 + ... + m_J.
std::set<int> evaluationsByLevel() {
    // Substep counts of the sixteen levels. They sum to 1784, so a call that runs them all costs
    // 1785 evaluations with the one at the start.
    const int m[] = {2, 4, 6, 8, 12, 16, 24, 32, 48, 64, 96, 128, 192, 256, 384, 512};
    std::set<int> counts;
    int total = 1;
    for (int v : m) {
        total += v;
        // The running totals begin 3, 7, 13, 21, 33; a count that is not in the set would mean a
        // level was left half done.
        counts.insert(total);
    }
    return counts;
}

struct Step {
    std::vector<double> y;
    double x;
    std::vector<double> scale;
    int evaluations = 0;
};

Step step(const OdeFunction& f, std::vector<double> y, double x, double h, std::vector<double> scale = {}) {
    Step s{std::move(y), x, std::move(scale)};
    // An omitted scale becomes zeros of the length of y, so the scale read back afterwards comes
    // from the step alone. A scale given by the caller goes in as it is.
    if (s.scale.empty()) {
        s.scale.assign(s.y.size(), 0.0);
    }
    std::vector<double> work(s.y.size(), 0.0);
    // The counter points into the local s, which outlives the integrate call; the lambda is not
    // used after that.
    int* counter = &s.evaluations;
    const OdeFunction counted = [&f, counter](std::uint64_t n, double t, const std::vector<double>& v,
                                              std::vector<double>& d) {
        ++*counter;
        f(n, t, v, d);
    };
    const OdeBulirsch1966 bs;
    const OdeIntegration& integrator = bs;
    // y, x and scale are updated in place, which is why s carries the results without any further
    // copying.
    integrator.integrate(counted, s.y.size(), s.y, s.x, work, h, s.scale);
    return s;
}

TEST(OdeBulirsch1966, OneStepOfSmoothSystemsAgainstAnalyticValues) {
    const OdeFunction exponential = [](std::uint64_t, double, const std::vector<double>& y,
                                       std::vector<double>& d) { d[0] = y[0]; };
    const OdeFunction rotation = [](std::uint64_t, double, const std::vector<double>& y,
                                    std::vector<double>& d) {
        d[0] = y[1];
        d[1] = -y[0];
    };
    struct Case {
        const char* name;
        const OdeFunction* f;
        std::vector<double> y0;
        double h;
        std::vector<double> wanted;
    };
    const Case cases[] = {
        {"y' = y", &exponential, {1.0}, 1.0, {std::exp(1.0)}},
        {"y' = y backwards", &exponential, {1.0}, -1.0, {std::exp(-1.0)}},
        {"rotation", &rotation, {0.0, 1.0}, 1.0, {std::sin(1.0), std::cos(1.0)}},
    };
    const auto levels = evaluationsByLevel();
    const int firstConvergence = 1 + 2 + 4 + 6 + 8; // level 4 at the earliest
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto s = step(*c.f, c.y0, 0.0, c.h);
        EXPECT_EQ(s.x, c.h);
        for (std::size_t i = 0; i < c.wanted.size(); ++i) {
            EXPECT_NEAR(s.y[i], c.wanted[i], 1e-12);
        }
        // Accuracy alone would not show where the extrapolation stopped. Membership in the set
        // proves a stop at a level boundary, and the two bounds below place it from level 4 up to
        // level 15.
        EXPECT_EQ(levels.count(s.evaluations), 1U) << s.evaluations << " evaluations";
        EXPECT_GE(s.evaluations, firstConvergence);
        EXPECT_LT(s.evaluations, 1 + 1784) << "converged before the last level";
    }
}

TEST(OdeBulirsch1966, ConvergesNotBeforeTheFourthLevel) {
    // y' = 1 is integrated exactly by every level; still 4 levels are run.
    const OdeFunction constant = [](std::uint64_t, double, const std::vector<double>&,
                                    std::vector<double>& d) { d[0] = 1.0; };
    const auto s = step(constant, {0.0}, 0.0, 2.0);
    EXPECT_EQ(s.evaluations, 1 + 2 + 4 + 6 + 8);
    EXPECT_DOUBLE_EQ(s.y[0], 2.0);
    EXPECT_EQ(s.scale[0], 2.0) << "the largest substep value, reached at the end";
}

TEST(OdeBulirsch1966, DiscontinuousDerivativeRunsAllLevelsWithoutError) {
    const OdeFunction jump = [](std::uint64_t, double x, const std::vector<double>&, std::vector<double>& d) {
        // The jump at x = 0.3 lies inside the step, so the integral over [0, 1] is 1 - 0.3 = 0.7.
        d[0] = x < 0.3 ? 0.0 : 1.0;
    };
    const auto s = step(jump, {0.0}, 0.0, 1.0);
    EXPECT_EQ(s.evaluations, 1 + 1784);
    EXPECT_EQ(s.x, 1.0);
    EXPECT_NEAR(s.y[0], 0.7, 1e-2); // the exact value is 0.7; the extrapolation does not converge
}

TEST(OdeBulirsch1966, ScaleKeepsTheLargestMagnitudeAndLoosensTheTest) {
    const OdeFunction rotation = [](std::uint64_t, double, const std::vector<double>& y,
                                    std::vector<double>& d) {
        d[0] = y[1];
        d[1] = -y[0];
    };
    const auto fresh = step(rotation, {0.0, 1.0}, 0.0, 1.0);
    // Level 1 (two substeps of 0.5) already meets (1, 0.5) at its end; the
    // start state is not counted.
    EXPECT_GE(fresh.scale[0], 1.0);
    EXPECT_LT(fresh.scale[1], 1.0);
    const auto loose = step(rotation, {0.0, 1.0}, 0.0, 1.0, {1e6, 1e6});
    // The error is judged against the scale, so 1e6 for components of size 1 lets the test pass at
    // an earlier level.
    EXPECT_LT(loose.evaluations, fresh.evaluations);
    // No substep value comes near 1e6, hence the given maxima must come back unchanged.
    EXPECT_EQ(loose.scale, (std::vector<double>{1e6, 1e6}));
}

} // namespace
} // namespace orvel
