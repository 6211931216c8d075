#pragma once
// OutputConstellation ("Constellation"): the abbreviation of the constellation
// in which the target is seen from the centre of the Earth, one string cell
// per row date (column "Phenomena", unit "String", missing-value cell "...").
//
// The direction is the apparent one (the models in force) from the geocentre
// in the frame of the boundaries at the row date, compared with the
// boundaries unchanged. The table's observer must be on the Earth (its
// topocentric position is not used). Any place is a target, stars included.
//
// Throws: "The observer for the position of a body in a constellation should
// be 399 (Earth)" before any date, even with no row dates; the boundary
// provider's and the positions' failures (nothing is appended).

#include "orvel/tablegenerator/OutputBase.h"

namespace orvel::tablegenerator {

class OutputConstellation : public OutputObserver {
public:
    OutputConstellation();
    ~OutputConstellation() override;

    using OutputBase::vcomputeobs;
    void vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span, const Place& target,
                     const Observer& observer, const AppliedModel& models,
                     VectorResultComputation& result) const override;
};

} // namespace orvel::tablegenerator
