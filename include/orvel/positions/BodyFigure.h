#pragma once
// Geometry on a body's reference ellipsoid: the limb seen from a direction,
// the points of a great arc between two surface points, and the geodesic
// distance between two surface points.
//
// Angles in radians, distances in km. Surface points carry their ellipsoid
// (equatorial radius a, flattening f); every point produced has height 0.

#include <vector>

#include "orvel/coordinates/CelestiodeticFrameProperty.h"
#include "orvel/coordinates/PosLonLatDist.h"
#include "orvel/coordinates/VectorND.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/UnitStatic.h"

namespace orvel {

/// The limb of an ellipsoid seen from infinitely far along `direction` (body-fixed axes, any length).
/// Inputs: direction d = (x, y, z); step h (rad, > 0); the ellipsoid (a, f).
/// Output: ceil(2 pi / h) points of the limb, at theta = k h for k = 0, 1, ... while k h < 2 pi, with
/// geodetic latitudes, height 0 and a copy of `ellipsoid`; the closing point at 2 pi is not repeated.
/// Throws std::invalid_argument "The step of the limb must be strictly positive" for h <= 0 or NaN, and,
/// before anything is allocated, for a step that would give more than 10^8 points.
/// Notes:
/// 1. The ellipsoid is mapped onto a sphere by z / (1 - f); the limb is the great circle of that sphere
///    perpendicular to the mapped direction, started from (y, -x, 0) when |x| > |z/(1-f)|, from
///    (0, -z/(1-f), y) otherwise, and turned towards u x d'.
/// 2. A zero direction gives NaN points.
std::vector<PosCelestiodetic<Radian, Radian, Km>> computeLimb(const VectorND<double, 3>& direction,
                                                              const ScalarQuantity<double, Radian>& step,
                                                              const CelestiodeticFrameProperty& ellipsoid);

/// The points strictly between two surface points along the great circle joining their directions
/// from the centre, one per `step` of central angle.
/// Inputs: from, to (their own ellipsoids and heights fix their Cartesian positions); step h (rad, > 0).
/// Output: the points at J h from `from`, J = 1, 2, ... while J h < sigma, sigma the central angle
/// atan2(|u1 x u2|, u1 . u2) in [0, pi] (arcs longer than a quarter circle are covered in full); geodetic
/// latitudes on the first point's ellipsoid, height 0, a copy of that ellipsoid.
/// Throws std::invalid_argument "The step of the great arc must be strictly positive" for h <= 0 or NaN,
/// and for a step that would give more than 10^8 points.
/// Notes:
/// 1. Coincident points, and an arc shorter than h, give an empty result.
/// 2. Antipodal points join along no single great circle: the result is empty rather than points on an
///    arbitrary circle. Both cases are taken as |u1 x u2| <= 1e-14, below which the plane of the two
///    directions is rounding noise.
std::vector<PosCelestiodetic<Radian, Radian, Km>>
computeGreatArc(const PosCelestiodetic<Radian, Radian, Km>& from,
                const PosCelestiodetic<Radian, Radian, Km>& to, const ScalarQuantity<double, Radian>& step);

/// The geodesic distance (km) between two surface points by Lambert's formula for long lines.
/// Inputs: from, to (longitude, geodetic latitude; heights are not read), each on its own ellipsoid.
/// Output: a1 (sigma - f1/2 (X + Y)) with the first point's a1, f1; sigma the central angle between the
/// reduced-latitude directions, X = (sigma - sin sigma)(sin P cos Q / cos(sigma/2))^2,
/// Y = (sigma + sin sigma)(cos P sin Q / sin(sigma/2))^2, P, Q the half sum and half difference of the
/// reduced latitudes.
/// Notes:
/// 1. Coincident points give 0 (the limit); a term whose denominator vanishes (antipodal points for X)
///    is taken as 0, its limit along a meridian.
/// 2. sigma is taken as atan2(|u1 x u2|, u1 . u2), accurate for short and for near-antipodal arcs alike.
/// Accuracy: Lambert's formula is good to about 10 m on the Earth for lines of 10000 km (Lambert 1942).
/// Method: Lambert (1942), "The distance between two widely separated points on the surface of the earth".
ScalarQuantity<double, Km> distanceGreatArc(const PosCelestiodetic<Radian, Radian, Km>& from,
                                            const PosCelestiodetic<Radian, Radian, Km>& to);

} // namespace orvel
