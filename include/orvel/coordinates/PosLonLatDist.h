#pragma once
// Angle-angle-length triples: PosLonLatDist, PosCelestiodeticRaw,
// PosCelestiodetic and PosPlanetographic.
//
// Each is a Quantity of a longitude (unit A1), a latitude (A2) and a length
// (D), in this order. Angle units are static angle tags or the run-time
// UnitAngle (component: the angle variant); the length unit is a static
// distance tag or the run-time UnitSignedDistance (component: a double).
//   PosLonLatDist        spherical coordinates: longitude, latitude, distance
//                        from the origin
//   PosCelestiodeticRaw  longitude, latitude, height above a body's ellipsoid
//   PosCelestiodetic     a PosCelestiodeticRaw followed by the ellipsoid
//                        (CelestiodeticFrameProperty) it refers to
//   PosPlanetographic    the same members, the angles being planetographic
// Defaults: zero values, default units, the default ellipsoid. Trivially
// copyable; no heap use.

#include "orvel/coordinates/CelestiodeticFrameProperty.h"
#include "orvel/coordinates/TupleAngleQuantity.h"

#include <tuple>
#include <type_traits>

namespace orvel {

namespace internal {

template <typename A1, typename A2, typename D>
class AngleAngleLength
    : public Quantity<std::tuple<StorageOf<A1>, StorageOf<A2>, StorageOf<D>>, QuantityUnit<A1, A2, D>> {
    using Base = Quantity<std::tuple<StorageOf<A1>, StorageOf<A2>, StorageOf<D>>, QuantityUnit<A1, A2, D>>;
    static constexpr bool kRuntime = std::is_same_v<A1, UnitAngle> && std::is_same_v<A2, UnitAngle> &&
                                     std::is_same_v<D, UnitSignedDistance>;

public:
    using lon_type = StorageOf<A1>;
    using lat_type = StorageOf<A2>;
    using length_type = StorageOf<D>;

    constexpr AngleAngleLength() = default;
    constexpr AngleAngleLength(const lon_type& lon, const lat_type& lat, const length_type& length,
                               const A1& u1 = A1(), const A2& u2 = A2(), const D& u3 = D())
        : Base(Tuple<lon_type, lat_type, length_type>(lon, lat, length),
               QuantityUnit<A1, A2, D>(u1, u2, u3)) {}

    /// Two run-time angles and a run-time length, copied member by member.
    template <bool R = kRuntime, typename = std::enable_if_t<R>>
    AngleAngleLength(const ScalarQuantity<AngleValue, UnitAngle>& lon,
                     const ScalarQuantity<AngleValue, UnitAngle>& lat,
                     const ScalarQuantity<double, UnitSignedDistance>& length)
        : Base(Tuple<lon_type, lat_type, length_type>(lon.data(), lat.data(), length.data()),
               QuantityUnit<A1, A2, D>(lon.template cunit<0>(), lat.template cunit<0>(),
                                       length.template cunit<0>())) {}

    constexpr const lon_type& lon() const noexcept { return this->template cvalue<0>(); }
    constexpr lon_type& lon() noexcept { return this->template value<0>(); }
    constexpr const lat_type& lat() const noexcept { return this->template cvalue<1>(); }
    constexpr lat_type& lat() noexcept { return this->template value<1>(); }
};

} // namespace internal

template <typename A1, typename A2, typename D>
class PosLonLatDist : public internal::AngleAngleLength<A1, A2, D> {
    using Base = internal::AngleAngleLength<A1, A2, D>;

public:
    using Base::Base;
    constexpr PosLonLatDist() = default;

    /// The distance from the origin.
    constexpr const typename Base::length_type& dist() const noexcept { return this->template cvalue<2>(); }
    constexpr typename Base::length_type& dist() noexcept { return this->template value<2>(); }
};

template <typename A1, typename A2, typename D>
class PosCelestiodeticRaw : public internal::AngleAngleLength<A1, A2, D> {
    using Base = internal::AngleAngleLength<A1, A2, D>;

public:
    using Base::Base;
    constexpr PosCelestiodeticRaw() = default;

    /// The height above the ellipsoid.
    constexpr const typename Base::length_type& height() const noexcept { return this->template cvalue<2>(); }
    constexpr typename Base::length_type& height() noexcept { return this->template value<2>(); }
};

template <typename A1, typename A2, typename D>
class PosCelestiodetic : public PosCelestiodeticRaw<A1, A2, D> {
public:
    constexpr PosCelestiodetic() = default;
    PosCelestiodetic(const PosCelestiodeticRaw<A1, A2, D>& coordinates,
                     const CelestiodeticFrameProperty& ellipsoid)
        : PosCelestiodeticRaw<A1, A2, D>(coordinates), frameProperty(ellipsoid) {}

    /// The ellipsoid of the body the coordinates refer to.
    CelestiodeticFrameProperty frameProperty;
};

template <typename A1, typename A2, typename D>
class PosPlanetographic : public PosCelestiodeticRaw<A1, A2, D> {
public:
    constexpr PosPlanetographic() = default;
    PosPlanetographic(const PosCelestiodeticRaw<A1, A2, D>& coordinates,
                      const CelestiodeticFrameProperty& ellipsoid)
        : PosCelestiodeticRaw<A1, A2, D>(coordinates), frameProperty(ellipsoid) {}

    /// The ellipsoid of the body the coordinates refer to.
    CelestiodeticFrameProperty frameProperty;
};

} // namespace orvel
