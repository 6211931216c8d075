#pragma once
// The solutions of a cos x + b sin x = c.

#include <array>
#include <optional>

#include "orvel/units/Quantity.h"
#include "orvel/units/UnitStatic.h"

namespace orvel {

/// Both angles x (radians, in [-pi, pi]) with a cos x + b sin x = c, found by
/// the substitution t = tan(x / 2), which gives
/// (c + a) t^2 - 2 b t + (c - a) = 0. Empty when there is none (the
/// discriminant is negative or not a number) or an angle is not finite.
/// When |c + a| < 1e-10 the equation is taken as linear in t: the angles are
/// 2 atan(-(c - a) / (-2 b)) and pi (the root at infinity). Otherwise first
/// the root with -sqrt(D), then the one with +sqrt(D); equal when D = 0.
/// Never throws.
std::optional<std::array<ScalarQuantity<double, Radian>, 2>> solve_acos_bsin_c(double a, double b, double c);

} // namespace orvel
