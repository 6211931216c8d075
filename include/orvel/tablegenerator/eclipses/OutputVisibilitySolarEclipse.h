#pragma once
// OutputVisibilitySolarEclipse, "VisibilitySolarEclipse": the solar eclipses
// of the whole Earth in the request's span, each with the date of its
// greatest eclipse and 1 when it is seen (the Sun above the horizon at one
// local event) from at least one of the request's "locations", else 0. One
// entry per eclipse under the last row date before its greatest eclipse (an
// eclipse at or before the first row date under the first); the greatest
// eclipse dates become the table's dates of events.
//
// Key "locations" (required): an array of {"body": 399, "longitude",
// "latitude" (degrees), "altitude" (km) as texts, "celestiodeticFrame":
// "WGS84"}.
// Throws: "The target must be located the Sun"; "The observer must be located
// at the center of Earth" for an observer with a position on a body; the
// observer checks of the output base; the location errors of
// GeneratorBase::getObserver, after the eclipse search; the failures of the
// searches.

#include <vector>

#include "orvel/tablegenerator/Location.h"
#include "orvel/tablegenerator/OutputBase.h"

namespace orvel::tablegenerator {

class OutputVisibilitySolarEclipse : public OutputObserver {
public:
    OutputVisibilitySolarEclipse();
    ~OutputVisibilitySolarEclipse() override;

    void vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span, NaifIdBody target,
                     const Observer& observer, const AppliedModel& models,
                     VectorResultComputation& result) const override;
    using OutputObserver::vcomputeobs;
    void loadConfig(ConfigReader& reader) override;
    void saveConfig(ConfigWriter& writer) const override;

    static void checkParams(NaifIdBody target, const Observer& observer);

    const std::vector<CelestiodeticObserver>& getLocations() const noexcept { return locations; }

private:
    std::vector<CelestiodeticObserver> locations;
};

} // namespace orvel::tablegenerator
