#pragma once
// The angle under which a sphere centred on a place is seen by an observer.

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

/// asin(radius / d) in radians, d the distance (km) of the place's position from the observer by
/// Orvel::getPos with the airless selection of `models` (the TT form for a JulianDay<TT>, the TDB form,
/// observer in BCRF, for a JulianDay<TDB>). Not clamped: an observer closer to the centre than the radius
/// gets NaN. Throws the failures of Orvel::getPos.
template <class JD>
ScalarQuantity<double, Radian> getAppAngularRadius(Orvel& engine, JD date, Place place, Observer observer,
                                                   ScalarQuantity<double, Km> radius,
                                                   const AppliedModel& models);

} // namespace internal
} // namespace orvel
