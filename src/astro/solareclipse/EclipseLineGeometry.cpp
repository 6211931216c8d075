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
    // The great circles meet at +-p, p = nA x nB. p lies inside arc A when a1 and a2 lie on either side of
    // circle B with a1 . nB > 0 > a2 . nB, and inside arc B when b2 . nA > 0 > b1 . nA; -p with every
    // sign reversed. These are sines of the distances of the ends from the other circle (unit normals),
    // which keep their precision however short the arcs are, where the angles from acos of the ends' dot
    // products keep only about 1e-16 / (arc length) rad. An end within `tolerance` of the other circle
    // (touching it) does not cross.
    constexpr double tolerance = 1e-15; // rad
    Direction nA = cross(a1, a2);
    Direction nB = cross(b1, b2);
    const double lengthA = norm(nA), lengthB = norm(nB);
    if (!(lengthA > 0.0) || !(lengthB > 0.0))
        return false;
    nA /= lengthA;
    nB /= lengthB;
    if (!(norm(cross(nA, nB)) > tolerance))
        return false;
    const double a1B = dot(a1, nB), a2B = dot(a2, nB), b1A = dot(b1, nA), b2A = dot(b2, nA);
    const auto above = [](double x) { return x > tolerance; };
    const auto below = [](double x) { return x < -tolerance; };
    return (above(a1B) && below(a2B) && below(b1A) && above(b2A)) ||
           (below(a1B) && above(a2B) && above(b1A) && below(b2A));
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
