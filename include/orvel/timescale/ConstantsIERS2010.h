#pragma once
// ConstantsIERS2010<T>: the defining constants of the relativistic time
// scales (IAU 2000 resolution B1.9, IAU 2006 resolution B3; IERS
// Conventions 2010, chapter 10).

#include <array>

namespace orvel {

template <class T> struct ConstantsIERS2010 {
    /// d(TT)/d(TCG) = 1 - L_G.
    static constexpr T L_G = T(6.969290134e-10);
    static constexpr T oneMinusL_G = T(0.999999999303071);
    /// d(TDB)/d(TCB) = 1 - L_B.
    static constexpr T L_B = T(1.550519768e-8);
    static constexpr T oneMinusL_B = T(0.9999999844948023);
    /// TDB0 in seconds, and in days (TDB0 / 86400).
    static constexpr T TDB0_s = T(-6.55e-5);
    static constexpr T TDB0_days = T(-7.581018518518519e-10);
    /// T0 = 1977 January 1.0 TAI as a TT two-part Julian day (2443144.5003725).
    static constexpr std::array<T, 2> JulianDayT0{T(2443144), T(0.5003725)};
};

} // namespace orvel
