#pragma once
// Adaptive explicit Runge-Kutta integrator of order 8 with an embedded
// order-7 error estimate.
//
// integrateFunction(f, n, y, x, work, h, settings):
//   f        derivative function, 12 evaluations per attempted step plus one
//            per step start;
//   n        number of equations, the size of y;
//   y        state at x on entry, at the final abscissa on exit;
//   x        start on entry, final abscissa (xend within rounding) on exit;
//   work     not used;
//   h        initial step guess on entry (limited to |hmax|, at least 1e-10
//            in magnitude, sign of xend - x), proposed next step on exit;
//   settings three values: tolerance eps (raised to at least 13 * 2^-52),
//            maximum step hmax, end abscissa xend.
// Throws std::runtime_error "OdeDopri8: Impossible numerical integration:\n"
// "Exit for X=<x>. Too much steps" after 2000 attempted steps, or
// "...Exit for X=<x>. Step has become too small, step : <h>" when x + 0.03 h
// rounds to x (numbers as "%f"); y and x then hold the last accepted state.
// std::invalid_argument when settings holds fewer than 3 values or y fewer
// than n.
// Notes:
// 1. The error is the RMS over the components of (y8 - y7) / sc with
//    sc = max(2^-51 / eps, |y|, |y8|, 1e-6); steps change by a factor in
//    [1/3, 6], at most hmax; after a rejection the step does not grow.
// 2. No dense output: the last step is shortened to end at xend.
// Method: the RK8(7)13M pair of Prince and Dormand (1981), J. Comp. Appl.
// Math. 7, 67-75.

#include "orvel/search/OdeIntegration.h"

namespace orvel {

class OdeDopri8 : public OdeIntegrationChild<OdeDopri8> {
public:
    template <typename T>
    void integrateFunction(const OdeFunctionT<T>& f, std::uint64_t n, std::vector<T>& y, T& x,
                           std::vector<T>& work, T& h, std::vector<T>& settings) const;
};

extern template void OdeDopri8::integrateFunction<double>(const OdeFunction&, std::uint64_t,
                                                          std::vector<double>&, double&, std::vector<double>&,
                                                          double&, std::vector<double>&) const;

} // namespace orvel
