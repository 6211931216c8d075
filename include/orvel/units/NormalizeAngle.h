#pragma once
// Wrapping of angles into a range, and the split of decimal values into
// sexagesimal fields and back.
//
// normalizeAngle(x, (lo, hi)): x wrapped into [lo, hi) by whole periods
//   hi - lo: hi itself becomes lo, lo stays lo. Stepping period by period for
//   values near the range and a fmod reduction for values far from it give
//   the same results near the range and always terminate. A NaN or infinite
//   x is returned unchanged (NaN stays NaN, an infinity keeps its sign),
//   whatever the range. A range whose width is not finite, such as
//   (-DBL_MAX, DBL_MAX) for units without bounds, returns x unchanged.
// floatDiv60(x): (q, r) with q = floor(x / 60) as int and r = x - 60 q, moved
//   by one step of 60 when it falls outside (-60, 60); -30 gives (-1, 30).
//   When floor(x / 60) lies outside the int range the quotient saturates at
//   the int limit and r = x - 60 q keeps the rest (no undefined behaviour).
// normalizeAngleXMSRaw(u, m, s, (lo, hi)) and normalizeAngleXMRaw(u, m, (lo, hi)):
//   the unique one-sign fields of the value u + m/60 + s/3600 (u + m/60)
//   wrapped into [lo, hi) of the first field, the floating field being the
//   floor remainder of floatDiv60 moved by whole multiples of 60. The range
//   (-2147483648, 2147483647) does not wrap. The wrap compares the fields,
//   never a floating sum, so (359, 59, 59.99999999999) stays below 360.
//   A non-finite last field gives 2147483647 integer fields (NaN, +infinity)
//   or -2147483648 (-infinity), keeping the last field; a value whose first
//   field does not fit in 32 bits without a wrap gives the +-infinity value
//   (2147483647 or -2147483648 fields, +-infinity last field).
// convertAngleToXMS / convertAngleToXM: the decimal value (degrees for the DM
//   and DMS units, hours for the HM and HMS units) wrapped by normalizeAngle
//   into the unit's range, then split by truncation toward zero so that every
//   field carries the sign of the value; NaN gives the undefined value, a
//   value beyond the 32-bit first field the +-infinity value.
// convertUnitDegreeRaw: the decimal degrees (minutes + seconds/60)/60 + units
//   of a DMS value, times 15 for the HMS units.

#include "orvel/units/AngleXMSRaw.h"
#include "orvel/units/UnitStatic.h"

#include <limits>
#include <tuple>
#include <utility>

namespace orvel {

double normalizeAngle(double x, std::tuple<double, double> range) noexcept;

std::pair<int, double> floatDiv60(double x) noexcept;

/// Throws std::runtime_error only if the result failed the one-sign check, which does not happen for a
/// range with lo < hi.
AngleXMSRaw normalizeAngleXMSRaw(int units, int minutes, double seconds, std::tuple<int, int> range);
AngleXMRaw normalizeAngleXMRaw(int units, double minutes, std::tuple<int, int> range);

namespace internal {

/// The range of a sexagesimal or bounded decimal tag: (lo, hi) and whether it wraps. Units without bounds
/// give the no-wrap range of the fields, (-2147483648, 2147483647).
template <typename U> struct UnitRange {
    static constexpr bool bounded = false;
    static constexpr int lo = std::numeric_limits<int>::min();
    static constexpr int hi = std::numeric_limits<int>::max();
};
template <int LO, int HI> struct BoundedRange {
    static constexpr bool bounded = true;
    static constexpr int lo = LO;
    static constexpr int hi = HI;
};
template <> struct UnitRange<DegreeRaw<8>> : BoundedRange<0, 360> {};
template <> struct UnitRange<DegreeRaw<9>> : BoundedRange<-180, 180> {};
template <> struct UnitRange<DMS360> : BoundedRange<0, 360> {};
template <> struct UnitRange<DM360> : BoundedRange<0, 360> {};
template <> struct UnitRange<DMS180> : BoundedRange<-180, 180> {};
template <> struct UnitRange<DM180> : BoundedRange<-180, 180> {};
template <> struct UnitRange<HMSRaw<17>> : BoundedRange<-12, 12> {};
template <> struct UnitRange<HMRaw<20>> : BoundedRange<-12, 12> {};
template <> struct UnitRange<HMSRaw<18>> : BoundedRange<0, 24> {};
template <> struct UnitRange<HMRaw<21>> : BoundedRange<0, 24> {};
template <> struct UnitRange<HourRaw<22>> : BoundedRange<0, 24> {};

template <typename U> constexpr std::tuple<int, int> fieldRange() noexcept {
    return {UnitRange<U>::lo, UnitRange<U>::hi};
}
/// The decimal range for normalizeAngle: the unit's bounds, or the whole double axis.
template <typename U> constexpr std::tuple<double, double> decimalRange() noexcept {
    if constexpr (UnitRange<U>::bounded)
        return {double(UnitRange<U>::lo), double(UnitRange<U>::hi)};
    else
        return {std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max()};
}

AngleXMSRaw splitToXMS(double v, std::tuple<double, double> range) noexcept;
AngleXMRaw splitToXM(double v, std::tuple<double, double> range) noexcept;

template <typename U> constexpr bool isXMSTag() noexcept {
    constexpr auto id = StaticUnitId<U>::value;
    return id == 12 || id == 14 || (id >= 16 && id <= 18);
}
template <typename U> constexpr bool isXMTag() noexcept {
    constexpr auto id = StaticUnitId<U>::value;
    return id == 13 || id == 15 || (id >= 19 && id <= 21);
}

} // namespace internal

/// The fields of U (DMS360, DMS180, HMSRaw<16..18>) of the decimal value v (degrees or hours).
template <typename T, typename U> AngleXMSRaw convertAngleToXMS(T v, U) noexcept {
    static_assert(internal::isXMSTag<U>(), "convertAngleToXMS needs a degrees-minutes-seconds or HMS unit");
    return internal::splitToXMS(v, internal::decimalRange<U>());
}

/// The fields of U (DM360, DM180, HMRaw<19..21>) of the decimal value v (degrees or hours).
template <typename T, typename U> AngleXMRaw convertAngleToXM(T v, U) noexcept {
    static_assert(internal::isXMTag<U>(), "convertAngleToXM needs a degrees-minutes or HM unit");
    return internal::splitToXM(v, internal::decimalRange<U>());
}

/// out = the decimal degrees of the DMS360, DMS180 or HMSRaw value v.
template <typename T, typename U, Unit::eUnit ID>
void convertUnitDegreeRaw(T& out, DegreeRaw<ID>, const AngleXMSRaw& v, U) noexcept {
    static_assert(ID == 7, "convertUnitDegreeRaw gives plain degrees");
    static_assert(internal::isXMSTag<U>(), "convertUnitDegreeRaw reads a DMS or HMS value");
    double d = (v.minutes + v.seconds / 60.0) / 60.0 + v.units;
    if constexpr (internal::StaticUnitId<U>::value >= 16)
        d *= 15.0;
    out = normalizeAngle(d, internal::decimalRange<DegreeRaw<7>>());
}

} // namespace orvel
