/*
 * Outputs the hour angle and declination of a target, with the hour angle counted from the zero
 * meridian or from the observer's own meridian. The choice is held in origin_, which loadConfig
 * sets from a name and saveConfig turns back into that name through the same table. vcomputeobs
 * converts the engine's positions directly for the zero meridian, and for the local meridian adds
 * the longitude of the observer's site before converting to the column units.
 */
#include "orvel/tablegenerator/positions/OutputPosHaDec.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/coordinates/PosLonLatDist.h"
#include "orvel/engine/Orvel.h"
#include "orvel/tablegenerator/positions/OutputObserverPositions.h"
#include "orvel/units/BuildStringFromKeysMap.h"
#include "orvel/units/ConvertUnit.h"
#include "orvel/units/ConvertUnitRuntime.h"
#include "orvel/units/NormalizeAngle.h"

#include <map>
#include <stdexcept>

namespace orvel::tablegenerator {

namespace {

// The map is a function-local static, so it is built on first use and the iterators from separate
// calls in loadConfig belong to one object.
const std::map<std::string, OutputPosHaDec::Origin>& originNames() {
    static const std::map<std::string, OutputPosHaDec::Origin> names{
        {"ZeroMeridian", OutputPosHaDec::Origin::ZeroMeridian},
        {"LocalMeridian", OutputPosHaDec::Origin::LocalMeridian}};
    return names;
}

constexpr double kTwoPi = 6.283185307179586;

} // namespace

OutputPosHaDec::OutputPosHaDec()
    : OutputObserver({"HMS24", "DMS180"}, {"%3dh %2dm %5.2fs    ", "%+4dd %2dm %5.2fs"},
                     {"PosHaDec-HourAngle", "PosLhaDec-Declination"}) {}

OutputPosHaDec::~OutputPosHaDec() = default;

void OutputPosHaDec::loadConfig(ConfigReader& reader) {
    OutputBase::loadConfig(reader);
    std::string text;
    reader.get("origin", text);
    const auto found = originNames().find(text);
    if (found == originNames().end())
        throw std::runtime_error("Possible values for 'origin' are : " +
                                 buildStringFromKeysMap(originNames()));
    // Reached after a successful lookup, so an unknown name throws and leaves origin_ as it was,
    // though the base settings have been loaded by then.
    origin_ = found->second;
}

void OutputPosHaDec::saveConfig(ConfigWriter& writer) const {
    OutputBase::saveConfig(writer);
    for (const auto& [name, origin] : originNames())
        if (origin == origin_)
            writer.set("origin", name);
}

void OutputPosHaDec::vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan&,
                                 const Place& target, const Observer& observer, const AppliedModel& models,
                                 VectorResultComputation& result) const {
    const std::array<Unit::eUnit, 2> units = columnUnits<2>(*this);
    // Checked before the engine call, so a bad value fails without computing positions, and after
    // the zero meridian branch the local meridian is the one case left.
    if (origin_ != Origin::ZeroMeridian && origin_ != Origin::LocalMeridian)
        throw std::logic_error("Unknown origin value in OutputPosHaDec::vcomputeobs");
    const std::vector<Pos> positions = engine.getPos(dates, target, observer, models);
    const auto zeroMeridian = [&](const Pos& p) { return p.convertToHaDec(units); };
    if (origin_ == Origin::ZeroMeridian) {
        appendPositions(positions, observer, zeroMeridian, result);
        return;
    }
    std::vector<ResultCell> cells;
    cells.reserve(positions.size());
    for (const Pos& p : positions) {
        PosDirLonLat<double, Radian, Radian, SpecializePosLonLat> direction;
        p.getConvertTo(direction);
        const double zeroMeridian_rad = -direction.lon(); // the hour angle grows westwards
        // The site is read again at each date, as for any place whose position could depend on it.
        Place::Celestiodetic site;
        observer.place.getPosCelestiodetic(engine.dataManager, site);
        PosCelestiodeticRaw<Radian, Radian, Km> siteRadians;
        siteRadians.convertFrom(site);
        // Local hour angle is site longitude minus target longitude, wrapped into one turn: a
        // target at 30 degrees and a site at 20 degrees give -10, stored as 350 degrees.
        const double hourAngle_rad = normalizeAngle(zeroMeridian_rad + siteRadians.lon(), {0.0, kTwoPi});
        // Declination does not depend on the meridian, so the latitude passes through unchanged.
        const PosDirLonLat<double, Radian, Radian, SpecializePosHaDec> local(hourAngle_rad, direction.lat());
        cells.emplace_back(Pos(local, p.frame).convertToHaDec(units));
    }
    result.emplaceBack(cells, ResultCell(zeroMeridian(originOf(observer))), std::nullopt, true);
}

} // namespace orvel::tablegenerator
