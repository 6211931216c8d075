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
    // y is four times the area of the triangle with sides d, r and R; alpha and beta are its
    // angles at the two centres, each half the angle its circular segment spans.
    const double y = std::sqrt(2.0 * dd * (r2 + R2) - dd * dd - (r2 - R2) * (r2 - R2));
    const double alpha = std::atan2(y, dd + r2 - R2);
    const double beta = std::atan2(y, dd - r2 + R2);
    return (r2 / R2 * alpha + beta - y / (2.0 * R2)) * kInvPi;
}
} // namespace

double computeK2(double d, double r, double R) {
    if (d >= r + R)
        return 1.0;
    // One disk lies wholly inside the other: with r = 1 and R = 2, three quarters of the larger
    // one stay uncovered.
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

double occultationNormalizedFlux(double r, double R, double k, double albedoOcculted,
                                 double albedoOcculting) {
    // q weighs the light of the disk R against that of the disk r. The result is 1 for k = 1; q =
    // 1 and k = 0.5 give 0.75.
    const double q = albedoOcculted * R * R / (albedoOcculting * r * r);
    return (1.0 + k * q) / (1.0 + q);
}

double eclipseDropNormalizedFlux(double m, double l1, double l2, SatMutualPhenomenaSubType subType) {
    if (subType == SatMutualPhenomenaSubType::Penumbral)
        return getObscuredSurface(m, l1, 1.0) / 11.0;
    double drop = getObscuredSurface(m, l2, 1.0);
    double inner = drop;
    for (int k = 1; k <= 10; ++k) {
        // Ten rings lead from l2 out to l1, with weights falling from 10/11 to 1/11; the last is
        // the 1/11 that the penumbral case applies to the whole overlap.
        const double outer = getObscuredSurface(m, l2 + k * (l1 - l2) / 10.0, 1.0);
        drop += (11.0 - k) / 11.0 * (outer - inner);
        inner = outer;
    }
    return drop;
}

} // namespace orvel::internal
