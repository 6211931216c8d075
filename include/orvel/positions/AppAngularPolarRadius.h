#pragma once
// The apparent polar radius of an oblate body seen from the latitude of its sub-observer point.

#include <array>

#include "orvel/coordinates/Observer.h"
#include "orvel/coordinates/Place.h"
#include "orvel/timescale/JulianDay.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/TimeScaleTag.h"
#include "orvel/units/UnitStatic.h"

namespace orvel {

class AppliedModel;
class Orvel;

namespace internal {

/// rho (1 - f cos^2 lat) in rad: rho the apparent radius of radii[0] (internal::getAppAngularRadius with
/// `models`), lat the planetocentric latitude of the sub-observer point of the place's body (the sub-observer
/// model of `models`). f == 0 returns rho without computing the sub-observer point. JD = JulianDay<TT>.
/// Throws the failures of the position and of the sub-observer point ("A SubObserverPoint model should be
/// provided.").
template <class JD>
ScalarQuantity<double, Radian>
getAppAngularPolarRadius(Orvel& engine, JD date, Place place, Observer observer,
                         const std::array<ScalarQuantity<double, Km>, 3>& radii, double flattening,
                         const AppliedModel& models);

} // namespace internal
} // namespace orvel
