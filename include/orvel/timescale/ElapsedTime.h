#pragma once
// ElapsedTime: a duration whose unit is chosen at run time.
//
// The units are "HMS" (hours, minutes, seconds), "HM" (hours, minutes),
// "Day", "Hour", "Minute" and "Second" (identifiers 16, 19, 23, 24, 25, 26).
// The value is the angle variant of the units area: a double for the four
// decimal units, AngleXMRaw for "HM", AngleXMSRaw for "HMS", every field
// carrying the sign of the duration; hours are never wrapped into a day.
// A default elapsed time holds 0.0 with no unit (the record (44, 44, none)).
//
// Errors (std::runtime_error unless noted):
// - "Invalid unit identifier  <id>" for an identifier outside 1 to 45;
// - "Unit <name> is not in the list HMS, HM, Day, Hour, Minute, Second", or the
//   name look-up's own error for an identifier without a name (44 included);
// - makeElapsedTime with "HM" or "HMS": "This unit is not suitable to create
//   an ElapsedTime: HM" (or HMS);
// - std::logic_error "internal error : Unsupported type (function
//   convertUnitDynToStatic)" for a value whose alternative does not belong to
//   its unit;
// - getTyped<Day>() in another unit: "The elapsed time is expressed in
//   Dyn.<unit> but request in Day".

#include "orvel/units/AngleXMSRaw.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/UnitRuntime.h"
#include "orvel/units/UnitStatic.h"

#include <iosfwd>
#include <type_traits>

namespace orvel {

class ElapsedTime : public ScalarQuantity<AngleValue, UnitElapsedTime> {
public:
    using Base = ScalarQuantity<AngleValue, UnitElapsedTime>;

    /// 0.0 with no unit.
    ElapsedTime() : Base(AngleValue(0.0), UnitElapsedTime()) {}
    ElapsedTime(const AngleXMRaw& value, HMRaw<19> unit) : Base(AngleValue(value), UnitElapsedTime(unit)) {}
    ElapsedTime(const AngleXMSRaw& value, HMSRaw<16> unit) : Base(AngleValue(value), UnitElapsedTime(unit)) {}
    ElapsedTime(const ScalarQuantity<AngleXMRaw, HMRaw<19>>& q) : ElapsedTime(q.data(), q.cunit<0>()) {}
    ElapsedTime(const ScalarQuantity<AngleXMSRaw, HMSRaw<16>>& q) : ElapsedTime(q.data(), q.cunit<0>()) {}
    ElapsedTime(const Base& q) : Base(q) {}
    ElapsedTime& operator=(const Base& q) {
        Base::operator=(q);
        return *this;
    }

    /// The same duration in `unit` (one of the six); the target is checked
    /// before the source. NaN gives NaN in the decimal units and the undefined
    /// value in "HM" and "HMS"; an infinite or out-of-range hour value gives
    /// the saturated fields (2147483647 or -2147483648) with an infinite last
    /// field of its sign.
    ElapsedTime convertTo(Unit::eUnit unit) const;

    /// The duration as a static quantity; only ScalarQuantity<double, Day> from
    /// an elapsed time already in "Day" (no conversion is made).
    template <class U> ScalarQuantity<double, U> getTyped() const {
        static_assert(std::is_same_v<U, Day>, "an elapsed time is read back in days only");
        return ScalarQuantity<double, U>(typedDays());
    }

private:
    double typedDays() const;
};

/// value in "Second", "Minute", "Hour" or "Day" (the double stored unchanged).
ElapsedTime makeElapsedTime(double value, Unit::eUnit unit);

/// The value, " [", the unit's "Dyn." name, "]".
std::ostream& operator<<(std::ostream& os, const ElapsedTime& t);

} // namespace orvel
