#pragma once
// Conversions of typed positions between cartesian and spherical form, their
// products with a 3 x 3 matrix, and the plane rectangular / polar forms.
//
// Angles in radians unless the type says otherwise; distances in the unit of
// the position. The rules:
// 1. Spherical from cartesian, with r2 = x^2 + y^2: longitude atan2(y, x) when
//    r2 != 0, else 0; latitude atan2(z, sqrt(r2)) when z != 0, else 0;
//    distance sqrt(r2 + z^2). A NaN r2 or z counts as != 0 (the result is
//    NaN). Longitude in [-pi, pi], latitude in [-pi/2, pi/2]; nothing wrapped.
// 2. Cartesian from spherical: x = d cos(lat) cos(lon), y = d cos(lat) sin(lon),
//    z = d sin(lat); a direction is taken with d = 1 km.
// 5. Plane: distance sqrt(xi^2 + eta^2), azimuth atan2(xi, eta) in (-pi, pi]
//    (from the +eta axis towards +xi); xi = distance sin(azimuth),
//    eta = distance cos(azimuth).
// None of these throws except the run-time unit conversions (angles read in
// any of the 19 angle units; their errors are those of convertUnitDynToStatic).

#include "orvel/coordinates/MatrixMN.h"
#include "orvel/coordinates/PosCartesian.h"
#include "orvel/coordinates/PosDirLonLat.h"
#include "orvel/coordinates/PosLonLatDist.h"
#include "orvel/coordinates/TupleAngleQuantity.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/UnitRuntime.h"
#include "orvel/units/UnitStatic.h"

namespace orvel {

using PlaneCartesianRad =
    TupleAngleQuantity<double, Radian, Radian, SpecializePosPlaneCartesian<double, Radian>>;
using PlaneDistAzRad =
    TupleAngleQuantity<double, Radian, Radian, SpecializePosPlaneDistAz<double, Radian, Radian>>;

namespace internal {
/// Rule 1 on plain doubles: (longitude, latitude, distance), radians and the unit of (x, y, z).
struct Spherical {
    double lon, lat, dist;
};
Spherical sphericalFromCartesian(double x, double y, double z) noexcept;
/// Rule 2: the cartesian vector of (lon, lat) radians at distance d.
VectorND<double, 3> cartesianFromSpherical(double lon, double lat, double d) noexcept;
} // namespace internal

/// Rule 2 on p, its angles first read in radians; `out` takes the distance unit of p (not checked here).
void convertLonLatDistToCartesian(const PosLonLatDist<UnitAngle, UnitAngle, UnitSignedDistance>& p,
                                  PosCartesian<UnitSignedDistance>& out);
/// Rule 2 with d = 1 "Km": the unit vector of the direction, in kilometres.
void convertLonLatToCartesian(const PosDirLonLat<double, UnitAngle, UnitAngle, SpecializePosLonLat>& p,
                              PosCartesian<UnitSignedDistance>& out);
/// Rule 1: the direction of p in radians; the distance is dropped.
void convertCartesianToDirLonLat(const PosCartesian<Km>& p,
                                 PosDirLonLat<double, Radian, Radian, SpecializePosLonLat>& out);
/// Rule 1, each angle times 57.29577951308232, the longitude wrapped into [0, 360) and the latitude
/// into [-180, 180) by normalizeAngle.
void convertCartesianToDirLonLat(const PosCartesian<Km>& p,
                                 PosDirLonLat<double, DegreeRaw<8>, DegreeRaw<9>, SpecializePosLonLat>& out);

/// The matrix times the column vector (x, y, z); element i is (m(i,0) x + m(i,1) y) + m(i,2) z.
PosCartesian<Km> operator*(const MatrixMN<double, 3, 3>& m, const PosCartesian<Km>& p) noexcept;
/// Rotates a direction: its unit vector (rule 2, d = 1), times m, then rule 1. Carries directions from
/// one frame to another with the frame-transformation matrices.
PosDirLonLat<double, Radian, Radian, SpecializePosLonLat>
operator*(const MatrixMN<double, 3, 3>& m,
          const PosDirLonLat<double, Radian, Radian, SpecializePosLonLat>& d) noexcept;

/// The plane point q turned by theta: xi' = xi cos(theta) - eta sin(theta), eta' = xi sin(theta) +
/// eta cos(theta) (counter-clockwise when xi points right and eta up).
PlaneCartesianRad rotate(ScalarQuantity<double, Radian> theta, const PlaneCartesianRad& q) noexcept;
/// Rule 5, rectangular to polar (distance, azimuth), both "Rad".
void convertPlaneCartesianToDistAz(const PlaneCartesianRad& q, PlaneDistAzRad& out) noexcept;
/// Rule 5, polar to rectangular, both "Rad".
void convertPlaneDistAzToCartesian(const PlaneDistAzRad& p, PlaneCartesianRad& out) noexcept;

} // namespace orvel
