// SetDate: reader and writer of the "setDate" object of a request.

#include "orvel/tablegenerator/SetDate.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"

namespace orvel::tablegenerator {

// Two requests are equal when value, unit and time scale all match as given; no conversion is
// made, so one instant in two scales compares unequal.
bool operator==(const SetDate& a, const SetDate& b) {
    return a.value == b.value && a.unit == b.unit && a.timescale == b.timescale;
}

bool operator!=(const SetDate& a, const SetDate& b) {
    return !(a == b);
}

ConfigReader& operator>>(ConfigReader& reader, SetDate& set) {
    reader.get("value", set.value, "timescale", set.timescale, "unit", set.unit);
    return reader;
}

// Writes under the same three keys that the reader looks up, so the two operators must change
// together.
ConfigWriter& operator<<(ConfigWriter& writer, const SetDate& set) {
    writer.set("value", set.value);
    writer.set("unit", set.unit, "timescale", set.timescale);
    return writer;
}

} // namespace orvel::tablegenerator
