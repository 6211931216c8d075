#pragma once
// Proj: the abstract projection between directions (on the sky or on a body's
// surface) and the coordinates of a plane.
//
// Every operation takes a tangent point T, where the plane touches the
// sphere, and an origin point O, whose image is the origin of the returned
// plane coordinates (often O = T). Directions and plane points are in
// radians; a plane point (xi, eta) grows with longitude and latitude at the
// tangent point. The vector forms empty their output first (its capacity is
// kept) and append one element per input element, in order.
//
// A Proj holds no data; implementations are const and keep no state, so one
// may be shared between threads.

#include "orvel/coordinates/CelestiodeticFrameProperty.h"
#include "orvel/coordinates/PosConversions.h"
#include "orvel/coordinates/PosDirLonLat.h"

#include <vector>

namespace orvel {

/// A sky direction (longitude, latitude) in radians.
using PosDirLonLatRad = PosDirLonLat<double, Radian, Radian, SpecializePosLonLat>;
/// A point of a body's surface (celestiodetic longitude, latitude) in radians.
using PosSurfaceCelestiodeticRad = PosDirLonLat<double, Radian, Radian, SpecializePosSurfaceCelestiodetic>;

class Proj {
public:
    virtual ~Proj();

    /// Plane to sky: the direction whose image relative to the image of `origin` is q.
    virtual PosDirLonLatRad fromPlaneCartesian(PosDirLonLatRad tangent, PosDirLonLatRad origin,
                                               PlaneCartesianRad q) const = 0;
    virtual void fromPlaneCartesian(PosDirLonLatRad tangent, PosDirLonLatRad origin,
                                    const std::vector<PlaneCartesianRad>& in,
                                    std::vector<PosDirLonLatRad>& out) const = 0;
    /// Plane to surface, on the ellipsoid e.
    virtual PosSurfaceCelestiodeticRad fromPlaneCartesian(CelestiodeticFrameProperty e,
                                                          PosSurfaceCelestiodeticRad tangent,
                                                          PosSurfaceCelestiodeticRad origin,
                                                          PlaneCartesianRad q) const = 0;
    virtual void fromPlaneCartesian(CelestiodeticFrameProperty e, PosSurfaceCelestiodeticRad tangent,
                                    PosSurfaceCelestiodeticRad origin,
                                    const std::vector<PlaneCartesianRad>& in,
                                    std::vector<PosSurfaceCelestiodeticRad>& out) const = 0;

    /// Sky to plane: the image of p minus the image of `origin`.
    virtual PlaneCartesianRad toPlaneCartesian(PosDirLonLatRad tangent, PosDirLonLatRad origin,
                                               PosDirLonLatRad p) const = 0;
    virtual void toPlaneCartesian(PosDirLonLatRad tangent, PosDirLonLatRad origin,
                                  const std::vector<PosDirLonLatRad>& in,
                                  std::vector<PlaneCartesianRad>& out) const = 0;
    /// Surface to plane, on the ellipsoid e.
    virtual PlaneCartesianRad toPlaneCartesian(CelestiodeticFrameProperty e,
                                               PosSurfaceCelestiodeticRad tangent,
                                               PosSurfaceCelestiodeticRad origin,
                                               PosSurfaceCelestiodeticRad p) const = 0;
    virtual void toPlaneCartesian(CelestiodeticFrameProperty e, PosSurfaceCelestiodeticRad tangent,
                                  PosSurfaceCelestiodeticRad origin,
                                  const std::vector<PosSurfaceCelestiodeticRad>& in,
                                  std::vector<PlaneCartesianRad>& out) const = 0;

protected:
    Proj() = default;
    Proj(const Proj&) = default;
    Proj& operator=(const Proj&) = default;
};

} // namespace orvel
