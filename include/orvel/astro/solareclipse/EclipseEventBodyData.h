#pragma once
// The circumstances of one body (the Sun, the Moon, an occulted body) at one
// event of an eclipse, for one observer.

#include <optional>

#include "orvel/coordinates/PosDirLonLat.h"
#include "orvel/coordinates/TupleAngleQuantity.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/UnitStatic.h"

namespace orvel {

/// Fields in this order (radians):
///   raDec           apparent right ascension and declination in the observer's frame;
///   azEl            azimuth and elevation in LocalCelestiodeticENU at the observer's place, no refraction;
///   apparentRadius  apparent angular radius (equatorial axis); 0 for a star;
///   parallax        equatorial horizontal parallax; 0 for a star;
///   centerOfFigure  the differences in right ascension and declination between the place used for the
///                   body (such as the Moon's centre of figure) and its centre; only for such a place.
/// For an observer without a valid position every angle is 0 and centerOfFigure is absent.
struct EclipseEventBodyData {
    PosDirLonLat<double, Radian, Radian, SpecializePosLonLat> raDec;
    PosDirLonLat<double, Radian, Radian, SpecializePosAzEl> azEl;
    ScalarQuantity<double, Radian> apparentRadius;
    ScalarQuantity<double, Radian> parallax;
    std::optional<TupleAngleQuantity<double, Radian, Radian, SpecializeDiffLonLat<double, Radian, Radian>>>
        centerOfFigure;
};

} // namespace orvel
