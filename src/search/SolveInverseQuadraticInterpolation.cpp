/*
 * Finds a root of f from three starting points by repeatedly fitting x as a quadratic in f and
 * evaluating it at f = 0. Each new estimate replaces the oldest point, until two successive
 * estimates agree within the tolerance or the iterations run out, which throws.
 */
#include "orvel/search/SolveInverseQuadraticInterpolation.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace orvel {

double solveInverseQuadraticInterpolation(double x0, double x1, double x2,
                                          const std::function<double(double)>& f, double tolerance) {
    if (!(tolerance > 0)) {
        throw std::invalid_argument(
            "solveInverseQuadraticInterpolation: the tolerance should be strictly positive");
    }
    double f0 = f(x0);
    double f1 = f(x1);
    double f2 = f(x2);
    if (std::fabs(x1 - x0) <= tolerance) {
        return x0;
    }
    for (int iteration = 0; iteration < maxInverseQuadraticIterations; ++iteration) {
        // With f(x) = x and points 1, 2, 3 the terms are 3, -6 and 3, giving the root 0. Equal
        // values of f make a denominator zero.
        const double x = x2 * f0 * f1 / ((f2 - f1) * (f2 - f0)) + x1 * f0 * f2 / ((f1 - f2) * (f1 - f0)) +
                         x0 * f1 * f2 / ((f0 - f2) * (f0 - f1));
        const double fx = f(x);
        // A NaN estimate ends the loop and is returned, so the caller has to test for it.
        if (std::fabs(x0 - x) <= tolerance || std::isnan(x)) {
            return x;
        }
        // Shift the oldest point first, or x1 and f1 would be overwritten before they are copied.
        x2 = x1;
        f2 = f1;
        x1 = x0;
        f1 = f0;
        x0 = x;
        f0 = fx;
    }
    throw std::runtime_error("solveInverseQuadraticInterpolation: no convergence after " +
                             std::to_string(maxInverseQuadraticIterations) + " iterations");
}

} // namespace orvel
