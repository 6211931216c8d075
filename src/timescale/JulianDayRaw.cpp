#include "orvel/timescale/JulianDayRaw.h"

#include "timescale/TimescaleMessages.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <stdexcept>

namespace orvel {

namespace {

constexpr const char* kPath = "src/timescale/juliandayraw";
constexpr double kTwoPow52 = 4503599627370496.0;
constexpr double kSecondsPerDay = 86400.0;
constexpr double kNanosecondsPerDay = 86400e9;
constexpr std::int64_t kNanosecondsPerDayInt = 86400000000000LL;

// Largest distance (in nanoseconds) between a time and the nanosecond grid
// that still counts as "on the grid": a fraction of the day carries at most
// half an ulp (4.8e-12 s) and the product by 86400e9 another 7e-12 s.
constexpr double kGridToleranceNs = 0.02;

// Nearest whole number of nanoseconds to x_days * 86400e9 (x in [0, 1)) or
// to x_s * 1e9 (x in [0, 86400)), with the exact residual of the product.
bool onNanosecondGrid(double x, double scale, std::int64_t& ns) {
    const double hi = x * scale;
    const double lo = std::fma(x, scale, -hi);
    const double n = std::nearbyint(hi);
    if (std::fabs((hi - n) + lo) > kGridToleranceNs)
        return false;
    ns = static_cast<std::int64_t>(n);
    return true;
}

} // namespace

double floorJulianDayPart(double x) {
    if (!(std::fabs(x) < kTwoPow52))
        return x;
    return std::floor(x);
}

namespace {

// (w, fa + fb) with fa, fb in [0, 1), normalised. The carry does not round
// the sum in [1, 2), where the ulp is twice that of the result: the larger
// part is then at least 0.5, so big - 1 is exact and the fraction is rounded
// once, in its own range. NaN passes.
JulianDayRaw carry(double w, double fa, double fb) {
    const double f = fa + fb;
    if (!(f >= 1.0))
        return {w, f};
    const double big = fa > fb ? fa : fb;
    const double small = fa > fb ? fb : fa;
    const double g = (big - 1.0) + small;
    if (g >= 0.0)
        return {w + 1.0, g};
    // The exact sum lies a hair below 1: keep the day when the fraction can
    // say so, else it is the next day within rounding.
    const double below = 1.0 + g;
    if (below < 1.0)
        return {w, below};
    return {w + 1.0, 0.0};
}

// x split into its floor and the rest in [0, 1): a tiny negative x leaves
// x - floor(x) rounded to 1.0, and is then the next whole number.
void split(double x, double& whole, double& rest) {
    whole = floorJulianDayPart(x);
    rest = x - whole;
    if (rest >= 1.0) {
        whole += 1.0;
        rest = 0.0;
    }
}

} // namespace

JulianDayRaw makeJulianDayRaw(double a, double b) {
    double wa, fa, wb, fb;
    split(a, wa, fa);
    split(b, wb, fb);
    return carry(wa + wb, fa, fb);
}

void ensureWellFormated(const JulianDayRaw& jdr) {
    if (std::isnan(jdr[0]) || std::isnan(jdr[1]))
        return;
    if (jdr[0] != floorJulianDayPart(jdr[0]))
        throw std::logic_error(
            internal::located(kPath, 74, ": jdr[0]=" + internal::fixed6(jdr[0]) + " is not an integer"));
    if (jdr[1] >= 1.0 || jdr[1] < 0.0)
        throw std::logic_error(internal::located(
            kPath, 79, ": jdr[1]=" + internal::fixed6(jdr[1]) + " is not in range [0.0:1.0["));
}

JulianDayRaw addJulianDayRawDt(const JulianDayRaw& jdr, double d_days) {
    ensureWellFormated(jdr);
    // The whole days and the rest of d apart, the two fractions summed with
    // one rounding. A pair whose fraction is NaN or infinite (not checked
    // above) stays undefined.
    double w, r;
    split(d_days, w, r);
    if (!(jdr[1] >= 0.0 && jdr[1] < 1.0))
        return makeJulianDayRaw(jdr[0] + w, jdr[1] + r);
    return carry(jdr[0] + w, jdr[1], r);
}

JulianDayRaw addJulianDayRawSeconds(const JulianDayRaw& jdr, double s_seconds) {
    ensureWellFormated(jdr);
    if (std::isfinite(jdr[0]) && std::isfinite(jdr[1]) && std::fabs(s_seconds) < 1e15) {
        // Whole days of s apart, the rest in [0, 86400) seconds.
        double days = std::floor(s_seconds / kSecondsPerDay);
        double rest = std::fma(-days, kSecondsPerDay, s_seconds);
        if (rest < 0.0) {
            rest += kSecondsPerDay;
            days -= 1.0;
        } else if (rest >= kSecondsPerDay) {
            rest -= kSecondsPerDay;
            days += 1.0;
        }
        std::int64_t nsOfDay = 0;
        std::int64_t nsRest = 0;
        if (onNanosecondGrid(jdr[1], kNanosecondsPerDay, nsOfDay) && onNanosecondGrid(rest, 1e9, nsRest)) {
            std::int64_t total = nsOfDay + nsRest;
            while (total >= kNanosecondsPerDayInt) {
                total -= kNanosecondsPerDayInt;
                days += 1.0;
            }
            // total < 2^47 converts exactly; the quotient is correctly rounded.
            return makeJulianDayRaw(jdr[0] + days, static_cast<double>(total) / kNanosecondsPerDay);
        }
    }
    return addJulianDayRawDt(jdr, s_seconds / kSecondsPerDay);
}

double differenceJulianDayRawDays(const JulianDayRaw& a, const JulianDayRaw& b) {
    return (a[0] - b[0]) + (a[1] - b[1]);
}

std::ostream& operator<<(std::ostream& os, const JulianDayRaw& jdr) {
    os << "[ ";
    const double w = floorJulianDayPart(jdr[0]);
    if (jdr[0] - w <= 0.0 && w >= static_cast<double>(INT_MIN) && w <= static_cast<double>(INT_MAX))
        os << static_cast<int>(w);
    else
        os << jdr[0];
    os << ", " << jdr[1] << " ]";
    return os;
}

} // namespace orvel
