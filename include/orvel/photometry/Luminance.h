#pragma once
// Luminance: a sky brightness carried in a table cell.
//
// A number with its run-time luminance unit (kind 45): 39 "NanoLambert" or
// 40 "MPSAS" (magnitudes per square arcsecond). A default luminance holds NaN
// with an unset unit (45, 45, no name). A plain value: copied by value, no
// heap use (the unit name points to static text).
//
// operator<< writes the number with the stream's current floating-point
// format, then " [", the unit's getName() ("Dyn." followed by the unit name,
// "Dyn." alone when unset) and "]": 21.5 in MPSAS prints 21.5 [Dyn.MPSAS].
// The value formatting prints the number only, through its format.

#include "orvel/units/Quantity.h"
#include "orvel/units/UnitRuntime.h"
#include "orvel/units/UnitStatic.h"

#include <ostream>

namespace orvel {

class Luminance : public ScalarQuantity<double, UnitLuminance> {
    using Base = ScalarQuantity<double, UnitLuminance>;

public:
    /// NaN, unset unit.
    Luminance() = default;
    /// The value in the given unit, stored as it is.
    Luminance(double value, const UnitLuminance& unit) : Base(value, unit) {}
    /// The value in nanolamberts.
    explicit Luminance(const ScalarQuantity<double, NanoLambert>& q) : Base(q.data(), UnitLuminance(NanoLambert{})) {}
    /// The value in magnitudes per square arcsecond.
    explicit Luminance(const ScalarQuantity<double, MPSAS>& q) : Base(q.data(), UnitLuminance(MPSAS{})) {}

    /// The number, in the unit of getUnit().
    double getValue() const noexcept { return data(); }
    const UnitLuminance& getUnit() const noexcept { return this->template cunit<0>(); }
};

inline std::ostream& operator<<(std::ostream& os, const Luminance& l) {
    return os << l.getValue() << " [" << l.getUnit().getName() << "]";
}

} // namespace orvel
