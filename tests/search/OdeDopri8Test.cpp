/*
 * Checks the eighth-order Dormand-Prince integrator on two levels. The coefficient table is tested
 * by itself against the algebraic order conditions, which are generated from rooted trees instead
 * of being typed in. The integrator is then run on equations with known or independently computed
 * solutions, with checks on direction, cost per step, convergence rate and error messages. Its
 * settings vector holds tolerance, largest step and end point, in that order, while y, x and h are
 * updated in place and can be carried into a next call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "orvel/search/Dopri8Coefficients.h"
#include "orvel/search/OdeDopri8.h"

namespace orvel {
namespace {

std::string sci(double v) {
    // Default stream formatting gives six significant digits and switches to an exponent for tiny
    // values, so residuals near 1e-16 stay readable; std::to_string would print them as 0.000000.
    std::ostringstream out;
    out << v;
    return out.str();
}

// --- Order conditions on the coefficient table -------------------------------
// Rooted trees up to order 8, each as the list of its children (indices into
// the list of trees). Condition of tree t: b . u(t) = 1 / gamma(t), with
// u(leaf) = 1 and u(t)_i = prod over children c of (A u(c))_i.
struct Tree {
    std::vector<int> children; // non-increasing indices
    // Number of nodes, the root included.
    int order;
    // The order times the gammas of the children: the chain of three nodes has 3 * 2 * 1 = 6, the
    // root with two leaves 3 * 1 * 1 = 3.
    double gamma;
};

// Appends to out each multiset of trees whose orders add up to remaining. Capping the next index
// at the one just chosen keeps the lists non-increasing, so a multiset appears once and not in
// several orders. With a leaf (index 0) and the two-node tree (index 1), remaining = 2 gives {1}
// and {0, 0}. current is scratch space and is restored before returning.
void addMultisets(const std::vector<Tree>& trees, int remaining, int maxIndex, std::vector<int>& current,
                  std::vector<std::vector<int>>& out) {
    if (remaining == 0) {
        out.push_back(current);
        return;
    }
    for (int i = maxIndex; i >= 0; --i) {
        if (trees[static_cast<std::size_t>(i)].order <= remaining) {
            current.push_back(i);
            addMultisets(trees, remaining - trees[static_cast<std::size_t>(i)].order, i, current, out);
            current.pop_back();
        }
    }
}

// Builds the trees order by order: a tree of a given order is a root above a multiset of smaller
// trees with order - 1 nodes in total. Children therefore stand before their parents in the list,
// which the evaluation of the order conditions depends on.
std::vector<Tree> rootedTrees(int maxOrder) {
    std::vector<Tree> trees{{{}, 1, 1.0}};
    for (int order = 2; order <= maxOrder; ++order) {
        std::vector<std::vector<int>> sets;
        std::vector<int> current;
        // The list holds only trees of lower order at this point. The sets are collected first and
        // the new trees appended afterwards, so the list does not change while it is being
        // enumerated.
        addMultisets(trees, order - 1, static_cast<int>(trees.size()) - 1, current, sets);
        for (const auto& s : sets) {
            double gamma = order;
            for (int c : s) {
                gamma *= trees[static_cast<std::size_t>(c)].gamma;
            }
            trees.push_back({s, order, gamma});
        }
    }
    return trees;
}

TEST(OdeDopri8, TreeListHasTheKnownCountPerOrder) {
    const auto trees = rootedTrees(8);
    // Indexed by order directly; slot 0 stays 0 because no tree is empty.
    std::vector<int> perOrder(9, 0);
    for (const auto& t : trees) {
        ++perOrder[static_cast<std::size_t>(t.order)];
    }
    EXPECT_EQ(perOrder, (std::vector<int>{0, 1, 1, 2, 4, 9, 20, 48, 115})); // OEIS A000081
}

TEST(OdeDopri8, CoefficientTableMeetsTheOrderConditions) {
    const auto& tab = internal::dopri8Table();
    constexpr int S = internal::Dopri8Table::stages;
    // Nodes are the row sums of the stage matrix.
    for (int i = 0; i < S; ++i) {
        double sum = 0;
        for (int j = 0; j < i; ++j) {
            sum += tab.a[i][j];
        }
        EXPECT_NEAR(sum, tab.c[i], 1e-15) << "row " << i;
        for (int j = i; j < S; ++j) {
            EXPECT_EQ(tab.a[i][j], 0.0) << "explicit method: a[" << i << "][" << j << "]";
        }
    }
    const auto trees = rootedTrees(8);
    // One vector of stage values per tree, kept because later trees reuse those of their children
    // and the last loop of the test reads them again.
    std::vector<std::array<double, S>> u(trees.size());
    double worst8 = 0;
    double worst7 = 0;
    for (std::size_t t = 0; t < trees.size(); ++t) {
        // The empty product: for the leaf this is already the final value, for other trees the
        // start of the multiplication over the children.
        u[t].fill(1.0);
        for (int child : trees[t].children) {
            for (int i = 0; i < S; ++i) {
                double au = 0;
                // Stopping at j < i loses nothing, since the entries from the diagonal on were
                // checked to be zero above.
                for (int j = 0; j < i; ++j) {
                    au += tab.a[i][j] * u[static_cast<std::size_t>(child)][j];
                }
                u[t][i] *= au;
            }
        }
        double phi8 = 0;
        double phi7 = 0;
        for (int i = 0; i < S; ++i) {
            phi8 += tab.b8[i] * u[t][i];
            phi7 += tab.b7[i] * u[t][i];
        }
        const double wanted = 1.0 / trees[t].gamma;
        worst8 = std::max(worst8, std::fabs(phi8 - wanted));
        EXPECT_NEAR(phi8, wanted, 1e-14) << "order-8 weights, tree " << t << " of order " << trees[t].order;
        // The embedded weights are held to the conditions up to order 7 only; their failure at
        // order 8 is asserted separately below.
        if (trees[t].order <= 7) {
            worst7 = std::max(worst7, std::fabs(phi7 - wanted));
            EXPECT_NEAR(phi7, wanted, 1e-14)
                << "order-7 weights, tree " << t << " of order " << trees[t].order;
        }
    }
    // The embedded solution is of order 7 only: some order-8 condition fails.
    bool order8Fails = false;
    for (std::size_t t = 0; t < trees.size(); ++t) {
        if (trees[t].order == 8) {
            double phi7 = 0;
            for (int i = 0; i < S; ++i) {
                phi7 += tab.b7[i] * u[t][i];
            }
            // The threshold of 1e-10 lies far above the 1e-14 allowed for rounding, so a hit is a
            // real violation of a condition.
            order8Fails = order8Fails || std::fabs(phi7 - 1.0 / trees[t].gamma) > 1e-10;
        }
    }
    EXPECT_TRUE(order8Fails);
    RecordProperty("worst_order8_residual", sci(worst8));
    RecordProperty("worst_order7_residual", sci(worst7));
}

// --- Integration ---------------------------------------------------------------

struct Run {
    std::vector<double> y;
    double x;
    // First step to try on the way in, proposed next step on the way out.
    double h;
    int evaluations = 0;
};

// Runs one call from x to xend through the base interface, counting the evaluations. The work
// vector is passed empty, so these runs also cover a caller that does not size it.
Run integrate(const OdeFunction& f, std::vector<double> y, double x, double h, double eps, double hmax,
              double xend) {
    Run run{std::move(y), x, h};
    int* counter = &run.evaluations;
    const OdeFunction counted = [&f, counter](std::uint64_t n, double t, const std::vector<double>& s,
                                              std::vector<double>& d) {
        ++*counter;
        f(n, t, s, d);
    };
    std::vector<double> work;
    std::vector<double> settings{eps, hmax, xend};
    const OdeDopri8 dopri;
    const OdeIntegration& integrator = dopri;
    integrator.integrate(counted, run.y.size(), run.y, run.x, work, run.h, settings);
    return run;
}

const OdeFunction exponential = [](std::uint64_t, double, const std::vector<double>& y,
                                   std::vector<double>& d) { d[0] = y[0]; };

TEST(OdeDopri8, ExponentialForwardAndBackward) {
    // y' = y: y(1) = e and, backwards from y(0) = 1, y(-2) = e^-2 (analytic).
    const auto fwd = integrate(exponential, {1.0}, 0.0, 0.1, 1e-10, 1.0, 1.0);
    EXPECT_NEAR(fwd.y[0], std::exp(1.0), 1e-9);
    EXPECT_NEAR(fwd.x, 1.0, 1e-15);
    // The first step is given as +0.1 although the end lies behind the start: the direction has to
    // come from xend, not from the sign of h.
    const auto back = integrate(exponential, {1.0}, 0.0, 0.1, 1e-10, 1.0, -2.0);
    EXPECT_NEAR(back.y[0], std::exp(-2.0), 1e-10);
    EXPECT_NEAR(back.x, -2.0, 1e-15);
    EXPECT_LT(back.h, 0.0) << "the proposed next step points backwards too";
}

TEST(OdeDopri8, EndEqualToStartReturnsAtOnce) {
    const auto run = integrate(exponential, {1.5}, 2.0, 0.1, 1e-10, 1.0, 2.0);
    EXPECT_EQ(run.y[0], 1.5);
    EXPECT_EQ(run.x, 2.0);
    EXPECT_EQ(run.evaluations, 0);
}

TEST(OdeDopri8, EvaluatesTwelveTimesPerAttemptAndOncePerStart) {
    // One step of h = hmax = xend exactly, accepted at once.
    const auto run = integrate(exponential, {1.0}, 0.0, 0.01, 1e-6, 0.01, 0.01);
    // One evaluation at the start of the step plus twelve for the single attempt.
    EXPECT_EQ(run.evaluations, 13);
    EXPECT_EQ(run.x, 0.01);
}

TEST(OdeDopri8, FixedStepErrorFallsAsTheEighthPower) {
    // A huge tolerance accepts every step and hmax fixes it: error(h) / error(h/2)
    // tends to 2^8 = 256 for y' = y cos x, y = exp(sin x) (analytic).
    const OdeFunction f = [](std::uint64_t, double x, const std::vector<double>& y, std::vector<double>& d) {
        d[0] = y[0] * std::cos(x);
    };
    const double exact = std::exp(std::sin(3.0));
    const auto coarse = integrate(f, {1.0}, 0.0, 0.3, 1e300, 0.3, 3.0);
    const auto fine = integrate(f, {1.0}, 0.0, 0.15, 1e300, 0.15, 3.0);
    const double ratio = std::fabs(coarse.y[0] - exact) / std::fabs(fine.y[0] - exact);
    // The band runs from about 171 to 384, which excludes the 128 of a seventh-order method and
    // the 512 of a ninth-order one.
    EXPECT_GT(ratio, 256.0 / 1.5) << "coarse error " << coarse.y[0] - exact << ", fine " << fine.y[0] - exact;
    EXPECT_LT(ratio, 256.0 * 1.5);
    // Ten steps of 0.3 reach 3.0. The derivative at the start is evaluated anew for each step,
    // which gives 130 evaluations and not 1 + 10 * 12 = 121.
    EXPECT_EQ(coarse.evaluations, 10 * 13);
}

// SciPy DOP853 (rtol = atol = 1e-14), ref/arenstorf_dop853.py: x, y1, y2, y1', y2'.
const double kArenstorf[][5] = {
#include "ref/arenstorf_dop853.txt"
};

TEST(OdeDopri8, ArenstorfOrbitAgreesWithAnIndependentIntegrator) {
    constexpr double mu = 0.012277471;
    constexpr double mup = 1.0 - mu;
    const OdeFunction f = [](std::uint64_t, double, const std::vector<double>& y, std::vector<double>& d) {
        // Cubed distances to the two masses, at -mu and at 1 - mu on the first axis: the squared
        // distance raised to 1.5.
        const double d1 = std::pow((y[0] + mu) * (y[0] + mu) + y[1] * y[1], 1.5);
        const double d2 = std::pow((y[0] - mup) * (y[0] - mup) + y[1] * y[1], 1.5);
        d[0] = y[2];
        d[1] = y[3];
        // In the rotating frame, y[0] is the centrifugal and 2 * y[3] the Coriolis term; the last
        // two are the attractions of the masses.
        d[2] = y[0] + 2 * y[3] - mup * (y[0] + mu) / d1 - mu * (y[0] - mup) / d2;
        d[3] = y[1] - 2 * y[2] - mup * y[1] / d1 - mu * y[1] / d2;
    };
    // Interval after interval, x, y and h carried over, as the refraction
    // model does. Both integrators run near 1e-13 per step; the orbit's close
    // Earth passage amplifies errors, so agreement is asked to 2e-9.
    std::vector<double> y{0.994, 0.0, 0.0, -2.00158510637908252240537862224};
    double x = 0.0;
    double h = 1e-3;
    std::vector<double> work;
    const OdeDopri8 dopri;
    double worst = 0;
    for (const auto& row : kArenstorf) {
        // Rebuilt for each row, because the end point is part of the settings.
        std::vector<double> settings{1e-13, 1.0, row[0]};
        dopri.integrateFunction<double>(f, 4, y, x, work, h, settings);
        // The states are comparable only if the integrator stops on the tabulated x, so the end
        // point is checked before the components.
        EXPECT_NEAR(x, row[0], 1e-14);
        for (int i = 0; i < 4; ++i) {
            worst = std::max(worst, std::fabs(y[static_cast<std::size_t>(i)] - row[i + 1]));
            EXPECT_NEAR(y[static_cast<std::size_t>(i)], row[i + 1], 2e-9)
                << "x = " << row[0] << ", component " << i;
        }
    }
    RecordProperty("worst_difference", sci(worst));
}

// Provokes both errors on y' = y. With hmax = 0 no step can be made and x stays at 0; with hmax =
// 1e-4 the way to 1.0 would take 10000 steps, more than the integrator permits.
TEST(OdeDopri8, ReportsTheTwoFailuresWithTheirExactMessages) {
    struct Case {
        double hmax;
        double eps;
        double xend;
        const char* message;
    };
    const Case cases[] = {
        {0.0, 1e-10, 1.0,
         "OdeDopri8: Impossible numerical integration:\nExit for X=0.000000. Step has become too small, "
         "step : 0.000000"},
        // 2001 accepted steps of 1e-4 reach x = 0.2001 with xend still ahead.
        {1e-4, 1e-6, 1.0,
         "OdeDopri8: Impossible numerical integration:\nExit for X=0.200100. Too much steps"},
    };
    for (const auto& c : cases) {
        std::vector<double> y{1.0};
        double x = 0.0;
        double h = 1e-4;
        std::vector<double> work;
        std::vector<double> settings{c.eps, c.hmax, c.xend};
        try {
            OdeDopri8().integrateFunction<double>(exponential, 1, y, x, work, h, settings);
            // ADD_FAILURE, unlike FAIL, does not leave the test, so the state check below and the
            // remaining case still run.
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        // x and y are the caller's variables and stay readable after the throw. They must belong
        // together: exp(0) = 1 in the first case, exp(0.2001) in the second.
        EXPECT_NEAR(y[0], std::exp(x), 1e-9) << "the last accepted state is kept";
    }
}

TEST(OdeDopri8, RefusesShortSettings) {
    std::vector<double> y{1.0};
    double x = 0.0;
    double h = 0.1;
    std::vector<double> work;
    // Tolerance and largest step only; the end point is missing.
    std::vector<double> settings{1e-10, 1.0};
    EXPECT_THROW(OdeDopri8().integrateFunction<double>(exponential, 1, y, x, work, h, settings),
                 std::invalid_argument);
}

} // namespace
} // namespace orvel
