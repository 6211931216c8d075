#pragma once
// Chebyshev series of the first kind, their derivatives and antiderivatives,
// as used by every segment type of the ephemeris files.

#include <vector>

namespace orvel::ephemfile::internal {

/// The values T_j(x), j < n, and optionally the derivatives T'_j(x). The
/// values come from T_0 = 1, T_1 = x, T_2 = 2x^2 - 1, T_3 = 2x T_2 - x and
/// T_{j+2} = 2 T_2 T_j - T_{j-2}: the even and the odd terms form two chains
/// that run side by side, half as long as the three-term recurrence
/// T_{j+1} = 2x T_j - T_{j-1} (a few units of the last place apart from it for
/// |x| <= 1). The derivatives follow T'_{j+1} = 2 T_j + 2x T'_j - T'_{j-1}.
/// Small n uses storage inside the object; larger n the heap.
///
/// One basis serves every series of a record, and every segment of a chain
/// whose records share the date's x and the number of terms (the Moon and the
/// Earth about their barycentre in the DE files): prepare() rebuilds it only
/// when x, n or the need of derivatives differ.
class ChebyshevBasis {
public:
    /// An empty basis (size 0); prepare() fills it.
    ChebyshevBasis() = default;
    ChebyshevBasis(double x, int n, bool withDerivative);
    ChebyshevBasis(const ChebyshevBasis&) = delete;
    ChebyshevBasis& operator=(const ChebyshevBasis&) = delete;

    /// Makes this the basis of (x, n, withDerivative), keeping it when it is
    /// already (the same bits of x); with withDerivative false a basis that
    /// holds the derivatives too is kept.
    void prepare(double x, int n, bool withDerivative);
    const double* t() const { return t_; }
    const double* dt() const { return dt_; }
    int size() const { return n_; }

    /// Sum of c[j] T_j(x) for j < count (count <= size()), highest term first.
    double value(const double* c, int count) const;
    double value(const double* c) const { return value(c, n_); }
    /// Sum of c[j] T'_j(x) for j < size() (needs the derivatives).
    double derivative(const double* c) const;

    /// The three sums of value() (or derivative()) for the series c,
    /// c + stride and c + 2 stride, interleaved so that they run side by
    /// side; each sum is formed in the same order as by value().
    void value3(const double* c, int stride, double* out) const;
    void derivative3(const double* c, int stride, double* out) const;

private:
    static constexpr int kInline = 48;
    void build(double x, int n, bool withDerivative);
    int n_ = 0;
    double x_ = 0.0;
    bool hasDerivative_ = false;
    double inline_[2 * kInline];
    std::vector<double> heap_;
    double* t_ = inline_;
    double* dt_ = inline_ + kInline;
};

/// Sum over j < n of c[j] (I_j(x) - I_j(0)), where I_j is the antiderivative
/// of T_j with I_0 = T_1, I_1 = T_2 / 4, I_j = (T_{j+1}/(j+1) - T_{j-1}/(j-1)) / 2.
/// basis must hold T_0 .. T_n (n + 1 values).
double chebyshevIntegral(const ChebyshevBasis& basis, const double* c, int n);

} // namespace orvel::ephemfile::internal
