#pragma once
// Helpers shared by the photometric models: unit factors, the two
// distances of the magnitude laws and the ephemeris-constant name templates.

#include <string>

#include "orvel/coordinates/NaifIdBody.h"
#include "orvel/coordinates/Observer.h"
#include "orvel/timescale/JulianDay.h"
#include "orvel/units/TimeScaleTag.h"

namespace orvel {

class Orvel;
class AppliedModel;

namespace internal {

constexpr double kRadToDeg = 57.29577951308232;
constexpr double kDegToRad = 0.017453292519943295;
/// The astronomical unit in metres (IAU 2012).
constexpr double kAu_m = 1.495978707e11;

/// Kilometres to astronomical units, as the magnitude laws take them.
inline double kmToAu(double d_km) {
    return d_km * 1000.0 / kAu_m;
}

/// The observer of the magnitude distances and the two distances (km).
struct MagnitudeGeometry {
    /// The observer, its frame replaced by TrueOfDate when attached to a body.
    Observer observer;
    double delta_km; ///< from that observer to the target (getPos with the models)
    double r_km;     ///< from the Sun's centre to the target, in that observer's frame
};
MagnitudeGeometry magnitudeDistances(JulianDay<TT> date, NaifIdBody target, const Observer& observer,
                                     Orvel& engine, const AppliedModel& models);

/// A constant-name template as an ECMAScript pattern: the first "{id}"
/// becomes the capture group "([0-9]{1,12})"; the rest is left as it is.
std::string templateToPattern(const std::string& nameTemplate);

} // namespace internal
} // namespace orvel
