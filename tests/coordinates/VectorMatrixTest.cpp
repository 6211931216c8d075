// Vectors and matrices against ERFA's own vector/matrix routines, which
// evaluate every sum of products in the same index order as ours: the results
// must agree to 4 ulps (EXPECT_DOUBLE_EQ), the margin only allowing a
// compiler's fused multiply-add.

#include "orvel/coordinates/MatrixMN.h"
#include "orvel/coordinates/VectorND.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <type_traits>

namespace orvel {
namespace {

using V3 = VectorND<double, 3>;
using M3 = MatrixMN<double, 3, 3>;

// Checks the arithmetic, layout and printing of VectorND and MatrixMN in two ways. Small cases
// worked by hand use exactly representable numbers and compare with EXPECT_EQ, which settles
// element order, signs and factor order. Random cases then run the same operations through ERFA's
// C routines on plain arrays copied from the operands. The generators are seeded with constants,
// so a failure repeats with the same operands. These assertions stop compilation before any test
// runs if the types stop being bare blocks of doubles.
static_assert(std::is_trivially_copyable_v<V3>, "vectors are copied as plain values");
static_assert(std::is_trivially_copyable_v<M3>, "matrices are copied as plain values");
static_assert(sizeof(V3) == 3 * sizeof(double), "no padding or extra members");
static_assert(sizeof(M3) == 9 * sizeof(double), "no padding or extra members");

// The generator comes in by reference and advances nine steps, filling row by row. Passing it by
// value would give the same matrix at every call, and a and b in the product test would be equal.
M3 randomMatrix(std::mt19937_64& g) {
    std::uniform_real_distribution<double> u(-10.0, 10.0);
    M3 m;
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j)
            m(i, j) = u(g);
    return m;
}

V3 randomVector(std::mt19937_64& g) {
    std::uniform_real_distribution<double> u(-1e8, 1e8);
    return V3(u(g), u(g), u(g));
}

// Takes the reference as a true 3 by 3 array, so an argument of another shape does not compile. A
// mismatch is reported with its indices and the loop goes on, so one failure shows every wrong
// element.
void expectMatrixEq(const M3& got, const double (&want)[3][3]) {
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j)
            EXPECT_DOUBLE_EQ(got(i, j), want[i][j]) << "element (" << i << ", " << j << ")";
}

TEST(VectorND, DefaultIsZeroAndElementsKeepTheirOrder) {
    V3 z;
    EXPECT_EQ(z, V3(0, 0, 0));
    V3 v(1.5, -2, 3.25);
    EXPECT_EQ(v.x(), 1.5);
    EXPECT_EQ(v.y(), -2.0);
    EXPECT_EQ(v.z(), 3.25);
    EXPECT_EQ(v[0], 1.5);
    EXPECT_EQ(V3(std::array<double, 3>{1.5, -2, 3.25}), v);
    EXPECT_EQ(v.array()[2], 3.25);
    double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_NE(V3(nan, 0, 0), V3(nan, 0, 0)) << "NaN elements never compare equal";
}

TEST(VectorND, ArithmeticByHand) {
    V3 a(1, 2, 3), b(-4, 0.5, 8);
    EXPECT_EQ(a + b, V3(-3, 2.5, 11));
    EXPECT_EQ(a - b, V3(5, 1.5, -5));
    EXPECT_EQ(-a, V3(-1, -2, -3));
    EXPECT_EQ(2.0 * a, V3(2, 4, 6));
    EXPECT_EQ(a * 2.0, V3(2, 4, 6));
    EXPECT_EQ(a / 2.0, V3(0.5, 1, 1.5));
    // By hand: 1 * -4 + 2 * 0.5 + 3 * 8 = 21, and the norm on the next line is sqrt(4 + 9 + 36) =
    // 7. Both are exact in doubles, so no tolerance is needed.
    EXPECT_EQ(dot(a, b), 21.0);
    EXPECT_EQ(norm(V3(2, 3, 6)), 7.0);
    // Right-handed: x cross y = z, and the cyclic permutations.
    EXPECT_EQ(cross(V3(1, 0, 0), V3(0, 1, 0)), V3(0, 0, 1));
    EXPECT_EQ(cross(V3(0, 1, 0), V3(0, 0, 1)), V3(1, 0, 0));
    EXPECT_EQ(cross(V3(0, 0, 1), V3(1, 0, 0)), V3(0, 1, 0));
}

TEST(VectorND, DotCrossNormAgreeWithErfa) {
    std::mt19937_64 g(20261221);
    for (int n = 0; n < 200; ++n) {
        V3 a = randomVector(g), b = randomVector(g);
        double pa[3] = {a[0], a[1], a[2]}, pb[3] = {b[0], b[1], b[2]}, pc[3];
        EXPECT_DOUBLE_EQ(dot(a, b), eraPdp(pa, pb));
        EXPECT_DOUBLE_EQ(norm(a), eraPm(pa));
        eraPxp(pa, pb, pc);
        V3 c = cross(a, b);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_DOUBLE_EQ(c[i], pc[i]) << "cross product element " << i;
    }
}

TEST(MatrixMN, LayoutIsRowMajorLikeErfa) {
    M3 m(1, 2, 3, 4, 5, 6, 7, 8, 9);
    EXPECT_EQ(m(0, 1), 2.0);
    EXPECT_EQ(m(1, 0), 4.0);
    EXPECT_EQ(m(2, 1), 8.0);
    EXPECT_EQ(m.row(1), V3(4, 5, 6));
    // Column 1 picks the second element of each row, (2, 5, 8). With column-major storage row(1)
    // and col(1) would exchange their results.
    EXPECT_EQ(m.col(1), V3(2, 5, 8));
    double rows[3][3];
    m.toRows(rows);
    EXPECT_EQ(rows[1][2], 6.0);
    // Round trip: the array written by toRows and read back by the array constructor must restore
    // the same matrix, so both have to agree on which index is the row.
    EXPECT_EQ(M3(rows), m);
    EXPECT_EQ(M3(), M3(0, 0, 0, 0, 0, 0, 0, 0, 0));
    EXPECT_EQ(M3::identity(), M3(1, 0, 0, 0, 1, 0, 0, 0, 1));
    EXPECT_EQ(transpose(m), M3(1, 4, 7, 2, 5, 8, 3, 6, 9));
}

TEST(MatrixMN, AppliesToAColumnVectorOnItsRight) {
    // The quarter turn about z of the positions' conversions: rows (0, -1, 0), (1, 0, 0), (0, 0, 1).
    M3 rz90(0, -1, 0, 1, 0, 0, 0, 0, 1);
    EXPECT_EQ(rz90 * V3(1, 0, 0), V3(0, 1, 0));
    EXPECT_EQ(rz90 * V3(0, 1, 0), V3(-1, 0, 0));
    EXPECT_EQ(rz90 * rz90, M3(-1, 0, 0, 0, -1, 0, 0, 0, 1));
    // A non-symmetric product by hand: the order of the factors matters.
    M3 a(1, 2, 0, 0, 1, 0, 0, 0, 1), b(1, 0, 0, 3, 1, 0, 0, 0, 1);
    // First row of a * b: (1, 2, 0) on the columns of b gives 1 * 1 + 2 * 3 = 7 and 2 * 1 = 2. In
    // b * a the 7 moves to the second row: 3 * 2 + 1 * 1.
    EXPECT_EQ(a * b, M3(7, 2, 0, 3, 1, 0, 0, 0, 1));
    EXPECT_EQ(b * a, M3(1, 2, 0, 3, 7, 0, 0, 0, 1));
    // Rectangular shapes.
    MatrixMN<double, 2, 3> r(1, 2, 3, 4, 5, 6);
    // Row sums 1 + 2 + 3 = 6 and 4 + 5 + 6 = 15. The extra parentheses keep the comma of the
    // template arguments from splitting the macro's arguments.
    EXPECT_EQ(r * V3(1, 1, 1), (VectorND<double, 2>(6, 15)));
    EXPECT_EQ((transpose(r) * VectorND<double, 2>(1, 0)), V3(1, 2, 3));
}

TEST(MatrixMN, ProductsAgreeWithErfa) {
    std::mt19937_64 g(42);
    for (int n = 0; n < 200; ++n) {
        M3 a = randomMatrix(g), b = randomMatrix(g);
        V3 v = randomVector(g);
        double ra[3][3], rb[3][3], rc[3][3], pv[3] = {v[0], v[1], v[2]}, pw[3];
        a.toRows(ra);
        b.toRows(rb);
        eraRxr(ra, rb, rc);
        expectMatrixEq(a * b, rc);
        eraRxp(ra, pv, pw);
        V3 w = a * v;
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_DOUBLE_EQ(w[i], pw[i]) << "matrix times vector element " << i;
        // rc is reused for the transpose, which is possible only because the product it held has
        // already been compared.
        eraTr(ra, rc);
        expectMatrixEq(transpose(a), rc);
        eraTrxp(ra, pv, pw);
        w = transpose(a) * v;
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_DOUBLE_EQ(w[i], pw[i]) << "transpose times vector element " << i;
    }
}

TEST(VectorMatrixPrinting, UsesTheStreamFormatting) {
    std::ostringstream os;
    os << V3(1, 2.5, -3) << ' ' << M3::identity();
    // The matrix prints as a bracketed list of bracketed rows, and whole numbers appear without a
    // decimal point, as a stream prints doubles by default.
    EXPECT_EQ(os.str(), "[ 1, 2.5, -3 ] [ [ 1, 0, 0 ], [ 0, 1, 0 ], [ 0, 0, 1 ] ]");
}

} // namespace
} // namespace orvel
