#pragma once
// Functions of angles in radians.
//
// wrapToPi(x): x brought into [-pi, pi) by whole turns of 2pi (pi taken as
//   3.141592653589793): pi gives -pi, -pi stays; the stepping and its fmod
//   form for far values are those of normalizeAngle. A NaN or infinite angle
//   is returned unchanged.
// cos, sin, tan, cot of a ScalarQuantity<double, Radian>: the functions of the
//   value; cot is cos / sin.
// getAngleBetweenUnitVectors(a, b): the angle between two unit vectors, in
//   [0, pi]; with d = (ax bx + ay by) + az bz, asin of the norm of a x b
//   (clamped to [-1, 1]) when d > 0.999999999, where acos loses its precision,
//   and acos(max(-1, d)) otherwise. The inputs are not normalised. A NaN
//   component gives NaN.
//
// The std functions of doubles are brought into this namespace beside the
// overloads below, so that an unqualified cos(x) of a double inside namespace
// orvel still finds std::cos.

#include "orvel/coordinates/VectorND.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/UnitStatic.h"

#include <cmath>

namespace orvel {

using std::cos;
using std::sin;
using std::tan;

ScalarQuantity<double, Radian> wrapToPi(ScalarQuantity<double, Radian> x) noexcept;

inline double cos(const ScalarQuantity<double, Radian>& a) noexcept {
    return std::cos(a.data());
}
inline double sin(const ScalarQuantity<double, Radian>& a) noexcept {
    return std::sin(a.data());
}
inline double tan(const ScalarQuantity<double, Radian>& a) noexcept {
    return std::tan(a.data());
}
inline double cot(const ScalarQuantity<double, Radian>& a) noexcept {
    const double s = std::sin(a.data()), c = std::cos(a.data()); // one sincos once optimised
    return c / s;
}

ScalarQuantity<double, Radian> getAngleBetweenUnitVectors(const VectorND<double, 3>& a,
                                                          const VectorND<double, 3>& b) noexcept;

} // namespace orvel
