#pragma once
// The opposition and quadrature tables, "Opposition" and "Quadrature": one
// row per date of the request's span at which the apparent longitudes of the
// target and the reference body ("reference"), in the observer's frame,
// differ by 180 degrees (opposition) or by 90 degrees on either side
// (quadrature, both sides merged). Columns "Date" (YMDhms), "Body" (the
// target) and "Phenomena" ("Opposition" or "Quadrature"); the search's
// precision is the accuracy of "Date"; the event dates are handed to the
// outputs computed "onDatesOfEvents".
//
// Throws: "reference" missing; no target or a target that is not a body (the
// base's messages); a second output handing event dates; the search's errors.

#include "orvel/tablegenerator/phenomena/PhenomenaSearches.h"
#include "orvel/tablegenerator/positions/OutputReference.h"

namespace orvel::tablegenerator {

class OutputOpposition : public OutputReference, public PhenomenaSearchSource {
public:
    OutputOpposition();
    ~OutputOpposition() override;

    void vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span, NaifIdBody target,
                     const Observer& observer, const AppliedModel& models,
                     VectorResultComputation& result) const override;
    using OutputReference::vcomputeobs;
};

class OutputQuadrature : public OutputReference, public PhenomenaSearchSource {
public:
    OutputQuadrature();
    ~OutputQuadrature() override;

    void vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span, NaifIdBody target,
                     const Observer& observer, const AppliedModel& models,
                     VectorResultComputation& result) const override;
    using OutputReference::vcomputeobs;
};

} // namespace orvel::tablegenerator
