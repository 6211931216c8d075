#pragma once
// AngleXMSRaw and AngleXMRaw: sexagesimal values held as fields.
//
// AngleXMSRaw: units (degrees or hours, int32), minutes (int32), seconds
// (double). AngleXMRaw: units (int32), decimal minutes (double). Which of
// degrees or hours is meant is told by the unit tag that goes with the value.
//
// Conventions:
// 1. One sign: every field carries the sign of the value (a zero field goes
//    with either sign); a normalised value has |minutes| < 60 and
//    |seconds| < 60 (NormalizeAngle.h).
// 2. Undefined value: integer fields 2147483647 and a NaN last field. A last
//    field of +infinity gives 2147483647 integer fields, -infinity
//    -2147483648; the last field keeps its NaN or infinity.
// 3. Comparisons: == when the integer fields are equal and the floating
//    fields compare equal (a NaN field is never equal); < and > are
//    lexicographic over the fields; <= is == or <, >= is == or >.
// 4. operator<< writes "[ units, minutes, seconds ]" with the stream's own
//    number formatting.
//
// Throws std::runtime_error when the fields of a finite value break the
// one-sign rule (messages in the constructors' comments).

#include <cmath>
#include <cstdint>
#include <iosfwd>
#include <limits>

namespace orvel {

namespace internal {
constexpr std::int32_t kUndefinedField = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMinusInfiniteField = std::numeric_limits<std::int32_t>::min();
} // namespace internal

struct AngleXMSRaw {
    std::int32_t units = 0;
    std::int32_t minutes = 0;
    double seconds = 0.0;

    /// (0, 0, 0).
    constexpr AngleXMSRaw() noexcept = default;

    /// Stores the fields. For finite seconds the one-sign rule is checked (checkIfSameSign); NaN or
    /// +infinite seconds set both integer fields to 2147483647, -infinite seconds to -2147483648.
    /// Throws std::runtime_error "the three components of Angle?MS should be of the same sign: [ u, m, s ]"
    /// (seconds with "%f").
    AngleXMSRaw(int units, int minutes, double seconds);

    /// The undefined value (2147483647, 2147483647, NaN).
    static AngleXMSRaw undefined() noexcept;

    /// Stores the fields without any check (for values already known to be one-signed).
    static constexpr AngleXMSRaw fromFieldsUnchecked(std::int32_t u, std::int32_t m, double s) noexcept {
        AngleXMSRaw a;
        a.units = u;
        a.minutes = m;
        a.seconds = s;
        return a;
    }
};

struct AngleXMRaw {
    std::int32_t units = 0;
    double minutes = 0.0;

    /// (0, 0).
    constexpr AngleXMRaw() noexcept = default;

    /// Stores the fields. For finite minutes, units * minutes < 0 fails; NaN or +infinite minutes set the
    /// units to 2147483647, -infinite minutes to -2147483648.
    /// Throws std::runtime_error "the two components of AngleDM should be of the same sign: [ u, m ]".
    AngleXMRaw(int units, double minutes);

    /// The undefined value (2147483647, NaN).
    static AngleXMRaw undefined() noexcept;

    static constexpr AngleXMRaw fromFieldsUnchecked(std::int32_t u, double m) noexcept {
        AngleXMRaw a;
        a.units = u;
        a.minutes = m;
        return a;
    }
};

/// Throws the one-sign error unless units * minutes >= 0, minutes * seconds >= 0 and units * seconds >= 0.
void checkIfSameSign(int units, int minutes, double seconds);
/// Throws the one-sign error of the minutes form when units * minutes < 0.
void checkIfSameSign(int units, double minutes);

/// Finiteness of the last field; the integer fields are not looked at.
inline bool isFinite(const AngleXMSRaw& a) noexcept {
    return std::isfinite(a.seconds);
}
inline bool isFinite(const AngleXMRaw& a) noexcept {
    return std::isfinite(a.minutes);
}

bool operator==(const AngleXMSRaw& a, const AngleXMSRaw& b) noexcept;
bool operator!=(const AngleXMSRaw& a, const AngleXMSRaw& b) noexcept;
bool operator<(const AngleXMSRaw& a, const AngleXMSRaw& b) noexcept;
bool operator>(const AngleXMSRaw& a, const AngleXMSRaw& b) noexcept;
bool operator<=(const AngleXMSRaw& a, const AngleXMSRaw& b) noexcept;
bool operator>=(const AngleXMSRaw& a, const AngleXMSRaw& b) noexcept;

bool operator==(const AngleXMRaw& a, const AngleXMRaw& b) noexcept;
bool operator!=(const AngleXMRaw& a, const AngleXMRaw& b) noexcept;
bool operator<(const AngleXMRaw& a, const AngleXMRaw& b) noexcept;
bool operator>(const AngleXMRaw& a, const AngleXMRaw& b) noexcept;
bool operator<=(const AngleXMRaw& a, const AngleXMRaw& b) noexcept;
bool operator>=(const AngleXMRaw& a, const AngleXMRaw& b) noexcept;

/// "[ units, minutes, seconds ]" and "[ units, minutes ]" with the stream's number formatting.
std::ostream& operator<<(std::ostream& os, const AngleXMSRaw& a);
std::ostream& operator<<(std::ostream& os, const AngleXMRaw& a);

} // namespace orvel
