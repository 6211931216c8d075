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

JulianDayRaw makeJulianDayRaw(double a, double b) {
    double wa = floorJulianDayPart(a);
    double fa = a - wa;
    double wb = floorJulianDayPart(b);
    double fb = b - wb;
    // A tiny negative part (-1e-20) leaves a - floor(a) rounded to 1.0: the
    // part is then the next whole day, within rounding.
    if (fa >= 1.0) {
        wa += 1.0;
        fa = 0.0;
    }
    if (fb >= 1.0) {
        wb += 1.0;
        fb = 0.0;
    }
    const double w = wa + wb;
    const double f = fa + fb; // in [0, 2); f - 1 below is exact
    if (f >= 1.0)
        return {w + 1.0, f - 1.0};
    return {w, f};
}

void ensureWellFormated(const JulianDayRaw& jdr) {
    if (std::isnan(jdr[0]) || std::isnan(jdr[1]))
        return;
    if (jdr[0] != floorJulianDayPart(jdr[0]))
        throw std::logic_error(internal::located(kPath, 74, ": jdr[0]=" + internal::formatFixed(jdr[0]) +
                                                                 " is not an integer"));
    if (jdr[1] >= 1.0 || jdr[1] < 0.0)
        throw std::logic_error(internal::located(kPath, 79, ": jdr[1]=" + internal::formatFixed(jdr[1]) +
                                                                 " is not in range [0.0:1.0["));
}

JulianDayRaw addJulianDayRawDt(const JulianDayRaw& jdr, double d_days) {
    ensureWellFormated(jdr);
    const double w = floorJulianDayPart(d_days);
    return makeJulianDayRaw(jdr[0] + w, jdr[1] + (d_days - w));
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
