#pragma once
// VectorND: a fixed-size vector of N values.
//
// The value type of Cartesian positions, directions and velocities. It holds
// exactly N elements of type T, stored contiguously, default-constructed to
// zero; it is trivially copyable and never allocates. Matrices (MatrixMN.h)
// apply to it as a column vector on their right.
//
// Inputs and outputs carry no unit: the unit belongs to the quantity that holds
// the vector (a PosCartesian<Km> holds kilometres).
//
// Notes:
// 1. Sums and dot products are evaluated in index order, left to right, so that
//    a result can be reproduced bit for bit by a reference written the same way.
// 2. Element access is unchecked, like std::array::operator[].

#include <array>
#include <cmath>
#include <cstddef>
#include <iosfwd>
#include <type_traits>

namespace orvel {

template <typename T, std::size_t N> class VectorND {
    static_assert(N > 0, "a VectorND holds at least one element");

public:
    using value_type = T;
    using array_type = std::array<T, N>;

    /// All elements zero.
    constexpr VectorND() noexcept : e_{} {}

    /// One value per element, in order: VectorND<double, 3>(x, y, z).
    template <typename... A,
              typename = std::enable_if_t<sizeof...(A) == N && (std::is_arithmetic_v<A> && ...)>>
    constexpr VectorND(A... values) noexcept : e_{{static_cast<T>(values)...}} {}

    /// The elements of an array, in order (the form in which configuration files give a vector).
    constexpr explicit VectorND(const array_type& values) noexcept : e_(values) {}

    static constexpr std::size_t size() noexcept { return N; }

    constexpr T& operator[](std::size_t i) noexcept { return e_[i]; }
    constexpr const T& operator[](std::size_t i) const noexcept { return e_[i]; }

    constexpr T& x() noexcept { return e_[0]; }
    constexpr const T& x() const noexcept { return e_[0]; }
    constexpr T& y() noexcept {
        static_assert(N >= 2, "y() needs two elements");
        return e_[1];
    }
    constexpr const T& y() const noexcept {
        static_assert(N >= 2, "y() needs two elements");
        return e_[1];
    }
    constexpr T& z() noexcept {
        static_assert(N >= 3, "z() needs three elements");
        return e_[2];
    }
    constexpr const T& z() const noexcept {
        static_assert(N >= 3, "z() needs three elements");
        return e_[2];
    }

    constexpr T* data() noexcept { return e_.data(); }
    constexpr const T* data() const noexcept { return e_.data(); }
    constexpr typename array_type::iterator begin() noexcept { return e_.begin(); }
    constexpr typename array_type::iterator end() noexcept { return e_.end(); }
    constexpr typename array_type::const_iterator begin() const noexcept { return e_.begin(); }
    constexpr typename array_type::const_iterator end() const noexcept { return e_.end(); }

    /// The elements as a std::array (for writing a vector to a configuration file).
    constexpr const array_type& array() const noexcept { return e_; }

    constexpr VectorND& operator+=(const VectorND& o) noexcept {
        for (std::size_t i = 0; i < N; ++i)
            e_[i] += o.e_[i];
        return *this;
    }
    constexpr VectorND& operator-=(const VectorND& o) noexcept {
        for (std::size_t i = 0; i < N; ++i)
            e_[i] -= o.e_[i];
        return *this;
    }
    constexpr VectorND& operator*=(T s) noexcept {
        for (std::size_t i = 0; i < N; ++i)
            e_[i] *= s;
        return *this;
    }
    constexpr VectorND& operator/=(T s) noexcept {
        for (std::size_t i = 0; i < N; ++i)
            e_[i] /= s;
        return *this;
    }

    /// Element-wise equality (so NaN elements never compare equal, and -0 equals +0).
    friend constexpr bool operator==(const VectorND& a, const VectorND& b) noexcept {
        for (std::size_t i = 0; i < N; ++i)
            if (!(a.e_[i] == b.e_[i]))
                return false;
        return true;
    }
    friend constexpr bool operator!=(const VectorND& a, const VectorND& b) noexcept { return !(a == b); }

    friend constexpr VectorND operator+(VectorND a, const VectorND& b) noexcept { return a += b; }
    friend constexpr VectorND operator-(VectorND a, const VectorND& b) noexcept { return a -= b; }
    friend constexpr VectorND operator-(VectorND a) noexcept {
        for (std::size_t i = 0; i < N; ++i)
            a.e_[i] = -a.e_[i];
        return a;
    }
    friend constexpr VectorND operator*(VectorND a, T s) noexcept { return a *= s; }
    friend constexpr VectorND operator*(T s, VectorND a) noexcept {
        for (std::size_t i = 0; i < N; ++i)
            a.e_[i] = s * a.e_[i];
        return a;
    }
    friend constexpr VectorND operator/(VectorND a, T s) noexcept { return a /= s; }

private:
    array_type e_;
};

/// Dot product, summed in index order: ((a0 b0 + a1 b1) + a2 b2) + ...
template <typename T, std::size_t N>
constexpr T dot(const VectorND<T, N>& a, const VectorND<T, N>& b) noexcept {
    T s = a[0] * b[0];
    for (std::size_t i = 1; i < N; ++i)
        s += a[i] * b[i];
    return s;
}

/// Cross product a x b of two 3-vectors.
template <typename T>
constexpr VectorND<T, 3> cross(const VectorND<T, 3>& a, const VectorND<T, 3>& b) noexcept {
    return VectorND<T, 3>(a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]);
}

/// Euclidean norm, sqrt(dot(a, a)); no scaling against overflow (the library's
/// vectors are at most some 1e12 km long).
template <typename T, std::size_t N> T norm(const VectorND<T, N>& a) noexcept {
    return std::sqrt(dot(a, a));
}

/// Writes "[ a0, a1, ..., aN-1 ]", each element through the stream's own
/// insertion of T (the stream's precision and flags apply). Defined in
/// VectorND.cpp for double with N = 2 and 3.
template <typename T, std::size_t N> std::ostream& operator<<(std::ostream& os, const VectorND<T, N>& v);

} // namespace orvel
