#pragma once
// convertUnit between two static units of one kind.
//
// convertUnit(dst, dstUnit, src, srcUnit) sets dst to src, read in srcUnit,
// expressed in dstUnit, and ends with dstUnit's normalisation. It exists for
// every pair of angle units (AngleConversion.h), of distance units and of the
// decimal duration units; pairs across kinds do not compile. A unit into
// itself copies the value unchanged. Non-finite values pass through every
// decimal conversion (the wrap into a bounded range turns them into NaN, see
// NormalizeAngle.h); NaN into a sexagesimal unit gives its undefined value.
//
// Distances (1 au = 1.495978707e11 m, TenMm = 10000 km), in this order:
//   AU -> Km  1.495978707e11 v / 1000       Km -> AU     v / 1.495978707e11 * 1000
//   TenMm->Km 1e4 v                         Km -> TenMm  v / 10000
//   AU->TenMm v 1.495978707e11 / 1000 / 10000
//   TenMm->AU v 10000 / 1.495978707e11 * 1000
// Durations (a day is 86400 s, an hour 3600 s, a minute 60 s): Second -> Day
// v / 86400, Day -> Second 86400 v, and likewise for Minute and Hour (an hour
// and a second being also angle units, Hour <-> Second uses the angle
// formulas, which are the same products).

#include "orvel/units/AngleConversion.h"
#include "orvel/units/UnitStatic.h"

#include <type_traits>

namespace orvel {

namespace internal {

template <typename U> constexpr Unit::eUnit sid() noexcept {
    return StaticUnitId<U>::value;
}

template <typename UD, typename US> constexpr bool isAnglePair() noexcept {
    return isAngleId(sid<UD>()) && isAngleId(sid<US>());
}
template <typename UD, typename US> constexpr bool isDistancePair() noexcept {
    return isDistanceId(sid<UD>()) && isDistanceId(sid<US>());
}
constexpr bool isDecimalDurationId(Unit::eUnit id) noexcept {
    return id >= 23 && id <= 26;
}
template <typename UD, typename US> constexpr bool isDurationPair() noexcept {
    return isDecimalDurationId(sid<UD>()) && isDecimalDurationId(sid<US>()) && !isAnglePair<UD, US>();
}

template <typename UD, typename US> constexpr double convertDistance(double v) noexcept {
    constexpr auto d = sid<UD>(), s = sid<US>();
    if constexpr (d == s)
        return v;
    else if constexpr (d == 1 && s == 4)
        return (v * 1.495978707e11) / 1000.0;
    else if constexpr (d == 1 && s == 5)
        return 10000.0 * v;
    else if constexpr (d == 4 && s == 1)
        return (v / 1.495978707e11) * 1000.0;
    else if constexpr (d == 4 && s == 5)
        return ((v * 10000.0) / 1.495978707e11) * 1000.0;
    else if constexpr (d == 5 && s == 1)
        return v / 10000.0;
    else
        return ((v * 1.495978707e11) / 1000.0) / 10000.0;
}

/// Seconds in one unit of a decimal duration tag.
constexpr double secondsPer(Unit::eUnit id) noexcept {
    return id == 23 ? 86400.0 : id == 24 ? 3600.0 : id == 25 ? 60.0 : 1.0;
}

template <typename UD, typename US> constexpr double convertDuration(double v) noexcept {
    constexpr double sd = secondsPer(sid<UD>()), ss = secondsPer(sid<US>());
    if constexpr (sd == ss)
        return v;
    else if constexpr (ss > sd)
        return (ss / sd) * v; // 86400 v, 1440 v, 24 v, 60 v
    else
        return v / (sd / ss); // v / 86400, v / 1440, v / 24, v / 60
}

} // namespace internal

/// Angles: the formula of the pair (AngleConversion.h).
template <typename TD, typename UD, typename TS, typename US>
std::enable_if_t<internal::isAnglePair<UD, US>()> convertUnit(TD& dst, UD&, const TS& src, const US&) {
    static_assert(std::is_same_v<TD, typename UnitStorage<double, UD>::value_type>,
                  "value type of the target");
    static_assert(std::is_same_v<TS, typename UnitStorage<double, US>::value_type>,
                  "value type of the source");
    dst = internal::convertAngle<US, UD>(src);
}

/// Distances: Km, AU, TenMm.
template <typename UD, typename US>
std::enable_if_t<internal::isDistancePair<UD, US>()> convertUnit(double& dst, UD&, const double& src,
                                                                 const US&) noexcept {
    dst = internal::convertDistance<UD, US>(src);
}

/// Decimal durations: Day, Hour, Minute, Second.
template <typename UD, typename US>
std::enable_if_t<internal::isDurationPair<UD, US>()> convertUnit(double& dst, UD&, const double& src,
                                                                 const US&) noexcept {
    dst = internal::convertDuration<UD, US>(src);
}

} // namespace orvel
