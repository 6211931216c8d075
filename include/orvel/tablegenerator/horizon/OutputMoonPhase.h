#pragma once
// "MoonPhase": the four principal phases over the table's range, one row per
// phase (OutputDateString), texts "NewMoon", "FirstQuarter", "FullMoon",
// "LastQuarter"; a target and an observer are ignored (a star is refused by
// the base).
// Throws: those of OutputDateString; the search's failures.

#include "orvel/tablegenerator/horizon/OutputDateString.h"

namespace orvel::tablegenerator {

class OutputMoonPhase : public OutputDateString {
public:
    OutputMoonPhase();
    ~OutputMoonPhase() override;

    void vcompute(Orvel& engine, const OutputDates& dates, const OutputSpan& span, const AppliedModel& models,
                  VectorResultComputation& result) const override;
    void vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span, NaifIdBody target,
                     const Observer& observer, const AppliedModel& models,
                     VectorResultComputation& result) const override;
    using OutputDateString::vcomputeobs;
};

} // namespace orvel::tablegenerator
