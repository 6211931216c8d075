#pragma once
// The lunar phases, the events of the phase search and the longitude helper
// it measures with.

#include <cstdint>
#include <tuple>
#include <vector>

#include "orvel/coordinates/PosCartesian.h"
#include "orvel/coordinates/PosLonLatDist.h"
#include "orvel/horizon/RiseSetPhenomena.h"
#include "orvel/timescale/JulianDay.h"
#include "orvel/units/UnitStatic.h"

namespace orvel {

/// The four principal phases; the Moon's apparent geocentric longitude
/// exceeds the Sun's by 0, 90, 180 and 270 degrees.
enum class MoonPhase : std::int32_t { NewMoon = 0, FirstQuarter = 1, FullMoon = 2, LastQuarter = 3 };

/// (TT date, phase) of one event.
using MoonPhaseEvent = std::tuple<JulianDay<TT>, MoonPhase>;
using MoonPhaseEvents = std::vector<MoonPhaseEvent>;

/// (TT date of the sunrise or sunset, twilight kind, duration in minutes).
using TwilightDurationEvent = std::tuple<JulianDay<TT>, RiseSetPhenomena, ScalarQuantity<double, Minute>>;
using TwilightDurationEvents = std::vector<TwilightDurationEvent>;

/// Longitude atan2(y, x) in (-pi, pi] (0 when x and y are 0), latitude
/// atan2(z, sqrt(x^2 + y^2)) (0 when z is 0), both in radians, and the
/// distance in the unit of the input (km).
PosLonLatDist<Radian, Radian, Km> convertCartesianToLonLatDist(const PosCartesian<Km>& position);

} // namespace orvel
