#pragma once
// Printers of sexagesimal values and of the value of an angle or a duration
// whose unit is chosen at run time.
//
// AngleXMSRaw (unit name "AngleXMSRaw"): keys d and h the whole degrees or
// hours, m the minutes, i the total minutes (60 * units + minutes), s the
// seconds. AngleXMRaw ("AngleXMRaw"): d and h the units, m the decimal
// minutes. Both are written with one sign before the first field (after its
// prefix), which takes one column of the first field's width; the fields are
// written as absolute values. The variant of an angle value writes its double
// alternative as a plain number (key N, "TFloat") and the others by their
// sexagesimal printer; an Angle writes its value so. The unit itself is not written, and nothing is rounded
// (the roundFormatData family rounds first). An empty format writes nothing.
// Throws what FormatField.h throws. Returns the stream.

#include "orvel/format/FormatData.h"
#include "orvel/units/Angle.h"
#include "orvel/units/AngleXMSRaw.h"
#include "orvel/units/UnitRuntime.h"

#include <ostream>
#include <vector>

namespace orvel {

std::ostream& operator<<(std::ostream& out, const FormatData<AngleXMSRaw>& data);
std::ostream& operator<<(std::ostream& out, const FormatData<AngleXMRaw>& data);
std::ostream& operator<<(std::ostream& out, const FormatData<AngleValue>& data);
std::ostream& operator<<(std::ostream& out, const FormatData<Angle>& data);

namespace internal {
/// Writes an angle value with one field list, by its alternative.
void printAngleValue(std::ostream& out, const std::vector<FormatFlag>& flags, const AngleValue& value);
} // namespace internal

} // namespace orvel
