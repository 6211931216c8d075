#pragma once
// The lines of a solar eclipse or an occultation on the surface of the
// receiving body, as the line search hands them to its callers, and the
// record of the umbra at one date.

#include <cstdint>
#include <limits>
#include <list>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "orvel/astro/solareclipse/EclipseEvent.h"
#include "orvel/coordinates/PosLonLatDist.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/UnitStatic.h"

namespace orvel {

/// The kind of a line; the names are the texts of the GeoJSON writer (5 and 6 are never written).
enum class EclipseLineType : std::int32_t {
    central = 0,
    beginSunRise = 1,
    beginSunSet = 2,
    endSunRise = 3,
    endSunSet = 4,
    beginSunRiseSet = 5,
    endSunRiseSet = 6,
    maximumSunRise = 7,
    maximumSunSet = 8,
    limitNorth = 9,
    limitSouth = 10,
};

using EclipseLineKey = std::tuple<EclipseShadow, EclipseLineType>;
using EclipsePolyline = std::vector<PosCelestiodetic<Radian, Radian, Km>>;

/// The lines of every shadow (several pieces per kind possible) and the closed path of each shadow;
/// umbra before penumbra.
struct EclipseLines {
    std::map<EclipseLineKey, std::list<EclipsePolyline>> lines;
    std::map<EclipseShadow, EclipsePolyline> paths;
};

/// The umbra at one date: its limits, the central point (NaN angles when the axis misses), the width of
/// the path and the speed of the central point (km per second). NaN and empty until computed.
struct EclipseCentralLimit {
    std::optional<PosCelestiodetic<Radian, Radian, Km>> north;
    std::optional<PosCelestiodetic<Radian, Radian, Km>> south;
    PosCelestiodetic<Radian, Radian, Km> centre = PosCelestiodetic<Radian, Radian, Km>(
        PosCelestiodeticRaw<Radian, Radian, Km>(std::numeric_limits<double>::quiet_NaN(),
                                                std::numeric_limits<double>::quiet_NaN(), 0.0),
        CelestiodeticFrameProperty());
    ScalarQuantity<double, Km> width = ScalarQuantity<double, Km>(std::numeric_limits<double>::quiet_NaN());
    ScalarQuantity<double, Km> centreSpeed =
        ScalarQuantity<double, Km>(std::numeric_limits<double>::quiet_NaN());
};

} // namespace orvel
