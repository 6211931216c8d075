#pragma once
// setFiniteNumber: one number of a structured document of the satellite
// phenomena tables. A value the search could not give (NaN: no magnitude
// constants, no limb distance) is written as JSON null; RFC 8259 has no NaN,
// and the printed "nan" would read as text.

#include "orvel/config/ConfigWriter.h"
#include "orvel/format/FormatStructuredData.h"

#include <string>

namespace orvel::tablegenerator {

/// Member `name` of `object`: `value` printed with `format` (a JSON number when the text is
/// numeric), or null when `value` is not finite.
void setFiniteNumber(ConfigWriter& object, const FormatStructuredTextJsonOptions& options, const char* name,
                     const std::string& format, double value);

} // namespace orvel::tablegenerator
