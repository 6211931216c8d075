#pragma once
// Rounding of angles and elapsed times at their last printed field.
//
// round<double>(value, unit, upper, last, n) rounds the value of an Angle or
// an ElapsedTime at the field `last` with n decimals, keeping its alternative
// and unit; the value formatting finds upper, last and n with the unit's
// round priority. `upper` is not used. By the unit's value type:
// 1. Decimal units (Rad, Deg, Deg360, Deg180, Arcmin, Arcsec, Hour, Hour24,
//    Second; for durations Day, Hour, Minute, Second): v becomes
//    round(v * 10^n) / 10^n, halves away from zero, `last` not looked at;
//    Deg360 is then wrapped into [0, 360) and Deg180 into [-180, 180), no
//    other unit (Hour24 23.996 at n = 2 gives 24).
// 2. Fields (units, minutes, seconds) of DMS360, DMS180, HMS, HMS12, HMS24
//    (durations: HMS): NaN seconds come back unchanged; `last` 'd' or 'h':
//    units +1 when minutes >= 30, -1 when minutes <= -30, minutes and seconds
//    0; 'i' or 'm': minutes +-1 likewise by the seconds, seconds 0; 's':
//    seconds rounded as in 1; then normalizeAngleXMSRaw into the unit's range
//    (HMS: no wrap), which carries 60 s into the minutes and so on.
// 3. Fields (units, minutes) of DM360, DM180, HM, HM12, HM24 (durations: HM):
//    NaN minutes unchanged; 'm': minutes rounded as in 1; 'd' or 'h': units
//    +-1 by the minutes, minutes 0; then normalizeAngleXMRaw.
// round<HMSRaw<16>> and round<HMRaw<19>> are rules 2 and 3 without a wrap,
// the forms the value formatting uses for HMS and HM values.
//
// When v * 10^n is not finite (n beyond the range of doubles) the value has
// no digit to round and comes back unchanged instead of NaN. A carry past the
// 32-bit integer fields gives the +-infinity value of the fields.
//
// Throws std::range_error "Invalid round field : '<decimal code of last>'"
// for a letter that the rule does not accept ("115" for 's' with a DM value),
// std::bad_variant_access for a value whose alternative does not match its
// unit, and the walk's std::runtime_error (VisitUnit.h) for a unit outside
// the angle or elapsed-time list.

#include "orvel/units/AngleXMSRaw.h"
#include "orvel/units/UnitRuntime.h"
#include "orvel/units/UnitStatic.h"

#include <cmath>
#include <variant>

namespace orvel {

// Keep std::round reachable by unqualified calls inside the namespace.
using std::round;

template <typename U> AngleXMSRaw round(const AngleXMSRaw& value, U unit, char upper, char last, int n);
template <typename U> AngleXMRaw round(const AngleXMRaw& value, U unit, char upper, char last, int n);

template <>
AngleXMSRaw round<HMSRaw<16>>(const AngleXMSRaw& value, HMSRaw<16> unit, char upper, char last, int n);
template <>
AngleXMRaw round<HMRaw<19>>(const AngleXMRaw& value, HMRaw<19> unit, char upper, char last, int n);

template <typename T>
std::variant<T, AngleXMRaw, AngleXMSRaw> round(const std::variant<T, AngleXMRaw, AngleXMSRaw>& value,
                                               UnitAngle unit, char upper, char last, int n);
template <typename T>
std::variant<T, AngleXMRaw, AngleXMSRaw> round(const std::variant<T, AngleXMRaw, AngleXMSRaw>& value,
                                               UnitElapsedTime unit, char upper, char last, int n);

extern template AngleValue round<double>(const AngleValue& value, UnitAngle unit, char upper, char last,
                                         int n);
extern template AngleValue round<double>(const AngleValue& value, UnitElapsedTime unit, char upper, char last,
                                         int n);

} // namespace orvel
