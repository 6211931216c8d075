/*
 * Converts positions between spherical and Cartesian form and plane points between Cartesian and
 * distance-azimuth form. Spherical input is brought to radians first, then passes through one pair
 * of helpers that work on plain doubles. Matrix products on directions use the same pair, going to
 * a unit vector and back.
 */
#include "orvel/coordinates/PosConversions.h"

#include "orvel/units/ConvertUnitRuntime.h"
#include "orvel/units/NormalizeAngle.h"

#include <cmath>

namespace orvel {

namespace internal {

Spherical sphericalFromCartesian(double x, double y, double z) noexcept {
    const double r2 = x * x + y * y;
    // A NaN compares unequal to 0, so NaN input reaches atan2 and comes out NaN.
    const double lon = r2 != 0.0 ? std::atan2(y, x) : 0.0;
    // The test makes a z of -0.0 give latitude 0.0 instead of -0.0. Together with the test above
    // it, the zero vector gives longitude, latitude and distance 0.
    const double lat = z != 0.0 ? std::atan2(z, std::sqrt(r2)) : 0.0;
    return {lon, lat, std::sqrt(r2 + z * z)};
}

// Expects radians. The result has the unit of d, so a d of 1 gives a unit vector.
VectorND<double, 3> cartesianFromSpherical(double lon, double lat, double d) noexcept {
    const double cl = std::cos(lat);
    return VectorND<double, 3>(d * cl * std::cos(lon), d * cl * std::sin(lon), d * std::sin(lat));
}

} // namespace internal

namespace {
double toRadian(const AngleValue& v, const UnitAngle& u) {
    double r = 0.0;
    Radian tag;
    convertUnitDynToStatic<double, Radian>(r, tag, v, u);
    return r;
}
} // namespace

// Only the angles are converted; the distance keeps its number and its unit, which the result
// takes over.
void convertLonLatDistToCartesian(const PosLonLatDist<UnitAngle, UnitAngle, UnitSignedDistance>& p,
                                  PosCartesian<UnitSignedDistance>& out) {
    const double lon = toRadian(p.lon(), p.cunit<0>());
    const double lat = toRadian(p.lat(), p.cunit<1>());
    out =
        PosCartesian<UnitSignedDistance>(internal::cartesianFromSpherical(lon, lat, p.dist()), p.cunit<2>());
}

// A direction has no distance, so the result is the point at length 1, labelled as kilometres.
void convertLonLatToCartesian(const PosDirLonLat<double, UnitAngle, UnitAngle, SpecializePosLonLat>& p,
                              PosCartesian<UnitSignedDistance>& out) {
    const double lon = toRadian(p.lon(), p.firstUnit());
    const double lat = toRadian(p.lat(), p.secondUnit());
    out = PosCartesian<UnitSignedDistance>(internal::cartesianFromSpherical(lon, lat, 1.0),
                                           UnitSignedDistance(Km()));
}

// Drops the distance. Longitude stays in the range of atan2, from -pi to pi.
void convertCartesianToDirLonLat(const PosCartesian<Km>& p,
                                 PosDirLonLat<double, Radian, Radian, SpecializePosLonLat>& out) {
    const internal::Spherical s = internal::sphericalFromCartesian(p.x(), p.y(), p.z());
    out = PosDirLonLat<double, Radian, Radian, SpecializePosLonLat>(s.lon, s.lat);
}

void convertCartesianToDirLonLat(const PosCartesian<Km>& p,
                                 PosDirLonLat<double, DegreeRaw<8>, DegreeRaw<9>, SpecializePosLonLat>& out) {
    const internal::Spherical s = internal::sphericalFromCartesian(p.x(), p.y(), p.z());
    // Turns radians into degrees and asks for longitude from 0 to 360. For x = 0 and y = -1, atan2
    // gives -90 degrees, which that range expresses as 270.
    out = PosDirLonLat<double, DegreeRaw<8>, DegreeRaw<9>, SpecializePosLonLat>(
        normalizeAngle(s.lon * 57.29577951308232, {0.0, 360.0}),
        normalizeAngle(s.lat * 57.29577951308232, {-180.0, 180.0}));
}

PosCartesian<Km> operator*(const MatrixMN<double, 3, 3>& m, const PosCartesian<Km>& p) noexcept {
    return PosCartesian<Km>(m * p.vector(), p.unit());
}

PosDirLonLat<double, Radian, Radian, SpecializePosLonLat>
operator*(const MatrixMN<double, 3, 3>& m,
          const PosDirLonLat<double, Radian, Radian, SpecializePosLonLat>& d) noexcept {
    // The length after the product is ignored, so only the direction of v matters. The longitude
    // returned lies between -pi and pi, even if the one in d did not.
    const VectorND<double, 3> v = m * internal::cartesianFromSpherical(d.lon(), d.lat(), 1.0);
    const internal::Spherical s = internal::sphericalFromCartesian(v[0], v[1], v[2]);
    return PosDirLonLat<double, Radian, Radian, SpecializePosLonLat>(s.lon, s.lat);
}

// A positive theta turns the first axis towards the second: (1, 0) turned by pi/2 becomes (0, 1),
// up to rounding.
PlaneCartesianRad rotate(ScalarQuantity<double, Radian> theta, const PlaneCartesianRad& q) noexcept {
    const double c = std::cos(theta.data()), s = std::sin(theta.data());
    const double xi = q.first(), eta = q.second();
    return PlaneCartesianRad(xi * c - eta * s, xi * s + eta * c);
}

void convertPlaneCartesianToDistAz(const PlaneCartesianRad& q, PlaneDistAzRad& out) noexcept {
    const double xi = q.first(), eta = q.second();
    // xi comes first in atan2, so azimuth is measured from the eta axis towards xi: (0, 1) gives
    // 0, (1, 0) gives pi/2 and (-1, 0) gives -pi/2.
    out = PlaneDistAzRad(std::sqrt(xi * xi + eta * eta), std::atan2(xi, eta));
}

void convertPlaneDistAzToCartesian(const PlaneDistAzRad& p, PlaneCartesianRad& out) noexcept {
    const double d = p.first(), az = p.second();
    // Sine belongs to xi and cosine to eta, matching the azimuth above: distance 1 at pi/2 leads
    // back to (1, 0), up to rounding.
    out = PlaneCartesianRad(d * std::sin(az), d * std::cos(az));
}

} // namespace orvel
