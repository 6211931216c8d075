/*
 * Advances a system of differential equations by one step of the given size h. Each level crosses
 * the whole step with the modified midpoint rule, using more substeps than the level before, and a
 * rational extrapolation towards zero substep size combines the levels. The work ends when two
 * successive estimates agree, or after the last level; h itself is not adapted.
 */
#include "orvel/search/OdeBulirsch1966.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

namespace orvel {

namespace {

constexpr int kLevels = 16;
// Bounds the extrapolation to the latest seven levels, and with it the length of a table row.
constexpr int kColumns = 7;
constexpr double kConvergence = 1e-14; // relative to the component's scale
constexpr std::array<int, kLevels> kSubsteps = {2,  4,  6,  8,   12,  16,  24,  32,
                                                48, 64, 96, 128, 192, 256, 384, 512};

} // namespace

template <typename T>
void OdeBulirsch1966::integrateFunction(const OdeFunctionT<T>& f, std::uint64_t n, std::vector<T>& y, T& x,
                                        std::vector<T>& work, T& h, std::vector<T>& scale) const {
    const std::size_t m = static_cast<std::size_t>(n);
    if (y.size() < m || work.size() < m || scale.size() < m) {
        throw std::invalid_argument(
            "OdeBulirsch1966: the state, work and scale vectors should hold one value "
            "per equation");
    }
    std::vector<T> dz0(m);
    f(n, x, y, dz0);
    // y receives the estimate of each level, so the starting state is kept apart for the next
    // level to restart from.
    const std::vector<T> ya(y.begin(), y.begin() + static_cast<std::ptrdiff_t>(m));
    const T H = h;
    const T xn = x + H;
    std::vector<T> yl(m);
    std::vector<T> ym(m);
    std::vector<std::array<T, kColumns>> table(m);
    for (auto& row : table) {
        row.fill(T(0));
    }

    for (int j = 1; j <= kLevels; ++j) {
        const int steps = kSubsteps[static_cast<std::size_t>(j - 1)];
        const T g = H / steps;
        for (std::size_t c = 0; c < m; ++c) {
            ym[c] = ya[c];
            yl[c] = ya[c] + g * dz0[c];
        }
        for (int i = 1; i < steps; ++i) {
            f(n, x + i * g, yl, work);
            for (std::size_t c = 0; c < m; ++c) {
                const T next = ym[c] + 2 * g * work[c];
                ym[c] = yl[c];
                yl[c] = next;
                // scale grows to the largest magnitude met along the step; the values passed in
                // act as its floor, and the convergence test is relative to it.
                if (std::fabs(next) > scale[c]) {
                    scale[c] = std::fabs(next);
                }
            }
        }
        f(n, xn, yl, work);
        const int K = std::min(j, kColumns);
        bool converged = j > 3;
        for (std::size_t c = 0; c < m; ++c) {
            // Here yl is the state at xn and ym the one a substep earlier; averaging them with the
            // end derivative damps the midpoint rule's oscillation.
            const T ta = (yl[c] + ym[c] + g * work[c]) / 2;
            auto& Tc = table[c];
            T v = Tc[0];
            Tc[0] = ta;
            T cc = ta;
            T w = ta;
            for (int k = 1; k < K; ++k) {
                // Squared because the midpoint rule's error runs in even powers of the substep. At
                // level 3 the ratios are 6/4 and 6/2, so d is 2.25 and then 9.
                const T ratio = static_cast<T>(steps) / kSubsteps[static_cast<std::size_t>(j - 1 - k)];
                const T d = ratio * ratio;
                const T b1 = d * v;
                T b = b1 - cc;
                T u = v;
                // A zero denominator skips the division and carries the old table entry on as the
                // correction.
                if (b != 0) {
                    b = (cc - v) / b;
                    u = cc * b;
                    cc = b1 * b;
                }
                v = Tc[static_cast<std::size_t>(k)];
                Tc[static_cast<std::size_t>(k)] = u;
                w = w + u;
            }
            // y[c] still holds the previous level's estimate, so this must precede the assignment
            // below. One component outside the tolerance is enough to ask for another level.
            if (j > 3 && std::fabs(y[c] - w) > kConvergence * scale[c]) {
                converged = false;
            }
            y[c] = w;
        }
        if (converged) {
            break;
        }
    }
    x = xn;
}

template void OdeBulirsch1966::integrateFunction<double>(const OdeFunction&, std::uint64_t,
                                                         std::vector<double>&, double&, std::vector<double>&,
                                                         double&, std::vector<double>&) const;

} // namespace orvel
