#pragma once
// Printer of a sky brightness bound to its format: the number only, as a plain
// number (every field has the key N; unit name "TFloat" in the key error); the
// unit is not written. Throws what FormatField.h throws. Returns the stream.

#include "orvel/format/FormatData.h"
#include "orvel/photometry/Luminance.h"

#include <ostream>

namespace orvel {

std::ostream& operator<<(std::ostream& out, const FormatData<Luminance>& data);

} // namespace orvel
