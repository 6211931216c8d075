#pragma once
// VisibilityPhenomena: the instants at which a body leaves or enters the
// Sun's glare, taken as the crossings of a threshold by its elongation from
// the Sun (Orvel::getVisibilityPhenomena).

#include <cstdint>
#include <tuple>
#include <vector>

#include "orvel/timescale/JulianDay.h"

namespace orvel {

enum class VisibilityPhenomena : std::int32_t {
    StartBeingVisible = 0,  ///< from this instant the elongation is at or above the threshold
    StartBeingInvisible = 1 ///< from this instant it is below
};

using VisibilityPhenomenaEvent = std::tuple<JulianDay<TT>, VisibilityPhenomena>;
using VisibilityPhenomenaEvents = std::vector<VisibilityPhenomenaEvent>;

} // namespace orvel
