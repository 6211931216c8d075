#pragma once
// Tuple<T...>: a fixed list of values that stays trivially copyable.
//
// std::tuple is not trivially copyable in the standard library we build with,
// so the quantities (and the positions built on them) hold their values and
// unit tags in this small aggregate instead: trivially copyable whenever every
// element is, no heap use. It converts from and to std::tuple, supports
// structured bindings, and its elements are read with orvel::get<N>.

#include <cstddef>
#include <tuple>
#include <type_traits>
#include <utility>

namespace orvel {

namespace internal {

template <std::size_t I, typename T> struct TupleLeaf { T value{}; };

template <typename Seq, typename... T> struct TupleBase;
template <std::size_t... I, typename... T>
struct TupleBase<std::index_sequence<I...>, T...> : TupleLeaf<I, T>... {
    constexpr TupleBase() = default;
    constexpr explicit TupleBase(const T&... v) : TupleLeaf<I, T>{v}... {}
    constexpr explicit TupleBase(const std::tuple<T...>& t) : TupleLeaf<I, T>{std::get<I>(t)}... {}
    std::tuple<T...> toStd() const {
        return std::tuple<T...>(static_cast<const TupleLeaf<I, T>&>(*this).value...);
    }
};

template <std::size_t I, typename T> constexpr T& leaf(TupleLeaf<I, T>& l) noexcept {
    return l.value;
}
template <std::size_t I, typename T> constexpr const T& leaf(const TupleLeaf<I, T>& l) noexcept {
    return l.value;
}

} // namespace internal

template <typename... T> struct Tuple : internal::TupleBase<std::index_sequence_for<T...>, T...> {
    using Base = internal::TupleBase<std::index_sequence_for<T...>, T...>;
    using Base::Base;
    constexpr Tuple() = default;
    /// The same values as a std::tuple.
    std::tuple<T...> toStd() const { return Base::toStd(); }
};

template <std::size_t N, typename... T> constexpr auto& get(Tuple<T...>& t) noexcept {
    return internal::leaf<N>(t);
}
template <std::size_t N, typename... T> constexpr const auto& get(const Tuple<T...>& t) noexcept {
    return internal::leaf<N>(t);
}
template <std::size_t N, typename... T> constexpr auto&& get(Tuple<T...>&& t) noexcept {
    return std::move(internal::leaf<N>(t));
}

} // namespace orvel

namespace std {
template <typename... T>
struct tuple_size<orvel::Tuple<T...>> : std::integral_constant<std::size_t, sizeof...(T)> {};
template <std::size_t N, typename... T> struct tuple_element<N, orvel::Tuple<T...>> {
    using type = std::tuple_element_t<N, std::tuple<T...>>;
};
} // namespace std
