#pragma once
// Refinements with few evaluations for the eclipse searches: the least value
// of a smooth function whose square is nearly a parabola (the distance of the
// Moon from the shadow's axis), and the root of a function inside a bracket.

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace orvel::internal {

/// The offset x (days, from the caller's reference date) where g is least, and
/// the least value of the last parabola,
/// by successive three-point parabolas: from x0, for each half-width h of
/// `halfWidths` (days, decreasing), g at x - h, x and x + h gives the vertex
/// of the parabola through them, which becomes the next x. g is meant to be a
/// square (D^2 of a distance D that passes its least value along a nearly
/// straight path), whose vertex the parabolas find to far below the
/// precision of D itself, where the flat top of D would hide it.
/// Returns nothing when a parabola opens downwards or its vertex lies more
/// than 1.5 h from its centre, or g is not finite: the caller searches
/// otherwise. Cost: three evaluations per half-width.
/// Accuracy: for g = u^2 (1 + e u) about its vertex, the last parabola's
/// vertex is e h^2 / 2 from it (h the last half-width).
struct ParabolaVertex {
    double x; ///< the offset of the last vertex
    double g; ///< the last parabola's value there
};
std::optional<ParabolaVertex> leastOfNearParabola(const std::function<double(double)>& g, double x0,
                                                  const std::vector<double>& halfWidths);

/// One root of f in [a, b] (offsets in days) where fa = f(a) and fb = f(b)
/// have opposite signs (neither zero), by Brent's method (inverse quadratic
/// interpolation, secant and bisection): the last point it evaluated, whose
/// distance to the root is at most `tolerance` days. The bracket keeps the
/// root, so the result lies in [a, b] whatever f does.
/// Throws std::runtime_error when f gives NaN or it does not end within 100
/// evaluations.
/// Method: Brent (1973), "Algorithms for minimization without derivatives",
/// the procedure zero.
double rootInBracket(const std::function<double(double)>& f, double a, double b, double fa, double fb,
                     double tolerance);

/// One root of f between the samples xs[k] and xs[k + 1] of a scan of a smooth function (offsets in
/// days, increasing; fs the values there, those of the bracket of opposite signs, neither zero): the
/// cubic through the four samples about the bracket predicts the root, and secant steps from it, the
/// first with the cubic's slope, refine it. Returns the last point evaluated once the next step would
/// move it by at most `tolerance` days (its distance to the root, to first order); the secant's error
/// then is of second order, far below the tolerance. Where a step would leave the tightest bracket
/// met, or after a few steps, Brent's method takes that bracket (rootInBracket). Two or three
/// evaluations where Brent's method alone takes four to six from the scan's bracket.
/// Throws as rootInBracket.
double rootFromScan(const std::function<double(double)>& f, const std::vector<double>& xs,
                    const std::vector<double>& fs, std::size_t k, double tolerance);

} // namespace orvel::internal
