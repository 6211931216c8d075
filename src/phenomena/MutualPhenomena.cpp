// The disk-overlap fractions of the mutual phenomena.
#include "orvel/phenomena/MutualPhenomena.h"

#include <cmath>

namespace orvel::internal {

namespace {
constexpr double kInvPi = 0.3183098861837907;

/// The lens shared by the two disks over pi R^2 (d between |r - R| and r + R).
double lensFraction(double d, double r, double R) {
    const double dd = d * d;
    const double r2 = r * r;
    const double R2 = R * R;
    const double y = std::sqrt(2.0 * dd * (r2 + R2) - dd * dd - (r2 - R2) * (r2 - R2));
    const double alpha = std::atan2(y, dd + r2 - R2);
    const double beta = std::atan2(y, dd - r2 + R2);
    return (r2 / R2 * alpha + beta - y / (2.0 * R2)) * kInvPi;
}
} // namespace

double computeK2(double d, double r, double R) {
    if (d >= r + R)
        return 1.0;
    if (d < std::fabs(r - R))
        return R > r ? (R * R - r * r) / (R * R) : 0.0;
    return 1.0 - lensFraction(d, r, R);
}

double getObscuredSurface(double d, double r, double R) {
    if (d >= r + R)
        return 0.0;
    if (d < std::fabs(r - R))
        return R > r ? r * r / (R * R) : 1.0;
    return lensFraction(d, r, R);
}

} // namespace orvel::internal
