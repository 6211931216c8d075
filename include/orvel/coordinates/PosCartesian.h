#pragma once
// PosCartesian<D>: the rectangular coordinates (x, y, z) of a point or a vector.
//
// A Quantity of one VectorND<double, 3> whose three elements share the
// distance unit D: a static tag (Km, AU, TenMm) or the run-time
// UnitSignedDistance. The axes are those of the frame the caller has in mind
// (a Pos records it). Default: (0, 0, 0) with a default unit (unset for
// UnitSignedDistance). Trivially copyable; no heap use.

#include "orvel/coordinates/VectorND.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/UnitRuntime.h"
#include "orvel/units/UnitStatic.h"

#include <tuple>
#include <type_traits>

namespace orvel {

template <typename D> class PosCartesian : public Quantity<std::tuple<VectorND<double, 3>>, QuantityUnit<D>> {
    using Base = Quantity<std::tuple<VectorND<double, 3>>, QuantityUnit<D>>;

public:
    using unit_type = D;

    constexpr PosCartesian() = default;
    constexpr PosCartesian(double x, double y, double z, const D& unit = D())
        : Base(Tuple<VectorND<double, 3>>(VectorND<double, 3>(x, y, z)), QuantityUnit<D>(unit)) {}
    constexpr explicit PosCartesian(const VectorND<double, 3>& v, const D& unit = D())
        : Base(Tuple<VectorND<double, 3>>(v), QuantityUnit<D>(unit)) {}

    constexpr const VectorND<double, 3>& vector() const noexcept { return this->template cvalue<0>(); }
    constexpr VectorND<double, 3>& vector() noexcept { return this->template value<0>(); }
    constexpr double x() const noexcept { return vector()[0]; }
    constexpr double y() const noexcept { return vector()[1]; }
    constexpr double z() const noexcept { return vector()[2]; }
    constexpr const D& unit() const noexcept { return this->template cunit<0>(); }
};

/// Componentwise difference and sum of two vectors in one static unit (a run-time unit could differ
/// between the two operands, so it has no such operators).
template <typename D, typename = std::enable_if_t<!std::is_same_v<D, UnitSignedDistance>>>
constexpr PosCartesian<D> operator-(const PosCartesian<D>& a, const PosCartesian<D>& b) noexcept {
    return PosCartesian<D>(a.vector() - b.vector(), a.unit());
}
template <typename D, typename = std::enable_if_t<!std::is_same_v<D, UnitSignedDistance>>>
constexpr PosCartesian<D> operator+(const PosCartesian<D>& a, const PosCartesian<D>& b) noexcept {
    return PosCartesian<D>(a.vector() + b.vector(), a.unit());
}

} // namespace orvel
