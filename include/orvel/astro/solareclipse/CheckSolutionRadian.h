#pragma once
// The status callback of the zero-crossing searches of the eclipse contacts,
// for functions whose values are angles.

#include "orvel/units/Quantity.h"
#include "orvel/units/UnitStatic.h"

namespace orvel {

/// The status of the step from `previous` to `next` (two consecutive values of
/// a contact function, in radians, the earlier first):
///   2 when `previous` is exactly 0 (the earlier date is itself the contact);
///   1 when the two values have strictly opposite signs (a contact between them);
///   0 otherwise, a NaN `previous` or `next` included.
int checkSolutionRadian(ScalarQuantity<double, Radian> previous, ScalarQuantity<double, Radian> next);

} // namespace orvel
