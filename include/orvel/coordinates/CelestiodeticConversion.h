#pragma once
// Body ellipsoids and celestiodetic coordinates: the conversions between
// body-fixed cartesian points and (longitude, latitude, height) on a body's
// reference ellipsoid, the planetographic variant, and the point where a ray
// from the body's centre meets the ellipsoid.
//
// Everything is in kilometres and radians. The ellipsoid is an oblate
// spheroid of revolution about the body's polar axis: equatorial radius a,
// flattening f, polar semi-axis b = a (1 - f). None of these functions throws:
// degenerate input gives NaN or infinite components.

#include "orvel/coordinates/CelestiodeticFrameProperty.h"
#include "orvel/coordinates/NaifIdBody.h"
#include "orvel/coordinates/PosCartesian.h"
#include "orvel/coordinates/PosLonLatDist.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/UnitStatic.h"

#include <tuple>

namespace orvel {

/// The WGS84 ellipsoid of the Earth: a = 6378.137 km, f = 1/298.257223563 (0.0033528106647474805),
/// name "WGS84", body 399.
CelestiodeticFrameProperty makeCelestiodeticFramePropertyWGS84() noexcept;

/// The ellipsoid of `body` from its three radii in km (the ephemeris constant BODYnnn_RADII):
/// a = r1, f = (r1 - r3) / r1, name "BodyFixed". The second radius is not used (the ellipsoid is one
/// of revolution); a sphere (r1 = r3) gives f = 0.
CelestiodeticFrameProperty makeCelestiodeticFrameProperty(NaifIdBody body, double r1_km, double r2_km,
                                                          double r3_km) noexcept;

/// Cartesian to celestiodetic.
/// Inputs: p, the body-fixed point (x, y, z) in km; a, the equatorial radius in km; f, the flattening.
/// Output: out = (longitude, latitude, height) in rad, rad, km. Longitude atan2(y, x) in [-pi, pi].
/// Notes:
/// 1. On the polar axis (x = y = 0): longitude 0, latitude -pi/2 when z < 0 and +pi/2 otherwise (z = 0
///    included), height |z| - b. In the equatorial plane (z = 0): latitude 0, height r - a.
/// 2. A point so close to the centre that the cubic's discriminant is negative gives NaN; a NaN
///    component gives NaN.
/// Accuracy: the round trip through eraGd2gce returns every point of a grid of all latitudes (poles and
/// equator included) and heights from -100 km to 1e6 km, on the WGS84 and Mars ellipsoids, to 3e-16 rad
/// and 3e-10 km; eraGc2gde agrees to 1e-12 rad and 1e-9 km where its own iteration is that accurate.
/// Method: the closed form of Borkowski (1989), followed by one Newton step on the latitude along the
/// ellipsoid normal, which removes the few 1e-9 rad that the closed form loses near the poles and the
/// equator; the height then comes from the refined latitude (h = r cos phi + z sin phi - a W).
void convertCartesianToCelestiodetic(const PosCartesian<Km>& p, double a, double f,
                                     std::tuple<double, double, double>& out) noexcept;

/// The same on the ellipsoid e; out holds the three components (rad, rad, km) and a copy of e.
void convertCartesianToCelestiodetic(const PosCartesian<Km>& p, const CelestiodeticFrameProperty& e,
                                     PosCelestiodetic<Radian, Radian, Km>& out) noexcept;

/// Celestiodetic to cartesian: the body-fixed point in km of q on q's own ellipsoid.
/// With D = sqrt((1 - f)^2 sin^2 phi + cos^2 phi) and N = a / D: x = (N + h) cos phi cos lambda,
/// y = (N + h) cos phi sin lambda, z = ((1 - f)^2 N + h) sin phi.
void convertCelestiodeticToCartesian(const PosCelestiodetic<Radian, Radian, Km>& q,
                                     PosCartesian<Km>& out) noexcept;

/// The point where the ray from the ellipsoid's centre along d meets the ellipsoid (a, f).
/// Inputs: d, a direction in the body-fixed frame (any length, km when it is a position vector); a in km;
/// f the flattening.
/// Output: out = (longitude, latitude, distance from the centre) in rad, rad, km; longitude and latitude
/// are planetocentric (spherical), not celestiodetic.
/// Notes:
/// 1. The point s d (s > 0) is computed by dividing by the largest safe component: by z unless the
///    direction is close to the equatorial plane, |z| < 0.001 |d|, in which case by the larger of x, y.
///    The test compares z with the length of d, so the result does not depend on the length of d (a
///    unit direction along the polar axis included).
/// 2. A zero direction gives NaN.
void intersectDirectionWithEllipsoid(const PosCartesian<Km>& d, double a, double f,
                                     std::tuple<double, double, double>& out) noexcept;

/// The celestiodetic latitude atan(tan(beta) / (1 - f)) in rad of the reduced (parametric) latitude beta
/// in rad on the ellipsoid e.
void convertReducedLatitudeToCelestiodeticLatitude(const ScalarQuantity<double, Radian>& beta,
                                                   const CelestiodeticFrameProperty& e,
                                                   ScalarQuantity<double, Radian>& out) noexcept;

/// Celestiodetic to planetographic coordinates of a body: the same latitude, height and ellipsoid; the
/// longitude is negated (no normalisation) when `longitudeDirect` is true, the planetographic longitudes
/// of such a body growing westwards.
void convertCelestiodeticToPlanetographic(const PosCelestiodetic<Radian, Radian, Km>& q, bool longitudeDirect,
                                          PosPlanetographic<Radian, Radian, Km>& out) noexcept;

/// The planetographic test of a body from its rotation rate (the second value of BODYnnn_PM, any angular
/// unit per any time unit): false for the Sun (10), the Earth (399) and the Moon (301) whatever the rate;
/// for any other body true when the rate is >= 0 (a NaN rate gives false).
bool isPlanetographicLongitudeDirect(NaifIdBody body, double rotationRate) noexcept;

} // namespace orvel
