#include "BracketRefinement.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace orvel::internal {

std::optional<ParabolaVertex> leastOfNearParabola(const std::function<double(double)>& g, double x0,
                                                  const std::vector<double>& halfWidths) {
    double x = x0;
    double least = 0.0;
    for (const double h : halfWidths) {
        const double gMinus = g(x - h);
        const double g0 = g(x);
        const double gPlus = g(x + h);
        const double curvature = gPlus - 2.0 * g0 + gMinus;
        if (!std::isfinite(gMinus) || !std::isfinite(g0) || !std::isfinite(gPlus) || !(curvature > 0.0))
            return std::nullopt;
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
        if (std::fabs(fc) < std::fabs(fb)) {
            a = b;
            b = c;
            c = a;
            fa = fb;
            fb = fc;
            fc = fa;
        }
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
        b += std::fabs(d) > tol ? d : (m > 0.0 ? tol : -tol);
        fb = f(b);
        if (std::isnan(fb))
            throw std::runtime_error("The refinement of an eclipse contact met a value that is not a number");
        if ((fb > 0.0) == (fc > 0.0)) {
            c = a;
            fc = fa;
            d = b - a;
            e = d;
        }
    }
}

} // namespace orvel::internal
