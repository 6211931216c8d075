#pragma once
// The step of the elongation-extremum searches of the elongation tables: the
// request's "stepSearch" (days) when it gives one, otherwise 0.05 day for a
// planet and one of its satellites (either way round) or two satellites of
// one planet, whose extrema come hours apart, and 1 day for anything else.
//
// Throws (readStepSearch): the reader's error for a value that is not a
// number; std::runtime_error "The key 'stepSearch' of '<type>' should be a
// positive number of days, not <value>" for zero, a negative or a value that
// is not finite (a search with such a step never ends or finds nothing).

#include "orvel/coordinates/NaifIdBody.h"

#include <optional>
#include <string>

namespace orvel {
class ConfigReader;
}

namespace orvel::tablegenerator {

/// Reads "stepSearch" from the highest layer that has it; `step` is left as it is when none has.
void readStepSearch(const ConfigReader& reader, const std::string& type, std::optional<double>& step);

/// The automatic step (days) of an elongation search between two bodies.
double automaticElongationStep(NaifIdBody first, NaifIdBody second);

} // namespace orvel::tablegenerator
