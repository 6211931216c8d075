#pragma once
// Printers of plain numbers: a double, a 32-bit and a 64-bit integer bound to
// their format. Every field must carry the key N (unit name "TFloat" in the
// key error); each field writes the number with its own conversion, width,
// precision and flags, after the first field's prefix. An empty format writes
// nothing. Failures: those of FormatField.h. Returns the stream.

#include "orvel/format/FormatData.h"

#include <ostream>

namespace orvel {

std::ostream& operator<<(std::ostream& out, const FormatData<double>& data);
std::ostream& operator<<(std::ostream& out, const FormatData<int>& data);
std::ostream& operator<<(std::ostream& out, const FormatData<long>& data);

} // namespace orvel
