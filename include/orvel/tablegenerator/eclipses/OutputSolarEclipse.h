#pragma once
// OutputSolarEclipse, "SolarEclipse": the solar eclipses of the request's
// span, one entry per eclipse filed under the last row date before its
// greatest eclipse (an eclipse at or before the first row date under the
// first), with its type, magnitude and the dates of P1, U1, U2, the greatest
// eclipse, U3, U4 and P4 (a missing contact shows the column's missing cell).
//
// The target must be the Sun; the observer on the Earth, not in
// LocalCelestiodeticENU. An observer at a position on the Earth (an
// observatory code or a celestiodetic place) gets the eclipses seen from
// there (observer kinds), any other the eclipses of the whole WGS84 Earth.
// Key "stepLine": the angular step (degrees) of the line search of the
// structured output, 1 by default; refused below 0.01 degree, zero, negative
// or NaN ("stepLine" must be a number of degrees not below 0.01), since such a
// step would make that search endless.
// Throws: "The target must be located the Sun"; the observer checks of the
// output base; the failures of the search.

#include <map>
#include <string>

#include "orvel/astro/solareclipse/SolarEclipse.h"
#include "orvel/tablegenerator/OutputBase.h"
#include "orvel/units/Angle.h"

namespace orvel::tablegenerator {

class OutputSolarEclipse : public OutputObserver {
public:
    OutputSolarEclipse();
    ~OutputSolarEclipse() override;

    void vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span, NaifIdBody target,
                     const Observer& observer, const AppliedModel& models,
                     VectorResultComputation& result) const override;
    using OutputObserver::vcomputeobs;
    void loadConfig(ConfigReader& reader) override;
    void saveConfig(ConfigWriter& writer) const override;

    /// "The target must be located the Sun" for a target other than 10, then checkParamsEarthObserver.
    static void checkParams(NaifIdBody target, const Observer& observer);
    /// The names of the types, 1 to 10.
    static const std::map<SolarEclipseType, std::string> maptype;

    /// The line step, degrees.
    double getStepLine() const noexcept { return stepLine_deg; }

private:
    double stepLine_deg = 1.0;
};

/// The Earth's WGS84 ellipsoid of the eclipse tables: 6378.137 km, 1/298.257223563, "WGS84", 399.
CelestiodeticFrameProperty eclipseTableEllipsoid();

} // namespace orvel::tablegenerator
