/*
 * Builds, converts and prints angles whose unit is chosen at run time. visitUnitAngle turns the
 * unit number into a static tag, and the generic lambdas use that tag to pick the matching storage
 * type.
 */
#include "orvel/units/Angle.h"

#include "orvel/units/ConvertUnitRuntime.h"
#include "orvel/units/VisitUnit.h"

#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>

namespace orvel {

Angle Angle::convertTo(Unit::eUnit target) const {
    Angle result;
    const AngleValue& in = data();
    const UnitAngle& inUnit = cunit<0>();
    visitUnitAngle(
        [&](auto targetTag) {
            using T = decltype(targetTag);
            typename UnitStorage<double, T>::value_type out{};
            convertUnitDynToStatic<double, T>(out, targetTag, in, inUnit);
            // Value and unit are set together: a later conversion picks the variant alternative
            // from the unit and throws if the value holds another one.
            result.data() = out;
            result.unit<0>() = UnitAngle(targetTag);
        },
        target);
    return result;
}

Angle::operator double() const noexcept {
    if (const double* d = std::get_if<double>(&data()))
        return *d;
    // A sexagesimal angle holds several fields, so it has no single number to give.
    return std::numeric_limits<double>::quiet_NaN();
}

Angle makeAngle(double value, Unit::eUnit unit) {
    Angle result;
    visitUnitAngle(
        [&](auto tag) {
            using T = decltype(tag);
            if constexpr (std::is_same_v<typename UnitStorage<double, T>::value_type, double>) {
                result.data() = value;
                result.unit<0>() = UnitAngle(tag);
            } else {
                // The branch is chosen at compile time for each tag, but the throw happens only
                // when the visited unit is this one.
                throw std::runtime_error(std::string("The angle is expressed in ") + T::name +
                                         " and this unit cannot be created from a single float");
            }
        },
        unit);
    return result;
}

std::ostream& operator<<(std::ostream& os, const Angle& a) {
    std::visit([&os](const auto& v) { os << v; }, a.data());
    return os << " [" << a.cunit<0>().getName() << "]";
}

} // namespace orvel
