#pragma once
// The Lagrange polynomial through the points of a window, by Neville's
// scheme.

#include <vector>

#include "orvel/search/Interpolation.h"

namespace orvel {

struct LagrangeInterpolationAlgorithm {
    /// The value at x of the polynomial through the abscissae [first, last)
    /// and the ordinates from yfirst: Neville's tableau walked from the node
    /// nearest to x (the first of equal distances), along the path nearest its
    /// centre. X: JulianDay<TT>, JulianDay<UT1> or double; Y: seconds or
    /// double. Two equal abscissae give a result that is not finite. No
    /// error estimate. Method: Neville (1934), as in Press et al. (2007).
    template <class X, class Y>
    static Y interpolate(Interpolation::Iterator<X> first, Interpolation::Iterator<X> last,
                         Interpolation::Iterator<Y> yfirst, X x);
};

using LagrangeInterpolation = InterpolationSpecialization<LagrangeInterpolationAlgorithm>;

} // namespace orvel
