/*
 * Builds a table of Chebyshev polynomial values, with derivatives on request, and forms series
 * sums from it. The constructor and prepare() both fill the table through build(), which points t_
 * and dt_ at inline or heap storage. The sums and chebyshevIntegral() only read that table, so
 * they need a basis already prepared for the right x with enough terms, and the derivative sums
 * need one built with derivatives.
 */
#include "Chebyshev.h"

namespace orvel::ephemfile::internal {

ChebyshevBasis::ChebyshevBasis(double x, int n, bool withDerivative) {
    build(x, n, withDerivative);
}

void ChebyshevBasis::prepare(double x, int n, bool withDerivative) {
    // Equal x give equal bases (0.0 and -0.0 differ only in the sign of terms that are zero); a NaN x
    // never matches.
    if (n == n_ && x == x_ && (hasDerivative_ || !withDerivative) && n_ > 0)
        return;
    build(x, n, withDerivative);
}

void ChebyshevBasis::build(double x, int n, bool withDerivative) {
    n_ = n;
    x_ = x;
    hasDerivative_ = withDerivative;
    if (n <= kInline) {
        t_ = inline_;
        dt_ = inline_ + kInline;
    } else {
        // resize() may move the buffer, so both pointers are taken from it afterwards.
        heap_.resize(2 * static_cast<std::size_t>(n));
        t_ = heap_.data();
        dt_ = heap_.data() + n;
    }
    if (n <= 0)
        return;
    t_[0] = 1.0;
    if (n > 1)
        t_[1] = x;
    const double twoX = x + x;
    if (n > 2)
        t_[2] = twoX * x - 1.0;
    if (n > 3)
        t_[3] = twoX * t_[2] - x;
    const double twoT2 = 2.0 * (n > 2 ? t_[2] : 0.0);
    int j = 4;
    // Each pass fills one even and one odd term, so an odd n leaves its last term to the statement
    // after the loop. For x = 0.5, twoT2 is -1 and T_4 = -1 * -0.5 - 1 = -0.5.
    for (; j + 1 < n; j += 2) {
        t_[j] = twoT2 * t_[j - 2] - t_[j - 4];
        t_[j + 1] = twoT2 * t_[j - 1] - t_[j - 3];
    }
    if (j < n)
        t_[j] = twoT2 * t_[j - 2] - t_[j - 4];
    // dt_ holds no valid derivatives after this return; hasDerivative_ being false makes prepare()
    // rebuild when a later caller wants them.
    if (!withDerivative)
        return;
    dt_[0] = 0.0;
    if (n > 1)
        dt_[1] = 1.0;
    for (int k = 2; k < n; ++k)
        dt_[k] = 2.0 * t_[k - 1] + twoX * dt_[k - 1] - dt_[k - 2];
}

namespace {

// Sum of c[j] b[j] for first <= j < n, highest term first.
double sumDown(const double* c, const double* b, int first, int n) {
    double sum = 0.0;
    for (int j = n - 1; j >= first; --j)
        sum += c[j] * b[j];
    return sum;
}

// The same three times, for c, c + stride and c + 2 stride, side by side.
void sumDown3(const double* c, int stride, const double* b, int first, int n, double* out) {
    const double* c1 = c + stride;
    const double* c2 = c1 + stride;
    double s0 = 0.0, s1 = 0.0, s2 = 0.0;
    for (int j = n - 1; j >= first; --j) {
        s0 += c[j] * b[j];
        s1 += c1[j] * b[j];
        s2 += c2[j] * b[j];
    }
    out[0] = s0;
    out[1] = s1;
    out[2] = s2;
}

} // namespace

double ChebyshevBasis::value(const double* c, int count) const {
    return sumDown(c, t_, 0, count);
}

// T'_0 = 0, so the derivative sums start at j = 1.
double ChebyshevBasis::derivative(const double* c) const {
    return sumDown(c, dt_, 1, n_);
}

void ChebyshevBasis::value3(const double* c, int stride, double* out) const {
    sumDown3(c, stride, t_, 0, n_, out);
}

void ChebyshevBasis::derivative3(const double* c, int stride, double* out) const {
    sumDown3(c, stride, dt_, 1, n_, out);
}

double chebyshevIntegral(const ChebyshevBasis& basis, const double* c, int n) {
    const double* t = basis.t();
    double sum = 0.0;
    for (int j = n - 1; j >= 0; --j) {
        double integral;
        double atZero;
        // The general formula divides by j - 1 and reads t[j - 1], so j = 0 and j = 1 need their
        // own forms. At j = 3 it gives T_4/8 - T_2/4, whose value at zero is 1/8 + 1/4 = 0.375.
        if (j == 0) {
            integral = t[1];
            atZero = 0.0;
        } else if (j == 1) {
            integral = t[2] / 4.0;
            atZero = -0.25;
        } else {
            integral = (t[j + 1] / (j + 1) - t[j - 1] / (j - 1)) / 2.0;
            // T_k(0) is 1, 0, -1, 0, 1, ... for k = 0, 1, 2, ...
            auto tZero = [](int k) { return (k % 2 != 0) ? 0.0 : ((k / 2) % 2 == 0 ? 1.0 : -1.0); };
            atZero = (tZero(j + 1) / (j + 1) - tZero(j - 1) / (j - 1)) / 2.0;
        }
        sum += c[j] * (integral - atZero);
    }
    return sum;
}

} // namespace orvel::ephemfile::internal
