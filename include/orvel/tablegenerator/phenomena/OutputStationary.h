#pragma once
// The tables of one target body without a reference body.
//
// OutputStationary, "Stationary": one row per station of the target over
// the request's span (its apparent longitude, seen by the observer, stops and
// reverses), columns "Date" (YMDhms), "Body" and "Phenomena" ("Stationary");
// the event dates are handed to the outputs computed "onDatesOfEvents".
//
// OutputNode, "Node": one row per passage of the target through the
// reference plane of the observer's frame, "Phenomena" "AscendingNode" or
// "DescendingNode", and a fourth column "Longitude" (default Deg360): the
// target's longitude in the observer's frame at the passage. It hands no
// event dates: the outputs computed "onDatesOfEvents" keep the row dates
// unless another output hands some.
//
// Throws: no target or a target that is not a body (the base's messages); an
// unknown unit of "Longitude" before the search; a unit that is no angle at
// the first passage; a second output handing event dates (stations); the
// searches' errors.

#include "orvel/tablegenerator/OutputBase.h"
#include "orvel/tablegenerator/phenomena/PhenomenaSearches.h"

namespace orvel::tablegenerator {

class OutputStationary : public OutputObserver, public PhenomenaSearchSource {
public:
    OutputStationary();
    ~OutputStationary() override;

    void vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span, NaifIdBody target,
                     const Observer& observer, const AppliedModel& models,
                     VectorResultComputation& result) const override;
    using OutputObserver::vcomputeobs;
};

class OutputNode : public OutputObserver, public PhenomenaSearchSource {
public:
    OutputNode();
    ~OutputNode() override;

    void vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span, NaifIdBody target,
                     const Observer& observer, const AppliedModel& models,
                     VectorResultComputation& result) const override;
    using OutputObserver::vcomputeobs;
};

} // namespace orvel::tablegenerator
