#pragma once
// The dated-event string tables: a date column and a text column, one row
// per event filed under the last row date before it (an event at or before
// the first row date under the first), the event dates published for the
// outputs computed "onDatesOfEvents".
//
// OutputDateString: the base, columns "Date" (YMDhms) and the table's name
// (String). OutputMoonPhase, "MoonPhase": the four principal phases over the
// table's range, texts "NewMoon", "FirstQuarter", "FullMoon",
// "LastQuarter"; a target and an observer are ignored (a star is refused by
// the base).
// Throws: a second output of the table that publishes event dates,
// "Date of events are already produced by another content"; the search's
// failures.

#include "orvel/tablegenerator/OutputBase.h"

namespace orvel::tablegenerator {

class OutputDateString : public OutputBase {
public:
    explicit OutputDateString(const char* name);
    ~OutputDateString() override;

protected:
    /// Files the (date, text) events under the row dates, appends the two columns and publishes the
    /// event dates.
    void fileEvents(const OutputDates& dates,
                    const std::vector<std::tuple<JulianDay<TT>, std::string>>& events,
                    const AppliedModel& models, VectorResultComputation& result) const;
};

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
