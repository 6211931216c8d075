#pragma once
// Printer of a duration bound to its format: its value as an angle value is
// printed (a number with key N; HM and HMS with one sign, keys h or d, m, and
// for HMS i and s); the unit is not written. Throws what FormatField.h
// throws. Returns the stream.

#include "orvel/format/FormatData.h"
#include "orvel/timescale/ElapsedTime.h"

#include <ostream>

namespace orvel {

std::ostream& operator<<(std::ostream& out, const FormatData<ElapsedTime>& data);

} // namespace orvel
