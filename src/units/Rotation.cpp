/*
 * Builds the 3 by 3 matrices that turn a vector by an angle in radians about the x, y or z axis.
 */
#include "orvel/units/Rotation.h"

#include <cmath>

namespace orvel {

MatrixMN<double, 3, 3> matrixRx(ScalarQuantity<double, Radian> a) noexcept {
    const double s = std::sin(a.data()), c = std::cos(a.data());
    return MatrixMN<double, 3, 3>(1.0, 0.0, 0.0, 0.0, c, -s, 0.0, s, c);
}

MatrixMN<double, 3, 3> matrixRy(ScalarQuantity<double, Radian> a) noexcept {
    const double s = std::sin(a.data()), c = std::cos(a.data());
    // Read row by row, the minus sign is in the lower left here, because a positive turn about y
    // takes z towards x.
    return MatrixMN<double, 3, 3>(c, 0.0, s, 0.0, 1.0, 0.0, -s, 0.0, c);
}

MatrixMN<double, 3, 3> matrixRz(ScalarQuantity<double, Radian> a) noexcept {
    const double s = std::sin(a.data()), c = std::cos(a.data());
    return MatrixMN<double, 3, 3>(c, -s, 0.0, s, c, 0.0, 0.0, 0.0, 1.0);
}

} // namespace orvel
