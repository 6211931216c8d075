#pragma once
// MatrixMN: a fixed-size M x N matrix stored row by row.
//
// The rotation and transformation matrices between frames. Element (i, j) is
// row i, column j; the storage is row-major (element (i, j) at i*N + j), the
// layout of the double[3][3] matrices of ERFA. A matrix applies to a column
// vector on its right: (m * v)[i] = sum over j of m(i, j) v[j]. Default-
// constructed to zero; trivially copyable; never allocates.
//
// Notes:
// 1. Every sum of products is evaluated in index order, left to right:
//    (m(i,0) v0 + m(i,1) v1) + m(i,2) v2 for a 3 x 3 matrix.
// 2. Element access is unchecked.

#include "orvel/coordinates/VectorND.h"

#include <array>
#include <cstddef>
#include <iosfwd>
#include <type_traits>

namespace orvel {

template <typename T, std::size_t M, std::size_t N> class MatrixMN {
    static_assert(M > 0 && N > 0, "a MatrixMN holds at least one element");

public:
    using value_type = T;

    /// All elements zero.
    constexpr MatrixMN() noexcept : e_{} {}

    /// M*N values, row by row: MatrixMN<double, 3, 3>(a00, a01, a02, a10, ..., a22).
    template <typename... A,
              typename = std::enable_if_t<sizeof...(A) == M * N && (std::is_arithmetic_v<A> && ...)>>
    constexpr MatrixMN(A... values) noexcept : e_{{static_cast<T>(values)...}} {}

    /// From a C array of rows, such as the double[3][3] that ERFA fills.
    constexpr explicit MatrixMN(const T (&rows)[M][N]) noexcept : e_{} {
        for (std::size_t i = 0; i < M; ++i)
            for (std::size_t j = 0; j < N; ++j)
                e_[i * N + j] = rows[i][j];
    }

    /// The identity matrix (square matrices only).
    static constexpr MatrixMN identity() noexcept {
        static_assert(M == N, "identity() needs a square matrix");
        MatrixMN r;
        for (std::size_t i = 0; i < M; ++i)
            r(i, i) = T(1);
        return r;
    }

    static constexpr std::size_t rows() noexcept { return M; }
    static constexpr std::size_t cols() noexcept { return N; }

    constexpr T& operator()(std::size_t i, std::size_t j) noexcept { return e_[i * N + j]; }
    constexpr const T& operator()(std::size_t i, std::size_t j) const noexcept { return e_[i * N + j]; }

    /// Row i as a vector.
    constexpr VectorND<T, N> row(std::size_t i) const noexcept {
        VectorND<T, N> r;
        for (std::size_t j = 0; j < N; ++j)
            r[j] = e_[i * N + j];
        return r;
    }
    /// Column j as a vector.
    constexpr VectorND<T, M> col(std::size_t j) const noexcept {
        VectorND<T, M> c;
        for (std::size_t i = 0; i < M; ++i)
            c[i] = e_[i * N + j];
        return c;
    }

    /// Copies the elements into a C array of rows (to hand the matrix to ERFA).
    constexpr void toRows(T (&rows)[M][N]) const noexcept {
        for (std::size_t i = 0; i < M; ++i)
            for (std::size_t j = 0; j < N; ++j)
                rows[i][j] = e_[i * N + j];
    }

    /// The row-major elements, M*N of them.
    constexpr const T* data() const noexcept { return e_.data(); }
    constexpr T* data() noexcept { return e_.data(); }

    /// Element-wise equality (NaN elements never compare equal).
    friend constexpr bool operator==(const MatrixMN& a, const MatrixMN& b) noexcept {
        for (std::size_t k = 0; k < M * N; ++k)
            if (!(a.e_[k] == b.e_[k]))
                return false;
        return true;
    }
    friend constexpr bool operator!=(const MatrixMN& a, const MatrixMN& b) noexcept { return !(a == b); }

private:
    std::array<T, M * N> e_;
};

/// The transpose: element (j, i) of the result is element (i, j) of m. For a
/// rotation matrix this is its inverse.
template <typename T, std::size_t M, std::size_t N>
constexpr MatrixMN<T, N, M> transpose(const MatrixMN<T, M, N>& m) noexcept {
    MatrixMN<T, N, M> t;
    for (std::size_t i = 0; i < M; ++i)
        for (std::size_t j = 0; j < N; ++j)
            t(j, i) = m(i, j);
    return t;
}

/// The matrix product: element (i, j) = sum over k of a(i, k) b(k, j), in index order.
template <typename T, std::size_t M, std::size_t K, std::size_t N>
constexpr MatrixMN<T, M, N> operator*(const MatrixMN<T, M, K>& a, const MatrixMN<T, K, N>& b) noexcept {
    MatrixMN<T, M, N> r;
    for (std::size_t i = 0; i < M; ++i)
        for (std::size_t j = 0; j < N; ++j) {
            T s = a(i, 0) * b(0, j);
            for (std::size_t k = 1; k < K; ++k)
                s += a(i, k) * b(k, j);
            r(i, j) = s;
        }
    return r;
}

/// The matrix applied to the column vector v: element i = sum over j of m(i, j) v[j], in index order.
template <typename T, std::size_t M, std::size_t N>
constexpr VectorND<T, M> operator*(const MatrixMN<T, M, N>& m, const VectorND<T, N>& v) noexcept {
    VectorND<T, M> r;
    for (std::size_t i = 0; i < M; ++i) {
        T s = m(i, 0) * v[0];
        for (std::size_t j = 1; j < N; ++j)
            s += m(i, j) * v[j];
        r[i] = s;
    }
    return r;
}

/// Writes the rows as "[ [ a00, a01, a02 ], [ a10, ... ] ]" with the stream's
/// insertion of T. Defined in MatrixMN.cpp for double 3 x 3.
template <typename T, std::size_t M, std::size_t N>
std::ostream& operator<<(std::ostream& os, const MatrixMN<T, M, N>& m);

} // namespace orvel
