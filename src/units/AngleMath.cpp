/*
 * Wraps an angle in radians and measures the angle between two unit vectors.
 */
#include "orvel/units/AngleMath.h"

#include "orvel/units/NormalizeAngle.h"

#include <algorithm>
#include <limits>

namespace orvel {

ScalarQuantity<double, Radian> wrapToPi(ScalarQuantity<double, Radian> x) noexcept {
    constexpr double pi = 3.141592653589793;
    // The range is half open, so pi itself becomes -pi.
    return ScalarQuantity<double, Radian>(normalizeAngle(x.data(), {-pi, pi}));
}

ScalarQuantity<double, Radian> getAngleBetweenUnitVectors(const VectorND<double, 3>& a,
                                                          const VectorND<double, 3>& b) noexcept {
    const double d = (a.x() * b.x() + a.y() * b.y()) + a.z() * b.z();
    // Without this test std::max(-1.0, d) would turn a NaN into -1 and the result into pi.
    if (std::isnan(d))
        return ScalarQuantity<double, Radian>(std::numeric_limits<double>::quiet_NaN());
    // Near 1 the cosine is too flat to resolve small angles: for 1e-9 rad it rounds to 1 and acos
    // gives 0, while the norm of the cross product still holds 1e-9.
    if (d > 0.999999999) {
        const VectorND<double, 3> c(a.y() * b.z() - b.y() * a.z(), a.z() * b.x() - b.z() * a.x(),
                                    b.y() * a.x() - a.y() * b.x());
        const double n = std::clamp(norm(c), -1.0, 1.0);
        return ScalarQuantity<double, Radian>(std::asin(n));
    }
    return ScalarQuantity<double, Radian>(std::acos(std::max(-1.0, d)));
}

} // namespace orvel
