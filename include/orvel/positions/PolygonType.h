#pragma once
// findSpherePolygonType: whether a closed outline of surface points winds
// around a pole.
//
// Input: the outline, longitudes and latitudes in radians (heights and
// ellipsoid are not read); the side from the last point back to the first
// closes it. Output:
//   0  the outline encloses no pole (also for an empty or one-point outline);
//   1  the longitude steps add up to at least 2 pi - 0.1 (eastward winding:
//      the north pole is taken to lie inside);
//   2  they add up to at most -(2 pi - 0.1) (westward: the south pole).
// Each step d (radians) is taken as the one of d, d + 2 pi, d - 2 pi of least
// magnitude (d kept on ties), so no step spans more than half a turn. A NaN
// longitude makes the sum NaN, which is of type 0. Never throws.

#include "orvel/coordinates/PosLonLatDist.h"
#include "orvel/units/UnitStatic.h"

#include <vector>

namespace orvel {

int findSpherePolygonType(const std::vector<PosCelestiodetic<Radian, Radian, Km>>& polygon) noexcept;

} // namespace orvel
