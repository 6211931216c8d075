#pragma once
// PosDirLonLat<double, A1, A2, S>: a direction given by two angles.
//
// The first angle is longitude-like (unit A1), the second latitude-like
// (unit A2); the units are static angle tags or the run-time UnitAngle, as for
// TupleAngleQuantityParent, whose data it shares. The tag S names the meaning:
//   SpecializePosLonLat                longitude, latitude
//   SpecializePosAzEl                  azimuth, elevation
//   SpecializePosHaDec                 hour angle, declination
//   SpecializePosSurfaceCelestiodetic  longitude, latitude of a point on a
//                                      body's surface (field projections)
// The tags carry no data. Default: both angles zero, default units.
// Trivially copyable; no heap use.

#include "orvel/coordinates/TupleAngleQuantity.h"

namespace orvel {

struct SpecializePosLonLat {};
struct SpecializePosAzEl {};
struct SpecializePosHaDec {};
struct SpecializePosSurfaceCelestiodetic {};

template <typename T, typename A1, typename A2, typename S>
class PosDirLonLat : public TupleAngleQuantityParent<T, A1, A2> {
    using Parent = TupleAngleQuantityParent<T, A1, A2>;

public:
    using Parent::Parent;
    constexpr PosDirLonLat() = default;

    /// The longitude-like angle (longitude, azimuth, hour angle).
    constexpr const typename Parent::first_type& lon() const noexcept { return this->first(); }
    constexpr typename Parent::first_type& lon() noexcept { return this->first(); }
    /// The latitude-like angle (latitude, elevation, declination).
    constexpr const typename Parent::second_type& lat() const noexcept { return this->second(); }
    constexpr typename Parent::second_type& lat() noexcept { return this->second(); }
};

} // namespace orvel
