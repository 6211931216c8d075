#pragma once
// CelestiodeticFrameProperty: the reference ellipsoid of a body's surface.
//
// Carried by every celestiodetic and planetographic position with its
// coordinates. Members, in this order:
//   equatorialRadius  the equatorial semi-axis a, km
//   flattening        f = (a - c) / a, c the polar semi-axis (so c = a (1 - f))
//   name              static text naming the ellipsoid ("WGS84" for the Earth,
//                     "BodyFixed" for any other body), null when unset
//   body              the body whose surface this is
// Default: radius NaN km, flattening NaN, no name, body -2147483648 (no body).
// A plain value of fixed size, trivially copyable.

#include "orvel/coordinates/NaifIdBody.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/UnitStatic.h"

#include <cmath>
#include <limits>

namespace orvel {

struct CelestiodeticFrameProperty {
    ScalarQuantity<double, Km> equatorialRadius;
    double flattening = std::numeric_limits<double>::quiet_NaN();
    const char* name = nullptr;
    NaifIdBody body;

    /// The first eccentricity e = sqrt(2f - f^2) (dimensionless; 0 for a sphere).
    double getFirstExcentricity() const noexcept {
        return std::sqrt(2.0 * flattening - flattening * flattening);
    }
};

} // namespace orvel
