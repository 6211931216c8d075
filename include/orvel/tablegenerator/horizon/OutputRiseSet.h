#pragma once
// OutputRiseSet: the table "RiseSet": the risings and settings of a target,
// and with "twilight" true the six twilight events (the Sun only), each as a
// date and an azimuth, filed by the windows of OutputGrab.
//
// Columns, two per kind in the order of RiseSetPhenomena (0 Rise .. 7
// AstronomicalDusk): "<Kind>-Date" YMDhms and "<Kind>-Azimuth" Deg360; 4
// without twilight, 16 with it. Every date column is made with the date unit
// of column 0 and every azimuth converted to the unit of column 1. A kind
// whose date column has an empty format is not searched.
// Request keys: "twilight" (required boolean), "diskLocation" (required),
// "grabEvent", "unit"/"format" (16 entries, or 4 or 16 without twilight: 16
// are cut to the first 4).
// Throws: the reader's missing-key error for "twilight" or "diskLocation";
// the array-length and unit errors of the output base; the search's failures.

#include <vector>

#include "orvel/horizon/RiseSetPhenomena.h"
#include "orvel/tablegenerator/horizon/OutputGrab.h"

namespace orvel::tablegenerator {

class OutputRiseSet : public OutputGrab {
public:
    OutputRiseSet();
    ~OutputRiseSet() override;

    void vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span, const Place& target,
                     const Observer& observer, const AppliedModel& models,
                     VectorResultComputation& result) const override;
    using OutputGrab::vcomputeobs;

    void loadConfig(ConfigReader& reader) override;
    void saveConfig(ConfigWriter& writer) const override;

private:
    RiseSetDisk diskLocation = RiseSetDisk::UpperLimb;
    bool twilight = false;
};

} // namespace orvel::tablegenerator
