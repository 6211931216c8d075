#pragma once
// The elongation tables, relative to the reference body ("reference"):
//  - OutputElongation ("Elongation"): the apparent angle between the target
//    (any place, stars included) and the reference seen by the observer, in
//    [0, 180] deg, airless (Orvel::getElongation); "Deg", "%11.6fN"; missing
//    value NaN in the column's unit;
//  - OutputDirectionElongation ("DirectionOfElongation"): "EastElongation"
//    when the target's longitude in the observer's frame exceeds the
//    reference's by [0, 180) deg (the difference of Orvel::getPosDiffDelta
//    reduced into [-180, 180)), "WestElongation" when below; a difference
//    that is not a number (a direction that cannot be computed) gives the
//    missing cell "...". Bodies only; unit "String".
//
// Throws: the reference's, the base's target, the unit and the positions'
// errors (nothing is appended).

#include "orvel/tablegenerator/positions/OutputReference.h"

#include <string>

namespace orvel::tablegenerator {

class OutputElongation : public OutputReference {
public:
    OutputElongation();
    ~OutputElongation() override;
    using OutputBase::vcomputeobs;
    void vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span, const Place& target,
                     const Observer& observer, const AppliedModel& models,
                     VectorResultComputation& result) const override;
};

class OutputDirectionElongation : public OutputReference {
public:
    OutputDirectionElongation();
    ~OutputDirectionElongation() override;
    using OutputBase::vcomputeobs;
    void vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span, NaifIdBody target,
                     const Observer& observer, const AppliedModel& models,
                     VectorResultComputation& result) const override;
};

/// The cell text of a longitude difference in radians: "EastElongation", "WestElongation", or "..." for NaN.
std::string directionOfElongation(double longitudeDifference_rad);

} // namespace orvel::tablegenerator
