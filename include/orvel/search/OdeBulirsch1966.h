#pragma once
// One extrapolated step of a system y' = f(x, y).
//
// integrateFunction(f, n, y, x, work, h, scale) advances from x to x + h
// (h may be negative; it is only read):
//   y      state at x on entry, extrapolated state at x + h on exit;
//   x      x + h on exit;
//   work   n doubles: receives every substep derivative, the last one on exit;
//   scale  n doubles, in and out: per component the largest |value| met by the
//          substeps so far (the caller starts it at zeros and carries it over).
// Levels j = 1..16 use m = 2, 4, 6, 8, 12, 16, 24, ... 512 substeps of
// Gragg's modified midpoint rule, extrapolated to a zero substep by rational
// extrapolation over up to 7 columns; from level 4 on a level converges when
// every component changed by at most 1e-14 * scale. No step control and no
// error: after level 16 without convergence the level-16 estimate is
// returned. Level j costs m_j derivative evaluations, plus one at the start
// (1 + 1784 for all 16 levels).
// Throws std::invalid_argument when y, work or scale hold fewer than n values.
// Method: Bulirsch and Stoer (1966), Numer. Math. 8, 1-13.

#include "orvel/search/OdeIntegration.h"

namespace orvel {

class OdeBulirsch1966 : public OdeIntegrationChild<OdeBulirsch1966> {
public:
    template <typename T>
    void integrateFunction(const OdeFunctionT<T>& f, std::uint64_t n, std::vector<T>& y, T& x,
                           std::vector<T>& work, T& h, std::vector<T>& scale) const;
};

extern template void OdeBulirsch1966::integrateFunction<double>(const OdeFunction&, std::uint64_t,
                                                                std::vector<double>&, double&,
                                                                std::vector<double>&, double&,
                                                                std::vector<double>&) const;

} // namespace orvel
