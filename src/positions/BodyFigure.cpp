// Limb, great arcs and geodesic distances on a body's ellipsoid.
#include "orvel/positions/BodyFigure.h"

#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>

#include "orvel/coordinates/CelestiodeticConversion.h"
#include "orvel/coordinates/PosCartesian.h"
#include "orvel/search/SampleCountBound.h"

namespace orvel {

namespace {

constexpr double kTwoPi = 6.283185307179586;
// It is compared with the sine of the angle between two unit vectors, which is small near 0 and
// near pi, so one threshold covers both coincident and antipodal points.
constexpr double kDegenerateCross = 1e-14;

using Surface = PosCelestiodetic<Radian, Radian, Km>;

void requirePositiveStep(double step_rad, const char* message) {
    // !(h > 0) also refuses NaN, for which the loops below would never end either.
    if (!(step_rad > 0.0))
        throw std::invalid_argument(message);
}

// "<step> rad over <span> rad", for the bound on the number of points.
std::string stepText(double step_rad, double span_rad) {
    std::ostringstream out;
    out.precision(15);
    out << step_rad << " rad over " << span_rad << " rad";
    return out.str();
}

// The height is always 0 and the latitude must already be geodetic: callers convert a geocentric
// latitude before coming here.
Surface surfacePoint(double lon_rad, double lat_rad, const CelestiodeticFrameProperty& ellipsoid) {
    return Surface(PosCelestiodeticRaw<Radian, Radian, Km>(lon_rad, lat_rad, 0.0), ellipsoid);
}

VectorND<double, 3> unitVector(double lon_rad, double lat_rad) {
    const double c = std::cos(lat_rad);
    return VectorND<double, 3>(c * std::cos(lon_rad), c * std::sin(lon_rad), std::sin(lat_rad));
}

/// The central angle between two directions, in [0, pi]: accurate near 0 and near pi alike.
double centralAngle(const VectorND<double, 3>& u, const VectorND<double, 3>& v) {
    // The length of the cross product is the sine and the dot product the cosine. An arc cosine
    // alone would lose small angles: at 1e-9 rad the cosine differs from 1 by 5e-19, which a
    // double rounds away.
    return std::atan2(norm(cross(u, v)), dot(u, v));
}

} // namespace

// Dividing z by 1 - f turns the ellipsoid into a sphere, on which the limb is the great circle
// perpendicular to the mapped direction. Only the direction counts, not its length, so this is the
// limb seen from very far away; it must not be zero, as no plane is perpendicular to it. The step
// is an angle on that sphere, so the points are not evenly spaced on the ellipsoid.
std::vector<Surface> computeLimb(const VectorND<double, 3>& direction,
                                 const ScalarQuantity<double, Radian>& step,
                                 const CelestiodeticFrameProperty& ellipsoid) {
    const double h = step.data();
    requirePositiveStep(h, "The step of the limb must be strictly positive");
    const double oneMinusF = 1.0 - ellipsoid.flattening;
    const double x = direction[0];
    const double y = direction[1];
    const double zs = direction[2] / oneMinusF;
    const VectorND<double, 3> mapped(x, y, zs);
    // Both candidates are perpendicular to the mapped direction. The one holding the larger of x
    // and zs is taken so that its length cannot vanish: along the pole (0, 0, 1) the first would
    // be zero, and the second gives (0, -zs, 0).
    VectorND<double, 3> u =
        std::fabs(x) > std::fabs(zs) ? VectorND<double, 3>(y, -x, 0.0) : VectorND<double, 3>(0.0, -zs, y);
    u *= 1.0 / norm(u);
    VectorND<double, 3> w = cross(u, mapped);
    w *= 1.0 / norm(w);

    // The angles 0, h, 2h... below 2 pi number ceil(2 pi / h): a step of 1 rad gives 7 points, at
    // 0 to 6 rad. The count is checked before memory is reserved for it.
    const double points = std::ceil(kTwoPi / h);
    internal::checkSampleCount("The limb", "points", points, stepText(h, kTwoPi));
    std::vector<Surface> limb;
    limb.reserve(static_cast<std::size_t>(points));
    // On the ellipsoid, tan(geodetic) = tan(geocentric) / (1 - f)^2. With f = 1/298.257 a
    // geocentric latitude of 45 degrees becomes about 45.19.
    const double latFactor = 1.0 / (oneMinusF * oneMinusF);
    for (std::size_t k = 0;; ++k) {
        // Each angle is a product, not a running sum, so rounding does not build up along the
        // curve. 2 pi is left out, as it would repeat the first point.
        const double theta = static_cast<double>(k) * h;
        if (!(theta < kTwoPi))
            break;
        const VectorND<double, 3> p = u * std::cos(theta) + w * std::sin(theta);
        const VectorND<double, 3> q(p[0], p[1], p[2] * oneMinusF);
        const double geocentricLat = std::asin(q[2] / norm(q));
        limb.push_back(
            surfacePoint(std::atan2(q[1], q[0]), std::atan(std::tan(geocentricLat) * latFactor), ellipsoid));
    }
    return limb;
}

// The arc lies in the plane through the body's centre and both points, and its step is a
// geocentric angle. Neither end is returned, and the last gap may be shorter than the step. The
// points are placed on the ellipsoid of `from`, even when `to` carries another.
std::vector<Surface> computeGreatArc(const Surface& from, const Surface& to,
                                     const ScalarQuantity<double, Radian>& step) {
    const double h = step.data();
    requirePositiveStep(h, "The step of the great arc must be strictly positive");
    PosCartesian<Km> c1;
    PosCartesian<Km> c2;
    convertCelestiodeticToCartesian(from, c1);
    convertCelestiodeticToCartesian(to, c2);
    const VectorND<double, 3> u1 = c1.vector() * (1.0 / norm(c1.vector()));
    const VectorND<double, 3> u2 = c2.vector() * (1.0 / norm(c2.vector()));
    const VectorND<double, 3> n = cross(u1, u2);
    const double nLength = norm(n);
    std::vector<Surface> arc;
    // Coincident points have no arc between them, antipodal ones no single circle: no points. Below
    // 1e-14 (0.06 mm on the Earth) the plane of u1 and u2 is rounding noise, not a direction.
    if (!(nLength > kDegenerateCross))
        return arc;
    const double sigma = std::atan2(nLength, dot(u1, u2));
    // This bound is one more than the number of points produced: an arc of 1 rad with a step of
    // 0.3 gives 4 here and points at 0.3, 0.6 and 0.9.
    internal::checkSampleCount("The great arc", "points", std::ceil(sigma / h), stepText(h, sigma));
    const VectorND<double, 3> nHat = n * (1.0 / nLength);
    // u1 is perpendicular to nHat, so the turn of u1 about nHat reduces to its two first terms.
    const VectorND<double, 3> towards = cross(nHat, u1);
    const double oneMinusF = 1.0 - from.frameProperty.flattening;
    const double latFactor = 1.0 / (oneMinusF * oneMinusF);
    for (std::size_t j = 1;; ++j) {
        const double theta = static_cast<double>(j) * h;
        if (!(sigma > theta))
            break;
        const VectorND<double, 3> v = u1 * std::cos(theta) + towards * std::sin(theta);
        // On the axis the longitude is undefined and atan2 of signed zeros could give pi, so 0 is
        // imposed. The next line likewise keeps a negative zero out of the latitude.
        const double lon = (v[0] == 0.0 && v[1] == 0.0) ? 0.0 : std::atan2(v[1], v[0]);
        const double psi = v[2] == 0.0 ? 0.0 : std::atan2(v[2], std::hypot(v[0], v[1]));
        arc.push_back(surfacePoint(lon, std::atan(std::tan(psi) * latFactor), from.frameProperty));
    }
    return arc;
}

// Lambert's formula: the arc between reduced latitudes on a sphere, corrected to first order in
// the flattening. Heights are ignored, and the radius and the correction come from `from`, so
// swapping ends on different ellipsoids changes the result. From pole to pole sigma = pi, x = 0
// and y = pi, which gives a pi (1 - f / 2).
ScalarQuantity<double, Km> distanceGreatArc(const Surface& from, const Surface& to) {
    const double f1 = from.frameProperty.flattening;
    const double f2 = to.frameProperty.flattening;
    const double beta1 = std::atan((1.0 - f1) * std::tan(from.lat()));
    const double beta2 = std::atan((1.0 - f2) * std::tan(to.lat()));
    const double sigma = centralAngle(unitVector(from.lon(), beta1), unitVector(to.lon(), beta2));
    if (sigma == 0.0)
        return ScalarQuantity<double, Km>(0.0);
    const double p = 0.5 * (beta1 + beta2);
    const double q = 0.5 * (beta1 - beta2);
    const double cosHalf = std::cos(0.5 * sigma);
    const double sinHalf = std::sin(0.5 * sigma);
    auto term = [](double weight, double numerator, double denominator) {
        // A zero numerator means no correction, and the test on the denominator avoids a division
        // by zero.
        if (denominator == 0.0 || numerator == 0.0)
            return 0.0;
        const double r = numerator / denominator;
        return weight * r * r;
    };
    const double x = term(sigma - std::sin(sigma), std::sin(p) * std::cos(q), cosHalf);
    const double y = term(sigma + std::sin(sigma), std::cos(p) * std::sin(q), sinHalf);
    return ScalarQuantity<double, Km>(from.frameProperty.equatorialRadius.data() *
                                      (sigma - 0.5 * f1 * (x + y)));
}

} // namespace orvel
