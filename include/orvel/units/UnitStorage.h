#pragma once
// UnitStorage<T, U>: how a value of unit U is held, and its normalisation.
//
// value_type is the type that holds a value of U: T (always double in the
// computations) for the decimal units, AngleXMSRaw for DMS360, DMS180 and the
// HMSRaw units, AngleXMRaw for DM360, DM180 and the HMRaw units, and the
// variant of the three for the run-time angle and elapsed-time units
// (UnitRuntime.h). normalize() brings a value into U's range: only
// DegreeRaw<8> (Deg360, [0, 360)) and DegreeRaw<9> (Deg180, [-180, 180)) wrap
// here, by normalizeAngle; every other unit returns the value unchanged (the
// bounded sexagesimal units and Hour24 are brought into range by the
// conversions that produce them).

#include "orvel/units/AngleXMSRaw.h"
#include "orvel/units/NormalizeAngle.h"
#include "orvel/units/UnitStatic.h"

#include <cmath>
#include <limits>

namespace orvel {

/// True when |x| is at most the largest finite double: false for NaN and both infinities.
inline bool isFinite(const double& x) noexcept {
    return std::fabs(x) <= std::numeric_limits<double>::max();
}

template <typename T> struct UnitStorageGeneric {
    using value_type = T;
    static constexpr const value_type& normalize(const value_type& v) noexcept { return v; }
};

template <typename T, typename U> struct UnitStorage : UnitStorageGeneric<T> {};

/// Deg360: wrapped into [0, 360).
template <> struct UnitStorage<double, DegreeRaw<8>> {
    using value_type = double;
    static double normalize(double v) noexcept { return normalizeAngle(v, {0.0, 360.0}); }
};
/// Deg180: wrapped into [-180, 180).
template <> struct UnitStorage<double, DegreeRaw<9>> {
    using value_type = double;
    static double normalize(double v) noexcept { return normalizeAngle(v, {-180.0, 180.0}); }
};

template <> struct UnitStorage<double, DMS360> : UnitStorageGeneric<AngleXMSRaw> {};
template <> struct UnitStorage<double, DMS180> : UnitStorageGeneric<AngleXMSRaw> {};
template <Unit::eUnit ID> struct UnitStorage<double, HMSRaw<ID>> : UnitStorageGeneric<AngleXMSRaw> {};
template <> struct UnitStorage<double, DM360> : UnitStorageGeneric<AngleXMRaw> {};
template <> struct UnitStorage<double, DM180> : UnitStorageGeneric<AngleXMRaw> {};
template <Unit::eUnit ID> struct UnitStorage<double, HMRaw<ID>> : UnitStorageGeneric<AngleXMRaw> {};

} // namespace orvel
