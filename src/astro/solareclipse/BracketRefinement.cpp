/*
 * Offers three numerical refinements that work purely through a caller's callback on offsets. One
 * slides a three-point parabola towards a minimum and gives up with an empty result when the shape
 * does not fit. The other two close in on a sign change: the scan version predicts the root from a
 * cubic through neighbouring samples, polishes it with secant steps, and hands whatever bracket is
 * left to the general bracketed solver. That solver also takes scans too short for a cubic, so
 * both root finders need end values of opposite signs.
 */
#include "BracketRefinement.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace orvel::internal {

std::optional<ParabolaVertex> leastOfNearParabola(const std::function<double(double)>& g, double x0,
                                                  const std::vector<double>& halfWidths) {
    double x = x0;
    // With no half-widths, g is never called and the result is x0 with this zero.
    double least = 0.0;
    for (const double h : halfWidths) {
        const double gMinus = g(x - h);
        const double g0 = g(x);
        const double gPlus = g(x + h);
        const double curvature = gPlus - 2.0 * g0 + gMinus;
        if (!std::isfinite(gMinus) || !std::isfinite(g0) || !std::isfinite(gPlus) || !(curvature > 0.0))
            return std::nullopt;
        // For g = (x - 1)^2 at x = 0 with h = 2, the values 9, 1, 1 give curvature 8 and shift 1,
        // the exact vertex; the least value becomes 1 - 64 / 8 / 8 = 0.
        const double shift = 0.5 * h * (gMinus - gPlus) / curvature;
        if (!(std::fabs(shift) <= 1.5 * h))
            return std::nullopt;
        x += shift;
        least = g0 - 0.125 * (gPlus - gMinus) * (gPlus - gMinus) / curvature;
    }
    return ParabolaVertex{x, least};
}

double rootInBracket(const std::function<double(double)>& f, double a, double b, double fa, double fb,
                     double tolerance) {
    constexpr int kMaxEvaluations = 100;
    constexpr double kEps = std::numeric_limits<double>::epsilon();
    double c = a;
    double fc = fa;
    double d = b - a;
    double e = d;
    for (int evaluations = 0;; ++evaluations) {
        // Keeps b as the end with the smaller residual; c is the end across the root and a the
        // previous iterate.
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
        // The epsilon term keeps the smallest step representable at b, even for a zero tolerance.
        const double tol = 2.0 * kEps * std::fabs(b) + 0.5 * tolerance;
        const double m = 0.5 * (c - b);
        if (std::fabs(m) <= tol || fb == 0.0)
            return b;
        if (evaluations == kMaxEvaluations)
            throw std::runtime_error("The refinement of an eclipse contact did not end within " +
                                     std::to_string(kMaxEvaluations) + " evaluations");
        if (std::fabs(e) < tol || std::fabs(fa) <= std::fabs(fb)) {
            d = m;
            e = m;
        } else {
            double s = fb / fa;
            double p;
            double q;
            if (a == c) {
                p = 2.0 * m * s;
                q = 1.0 - s;
            } else {
                const double qa = fa / fc;
                const double r = fb / fc;
                p = s * (2.0 * m * qa * (qa - r) - (b - a) * (r - 1.0));
                q = (qa - 1.0) * (r - 1.0) * (s - 1.0);
            }
            if (p > 0.0)
                q = -q;
            else
                p = -p;
            // e becomes the last step and s the one before it. Interpolation is accepted only
            // within about three quarters of the way from b to c and below half of s; otherwise
            // the step bisects.
            s = e;
            e = d;
            if (2.0 * p < 3.0 * m * q - std::fabs(tol * q) && p < std::fabs(0.5 * s * q)) {
                d = p / q;
            } else {
                d = m;
                e = m;
            }
        }
        a = b;
        fa = fb;
        // Moves at least tol, so that b can cross the root and shrink the bracket from the other
        // side.
        b += std::fabs(d) > tol ? d : (m > 0.0 ? tol : -tol);
        fb = f(b);
        if (std::isnan(fb))
            throw std::runtime_error("The refinement of an eclipse contact met a value that is not a number");
        // b and c now share a sign, so the previous point a, which lies across the root, takes
        // over as c.
        if ((fb > 0.0) == (fc > 0.0)) {
            c = a;
            fc = fa;
            d = b - a;
            e = d;
        }
    }
}

namespace {

/// The cubic through four points in Newton's form.
struct Cubic {
    double x[4];
    double c[4];

    Cubic(const double* xs, const double* fs) {
        for (int i = 0; i < 4; ++i) {
            x[i] = xs[i];
            c[i] = fs[i];
        }
        // i runs downwards so that c[i - 1] still holds the lower-order difference. The four
        // abscissae must be distinct.
        for (int j = 1; j < 4; ++j)
            for (int i = 3; i >= j; --i)
                c[i] = (c[i] - c[i - 1]) / (x[i] - x[i - j]);
    }
    /// The value and the slope at t (Horner's scheme on the Newton form).
    void at(double t, double& value, double& slope) const {
        value = c[3];
        slope = 0.0;
        for (int i = 2; i >= 0; --i) {
            // The slope must be updated first, since it needs the value from before this step.
            slope = slope * (t - x[i]) + value;
            value = value * (t - x[i]) + c[i];
        }
    }
};

/// The root of the cubic in [lo, hi], where its values flo and fhi have opposite signs: Newton's
/// method kept inside the bracket by bisection.
double cubicRoot(const Cubic& p, double lo, double hi, double flo, double fhi) {
    double x = lo - flo * (hi - lo) / (fhi - flo);
    const bool rising = fhi > flo;
    for (int i = 0; i < 60; ++i) {
        double v;
        double s;
        p.at(x, v, s);
        if (v == 0.0)
            return x;
        if ((v > 0.0) == rising)
            hi = x;
        else
            lo = x;
        double next = x - v / s;
        // Written negated so that a NaN or infinite step from a zero slope also falls back to the
        // midpoint.
        if (!(next > lo && next < hi))
            next = 0.5 * (lo + hi);
        if (std::fabs(next - x) <= 1e-12 * (1.0 + std::fabs(x)))
            return next;
        x = next;
    }
    return x;
}

} // namespace

double rootFromScan(const std::function<double(double)>& f, const std::vector<double>& xs,
                    const std::vector<double>& fs, std::size_t k, double tolerance) {
    double lo = xs[k];
    double hi = xs[k + 1];
    double flo = fs[k];
    double fhi = fs[k + 1];
    // Also keeps the unsigned xs.size() - 4 below from wrapping around.
    if (xs.size() < 4)
        return rootInBracket(f, lo, hi, flo, fhi, tolerance);
    // Centres the four samples on the bracket and shifts them inwards at the ends: with 10
    // samples, k = 5 uses 4 to 7 and k = 8 uses 6 to 9.
    const std::size_t first = std::min(k == 0 ? 0 : k - 1, xs.size() - 4);
    const Cubic cubic(&xs[first], &fs[first]);
    const bool rising = fhi > flo;
    // Keeps the tightest bracket of the points evaluated.
    const auto narrow = [&](double x, double v) {
        if ((v > 0.0) == rising) {
            hi = x;
            fhi = v;
        } else {
            lo = x;
            flo = v;
        }
    };
    double x = cubicRoot(cubic, lo, hi, flo, fhi);
    double slope = 0.0;
    {
        double value = 0.0;
        cubic.at(x, value, slope);
    }
    double previousX = 0.0;
    double previousF = 0.0;
    constexpr int kMaxSteps = 4;
    for (int step = 0; step < kMaxSteps && x > lo && x < hi; ++step) {
        const double fx = f(x);
        if (std::isnan(fx))
            throw std::runtime_error("The refinement of an eclipse contact met a value that is not a number");
        if (fx == 0.0)
            return x;
        narrow(x, fx);
        // From the second step on, the slope comes from the last two values of f instead of the
        // cubic.
        if (step > 0)
            slope = (fx - previousF) / (x - previousX);
        const double next = x - fx / slope;
        if (!std::isfinite(next))
            break;
        if (std::fabs(next - x) <= tolerance)
            return x;
        previousX = x;
        previousF = fx;
        x = next;
    }
    // narrow kept flo and fhi in step with lo and hi, so the ends need no new evaluation.
    return rootInBracket(f, lo, hi, flo, fhi, tolerance);
}

} // namespace orvel::internal
