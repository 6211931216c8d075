/*
 * Holds the rules of raw sexagesimal values: a leading integer field followed by minutes and
 * seconds, or by decimal minutes alone. The constructors demand one common sign for finite input
 * and otherwise put markers in the integer fields. Comparisons go field by field and rely on that
 * common sign, without carrying or normalising anything.
 */
#include "orvel/units/AngleXMSRaw.h"

#include "MessageText.h"

#include <ostream>
#include <stdexcept>
#include <string>

namespace orvel {

// All three pairs are tested because a zero hides a conflict: for -1, 0, 5.0 the first two
// products are zero and only units times seconds, -5, shows it. Zero fields go with either sign.
void checkIfSameSign(int units, int minutes, double seconds) {
    // The integer product is formed in 64 bits: two 32-bit fields cannot overflow it.
    const bool ok = static_cast<std::int64_t>(units) * minutes >= 0 && double(minutes) * seconds >= 0 &&
                    double(units) * seconds >= 0;
    if (!ok)
        throw std::runtime_error("the three components of Angle?MS should be of the same sign: [ " +
                                 std::to_string(units) + ", " + std::to_string(minutes) + ", " +
                                 internal::fixed6(seconds) + " ]");
}

void checkIfSameSign(int units, double minutes) {
    if (double(units) * minutes < 0)
        throw std::runtime_error("the two components of AngleDM should be of the same sign: [ " +
                                 std::to_string(units) + ", " + internal::fixed6(minutes) + " ]");
}

AngleXMSRaw::AngleXMSRaw(int u, int m, double s) : units(u), minutes(m), seconds(s) {
    if (std::isfinite(s)) {
        checkIfSameSign(u, m, s);
    } else if (s < 0) {
        units = minutes = internal::kMinusInfiniteField;
    } else {
        // The seconds keep the infinity or NaN, so plus infinity and NaN share a marker but can
        // still be told apart.
        units = minutes = internal::kUndefinedField;
    }
}

AngleXMSRaw AngleXMSRaw::undefined() noexcept {
    return fromFieldsUnchecked(internal::kUndefinedField, internal::kUndefinedField,
                               std::numeric_limits<double>::quiet_NaN());
}

AngleXMRaw::AngleXMRaw(int u, double m) : units(u), minutes(m) {
    if (std::isfinite(m))
        checkIfSameSign(u, m);
    else
        units = m < 0 ? internal::kMinusInfiniteField : internal::kUndefinedField;
}

AngleXMRaw AngleXMRaw::undefined() noexcept {
    return fromFieldsUnchecked(internal::kUndefinedField, std::numeric_limits<double>::quiet_NaN());
}

bool operator==(const AngleXMSRaw& a, const AngleXMSRaw& b) noexcept {
    // Fields are compared, not angles: 1, 60, 0 differs from 2, 0, 0. NaN seconds make a value
    // unequal even to itself.
    return a.units == b.units && a.minutes == b.minutes && a.seconds == b.seconds;
}
bool operator!=(const AngleXMSRaw& a, const AngleXMSRaw& b) noexcept {
    return !(a == b);
}
bool operator<(const AngleXMSRaw& a, const AngleXMSRaw& b) noexcept {
    // For normalised values the field order is the angle order because the fields share one sign:
    // -1, -30, 0 sorts below -1, -10, 0.
    if (a.units != b.units)
        return a.units < b.units;
    if (a.minutes != b.minutes)
        return a.minutes < b.minutes;
    return a.seconds < b.seconds;
}
bool operator>(const AngleXMSRaw& a, const AngleXMSRaw& b) noexcept {
    return b < a;
}
bool operator<=(const AngleXMSRaw& a, const AngleXMSRaw& b) noexcept {
    // Built from == and < rather than from !(b < a), which could give true for NaN seconds.
    return a == b || a < b;
}
bool operator>=(const AngleXMSRaw& a, const AngleXMSRaw& b) noexcept {
    return a == b || a > b;
}

bool operator==(const AngleXMRaw& a, const AngleXMRaw& b) noexcept {
    return a.units == b.units && a.minutes == b.minutes;
}
bool operator!=(const AngleXMRaw& a, const AngleXMRaw& b) noexcept {
    return !(a == b);
}
bool operator<(const AngleXMRaw& a, const AngleXMRaw& b) noexcept {
    if (a.units != b.units)
        return a.units < b.units;
    return a.minutes < b.minutes;
}
bool operator>(const AngleXMRaw& a, const AngleXMRaw& b) noexcept {
    return b < a;
}
bool operator<=(const AngleXMRaw& a, const AngleXMRaw& b) noexcept {
    return a == b || a < b;
}
bool operator>=(const AngleXMRaw& a, const AngleXMRaw& b) noexcept {
    return a == b || a > b;
}

std::ostream& operator<<(std::ostream& os, const AngleXMSRaw& a) {
    return os << "[ " << a.units << ", " << a.minutes << ", " << a.seconds << " ]";
}
std::ostream& operator<<(std::ostream& os, const AngleXMRaw& a) {
    return os << "[ " << a.units << ", " << a.minutes << " ]";
}

} // namespace orvel
