#include "orvel/positions/PolygonType.h"

#include <cmath>

namespace orvel {

namespace {

constexpr double kTwoPi = 6.283185307179586476925286766559;

// The longitude step of least magnitude among d, d + 2 pi and d - 2 pi; a candidate
// replaces the one before it only when strictly smaller in magnitude.
double shortestStep(double d) noexcept {
    double best = d;
    if (std::fabs(d + kTwoPi) < std::fabs(best))
        best = d + kTwoPi;
    if (std::fabs(d - kTwoPi) < std::fabs(best))
        best = d - kTwoPi;
    return best;
}

} // namespace

int findSpherePolygonType(const std::vector<PosCelestiodetic<Radian, Radian, Km>>& polygon) noexcept {
    if (polygon.empty())
        return 0;
    // The closing side first, then the sides in order.
    double sum = shortestStep(polygon.front().lon() - polygon.back().lon());
    for (std::size_t i = 1; i < polygon.size(); ++i)
        sum += shortestStep(polygon[i].lon() - polygon[i - 1].lon());
    const double limit = kTwoPi - 0.1;
    if (sum >= limit)
        return 1;
    if (sum <= -limit)
        return 2;
    return 0;
}

} // namespace orvel
