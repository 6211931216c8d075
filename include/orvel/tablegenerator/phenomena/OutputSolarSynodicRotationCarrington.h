#pragma once
// OutputSolarSynodicRotationCarrington ("SolarSynodicRotationCarrington"): the
// starts of the Sun's synodic rotations in the Carrington numbering over the
// span of the request, one row per start: "Date" ("YMDhms", "%4dY %2dM %2dD
// %2dh %2dm %5.2fs "), "FractionalDay" ("Scalar", "%05.02fN": the day of the
// month with hundredths of a day in the output's time scale) and
// "CarringtonNumber" ("Integer", " %dN"). Needs neither target nor observer (a
// body target is ignored). The time tolerance of the search is the accuracy
// of "Date"; no dates of events are handed.
//
// Throws: an output time scale other than "UTC" or "TT", std::logic_error
// "Unkown time scale in retrieveFractionalDay : <scale>" at the first rotation
// (none in the span: nothing fails); the search's span errors; the time-scale
// conversion's errors. Nothing is handed after a failure.

#include "orvel/tablegenerator/OutputBase.h"
#include "orvel/tablegenerator/phenomena/PhenomenaSearches.h"

#include <string>

namespace orvel::tablegenerator {

class OutputSolarSynodicRotationCarrington : public OutputBase, public PhenomenaSearchSource {
public:
    OutputSolarSynodicRotationCarrington();
    ~OutputSolarSynodicRotationCarrington() override;
    void vcompute(Orvel& engine, const OutputDates& dates, const OutputSpan& span, const AppliedModel& models,
                  VectorResultComputation& result) const override;
};

/// The day of the month of `date` in the time scale `timescale` ("UTC" or "TT") plus its hundredths of a
/// day, rounded half away from zero and never past 0.99 (23:59:59 stays on its day; a leap second counts
/// as second 60).
double fractionalDay(const JulianDay<TT>& date, const std::string& timescale, const AppliedModel& models);

} // namespace orvel::tablegenerator
