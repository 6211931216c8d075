#pragma once
// JulianDayRaw: the two-part Julian day (whole day, fraction of the day).
//
// Every instant of the library is held as two doubles so that the fraction
// keeps its full resolution far from J2000: element 0 is the Julian day
// number as an integral double, element 1 the fraction in [0, 1). The Julian
// day counts from noon, so a fraction of 0 is 12:00 and 0.5 is 0:00 of the
// next calendar day. A NaN part marks the undefined instant and passes
// through every operation without an error.

#include <array>
#include <iosfwd>

namespace orvel {

using JulianDayRaw = std::array<double, 2>;

/// The floor used by the two-part arithmetic: the mathematical floor below
/// 2^52 in magnitude; a larger value, an infinity or a NaN is its own floor.
double floorJulianDayPart(double x);

/// The normalised pair of a + b (either may carry whole days and fractions);
/// the two fractional parts are summed with a single rounding.
/// The fraction of the result lies in [0, 1) for every finite input, also
/// when a fractional part rounds up to 1 (a = -1e-20 gives (0, 0)). A NaN
/// input gives (NaN, NaN); an infinite one an infinite day and a NaN fraction.
/// Never throws.
JulianDayRaw makeJulianDayRaw(double a, double b);

/// Checks that element 0 is integral and element 1 lies in [0, 1); a NaN part
/// passes. Throws std::logic_error naming the faulty element. Changes nothing.
void ensureWellFormated(const JulianDayRaw& jdr);

/// jdr + d days (any sign): checks jdr, then adds the whole days of d to the
/// day part and the rest to the fraction, renormalised.
JulianDayRaw addJulianDayRawDt(const JulianDayRaw& jdr, double d_days);

/// jdr + s seconds (any sign): checks jdr first. When the time of day of jdr
/// and s both lie on the nanosecond grid (within the rounding of the
/// fraction, 2e-11 s), the sum is formed in whole nanoseconds and the
/// fraction of the result is the correctly rounded one, so that repeated
/// steps of whole or decimal seconds never drift (86400 steps of 1 s from
/// (N, 0) end exactly at (N + 1, 0)). Otherwise s / 86400 days are added as
/// in addJulianDayRawDt.
JulianDayRaw addJulianDayRawSeconds(const JulianDayRaw& jdr, double s_seconds);

/// (a[0] - b[0]) + (a[1] - b[1]) in days, without checks.
double differenceJulianDayRawDays(const JulianDayRaw& a, const JulianDayRaw& b);

/// Writes "[ ", element 0, ", ", element 1, " ]". Element 0 is written as an
/// integer when it is integral and within the 32-bit range, otherwise with the
/// stream's floating format (so NaN and huge days print as doubles).
std::ostream& operator<<(std::ostream& os, const JulianDayRaw& jdr);

} // namespace orvel
