#pragma once
// "EquinoxSolstice": the equinoxes and solstices of the target planet over
// the table's range, one row per event (OutputDateString), texts
// "VernalEquinox", "SummerSolstice", "AutumnalEquinox", "WinterSolstice";
// the observer is ignored.
// Throws: no target, "type 'EquinoxSolstice' should be related to an
// observer"; a star target, "... should be not have a star as target"; a
// target that is not a planet, "The target for the equinox/solstice should be
// a planet"; those of OutputDateString; the search's failures.

#include "orvel/tablegenerator/horizon/OutputDateString.h"

namespace orvel::tablegenerator {

class OutputEquinoxSolstice : public OutputDateString {
public:
    OutputEquinoxSolstice();
    ~OutputEquinoxSolstice() override;

    void vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span, NaifIdBody target,
                     const Observer& observer, const AppliedModel& models,
                     VectorResultComputation& result) const override;
    using OutputDateString::vcomputeobs;
};

} // namespace orvel::tablegenerator
