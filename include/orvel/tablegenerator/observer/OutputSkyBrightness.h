#pragma once
// "SkyBrightness": the brightness of the sky seen by the observer in one fixed
// direction at every row date, by the Visibility model in force.
//
// "direction" is [azimuth, elevation] in degrees (stored as given; saved back
// wrapped into [0, 360) and [-180, 180)). One column "SkyBrightness" of
// Luminance cells in "NanoLambert" (default, "%.03fN") or "MPSAS". The
// request names a body target, which plays no part in the value. Dates are
// computed in order on the calling thread.
//
// Throws (std::runtime_error): "The output 'SkyBrightness' needs the key
// 'direction' ([azimuth, elevation] in degrees)" when the request gave none,
// before any date is computed; "A Visibility model should be provided.";
// the Visibility model's sky-brightness messages; the unit messages of
// toLuminance and Unit::getUnitFromName. The missing-value cell is converted
// even without dates, so a wrong unit or model fails then too.

#include "orvel/photometry/Luminance.h"
#include "orvel/tablegenerator/OutputBase.h"

#include <array>
#include <optional>

namespace orvel {

class Visibility;

/// The sky brightness (nL) seen by `observer` at a TT date towards azimuth and elevation given in radians:
/// both are turned into degrees and wrapped into [-180, 180) (an azimuth of 270 deg reaches the model as
/// -90 deg), then handed to the Visibility model of `models`.
ScalarQuantity<double, NanoLambert> getSkyBrightness(Orvel& engine, const JulianDay<TT>& date,
                                                     double azimuth_rad, double elevation_rad,
                                                     Observer observer, const AppliedModel& models);

/// A brightness in nanolamberts as a Luminance in "NanoLambert" (unchanged) or "MPSAS" (the model's
/// conversion). Another unit: std::runtime_error "Unit <name> is not in the list NanoLambert, MPSAS";
/// an identifier outside 1 to 45: "Invalid unit identifier  <id>".
Luminance toLuminance(const ScalarQuantity<double, NanoLambert>& brightness, Unit::eUnit unit,
                      const Visibility& visibility);

} // namespace orvel

namespace orvel::tablegenerator {

class OutputSkyBrightness : public OutputObserver {
public:
    OutputSkyBrightness();
    ~OutputSkyBrightness() override;

    void vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span, NaifIdBody target,
                     const Observer& observer, const AppliedModel& models,
                     VectorResultComputation& result) const override;
    using OutputBase::vcomputeobs;
    void loadConfig(ConfigReader& reader) override;
    void saveConfig(ConfigWriter& writer) const override;

    /// Azimuth and elevation in degrees, as read.
    const std::optional<std::array<double, 2>>& getDirection() const noexcept { return direction_deg; }

private:
    std::optional<std::array<double, 2>> direction_deg;
};

} // namespace orvel::tablegenerator
