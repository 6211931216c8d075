/*
 * Writes a number to a JSON object through the given format, or null for NaN and infinities, which
 * JSON cannot represent.
 */
#include "orvel/tablegenerator/eclipses/StructuredNumber.h"

#include <cmath>

namespace orvel::tablegenerator {

void setFiniteNumber(ConfigWriter& object, const FormatStructuredTextJsonOptions& options, const char* name,
                     const std::string& format, double value) {
    if (!std::isfinite(value)) {
        object.setNull(name);
        return;
    }
    FormatStructuredData::set(object, options, name, format, value);
}

} // namespace orvel::tablegenerator
