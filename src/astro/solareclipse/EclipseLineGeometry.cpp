#include "orvel/astro/solareclipse/EclipseLineGeometry.h"

#include <limits>

#include "orvel/coordinates/CelestiodeticConversion.h"
#include "orvel/coordinates/PosCartesian.h"

namespace orvel {

EclipseLineGeometry::Direction EclipseLineGeometry::unitVectorOfPoint(const Position& p) {
    PosCartesian<Km> c;
    convertCelestiodeticToCartesian(p, c);
    return c.vector() / norm(c.vector());
}

bool EclipseLineGeometry::arcsCross(const Direction& a1, const Direction& a2, const Direction& b1,
                                    const Direction& b2) {
    // A point on both arcs splits each into two parts whose angles add up to the arc's own; the tolerance
    // is one hundred machine epsilons.
    constexpr double tolerance = 2.220446049250313e-14;
    const Direction nA = cross(a1, a2);
    const Direction nB = cross(b1, b2);
    Direction p = cross(nA, nB);
    p /= norm(p);
    const double arcA = safeAcos(dot(a1, a2));
    const double arcB = safeAcos(dot(b1, b2));
    for (const Direction& s : {p, -p}) {
        if (safeAcos(dot(s, a1)) + safeAcos(dot(s, a2)) <= arcA + tolerance &&
            safeAcos(dot(s, b1)) + safeAcos(dot(s, b2)) <= arcB + tolerance)
            return true;
    }
    return false;
}

ScalarQuantity<double, Radian> EclipseLineGeometry::computeGammap(double l, double m, double M, double rho1,
                                                                  double sign) {
    double f = 1.0;
    double gammap = std::numeric_limits<double>::quiet_NaN();
    for (int pass = 0; pass < 11; ++pass) {
        double c = 1.0 - (l * l - (m - f) * (m - f)) / (2.0 * f * m);
        // The first passes keep the iteration on the circle while f settles; the later ones let a
        // circle that never reaches the limb show itself as NaN. An infinite cosine (m = 0) is never
        // clamped, so that case is NaN too.
        if (pass < 5 && std::fabs(c) < 1e100)
            c = std::clamp(c, -1.0, 1.0);
        const double theta = sign * std::acos(c) + M;
        gammap = std::atan2(rho1 * std::sin(theta), std::cos(theta));
        f = std::sin(gammap) / std::sin(theta);
    }
    return ScalarQuantity<double, Radian>(gammap);
}

} // namespace orvel
