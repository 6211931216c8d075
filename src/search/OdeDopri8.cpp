/*
 * Integrates a system of differential equations from x to an end abscissa with an adaptive
 * Dormand-Prince method. Each attempted step yields solutions of orders 8 and 7 from the same
 * stages; their difference estimates the error, which decides whether the step is kept and how
 * long the next one is. The settings hold the tolerance, the maximum step and the end abscissa in
 * that order, and x, y and h are updated in place.
 */
#include "orvel/search/OdeDopri8.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "orvel/search/Dopri8Coefficients.h"

namespace orvel {

namespace {

constexpr double kUnitRoundoff = 2.220446049250313e-16; // 2^-52
constexpr int kMaxSteps = 2000;                         // attempted steps of one call
constexpr double kMinInitialStep = 1e-10;

std::string formatF(double v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%f", v);
    return buffer;
}

// Throws when the attempts, rejected ones included, exceed the limit, or when the step is so small
// beside x that 3 % of it is lost in rounding.
void checkDopriFail(int nstep, double x, double h) {
    const std::string head = "OdeDopri8: Impossible numerical integration:\nExit for X=" + formatF(x);
    if (nstep > kMaxSteps) {
        throw std::runtime_error(head + ". Too much steps");
    }
    if (x + 0.03 * h == x) {
        throw std::runtime_error(head + ". Step has become too small, step : " + formatF(h));
    }
}

} // namespace

template <typename T>
void OdeDopri8::integrateFunction(const OdeFunctionT<T>& f, std::uint64_t n, std::vector<T>& y, T& x,
                                  std::vector<T>& /*work*/, T& h, std::vector<T>& settings) const {
    if (settings.size() < 3) {
        throw std::invalid_argument("OdeDopri8: the settings should hold the tolerance, the maximum step and "
                                    "the end abscissa");
    }
    if (y.size() < n) {
        throw std::invalid_argument("OdeDopri8: the state holds fewer values than the number of equations");
    }
    const auto& tab = internal::dopri8Table();
    constexpr int S = internal::Dopri8Table::stages;
    const T xend = settings[2];
    const T hmax = std::fabs(settings[1]);
    // The tolerance is not allowed below 13 roundoff units, about 2.9e-15.
    const T eps = std::max<T>(settings[0], 13 * kUnitRoundoff);
    const T posneg = std::signbit(xend - x) ? T(-1) : T(1);
    // The sign of h comes from the direction to the end, not from the caller: from x = 0 to -100
    // with a maximum of 10, h = 60 becomes -10.
    h = posneg * std::min<T>(hmax, std::max<T>(kMinInitialStep, std::fabs(h)));

    const std::size_t m = static_cast<std::size_t>(n);
    std::vector<std::vector<T>> k(S, std::vector<T>(m));
    std::vector<T> stage(m);
    std::vector<T> y8(m);
    std::vector<T> y7(m);
    int nstep = 0;

    for (;;) {
        checkDopriFail(nstep, x, h);
        const T t = std::min(std::fabs(x), std::fabs(xend));
        const T endTolerance = t < 1 ? kUnitRoundoff : t * kUnitRoundoff;
        if (std::fabs(xend - x) <= endTolerance) {
            return;
        }
        bool last = false;
        // The step is cut to land on the end: at x = 95 with h = 10 and an end of 100, h becomes
        // 5. The factor posneg makes the test hold for backward integration too.
        if ((x + h - xend) * posneg >= 0) {
            h = xend - x;
            last = true;
        }
        // Evaluated outside the retry loop because a rejected step leaves x and y unchanged, so
        // the first stage stays valid.
        f(n, x, y, k[0]);
        bool rejected = false;
        for (;;) {
            ++nstep;
            const T xph = x + h;
            for (int s = 1; s < S; ++s) {
                for (std::size_t i = 0; i < m; ++i) {
                    T sum = 0;
                    for (int j = 0; j < s; ++j) {
                        sum += tab.a[s][j] * k[j][i];
                    }
                    stage[i] = y[i] + h * sum;
                }
                f(n, s >= 11 ? xph : x + tab.c[s] * h, stage, k[s]);
            }
            T errSum = 0;
            for (std::size_t i = 0; i < m; ++i) {
                T s8 = 0;
                T s7 = 0;
                for (int j = 0; j < S; ++j) {
                    s8 += tab.b8[j] * k[j][i];
                    s7 += tab.b7[j] * k[j][i];
                }
                y8[i] = y[i] + h * s8;
                y7[i] = y[i] + h * s7;
                // The floor of 1e-6 keeps components near zero from dividing by almost nothing.
                const T sc = std::max({2 * kUnitRoundoff / eps, std::fabs(y[i]), std::fabs(y8[i]), T(1e-6)});
                const T e = (y8[i] - y7[i]) / sc;
                errSum += e * e;
            }
            const T err = std::sqrt(errSum / static_cast<T>(n));
            // An error equal to the tolerance gives a factor of 1.11, so the next step is 0.9 h.
            // The bounds let a step shrink to a third or grow sixfold at most.
            T fac = std::pow(err / eps, T(0.125)) / T(0.9);
            fac = fac < 3 ? std::max<T>(fac, T(1) / 6) : T(3); // a NaN factor takes 3
            T hnew = h / fac;
            if (err > eps) {
                h = hnew;
                rejected = true;
                // The shortened step no longer reaches the end, so the loop must go on after it
                // succeeds.
                last = false;
                checkDopriFail(nstep, x, hnew);
                continue;
            }
            std::copy(y8.begin(), y8.end(), y.begin());
            x = x + h;
            if (std::fabs(hnew) > hmax) {
                hnew = posneg * hmax;
            }
            // After a rejection the next step may not exceed the one just accepted, which avoids
            // growing straight back into another rejection.
            if (rejected) {
                hnew = posneg * std::min(std::fabs(h), std::fabs(hnew));
            }
            // On return h holds the proposal for a further step, not the length of the last one.
            h = hnew;
            break;
        }
        if (last) {
            return;
        }
    }
}

template void OdeDopri8::integrateFunction<double>(const OdeFunction&, std::uint64_t, std::vector<double>&,
                                                   double&, std::vector<double>&, double&,
                                                   std::vector<double>&) const;

} // namespace orvel
