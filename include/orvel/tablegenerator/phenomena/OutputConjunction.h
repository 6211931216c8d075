#pragma once
// The conjunction table, "Conjunction": one row per date of the request's
// span at which the target and the reference body ("reference") have the
// same apparent longitude in the observer's frame. Columns "Date" (YMDhms),
// "Body" (the target) and "Phenomena": "InferiorConjunction" or
// "SuperiorConjunction" where the search classes the event (Mercury or Venus
// with the Sun, a planet with one of its satellites, seen from the Earth),
// "Conjunction" otherwise. The event dates are handed to the outputs computed
// "onDatesOfEvents".
//
// Throws: "reference" missing; no target or a target that is not a body (the
// base's messages); a second output handing event dates; the search's errors.

#include "orvel/tablegenerator/phenomena/PhenomenaSearches.h"
#include "orvel/tablegenerator/positions/OutputReference.h"

#include <map>
#include <string>

namespace orvel::tablegenerator {

/// The "Phenomena" texts of the conjunction kinds.
std::map<ConjunctionPhenomena, std::string> conjunctionTexts();

class OutputConjunction : public OutputReference, public PhenomenaSearchSource {
public:
    OutputConjunction();
    ~OutputConjunction() override;

    void vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span, NaifIdBody target,
                     const Observer& observer, const AppliedModel& models,
                     VectorResultComputation& result) const override;
    using OutputReference::vcomputeobs;
};

} // namespace orvel::tablegenerator
