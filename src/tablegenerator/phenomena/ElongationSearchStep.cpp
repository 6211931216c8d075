/*
 * Supplies the step, in days, of the elongation searches: readStepSearch takes a checked value
 * from the configuration, and automaticElongationStep derives one from the two bodies.
 */
#include "orvel/tablegenerator/phenomena/ElongationSearchStep.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/engine/Orvel.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace orvel::tablegenerator {

void readStepSearch(const ConfigReader& reader, const std::string& type, std::optional<double>& step) {
    std::optional<double> given;
    reader.get("stepSearch", given);
    if (!given)
        return;
    // NaN and positive infinity both pass the comparison with zero, so they need the separate
    // finiteness test.
    if (!std::isfinite(*given) || *given <= 0.0) {
        std::ostringstream message;
        message << "The key 'stepSearch' of '" << type << "' should be a positive number of days, not "
                << *given;
        throw std::runtime_error(message.str());
    }
    step = given;
}

double automaticElongationStep(NaifIdBody first, NaifIdBody second) {
    // Satellites 501 and 502 both give 5 after the integer division, so they use 0.05 day, which
    // is 72 minutes.
    const bool siblings =
        Orvel::isSatellite(first) && Orvel::isSatellite(second) && first.id / 100 == second.id / 100;
    return Orvel::isSatelliteOfPlanet(first, second) || siblings ? 0.05 : 1.0;
}

} // namespace orvel::tablegenerator
