/*
 * Rounds an angle value in its angle or elapsed-time unit by unpacking the target into the three
 * arguments that the unit library's round expects, the last being the number of decimals.
 */
#include "orvel/format/RoundFormatData.h"

#include "orvel/units/RoundAngle.h"

namespace orvel::internal {

AngleValue roundAngleValue(const AngleValue& value, const UnitAngle& unit, const UnitPrecision& target) {
    return orvel::round<double>(value, unit, std::get<0>(target), std::get<1>(target), std::get<2>(target));
}

AngleValue roundAngleValue(const AngleValue& value, const UnitElapsedTime& unit, const UnitPrecision& target) {
    return orvel::round<double>(value, unit, std::get<0>(target), std::get<1>(target), std::get<2>(target));
}

} // namespace orvel::internal
