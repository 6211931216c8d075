// StartDate: reader and writer of one request date.

#include "orvel/tablegenerator/StartDate.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"

namespace orvel::tablegenerator {

// Compares the fields as given, with no conversion between units or time scales: the same instant
// written in two time scales gives two unequal dates.
bool operator==(const StartDate& a, const StartDate& b) {
    return a.value == b.value && a.unit == b.unit && a.timescale == b.timescale;
}

bool operator!=(const StartDate& a, const StartDate& b) {
    return !(a == b);
}

ConfigReader& operator>>(ConfigReader& reader, StartDate& date) {
    reader.get("value", date.value, "unit", date.unit, "timescale", date.timescale);
    return reader;
}

ConfigWriter& operator<<(ConfigWriter& writer, const StartDate& date) {
    // The keys must stay the ones operator>> asks for, or a written date would not read back.
    writer.set("value", date.value, "unit", date.unit, "timescale", date.timescale);
    return writer;
}

} // namespace orvel::tablegenerator
