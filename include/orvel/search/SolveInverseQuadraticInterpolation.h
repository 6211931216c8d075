#pragma once
// A root of a function of one variable by inverse quadratic interpolation.

#include <functional>

namespace orvel {

/// Most iterations of solveInverseQuadraticInterpolation.
inline constexpr int maxInverseQuadraticIterations = 100;

/// A root of f from the three starting abscissae x0, x1, x2 (f evaluated at
/// each, in that order). Returns x0 when |x1 - x0| <= tolerance. Otherwise
/// iterates x = the inverse quadratic through the three last points, newest
/// first, and returns x as soon as |x0 - x| <= tolerance, x0 being the newest
/// previous abscissa (f is evaluated at the returned abscissa too). A new
/// abscissa that is not a number (two equal function values) is returned as
/// it is. No bracket is kept.
/// Throws std::invalid_argument for a tolerance that is not strictly
/// positive (or NaN), std::runtime_error "solveInverseQuadraticInterpolation:
/// no convergence after 100 iterations" when the iteration does not settle,
/// std::bad_function_call for an empty f.
double solveInverseQuadraticInterpolation(double x0, double x1, double x2,
                                          const std::function<double(double)>& f, double tolerance);

} // namespace orvel
