#pragma once
// OutputTransit: the tables "UpperTransit" and "LowerTransit": the meridian
// transits of one kind of a target, each as a date and the elevation at it
// (refracted when the models hold a refraction model and the apparent
// elevation is not negative), filed by the windows of OutputGrab.
//
// Columns: "Date" YMDhms; the name given ("UpperTransit-Elevation" or
// "LowerTransit-Elevation") Deg. Request keys: the common ones and
// "grabEvent". Throws: the transit search's failures (observer not on the
// Earth, observer frame, missing transit model).

#include "orvel/horizon/RiseSetPhenomena.h"
#include "orvel/tablegenerator/horizon/OutputGrab.h"

namespace orvel::tablegenerator {

class OutputTransit : public OutputGrab {
public:
    OutputTransit(TransitPhenomena kind, const char* name);
    ~OutputTransit() override;

    void vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span, const Place& target,
                     const Observer& observer, const AppliedModel& models,
                     VectorResultComputation& result) const override;
    using OutputGrab::vcomputeobs;

private:
    TransitPhenomena kind;
};

} // namespace orvel::tablegenerator
