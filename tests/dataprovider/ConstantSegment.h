#pragma once
// SPK segments of a body that stays put, for the tests of the ephemeris
// providers on small synthetic files.

#include "ephemfile/support/FileWriters.h"

namespace orvel::test {

/// A type 2 segment holding target at (x, y, z) km from centre, in one record
/// from startDay to endDay (days from J2000 TDB).
inline ephemtest::DafSegment constantSegment(int target, int centre, double x, double y, double z,
                                             double startDay, double endDay) {
    constexpr double kDay_s = 86400.0;
    ephemtest::DafSegment s;
    s.target = target;
    s.centre = centre;
    s.startSec = startDay * kDay_s;
    s.endSec = endDay * kDay_s;
    const double v[3] = {x, y, z};
    s.array = ephemtest::chebyshevArray(startDay * kDay_s, (endDay - startDay) * kDay_s, 1, 1, 3,
                                        [&](int, int k, int) { return v[k]; });
    return s;
}

} // namespace orvel::test
