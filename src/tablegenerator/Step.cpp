// Step: reader and writer of the step of a range of dates.

#include "orvel/tablegenerator/Step.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"

namespace orvel::tablegenerator {

// Steps that differ only in resetEachMonth are unequal, and units are compared without conversion:
// equal lengths written in two units are two different steps.
bool operator==(const Step& a, const Step& b) {
    return a.value == b.value && a.unit == b.unit && a.resetEachMonth == b.resetEachMonth;
}

bool operator!=(const Step& a, const Step& b) {
    return !(a == b);
}

ConfigReader& operator>>(ConfigReader& reader, Step& step) {
    reader.get("value", step.value, "unit", step.unit);
    reader.get("resetEachMonth", step.resetEachMonth);
    return reader;
}

ConfigWriter& operator<<(ConfigWriter& writer, const Step& step) {
    // These keys and the one below are the names operator>> asks for, so both operators have to
    // change together.
    writer.set("value", step.value, "unit", step.unit);
    writer.set("resetEachMonth", step.resetEachMonth);
    return writer;
}

} // namespace orvel::tablegenerator
