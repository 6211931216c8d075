#pragma once
// Pairs of angles: TupleAngleQuantityParent, TupleAngleQuantity and the tags of
// their meanings.
//
// TupleAngleQuantityParent<double, A1, A2> is a Quantity of two angles, the
// first in unit A1 and the second in A2; a unit is a static angle tag
// (Radian, DegreeRaw<7>, ...), whose component is then of that tag's value
// type (a double for the decimal units), or the run-time UnitAngle, whose
// component holds the angle variant (double, AngleXMRaw or AngleXMSRaw).
// TupleAngleQuantity<double, A1, A2, S> adds a tag S naming the meaning of the
// pair; the tags carry no data:
//   SpecializePosPlaneCartesian<double, A>       (xi, eta): rectangular
//       coordinates in a projection plane, expressed as angles
//   SpecializePosPlaneDistAz<double, A1, A2>     (distance, azimuth): polar
//       coordinates in that plane, both angles
//   SpecializeDiffLonLat<double, A1, A2>         differences of longitude and
//       latitude between two positions
// Default: both angles zero (double alternatives), default units. Trivially
// copyable; no heap use.

#include "orvel/units/Quantity.h"
#include "orvel/units/UnitRuntime.h"
#include "orvel/units/UnitStatic.h"
#include "orvel/units/UnitStorage.h"

#include <tuple>
#include <type_traits>

namespace orvel {

namespace internal {
template <typename A> using StorageOf = typename UnitStorage<double, A>::value_type;
} // namespace internal

template <typename T, typename A> struct SpecializePosPlaneCartesian {};
template <typename T, typename A1, typename A2> struct SpecializePosPlaneDistAz {};
template <typename T, typename A1, typename A2> struct SpecializeDiffLonLat {};

template <typename T, typename A1, typename A2>
class TupleAngleQuantityParent
    : public Quantity<std::tuple<internal::StorageOf<A1>, internal::StorageOf<A2>>, QuantityUnit<A1, A2>> {
    using Base = Quantity<std::tuple<internal::StorageOf<A1>, internal::StorageOf<A2>>, QuantityUnit<A1, A2>>;
    static constexpr bool kRuntime = std::is_same_v<A1, UnitAngle> && std::is_same_v<A2, UnitAngle>;

public:
    using first_type = internal::StorageOf<A1>;
    using second_type = internal::StorageOf<A2>;

    constexpr TupleAngleQuantityParent() = default;

    /// The two values with their units (static tags need no unit argument).
    constexpr TupleAngleQuantityParent(const first_type& first, const second_type& second,
                                       const A1& u1 = A1(), const A2& u2 = A2())
        : Base(Tuple<first_type, second_type>(first, second), QuantityUnit<A1, A2>(u1, u2)) {}

    /// Two run-time angles (an Angle is such a ScalarQuantity), copied member by member, the first
    /// argument into the first component.
    template <bool R = kRuntime, typename = std::enable_if_t<R>>
    TupleAngleQuantityParent(const ScalarQuantity<AngleValue, UnitAngle>& first,
                             const ScalarQuantity<AngleValue, UnitAngle>& second)
        : Base(Tuple<first_type, second_type>(first.data(), second.data()),
               QuantityUnit<A1, A2>(first.template cunit<0>(), second.template cunit<0>())) {}

    constexpr const first_type& first() const noexcept { return this->template cvalue<0>(); }
    constexpr first_type& first() noexcept { return this->template value<0>(); }
    constexpr const second_type& second() const noexcept { return this->template cvalue<1>(); }
    constexpr second_type& second() noexcept { return this->template value<1>(); }
    constexpr const A1& firstUnit() const noexcept { return this->template cunit<0>(); }
    constexpr const A2& secondUnit() const noexcept { return this->template cunit<1>(); }
};

template <typename T, typename A1, typename A2, typename S>
class TupleAngleQuantity : public TupleAngleQuantityParent<T, A1, A2> {
    using Parent = TupleAngleQuantityParent<T, A1, A2>;

public:
    using Parent::Parent;
    constexpr TupleAngleQuantity() = default;
};

} // namespace orvel
