#pragma once
// TT - TAI = 32.184 s, the one constant offset between two time scales.
//
// It is written once, here, and added or removed only through the two
// functions below, so that every conversion between TAI and TT (direct, or
// inside a UTC conversion or a day start) gives the same pair to the last bit,
// and TAI -> TT -> TAI returns the day it started from whenever the time of
// day lies on the nanosecond grid.

#include "orvel/timescale/JulianDay.h"

namespace orvel {

/// TT - TAI in seconds (IAU 1991, exact by definition).
inline constexpr double kTTmTAI_s = 32.184;

/// TT - TAI as a quantity.
inline ScalarQuantity<double, Second> getTTmTAI() {
    return ScalarQuantity<double, Second>(kTTmTAI_s);
}

/// The TT instant of a TAI instant: TAI + 32.184 s (checks the pair).
inline JulianDay<TT> addTTmTAI(const JulianDay<TAI>& tai) {
    return JulianDay<TT>(tai.data() + getTTmTAI(), TT());
}

/// The TAI instant of a TT instant: TT - 32.184 s (checks the pair).
inline JulianDay<TAI> subtractTTmTAI(const JulianDay<TT>& tt) {
    return JulianDay<TAI>(tt.data() + ScalarQuantity<double, Second>(-kTTmTAI_s), TAI());
}

} // namespace orvel
