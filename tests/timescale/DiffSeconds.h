#pragma once
// The difference of two-part Julian days in seconds, for the tests that check
// conversions between time scales.

#include "orvel/timescale/JulianDayRaw.h"

namespace orvel::test {

/// a - (b1 + b2) in seconds, the whole days and the fractions subtracted apart.
inline double diffSeconds(const JulianDayRaw& a, double b1, double b2) {
    return ((a[0] - b1) + (a[1] - b2)) * 86400.0;
}

/// a - b in seconds.
inline double diffSeconds(const JulianDayRaw& a, const JulianDayRaw& b) {
    return diffSeconds(a, b[0], b[1]);
}

} // namespace orvel::test
