/*
 * Solves a cos x + b sin x = c by substituting t = tan(x/2), which gives the quadratic P t² + B t
 * + Q = 0. The roots come back in radians between -pi and pi, in no promised order, or as nullopt
 * when no real solution exists.
 */
#include "orvel/search/SolveACosBSinC.h"

#include <cmath>

namespace orvel {

namespace {
constexpr double kLinearLimit = 1e-10; // |c + a| below which the quadratic in t is linear
constexpr double kPi = 3.141592653589793;
} // namespace

std::optional<std::array<ScalarQuantity<double, Radian>, 2>> solve_acos_bsin_c(double a, double b, double c) {
    const double B = -2 * b;
    const double P = c + a;
    const double Q = c - a;
    const double D = B * B - 4 * P * Q;
    // D equals 4(a² + b² - c²); the negated test also refuses NaN.
    if (!(D >= 0)) {
        return std::nullopt;
    }
    double x1;
    double x2;
    if (std::fabs(P) < kLinearLimit) {
        x1 = 2 * std::atan(-Q / B);
        // As P vanishes one root t goes to infinity, hence x = pi; dividing by P would fail.
        x2 = kPi;
    } else {
        const double root = std::sqrt(D);
        // For a = b = c = 1: B = -2, P = 2, D = 4, so x1 = 0 and x2 = pi/2.
        x1 = 2 * std::atan((-B - root) / (2 * P));
        x2 = 2 * std::atan((root - B) / (2 * P));
    }
    if (!std::isfinite(x1) || !std::isfinite(x2)) {
        return std::nullopt;
    }
    return std::array<ScalarQuantity<double, Radian>, 2>{ScalarQuantity<double, Radian>(x1),
                                                         ScalarQuantity<double, Radian>(x2)};
}

} // namespace orvel
