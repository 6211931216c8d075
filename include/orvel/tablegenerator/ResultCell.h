#pragma once
// ResultCell: one cell of a result column.
//
// A variant whose alternative index is part of the result's contract (the
// JSON writer and the stored tables rely on it):
//   0 std::monostate  no value in this row (filled in by the layout into rows)
//   1 std::int32_t    a signed 32-bit integer
//   2 Date            a date of one of its 20 kinds
//   3 Pos             a position of one of its coordinate kinds
//   4 Angle           an angle with its run-time unit
//   5 ElapsedTime     a duration with its run-time unit
//   6 double          a real number
//   7 std::int64_t    a signed 64-bit integer (integer Julian day numbers); a
//                     type of its own, distinct from alternative 1 on every
//                     platform (long is 32 bits on some)
//   8 std::string     a text
//   9 DiffLonLat      a pair of angle differences, longitude first, each
//                     angle with its own unit and value form
//  10 Luminance       a sky brightness
// A column's missing-value cell is a value like any other (2147483647, NaN,
// "...", NaN in the column's unit), never the empty alternative.

#include "orvel/coordinates/Pos.h"
#include "orvel/coordinates/TupleAngleQuantity.h"
#include "orvel/photometry/Luminance.h"
#include "orvel/timescale/Date.h"
#include "orvel/timescale/ElapsedTime.h"
#include "orvel/units/Angle.h"

#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>

namespace orvel::tablegenerator {

using DiffLonLat = TupleAngleQuantity<double, UnitAngle, UnitAngle, SpecializeDiffLonLat<double, UnitAngle, UnitAngle>>;

using ResultCell = std::variant<std::monostate, std::int32_t, Date, Pos, Angle, ElapsedTime, double, std::int64_t,
                                std::string, DiffLonLat, Luminance>;

static_assert(!std::is_same_v<std::int32_t, std::int64_t>, "the two integer alternatives must differ");
static_assert(std::variant_size_v<ResultCell> == 11, "the cell has eleven alternatives");

/// A pair of angle differences from two angles: the first becomes the longitude difference.
inline DiffLonLat makeDiffLonLat(const Angle& longitude, const Angle& latitude) {
    return DiffLonLat(longitude, latitude);
}

} // namespace orvel::tablegenerator
