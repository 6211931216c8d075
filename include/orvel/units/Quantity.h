#pragma once
// Quantity and ScalarQuantity: values that carry their units in their type.
//
// Quantity<std::tuple<T...>, QuantityUnit<U...>> holds a list of values and
// the list of their unit tags; component N of the values has the unit of
// component N of the tags. Dates, coordinates and angles are built on it.
// ScalarQuantity<T, U> is the one-value case that most interfaces use; U is a
// static tag (UnitStatic.h) or a run-time unit kind (UnitRuntime.h).
//
// Both are plain values: trivially copyable whenever their values and tags
// are, no heap use of their own.
//
// convertFrom sets the values from a quantity of other units of the same
// kinds, component by component in index order, through the convertUnit
// overload set (ConvertUnit.h for static units, ConvertUnitRuntime.h for
// run-time ones); the units of the destination stay what they are.
//
// The library computes in radians (ScalarQuantity<double, Radian>),
// kilometres (Km) and days (Day), with small durations in Second.

#include "orvel/units/Tuple.h"
#include "orvel/units/UnitStorage.h"

#include <cstddef>
#include <limits>
#include <tuple>
#include <type_traits>
#include <utility>

namespace orvel {

/// The tags of a quantity's components.
template <typename... U> struct QuantityUnit : Tuple<U...> {
    using Tuple<U...>::Tuple;
    constexpr QuantityUnit() = default;
};

template <typename Values, typename Units> class Quantity;

template <typename... T, typename... U> class Quantity<std::tuple<T...>, QuantityUnit<U...>> {
    static_assert(sizeof...(T) == sizeof...(U), "one unit per value");

public:
    using values_type = Tuple<T...>;
    using units_type = QuantityUnit<U...>;
    static constexpr std::size_t size = sizeof...(T);

    /// Values value-initialised, default tags.
    constexpr Quantity() = default;
    /// Stores both lists unchanged.
    Quantity(const std::tuple<T...>& values, const QuantityUnit<U...>& units)
        : values_(values), units_(units) {}
    constexpr Quantity(const values_type& values, const QuantityUnit<U...>& units)
        : values_(values), units_(units) {}

    constexpr values_type& values() noexcept { return values_; }
    constexpr units_type& units() noexcept { return units_; }
    constexpr const values_type& cvalues() const noexcept { return values_; }
    constexpr const units_type& cunits() const noexcept { return units_; }

    template <std::size_t N> constexpr auto& value() noexcept { return get<N>(values_); }
    template <std::size_t N> constexpr auto& unit() noexcept { return get<N>(units_); }
    template <std::size_t N> constexpr const auto& cvalue() const noexcept { return get<N>(values_); }
    template <std::size_t N> constexpr const auto& cunit() const noexcept { return get<N>(units_); }

    /// Sets the values from src, component 0, 1, 2, ... in this order, each by
    /// convertUnit(value<N>(), unit<N>(), src.cvalue<N>(), src.cunit<N>()). A component that
    /// fails leaves the later ones unchanged.
    template <typename... T2, typename... U2>
    void convertFrom(const Quantity<std::tuple<T2...>, QuantityUnit<U2...>>& src) {
        static_assert(sizeof...(T2) == sizeof...(T), "convertFrom needs as many components");
        convertFromN(src, std::index_sequence_for<T...>{});
    }

private:
    template <typename Src, std::size_t... I> void convertFromN(const Src& src, std::index_sequence<I...>) {
        (convertUnit(value<I>(), unit<I>(), src.template cvalue<I>(), src.template cunit<I>()), ...);
    }

    values_type values_;
    units_type units_;
};

namespace internal {
/// The value of a default-constructed ScalarQuantity: NaN for floating types, T{} otherwise.
template <typename T> constexpr T defaultQuantityValue() noexcept {
    if constexpr (std::is_floating_point_v<T>)
        return std::numeric_limits<T>::quiet_NaN();
    else
        return T{};
}
} // namespace internal

template <typename T, typename U> class ScalarQuantity : public Quantity<std::tuple<T>, QuantityUnit<U>> {
    using Base = Quantity<std::tuple<T>, QuantityUnit<U>>;

public:
    using value_type = T;
    using unit_type = U;

    /// NaN for a double, T{} otherwise, with a default tag.
    constexpr ScalarQuantity() : Base(Tuple<T>(internal::defaultQuantityValue<T>()), QuantityUnit<U>()) {}

    /// Stores UnitStorage<T, U>::normalize(value) and the tag: a ScalarQuantity<double, DegreeRaw<8>>
    /// built from -30 holds 330.
    explicit ScalarQuantity(const T& value, const U& unit = U())
        : Base(Tuple<T>(UnitStorage<T, U>::normalize(value)), QuantityUnit<U>(unit)) {}

    /// The same quantity in U from another unit of the same kind (value-initialised, then convertFrom):
    /// ScalarQuantity<double, Day> of 43200 seconds holds 0.5.
    template <typename T2, typename U2,
              typename = std::enable_if_t<!std::is_same_v<ScalarQuantity<T2, U2>, ScalarQuantity<T, U>>>>
    explicit ScalarQuantity(const ScalarQuantity<T2, U2>& other) : Base(Tuple<T>(T{}), QuantityUnit<U>()) {
        this->convertFrom(other);
    }

    /// The value.
    constexpr const T& data() const noexcept { return this->template cvalue<0>(); }
    constexpr T& data() noexcept { return this->template value<0>(); }
};

} // namespace orvel
