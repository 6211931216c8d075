#pragma once
// The lines of an occultation on the surface of the receiving body, as the
// occultation line search hands them to its callers: the lines with the
// occultation's kinds, the same lines cut where the sky at the point changes
// between night, twilight and daylight, and the path of each shadow.

#include <cstdint>
#include <list>
#include <map>
#include <tuple>
#include <utility>

#include "orvel/astro/solareclipse/EclipseLines.h"

namespace orvel {

/// The kind of an occultation line: the numbers of EclipseLineType, the occulted object in place of the
/// Sun. The names are the texts the occultation document writes (5 and 6 are never written).
enum class OccultationLineType : std::int32_t {
    central = 0,
    beginOccultedRise = 1,
    beginOccultedSet = 2,
    endOccultedRise = 3,
    endOccultedSet = 4,
    beginOccultedRiseSet = 5,
    endOccultedRiseSet = 6,
    maximumOccultedRise = 7,
    maximumOccultedSet = 8,
    limitNorth = 9,
    limitSouth = 10,
};

/// The sky at a point of an occultation line, from the Sun's airless elevation h there: Night for
/// h <= -18 deg, Twilight for -18 deg < h <= 0 deg, Daylight above, and also when h is undefined.
enum class OccultationLineLight : std::int32_t {
    Night = 0,
    Twilight = 1,
    Daylight = 2,
};

using OccultationLineKey = std::pair<EclipseShadow, OccultationLineType>;
using OccultationLightKey = std::tuple<EclipseShadow, OccultationLineType, OccultationLineLight>;

/// The lines of one occultation. Keys sort by shadow (umbra first), then kind, then light.
struct OccultationLines {
    /// Every line of every shadow (several pieces per kind possible).
    std::map<OccultationLineKey, std::list<EclipsePolyline>> lines;
    /// The central line of the umbra and the ten other kinds of the penumbra, cut by the sky: two
    /// consecutive pieces of one line share their boundary point, the first point in the new light.
    std::map<OccultationLightKey, std::list<EclipsePolyline>> linesByLight;
    /// The closed path of each shadow.
    std::map<EclipseShadow, EclipsePolyline> paths;
};

} // namespace orvel
