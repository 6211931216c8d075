#pragma once
// Angle: an angle whose unit is chosen at run time.
//
// A ScalarQuantity of the AngleValue variant (double, AngleXMRaw, AngleXMSRaw)
// with a UnitAngle. The alternative follows the unit: a double for Rad, Deg,
// Deg360, Deg180, Arcmin, Arcsec, Hour, Hour24, Second; an AngleXMRaw for
// DM360, DM180, HM, HM12, HM24; an AngleXMSRaw for DMS360, DMS180, HMS, HMS12,
// HMS24. A default Angle holds the double 0 with the unset unit (42, 42).
//
// convertTo(target) gives the same angle in any of the 19 angle units by the
// formulas of AngleConversion.h (the target unit's alternative, identifier and
// name); into the unit the angle already has it copies the value unchanged,
// without normalisation. It allocates nothing on success.
//
// Throws std::runtime_error (messages of VisitUnit.h) for a unit that is not
// an angle unit, checking the target before the source, and std::logic_error
// "internal error : Unsupported type (function convertUnitDynToStatic)" for a
// value whose alternative does not match its unit.

#include "orvel/units/Quantity.h"
#include "orvel/units/UnitRuntime.h"
#include "orvel/units/UnitStatic.h"

#include <iosfwd>
#include <type_traits>

namespace orvel {

class Angle : public ScalarQuantity<AngleValue, UnitAngle> {
    using Base = ScalarQuantity<AngleValue, UnitAngle>;

public:
    /// The double 0 with the unset unit.
    Angle() : Base(AngleValue(0.0), UnitAngle()) {}

    /// Copies value and unit.
    Angle(const Base& q) : Base(q) {}
    Angle& operator=(const Base& q) {
        Base::operator=(q);
        return *this;
    }

    /// A value of a static angle unit (sexagesimal or decimal): the value becomes the unit's
    /// alternative and the unit the run-time angle unit of U (Angle(ScalarQuantity<AngleXMRaw, HMRaw<19>>)
    /// holds alternative 1 in "HM").
    template <typename T, typename U,
              typename = std::enable_if_t<internal::isAngleId(internal::StaticUnitId<U>::value) &&
                                          std::is_same_v<T, typename UnitStorage<double, U>::value_type>>>
    Angle(const ScalarQuantity<T, U>& q) : Base(AngleValue(q.data()), UnitAngle(q.template cunit<0>())) {}

    /// The same angle in `target`, one of the 19 angle units.
    Angle convertTo(Unit::eUnit target) const;

    /// The double held in the angle's own unit (no conversion); NaN for a sexagesimal value.
    explicit operator double() const noexcept;
};

/// An Angle holding `value` unchanged (not wrapped, even for Deg360) in one of the nine decimal angle
/// units 6, 7, 8, 9, 10, 11, 22, 24, 26. Throws std::runtime_error "The angle is expressed in <name> and
/// this unit cannot be created from a single float" for the sexagesimal units 12 to 21, and the walk's
/// messages (VisitUnit.h) for any other identifier.
Angle makeAngle(double value, Unit::eUnit unit);

/// The value (a double with the stream's formatting, or the sexagesimal printing), " [", the unit's
/// getName(), "]": 12.5 [Dyn.Deg].
std::ostream& operator<<(std::ostream& os, const Angle& a);

} // namespace orvel
