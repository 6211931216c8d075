#include "orvel/units/NormalizeAngle.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace orvel {

namespace {

constexpr int kIntMin = std::numeric_limits<int>::min();
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Beyond this many periods from the range, normalizeAngle reduces with fmod instead of stepping.
constexpr double kStepPeriods = 4.0;
// Bound on the steps after the reduction; the stepping of a value within kStepPeriods of the range
// takes at most kStepPeriods + 1 of them.
constexpr int kMaxSteps = 8;
// |seconds| (or |minutes|) from which the reduction by whole periods is done with fmod first:
// below 2^52 every product and remainder of the carry is exact in doubles and fits in 64-bit integers.
constexpr double kExactLimit = 4503599627370496.0;

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}
std::int64_t floorMod(std::int64_t a, std::int64_t b) {
    return a - floorDiv(a, b) * b;
}

// floatDiv60 with a 64-bit quotient, for |x| < kExactLimit.
void div60Wide(double x, std::int64_t& q, double& r) {
    const double qd = std::floor(x / 60.0);
    q = static_cast<std::int64_t>(qd);
    r = x - static_cast<double>(q * 60);
    if (r >= 60.0) {
        r -= 60.0;
        ++q;
    } else if (r <= -60.0) {
        r += 60.0;
        --q;
    }
}

// The range wraps unless it is the whole field range (-2147483648, 2147483647).
bool wraps(std::int64_t lo, std::int64_t hi) {
    return hi - lo < std::int64_t(kIntMax) - kIntMin;
}

AngleXMSRaw nonFiniteXMS(double seconds) {
    const std::int32_t f = seconds < 0 ? internal::kMinusInfiniteField : internal::kUndefinedField;
    return AngleXMSRaw::fromFieldsUnchecked(f, f, seconds);
}
AngleXMRaw nonFiniteXM(double minutes) {
    return AngleXMRaw::fromFieldsUnchecked(
        minutes < 0 ? internal::kMinusInfiniteField : internal::kUndefinedField, minutes);
}

} // namespace

double normalizeAngle(double x, std::tuple<double, double> range) noexcept {
    // A NaN or an infinity is returned as it is, before any stepping: no step
    // could bring it into range and none must be tried (it would never end).
    if (!std::isfinite(x))
        return x;
    const double lo = std::get<0>(range), hi = std::get<1>(range);
    const double w = hi - lo;
    if (!std::isfinite(w))
        return x; // no bounds: every value is left as it is
    if (x >= lo && x < hi)
        return x;
    if (x < lo - kStepPeriods * w || x >= hi + kStepPeriods * w)
        x = lo + std::fmod(x - lo, w); // exact remainder, in (lo - w, hi)
    for (int i = 0; x < lo && i < kMaxSteps; ++i)
        x += w;
    for (int i = 0; x >= hi && i < kMaxSteps; ++i)
        x -= w;
    // Only a range too narrow for its magnitude (w below the spacing of doubles near lo) gets here.
    if (x < lo || x >= hi)
        x = lo;
    return x;
}

std::pair<int, double> floatDiv60(double x) noexcept {
    const double qd = std::floor(x / 60.0);
    int q;
    double r;
    if (qd >= kIntMin && qd <= kIntMax) {
        q = static_cast<int>(qd);
        r = x - static_cast<double>(std::int64_t(60) * q);
    } else {
        // The quotient does not fit in an int (or x is not finite): saturate, keep the rest in r.
        q = qd < 0 ? kIntMin : kIntMax;
        r = x - 60.0 * q;
    }
    if (r >= 60.0) {
        r -= 60.0;
        if (q < kIntMax)
            ++q;
    } else if (r <= -60.0) {
        r += 60.0;
        if (q > kIntMin)
            --q;
    }
    return {q, r};
}

AngleXMSRaw normalizeAngleXMSRaw(int units, int minutes, double seconds, std::tuple<int, int> range) {
    if (!std::isfinite(seconds))
        return nonFiniteXMS(seconds);
    const std::int64_t lo = std::get<0>(range), hi = std::get<1>(range);
    const bool wrap = wraps(lo, hi);
    double s = seconds;
    if (std::fabs(s) >= kExactLimit) {
        if (!wrap)
            return nonFiniteXMS(s < 0 ? -kInf : kInf);           // the hours cannot fit in 32 bits
        s = std::fmod(s, static_cast<double>(hi - lo) * 3600.0); // whole periods removed, exactly
    }
    // Carry the seconds: floor remainder, then the minutes into the units, all in 64 bits.
    std::int64_t q;
    double r;
    div60Wide(s, q, r);
    std::int64_t m = std::int64_t(minutes) + q;
    if (r < 0) {
        r += 60.0;
        --m;
        if (r >= 60.0) { // a negative remainder too small to show beside 60
            r -= 60.0;
            ++m;
        }
    }
    std::int64_t u = std::int64_t(units) + floorDiv(m, 60);
    m = floorMod(m, 60);
    // Now value = u + m/60 + r/3600 with 0 <= m < 60 and 0 <= r < 60, so value lies in [lo, hi)
    // exactly when u does: the wrap compares integers and cannot loop.
    if (wrap)
        u = lo + floorMod(u - lo, hi - lo);
    else if (u < kIntMin || u > kIntMax)
        return nonFiniteXMS(u < 0 ? -kInf : kInf);
    // One sign: a negative value takes negative minutes and seconds.
    if (u < 0 && (m > 0 || r > 0)) {
        if (r > 0) {
            const double borrowed = r - 60.0;
            if (borrowed > -60.0) {
                r = borrowed;
                ++m;
            } else {
                r = 0.0; // r too small to show beside 60
            }
        }
        if (m > 0) {
            m -= 60;
            ++u;
        }
    }
    checkIfSameSign(int(u), int(m), r);
    return AngleXMSRaw::fromFieldsUnchecked(std::int32_t(u), std::int32_t(m), r);
}

AngleXMRaw normalizeAngleXMRaw(int units, double minutes, std::tuple<int, int> range) {
    if (!std::isfinite(minutes))
        return nonFiniteXM(minutes);
    const std::int64_t lo = std::get<0>(range), hi = std::get<1>(range);
    const bool wrap = wraps(lo, hi);
    double mi = minutes;
    if (std::fabs(mi) >= kExactLimit) {
        if (!wrap)
            return nonFiniteXM(mi < 0 ? -kInf : kInf);
        mi = std::fmod(mi, static_cast<double>(hi - lo) * 60.0);
    }
    std::int64_t q;
    double r;
    div60Wide(mi, q, r);
    std::int64_t u = std::int64_t(units) + q;
    if (r < 0) {
        r += 60.0;
        --u;
        if (r >= 60.0) {
            r -= 60.0;
            ++u;
        }
    }
    if (wrap)
        u = lo + floorMod(u - lo, hi - lo);
    else if (u < kIntMin || u > kIntMax)
        return nonFiniteXM(u < 0 ? -kInf : kInf);
    if (u < 0 && r > 0) {
        const double borrowed = r - 60.0;
        if (borrowed > -60.0) {
            r = borrowed;
            ++u;
        } else {
            r = 0.0;
        }
    }
    checkIfSameSign(int(u), r);
    return AngleXMRaw::fromFieldsUnchecked(std::int32_t(u), r);
}

namespace internal {

namespace {
// v must be finite; true when its truncation fits in an int.
bool fitsInt(double v) {
    return v > -2147483649.0 && v < 2147483648.0;
}
} // namespace

AngleXMSRaw splitToXMS(double v, std::tuple<double, double> range) noexcept {
    v = normalizeAngle(v, range);
    if (std::isnan(v))
        return AngleXMSRaw::undefined();
    if (!std::isfinite(v) || !fitsInt(v))
        return nonFiniteXMS(v < 0 ? -kInf : kInf);
    const int units = static_cast<int>(v);
    const double x = (v - units) * 60.0;
    const int minutes = static_cast<int>(x);
    const double seconds = (x - minutes) * 60.0;
    return AngleXMSRaw::fromFieldsUnchecked(units, minutes, seconds);
}

AngleXMRaw splitToXM(double v, std::tuple<double, double> range) noexcept {
    v = normalizeAngle(v, range);
    if (std::isnan(v))
        return AngleXMRaw::undefined();
    if (!std::isfinite(v) || !fitsInt(v))
        return nonFiniteXM(v < 0 ? -kInf : kInf);
    const int units = static_cast<int>(v);
    return AngleXMRaw::fromFieldsUnchecked(units, (v - units) * 60.0);
}

} // namespace internal

} // namespace orvel
