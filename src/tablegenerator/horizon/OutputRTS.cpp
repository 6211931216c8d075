/*
 * Tabulates risings, upper transits and settings of a target, each as a date column followed by an
 * angle column. Two engine searches run over the windows from generateGrab, one for rise and set
 * and one for transits, and their events pass through one local function into three Grabbed sets.
 * The columns are then added in the order declared in the constructor. The two disk location
 * helpers are also used by the rise and set table with twilights.
 */
#include "orvel/tablegenerator/horizon/OutputRTS.h"

#include <cmath>
#include <map>
#include <stdexcept>

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/tablegenerator/OutputDate.h"
#include "orvel/units/Angle.h"
#include "orvel/units/BuildStringFromKeysMap.h"
#include "orvel/units/NormalizeAngle.h"

namespace orvel::tablegenerator {

namespace {

// These are the names accepted on loading. saveConfigDiskLocation holds the reverse map, so a new
// disk value has to be added to both or saving it will throw.
std::map<std::string, RiseSetDisk> diskNames() {
    return {{"UpperLimb", RiseSetDisk::UpperLimb}, {"Center", RiseSetDisk::Center}};
}

} // namespace

OutputRTS::OutputRTS()
    : OutputGrab({"YMDhms", "Deg360", "YMDhms", "Deg180", "YMDhms", "Deg360"}, {},
                 {"Rising-Date", "Rising-Azimuth", "UpperTransit-Date", "UpperTransit-Elevation",
                  "Setting-Date", "Setting-Azimuth"}) {
    setOneFormatPerColumn();
}

OutputRTS::~OutputRTS() = default;

RiseSetDisk OutputRTS::loadConfigDiskLocation(ConfigReader& reader) {
    std::string name;
    reader.get("diskLocation", name);
    const std::map<std::string, RiseSetDisk> names = diskNames();
    const auto it = names.find(name);
    if (it == names.end())
        throw std::runtime_error("Possible values for 'diskLocation' are : " + buildStringFromKeysMap(names));
    return it->second;
}

void OutputRTS::saveConfigDiskLocation(ConfigWriter& writer, RiseSetDisk disk) {
    const std::map<RiseSetDisk, std::string> names{{RiseSetDisk::UpperLimb, "UpperLimb"},
                                                   {RiseSetDisk::Center, "Center"}};
    writer.set("diskLocation", names.at(disk));
}

void OutputRTS::loadConfig(ConfigReader& reader) {
    // The grab options are read here and the rest by OutputBase::loadConfig below; calling
    // OutputGrab::loadConfig instead would read them together.
    loadConfigGrab(reader);
    diskLocation = loadConfigDiskLocation(reader);
    OutputBase::loadConfig(reader);
    reader.getSingle("refractionAtTransit", refractionAtTransit);
    reader.getSingle("transitOnlyAboveHorizon", transitOnlyAboveHorizon);
}

void OutputRTS::saveConfig(ConfigWriter& writer) const {
    OutputGrab::saveConfig(writer);
    saveConfigDiskLocation(writer, diskLocation);
    writer.set("refractionAtTransit", refractionAtTransit);
    writer.set("transitOnlyAboveHorizon", transitOnlyAboveHorizon);
}

void OutputRTS::vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan&, const Place& target,
                            const Observer& observer, const AppliedModel& models,
                            VectorResultComputation& result) const {
    const Unit::eUnit riseUnit = Unit::getUnitFromName(units.at(1));
    const Unit::eUnit transitUnit = Unit::getUnitFromName(units.at(3));
    const Unit::eUnit setUnit = Unit::getUnitFromName(units.at(5));
    std::vector<RiseSetPhenomena> kinds;
    // An empty format hides a column. Rising is searched if its date or its azimuth is shown, as
    // the azimuth comes from the same event; setting follows the same rule with columns 4 and 5.
    if (!formats.at(0).empty() || !formats.at(1).empty())
        kinds.push_back(RiseSetPhenomena::Rise);
    if (!formats.at(4).empty() || !formats.at(5).empty())
        kinds.push_back(RiseSetPhenomena::Set);
    const std::vector<JulianDay<TT>> windows = generateGrab(dates);
    const OutputDate riseSetDates(getDateFormat(0), timeScaleInForce);
    const OutputDate transitDates(getDateFormat(2), timeScaleInForce);
    Grabbed rises;
    Grabbed transits;
    Grabbed sets;
    // No dates means no windows: both searches are skipped and the six columns are added without
    // entries.
    if (!windows.empty()) {
        const std::vector<RiseSetStatus<JulianDay<TT>>> riseSet =
            engine.getRiseSet(windows, target, observer, kinds, diskLocation, getAccuracy(0), models);
        // Unless refraction is requested, transits are computed with the airless models, which
        // affects their elevation. Date cells are still made with the full models.
        const AppliedModel transitModels = refractionAtTransit ? models : models.selectAirlessModels();
        const std::vector<TransitStatus<JulianDay<TT>>> upper = engine.getTransit(
            windows, target, observer, {TransitPhenomena::UpperTransit}, getAccuracy(2), transitModels);
        // Files all events of one kind from one status. In each event, element 0 is the date and
        // element 2 the angle in radians.
        auto file = [&](const auto& status, auto kind, Unit::eUnit unit, const OutputDate& dateCells,
                        Grabbed& into, bool transit) {
            if (!status.hasPhenomena(kind))
                return;
            // The count restarts for each status and kind, so firstOnly acts within one status and
            // not over the whole table.
            std::uint64_t n = 0;
            for (const auto& event : status.getPhenomena(kind)) {
                const JulianDay<TT>& t = std::get<0>(event);
                const double value_rad = std::get<2>(event).data();
                // Numbered before the horizon test, so a transit skipped there still uses up its
                // ordinal.
                const std::uint64_t ordinal = n++;
                // The angle is brought into the range around zero first, so that an elevation
                // given as 350 degrees reads as -10 and counts as below the horizon.
                if (transit && transitOnlyAboveHorizon &&
                    normalizeAngle(value_rad * 57.29577951308232, {-180.0, 180.0}) < 0.0)
                    continue;
                grabEvent(windows, t, ordinal, dateCells.compute(t, models),
                          ResultCell(makeAngle(value_rad, Unit::Id::Rad).convertTo(unit)), into);
            }
        };
        for (const auto& status : riseSet) {
            file(status, RiseSetPhenomena::Rise, riseUnit, riseSetDates, rises, false);
            file(status, RiseSetPhenomena::Set, setUnit, riseSetDates, sets, false);
        }
        for (const auto& status : upper)
            file(status, TransitPhenomena::UpperTransit, transitUnit, transitDates, transits, true);
    }
    // Each pair shares one row list, which keeps an angle beside its date. The order must match
    // the column names given in the constructor.
    result.emplaceBack(rises.dates, riseSetDates.getInvalidEntry(), rises.rows, true);
    result.emplaceBackAngle(rises.values, riseUnit, rises.rows);
    result.emplaceBack(transits.dates, transitDates.getInvalidEntry(), transits.rows, true);
    result.emplaceBackAngle(transits.values, transitUnit, transits.rows);
    result.emplaceBack(sets.dates, riseSetDates.getInvalidEntry(), sets.rows, true);
    result.emplaceBackAngle(sets.values, setUnit, sets.rows);
}

} // namespace orvel::tablegenerator
