#pragma once
// FrameManager: the frames by the names that configuration files and table
// requests write.
//
// Holds the map from the nine frame names ("BCRF", "GCRF", "TrueOfDate",
// "BodyFixed", "LocalCelestiodeticENU", "MeanJ2000", "EclipticJ2000",
// "EclipticMeanOfDate", "EclipticTrueOfDate") to their Frame values. Filled by
// the constructor and only read afterwards, so concurrent look-ups need no lock.

#include "orvel/coordinates/Frame.h"

#include <map>
#include <string>

namespace orvel {

class FrameManager {
public:
    /// Builds the map of the nine names.
    FrameManager();

    /// The frame whose name equals `name` exactly (byte-wise, case-sensitive, no trimming).
    /// Throws std::runtime_error "In FrameManager::getFrameFromName : Unknown frame '" + name +
    /// "'. Possible values : " + the nine names in byte-wise order, as "[ 'BCRF', ... ]".
    Frame getFrameFromName(const std::string& name) const;

private:
    std::map<std::string, Frame> frames_;
};

} // namespace orvel
