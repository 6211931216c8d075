#pragma once
// The conversion of an angle between two static angle units.
//
// Every conversion is one straight-line formula, evaluated in IEEE double
// precision in the order written. The source gives six measures: D degrees,
// H hours, R radians, M arcminutes, A arcseconds, T seconds of time; the
// target takes one of them (decimal targets), or splits D or H into fields
// (sexagesimal targets). With x the source double, (d, m[, s]) or (h, m[, s])
// the source fields, d' = d + (m + s/60)/60 (d + m/60 for DM), h' likewise:
//
// clang-format off
// source   D                  H      R                       M                   A                   T
// Rad      57.29577951308232x 12x/pi x                       3437.7467707849396x 206264.80624709636x A/15
// Deg*     x                  D/15   0.017453292519943295x   60x                 3600x               A/15
// Arcmin   x/60               D/15   0.0002908882086657216x  x                   60x                 A/15
// Arcsec   x/3600             D/15   4.84813681109536e-06x   x/60                x                   A/15
// DMS*     d'                 D/15   d' 0.017453292519943295 (60d + m) + s/60    (3600d + 60m) + s   A/15
// DM*      d'                 D/15   d' 0.017453292519943295 60d + m             3600d + 60m         A/15
// HMS*,HM* 15h'               D/15   h' pi / 12              900h'               54000h'             A/15
// Hour*    ((3600x)15)/3600   D/15   A 4.84813681109536e-06  A/60                (3600x)15           3600x
// Second   15x/3600           D/15   A 4.84813681109536e-06  A/60                15x                 x
// clang-format on
//
//   target  Rad R, Deg D, Deg360 D in [0, 360), Deg180 D in [-180, 180),
//           Arcmin M, Arcsec A, Second T, Hour T/3600, Hour24 T/3600 in [0, 24),
//           DM*/DMS* fields of D, HM*/HMS* fields of H (HM12/HMS12 [-12, 12),
//           HM24/HMS24 [0, 24), HM/HMS unbounded).
//
// Three rules come first: a unit into itself is copied unchanged (no
// normalisation); DM360 <-> DM180 and DMS360 <-> DMS180 carry the fields into
// the target's range (normalizeAngleXM[S]Raw); the HM units among themselves
// and the HMS units among themselves likewise. So a bounded target receives a
// value inside its range from every other unit whenever the value is finite.
// NaN gives NaN in decimal units and the undefined value in sexagesimal ones.

#include "orvel/units/AngleXMSRaw.h"
#include "orvel/units/NormalizeAngle.h"
#include "orvel/units/UnitStatic.h"
#include "orvel/units/UnitStorage.h"

#include <type_traits>

namespace orvel {
namespace internal {

constexpr double kPi = 3.141592653589793;

/// The six measures of a source value.
struct AngleMeasures {
    double D, H, R, M, A, T;
};

template <typename S> constexpr bool isAngleTag() noexcept {
    return isAngleId(StaticUnitId<S>::value);
}

template <typename S>
inline AngleMeasures angleMeasures(const typename UnitStorage<double, S>::value_type& v) {
    constexpr Unit::eUnit id = StaticUnitId<S>::value;
    AngleMeasures m{};
    if constexpr (id == 6) { // Rad
        const double x = v;
        m.D = 57.29577951308232 * x;
        m.H = (12.0 * x) / kPi;
        m.R = x;
        m.M = 3437.7467707849396 * x;
        m.A = 206264.80624709636 * x;
        m.T = m.A / 15.0;
    } else if constexpr (id == 7 || id == 8 || id == 9) { // Deg, Deg360, Deg180
        const double x = v;
        m.D = x;
        m.H = m.D / 15.0;
        m.R = 0.017453292519943295 * x;
        m.M = 60.0 * x;
        m.A = 3600.0 * x;
        m.T = m.A / 15.0;
    } else if constexpr (id == 10) { // Arcmin
        const double x = v;
        m.D = x / 60.0;
        m.H = m.D / 15.0;
        m.R = 0.0002908882086657216 * x;
        m.M = x;
        m.A = 60.0 * x;
        m.T = m.A / 15.0;
    } else if constexpr (id == 11) { // Arcsec
        const double x = v;
        m.D = x / 3600.0;
        m.H = m.D / 15.0;
        m.R = 4.84813681109536e-06 * x;
        m.M = x / 60.0;
        m.A = x;
        m.T = m.A / 15.0;
    } else if constexpr (id == 12 || id == 14) { // DMS360, DMS180
        const double d = v.units, mi = v.minutes, s = v.seconds;
        const double dp = d + (mi + s / 60.0) / 60.0;
        m.D = dp;
        m.H = m.D / 15.0;
        m.R = dp * 0.017453292519943295;
        m.M = (d * 60.0 + mi) + s / 60.0;
        m.A = (d * 3600.0 + mi * 60.0) + s;
        m.T = m.A / 15.0;
    } else if constexpr (id == 13 || id == 15) { // DM360, DM180
        const double d = v.units, mi = v.minutes;
        const double dp = d + mi / 60.0;
        m.D = dp;
        m.H = m.D / 15.0;
        m.R = dp * 0.017453292519943295;
        m.M = d * 60.0 + mi;
        m.A = d * 3600.0 + mi * 60.0;
        m.T = m.A / 15.0;
    } else if constexpr (id >= 16 && id <= 21) { // HMS*, HM*
        double hp;
        if constexpr (id <= 18)
            hp = v.units + (v.minutes + v.seconds / 60.0) / 60.0;
        else
            hp = v.units + v.minutes / 60.0;
        m.D = hp * 15.0;
        m.H = m.D / 15.0;
        m.R = (hp * kPi) / 12.0;
        m.M = hp * 900.0;
        m.A = hp * 54000.0;
        m.T = m.A / 15.0;
    } else if constexpr (id == 22 || id == 24) { // Hour24, Hour
        const double x = v;
        m.D = ((x * 3600.0) * 15.0) / 3600.0;
        m.H = m.D / 15.0;
        m.A = (3600.0 * x) * 15.0;
        m.R = m.A * 4.84813681109536e-06;
        m.M = m.A / 60.0;
        m.T = 3600.0 * x;
    } else { // Second
        static_assert(id == 26, "not an angle unit");
        const double x = v;
        m.D = (15.0 * x) / 3600.0;
        m.H = m.D / 15.0;
        m.A = 15.0 * x;
        m.R = m.A * 4.84813681109536e-06;
        m.M = m.A / 60.0;
        m.T = x;
    }
    return m;
}

template <typename T>
inline typename UnitStorage<double, T>::value_type angleFromMeasures(const AngleMeasures& m) {
    constexpr Unit::eUnit id = StaticUnitId<T>::value;
    if constexpr (id == 6)
        return m.R;
    else if constexpr (id == 7)
        return m.D;
    else if constexpr (id == 8)
        return normalizeAngle(m.D, {0.0, 360.0});
    else if constexpr (id == 9)
        return normalizeAngle(m.D, {-180.0, 180.0});
    else if constexpr (id == 10)
        return m.M;
    else if constexpr (id == 11)
        return m.A;
    else if constexpr (id == 26)
        return m.T;
    else if constexpr (id == 24)
        return m.T / 3600.0;
    else if constexpr (id == 22)
        return normalizeAngle(m.T / 3600.0, {0.0, 24.0});
    else if constexpr (id == 12 || id == 14)
        return convertAngleToXMS(m.D, T());
    else if constexpr (id == 13 || id == 15)
        return convertAngleToXM(m.D, T());
    else if constexpr (id >= 16 && id <= 18)
        return convertAngleToXMS(m.H, T());
    else {
        static_assert(id >= 19 && id <= 21, "not an angle unit");
        return convertAngleToXM(m.H, T());
    }
}

/// The sexagesimal family of an identifier: the pairs that carry fields without a decimal value.
constexpr int sexagesimalFamily(Unit::eUnit id) noexcept {
    if (id == 12 || id == 14)
        return 1; // DMS360, DMS180
    if (id == 13 || id == 15)
        return 2; // DM360, DM180
    if (id >= 16 && id <= 18)
        return 3; // HMS units
    if (id >= 19 && id <= 21)
        return 4; // HM units
    return 0;
}

/// The angle v of static unit S in static unit T.
template <typename S, typename T>
inline typename UnitStorage<double, T>::value_type
convertAngle(const typename UnitStorage<double, S>::value_type& v) {
    constexpr Unit::eUnit sid = StaticUnitId<S>::value, tid = StaticUnitId<T>::value;
    static_assert(isAngleId(sid) && isAngleId(tid), "both units must be angle units");
    if constexpr (sid == tid) {
        return v;
    } else if constexpr (sexagesimalFamily(sid) != 0 && sexagesimalFamily(sid) == sexagesimalFamily(tid)) {
        if constexpr (sexagesimalFamily(sid) == 1 || sexagesimalFamily(sid) == 3)
            return normalizeAngleXMSRaw(v.units, v.minutes, v.seconds, fieldRange<T>());
        else
            return normalizeAngleXMRaw(v.units, v.minutes, fieldRange<T>());
    } else {
        return angleFromMeasures<T>(angleMeasures<S>(v));
    }
}

} // namespace internal
} // namespace orvel
