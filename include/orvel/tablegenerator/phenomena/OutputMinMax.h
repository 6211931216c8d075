#pragma once
// The tables of extrema: one row per local minimum and maximum, over the span
// of the request, of
//  - "MinMaxDistance" (OutputMinMaxDistance): the distance from the observer
//    to the target body; columns "Date", "Body", "Phenomena", "Distance"
//    (units "YMDhms", "Integer", "String", "Km"; any distance unit);
//  - "MinMaxLatitude" (OutputMinMaxLatitude): the latitude of the body's
//    apparent direction in the observer's frame; "Latitude" in "Deg180" (any
//    angle unit);
//  - "MinMaxEquationOfTime" (OutputMinMaxEquationOfTime): the equation of time
//    of the models' EquationOfTime model, mean minus apparent solar time;
//    columns "Date", "Phenomena", "EquationOfTime" ("Second": seconds of time,
//    sign kept); the target body plays no part.
// Texts: "MinimalDistance"/"MaximalDistance", "MinimalLatitude"/
// "MaximalLatitude", "MinimalEquationOfTime"/"MaximalEquationOfTime". No
// default formats: the framework's default format of each unit. The search's
// time tolerance is the accuracy of the "Date" column. The event dates are
// handed for the outputs computed "onDatesOfEvents".
//
// Throws: the base's refusals (no target, a target that is not a body); an
// unknown unit name (before the search); a unit of the wrong kind (at the first
// event); "A EquationOfTime model should be provided."; the search's errors.

#include "orvel/tablegenerator/OutputBase.h"
#include "orvel/tablegenerator/phenomena/PhenomenaSearches.h"

namespace orvel::tablegenerator {

class OutputMinMaxDistance : public OutputObserver, public PhenomenaSearchSource {
public:
    OutputMinMaxDistance();
    ~OutputMinMaxDistance() override;
    using OutputBase::vcomputeobs;
    void vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span, NaifIdBody target,
                     const Observer& observer, const AppliedModel& models,
                     VectorResultComputation& result) const override;
};

class OutputMinMaxLatitude : public OutputObserver, public PhenomenaSearchSource {
public:
    OutputMinMaxLatitude();
    ~OutputMinMaxLatitude() override;
    using OutputBase::vcomputeobs;
    void vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span, NaifIdBody target,
                     const Observer& observer, const AppliedModel& models,
                     VectorResultComputation& result) const override;
};

class OutputMinMaxEquationOfTime : public OutputObserver, public PhenomenaSearchSource {
public:
    OutputMinMaxEquationOfTime();
    ~OutputMinMaxEquationOfTime() override;
    using OutputBase::vcomputeobs;
    void vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span, NaifIdBody target,
                     const Observer& observer, const AppliedModel& models,
                     VectorResultComputation& result) const override;
};

} // namespace orvel::tablegenerator
