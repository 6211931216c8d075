#pragma once
// The coefficient table of the RK8(7)13M pair (Prince and Dormand, 1981):
// nodes c, stage matrix a (lower triangle, row i holds a[i][0..i-1]),
// order-8 weights b8 (propagated) and order-7 weights b7 (error estimate).

#include <array>

namespace orvel::internal {

struct Dopri8Table {
    static constexpr int stages = 13;
    std::array<double, stages> c;
    std::array<std::array<double, stages>, stages> a;
    std::array<double, stages> b8;
    std::array<double, stages> b7;
};

/// The table, built once.
const Dopri8Table& dopri8Table();

} // namespace orvel::internal
