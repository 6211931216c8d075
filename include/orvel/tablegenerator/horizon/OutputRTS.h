#pragma once
// OutputRTS: the table "RiseTransitSet": per row date, the rising (date,
// azimuth), the upper transit (date, elevation) and the setting (date,
// azimuth) of a target found in the date's window (see OutputGrab). The three
// are not paired: each is filed by its own window.
//
// Columns: "Rising-Date" YMDhms, "Rising-Azimuth" Deg360, "UpperTransit-Date"
// YMDhms, "UpperTransit-Elevation" Deg180, "Setting-Date" YMDhms,
// "Setting-Azimuth" Deg360. The rising and setting dates are made with the
// date unit of column 0, the transit dates with that of column 2; each angle
// column in its own unit.
// Request keys: "diskLocation" ("UpperLimb" or "Center", required),
// "refractionAtTransit" (false: airless transit elevations),
// "transitOnlyAboveHorizon" (true: transits below 0 deg are left out),
// "grabEvent", and "unit"/"format" arrays of 6.
// Throws: "Possible values for 'diskLocation' are : [ 'Center', 'UpperLimb' ]"
// for another name; the searches' failures.

#include "orvel/horizon/RiseSetPhenomena.h"
#include "orvel/tablegenerator/horizon/OutputGrab.h"

namespace orvel::tablegenerator {

class OutputRTS : public OutputGrab {
public:
    OutputRTS();
    ~OutputRTS() override;

    void vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span, const Place& target,
                     const Observer& observer, const AppliedModel& models,
                     VectorResultComputation& result) const override;
    using OutputGrab::vcomputeobs;

    void loadConfig(ConfigReader& reader) override;
    void saveConfig(ConfigWriter& writer) const override;

    /// Reads the required "diskLocation" name (exact case).
    static RiseSetDisk loadConfigDiskLocation(ConfigReader& reader);
    /// Writes "diskLocation" as the value's name.
    static void saveConfigDiskLocation(ConfigWriter& writer, RiseSetDisk disk);

private:
    RiseSetDisk diskLocation = RiseSetDisk::UpperLimb;
    bool refractionAtTransit = false;
    bool transitOnlyAboveHorizon = false;
};

} // namespace orvel::tablegenerator
