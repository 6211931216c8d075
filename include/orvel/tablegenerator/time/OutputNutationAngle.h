#pragma once
// "NutationAngle": the nutation in longitude and in obliquity at every row date.
//
// Two columns "Nutation-dpsi", "Nutation-deps" of Angle cells, each in its own
// angle unit ("Deg" by default, format "%11.6fN"), from the Earth orientation
// model in force, not wrapped. The dates go through the engine's parallel
// transform; the cells keep the order of the dates. A body target is ignored;
// any other target is refused.
//
// Throws: the unit errors of Unit::getUnitFromName and Angle::convertTo;
// "A OrientationBody model should be provided." without an Earth model; the
// model's own errors.

#include "orvel/tablegenerator/OutputBase.h"

namespace orvel::tablegenerator {

class OutputNutationAngle : public OutputBase {
public:
    OutputNutationAngle();
    ~OutputNutationAngle() override;
    void vcompute(Orvel& engine, const OutputDates& dates, const OutputSpan& span, const AppliedModel& models,
                  VectorResultComputation& result) const override;
};

} // namespace orvel::tablegenerator
