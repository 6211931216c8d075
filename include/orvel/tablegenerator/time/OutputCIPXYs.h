#pragma once
// "CIPXYs": the CIP coordinates X, Y and the CIO locator s at every row date.
//
// Three columns "CIP-X", "CIP-Y", "CIP-s" of Angle cells, each in its own
// angle unit ("Arcsec" by default; formats "%10.5fN", " %10.5fN",
// " %10.5fN"), from the Earth orientation model in force (with the celestial
// pole offsets when the model applies them). Dates are evaluated in order on
// the calling thread. A body target is ignored; any other target is refused.
//
// Throws: the unit errors of Unit::getUnitFromName (all three units are read
// before the model is called) and Angle::convertTo; "A OrientationBody model
// should be provided." without an Earth model; the model's own errors.

#include "orvel/tablegenerator/OutputBase.h"

namespace orvel::tablegenerator {

class OutputCIPXYs : public OutputBase {
public:
    OutputCIPXYs();
    ~OutputCIPXYs() override;
    void vcompute(Orvel& engine, const OutputDates& dates, const OutputSpan& span, const AppliedModel& models,
                  VectorResultComputation& result) const override;
};

} // namespace orvel::tablegenerator
