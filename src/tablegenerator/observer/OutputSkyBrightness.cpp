/*
 * Computes the brightness of the sky in one fixed direction for each date of a table and delivers
 * it as a single column. The configured azimuth and elevation are held in degrees, passed on in
 * radians, and brought back to degrees by getSkyBrightness for the visibility model. toLuminance
 * then turns the nanolambert value into the unit of the column. The direction may stay unset while
 * the configuration is loaded or saved, but computing the column without it throws.
 */
#include "orvel/tablegenerator/observer/OutputSkyBrightness.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/photometry/Visibility.h"
#include "orvel/units/NormalizeAngle.h"
#include "orvel/units/Unit.h"

#include <limits>
#include <stdexcept>

namespace orvel {

ScalarQuantity<double, NanoLambert> getSkyBrightness(Orvel& engine, const JulianDay<TT>& date,
                                                     double azimuth_rad, double elevation_rad,
                                                     Observer observer, const AppliedModel& models) {
    const Visibility& visibility = models.getSafeVisibility();
    // The factor is 180 divided by pi. An azimuth configured as 270 degrees arrives as 4.712389
    // rad and goes to the model as -90.
    const double azimuth_deg = normalizeAngle(azimuth_rad * 57.29577951308232, {-180.0, 180.0});
    const double elevation_deg = normalizeAngle(elevation_rad * 57.29577951308232, {-180.0, 180.0});
    return visibility.getSkyBrightness(date, Visibility::Direction(azimuth_deg, elevation_deg), observer,
                                       engine, models);
}

Luminance toLuminance(const ScalarQuantity<double, NanoLambert>& brightness, Unit::eUnit unit,
                      const Visibility& visibility) {
    if (unit == Unit::Id::MPSAS)
        return Luminance(visibility.toSkyBrightness(brightness, MPSAS()));
    if (unit == Unit::Id::NanoLambert)
        return Luminance(brightness);
    // The range test comes before the name lookup, so an identifier outside 1 to 45 is reported by
    // number and is not passed to getUnitFromId.
    if (unit < 1 || unit > 45)
        throw std::runtime_error("Invalid unit identifier  " + std::to_string(unit));
    throw std::runtime_error("Unit " + Unit::getUnitFromId(unit) + " is not in the list NanoLambert, MPSAS");
}

} // namespace orvel

namespace orvel::tablegenerator {

OutputSkyBrightness::OutputSkyBrightness() : OutputObserver({"NanoLambert"}, {"%.03fN"}, {"SkyBrightness"}) {
    formatGroups = {1};
}

OutputSkyBrightness::~OutputSkyBrightness() = default;

void OutputSkyBrightness::loadConfig(ConfigReader& reader) {
    OutputBase::loadConfig(reader);
    std::optional<std::array<double, 2>> given;
    reader.get("direction", given);
    // A configuration that gives no direction keeps the one already held.
    if (given)
        direction_deg = given;
}

void OutputSkyBrightness::saveConfig(ConfigWriter& writer) const {
    OutputBase::saveConfig(writer);
    // Only the written copy is normalized: an azimuth loaded as -90 is saved as 270, while the
    // member keeps -90.
    if (direction_deg)
        writer.set("direction", std::vector<double>{normalizeAngle((*direction_deg)[0], {0.0, 360.0}),
                                                    normalizeAngle((*direction_deg)[1], {-180.0, 180.0})});
}

void OutputSkyBrightness::vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan&, NaifIdBody,
                                      const Observer& observer, const AppliedModel& models,
                                      VectorResultComputation& result) const {
    const Unit::eUnit unit = Unit::getUnitFromName(units.at(0));
    // Without a direction there would be a column without cells, which the table writer cannot lay out.
    if (!direction_deg)
        throw std::runtime_error("The output '" + type +
                                 "' needs the key 'direction' ([azimuth, elevation] in degrees)");
    constexpr double kDegToRad = 0.017453292519943295;
    std::vector<ResultCell> cells;
    cells.reserve(dates.size());
    for (const JulianDay<TT>& date : dates) {
        const ScalarQuantity<double, NanoLambert> brightness = getSkyBrightness(
            engine, date, (*direction_deg)[0] * kDegToRad, (*direction_deg)[1] * kDegToRad, observer, models);
        cells.emplace_back(toLuminance(brightness, unit, models.getSafeVisibility()));
    }
    // The filler takes the same conversion as the real cells so that it has their unit. It also
    // makes an unsupported unit throw when there are no dates.
    const ResultCell invalid(
        toLuminance(ScalarQuantity<double, NanoLambert>(std::numeric_limits<double>::quiet_NaN()), unit,
                    models.getSafeVisibility()));
    // The cells match the dates one to one and in order, so no row indices are given.
    result.emplaceBack(cells, invalid, std::nullopt, true);
}

} // namespace orvel::tablegenerator
