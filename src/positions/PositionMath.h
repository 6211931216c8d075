#pragma once
// Small vector and date helpers of the position computations (not for callers).

#include <cmath>

#include "orvel/coordinates/VectorND.h"
#include "orvel/timescale/JulianDay.h"
#include "orvel/timescale/JulianDayRaw.h"
#include "orvel/units/TimeScaleTag.h"

namespace orvel::internal {

inline double dot(const VectorND<double, 3>& a, const VectorND<double, 3>& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
inline double norm(const VectorND<double, 3>& a) {
    return std::sqrt(dot(a, a));
}
inline VectorND<double, 3> scaled(const VectorND<double, 3>& a, double s) {
    return VectorND<double, 3>(a[0] * s, a[1] * s, a[2] * s);
}

/// date + d days, split on floor(d) so that the fraction stays in [0, 1): the date is checked
/// (ensureWellFormated, std::logic_error when ill-formed) and the parts renormalised.
template <class S> JulianDay<S> shiftDays(const JulianDay<S>& date, double d_days) {
    const JulianDayRaw raw = date.data();
    ensureWellFormated(raw);
    const double f = std::floor(d_days);
    return JulianDay<S>(raw[0] + f, raw[1] + (d_days - f));
}
inline JulianDay<TDB> shiftTDB(const JulianDay<TDB>& date, double d_days) {
    return shiftDays(date, d_days);
}

} // namespace orvel::internal
