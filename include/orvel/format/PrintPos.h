#pragma once
// Printers of positions and of pairs of angle differences.
//
// Coordinate k of a position is written with the field list of format string
// k alone, by the printer of its kind: a distance, a height or a cartesian
// component as a plain number (key N), an angle by its value (a number, or a
// sexagesimal value with one sign). Nothing is written between coordinates
// but the formats' own texts; units and frame are not written.
//   Cartesian x, y, z; LonLatDist longitude, latitude, distance; LonLat,
//   AzEl, HaDec the two angles; Celestiodetic, Planetographic longitude,
//   latitude, height; PlaneCartesian xi, eta; PlaneDistAz distance, azimuth.
// A pair of angle differences writes its first angle with list 0 and its
// second with list 1, each as it is stored, the units not converted.
//
// Throws std::out_of_range when a format string is missing, after writing
// the coordinates before it, and what the field printers throw.

#include "orvel/coordinates/Pos.h"
#include "orvel/coordinates/TupleAngleQuantity.h"
#include "orvel/format/FormatData.h"

#include <ostream>

namespace orvel {

using AngleDifferencePair =
    TupleAngleQuantity<double, UnitAngle, UnitAngle, SpecializeDiffLonLat<double, UnitAngle, UnitAngle>>;

std::ostream& operator<<(std::ostream& out, const FormatData<Pos>& data);
std::ostream& operator<<(std::ostream& out, const FormatData<AngleDifferencePair>& data);

} // namespace orvel
