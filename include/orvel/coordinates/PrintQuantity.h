#pragma once
// The printer of a single value with a static unit, in the family of the
// position printers: "[ ", the value with "%23.16E", " , ", the unit's name,
// " ] ". A quantity of 1 arcsecond prints "[  1.0000000000000000E+00 , Arcsec ] ".

#include "orvel/units/Quantity.h"
#include "orvel/units/UnitStatic.h"

#include <iosfwd>

namespace orvel {

std::ostream& operator<<(std::ostream& os, const ScalarQuantity<double, Arcsecond>& q);

} // namespace orvel
