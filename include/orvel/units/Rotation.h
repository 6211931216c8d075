#pragma once
// The elementary rotation matrices.
//
// matrixRx, matrixRy, matrixRz(a) turn a column vector by +a about the x, y or
// z axis (counter-clockwise seen from the positive axis), c = cos a, s = sin a,
// row by row:
//   Rx = (1, 0, 0), (0, c, -s), (0, s, c)
//   Ry = (c, 0, s), (0, 1, 0), (-s, 0, c)
//   Rz = (c, -s, 0), (s, c, 0), (0, 0, 1)
// so matrixRz(pi/2) takes (1, 0, 0) to (0, 1, 0). These active rotations are
// the rotations of axes of SOFA/ERFA (eraRx, eraRy, eraRz) by -a. A NaN angle
// gives NaN elements; nothing throws.

#include "orvel/coordinates/MatrixMN.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/UnitStatic.h"

namespace orvel {

MatrixMN<double, 3, 3> matrixRx(ScalarQuantity<double, Radian> a) noexcept;
MatrixMN<double, 3, 3> matrixRy(ScalarQuantity<double, Radian> a) noexcept;
MatrixMN<double, 3, 3> matrixRz(ScalarQuantity<double, Radian> a) noexcept;

} // namespace orvel
