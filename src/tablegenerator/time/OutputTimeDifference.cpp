/*
 * Produces one column holding TT-TDB or TT-UT1 at each date, in the configured unit. The stored
 * name of the difference selects a function from a table: loadConfig checks the name against it,
 * and vcompute looks the name up and runs the function. Both functions return seconds, which
 * vcompute then converts.
 */
#include "orvel/tablegenerator/time/OutputTimeDifference.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/timescale/ElapsedTime.h"
#include "orvel/timescale/GeocentricTTmTDBModel.h"
#include "orvel/timescale/UT1mTTModel.h"
#include "orvel/units/BuildStringFromKeysMap.h"
#include "orvel/units/Unit.h"

#include <stdexcept>

namespace orvel::tablegenerator {

OutputTimeDifference::OutputTimeDifference() : OutputBase({"Second"}, {"%11.7fN"}, {"TimeDifference"}) {}

OutputTimeDifference::~OutputTimeDifference() = default;

// The lookup in vcompute and the check in loadConfig share this table, so a name added here is
// accepted and computed at once. The local static is built once, on the first call, even when
// several threads arrive together.
const std::map<std::string, OutputTimeDifference::Function>& OutputTimeDifference::mapComputeDifference() {
    static const std::map<std::string, Function> map{{"TT-TDB", &OutputTimeDifference::computeTTmTDB},
                                                     {"TT-UT1", &OutputTimeDifference::computeTTmUT1}};
    return map;
}

std::vector<ScalarQuantity<double, Second>>
OutputTimeDifference::computeTTmTDB(Orvel&, const OutputDates& dates, const AppliedModel& models) {
    const GeocentricTTmTDBModel& model = models.getSafeGeocentricTTmTDB();
    std::vector<ScalarQuantity<double, Second>> values;
    values.reserve(dates.size());
    for (const JulianDay<TT>& date : dates)
        values.push_back(model.compute(date));
    return values;
}

std::vector<ScalarQuantity<double, Second>>
OutputTimeDifference::computeTTmUT1(Orvel&, const OutputDates& dates, const AppliedModel& models) {
    const UT1mTTModel& model = models.getSafeUT1mTT();
    std::vector<ScalarQuantity<double, Second>> values;
    values.reserve(dates.size());
    // The model gives UT1-TT, so the sign is flipped: a model value of -69.2 s becomes a TT-UT1 of
    // 69.2 s.
    for (const JulianDay<TT>& date : dates)
        values.emplace_back(-model.compute(date).data());
    return values;
}

void OutputTimeDifference::vcompute(Orvel& engine, const OutputDates& dates, const OutputSpan&,
                                    const AppliedModel& models, VectorResultComputation& result) const {
    const Unit::eUnit unit = Unit::getUnitFromName(units.at(0));
    // at() throws std::out_of_range when the stored name has no entry in the table.
    const std::vector<ScalarQuantity<double, Second>> values =
        mapComputeDifference().at(difference)(engine, dates, models);
    std::vector<ResultCell> cells;
    cells.reserve(values.size());
    for (const ScalarQuantity<double, Second>& value : values)
        cells.emplace_back(makeElapsedTime(value.data(), Unit::Id::Second).convertTo(unit));
    result.emplaceBackElapsedTime(cells, unit, std::nullopt);
}

// These differences do not depend on the place or the observer, so both are ignored and the values
// equal those of vcompute.
void OutputTimeDifference::vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span,
                                       const Place&, const Observer&, const AppliedModel& models,
                                       VectorResultComputation& result) const {
    vcompute(engine, dates, span, models, result);
}

void OutputTimeDifference::loadConfig(ConfigReader& reader) {
    OutputBase::loadConfig(reader);
    std::string text;
    reader.get("difference", text);
    const auto& map = mapComputeDifference();
    // The text is checked before it is assigned, so an unknown name throws and leaves the earlier
    // difference in place, although the base settings have been loaded by then.
    if (map.find(text) == map.end())
        throw std::runtime_error("Unknown difference of time :" + buildStringFromKeysMap(map));
    difference = text;
}

void OutputTimeDifference::saveConfig(ConfigWriter& writer) const {
    OutputBase::saveConfig(writer);
    writer.set("difference", difference);
}

} // namespace orvel::tablegenerator
