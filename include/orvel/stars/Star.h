#pragma once
// Star: one star of a star field in a projected view.
//   position    a Pos of kind PlaneCartesian, (xi, eta) in radians; its frame
//               is the default one (not initialised)
//   magnitude   the magnitude of the star's position record
//   colorIndex  its B-V colour index, NaN where the catalogue has none

#include "orvel/coordinates/Pos.h"

#include <limits>

namespace orvel {

struct Star {
    Pos position;
    double magnitude = std::numeric_limits<double>::quiet_NaN();
    double colorIndex = std::numeric_limits<double>::quiet_NaN();
};

} // namespace orvel
