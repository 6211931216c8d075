#pragma once
// The greatest-elongation table, "MaxElongation": one row per local maximum,
// over the request's span, of the apparent angular distance between the
// target and the reference body ("reference") seen by the observer. Columns
// "Date" (YMDhms), "Body" (the target), "Phenomena" and "Elongation" (default
// Deg): "WestMaximalElongation" when the target's longitude minus the
// reference's, in the observer's frame and brought into [-180, 180) degrees,
// is negative, "EastMaximalElongation" otherwise. The search step is
// "stepSearch" (days) when given, else the automatic step of
// ElongationSearchStep.h; the event dates are handed to the outputs computed
// "onDatesOfEvents".
//
// Throws: "reference" missing; a "stepSearch" that is not a positive number;
// an unknown unit of "Elongation" before the search, a unit that is no angle
// at the first event; no target or a target that is not a body (the base's
// messages); a second output handing event dates; the searches' errors.

#include "orvel/tablegenerator/phenomena/PhenomenaSearches.h"
#include "orvel/tablegenerator/positions/OutputReference.h"

#include <optional>

namespace orvel::tablegenerator {

class OutputMaxElongation : public OutputReference, public PhenomenaSearchSource {
public:
    OutputMaxElongation();
    ~OutputMaxElongation() override;

    /// The common keys and "reference", then "stepSearch".
    void loadConfig(ConfigReader& reader) override;
    /// "stepSearch" only when it was read.
    void saveConfig(ConfigWriter& writer) const override;

    void vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span, NaifIdBody target,
                     const Observer& observer, const AppliedModel& models,
                     VectorResultComputation& result) const override;
    using OutputReference::vcomputeobs;

    const std::optional<double>& getStepSearch() const noexcept { return stepSearch; }

private:
    std::optional<double> stepSearch;
};

} // namespace orvel::tablegenerator
