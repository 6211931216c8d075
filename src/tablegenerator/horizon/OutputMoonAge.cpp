/*
 * Gives the age of the Moon in days for each requested date, with optional rounding. Loading
 * stores the rounding name as text; vcomputeobs checks the unit, target and observer, resolves
 * that name to a function, and then asks the engine for all ages in one call.
 */
#include "orvel/tablegenerator/horizon/OutputMoonAge.h"

#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/engine/Orvel.h"
#include "orvel/timescale/ElapsedTime.h"
#include "orvel/units/BuildStringFromKeysMap.h"

namespace orvel::tablegenerator {

ScalarQuantity<double, Day> roundNone(const ScalarQuantity<double, Day>& age) {
    return age;
}

ScalarQuantity<double, Day> roundPlusOne(const ScalarQuantity<double, Day>& age) {
    // Rounds up, then adds one: 3.2 becomes 5 and 3.0 becomes 4.
    return ScalarQuantity<double, Day>(std::ceil(age.data()) + 1.0);
}

OutputMoonAge::OutputMoonAge() : OutputObserver({"Day"}, {"%10.5fN"}, {"MoonAge"}) {}

OutputMoonAge::~OutputMoonAge() = default;

void OutputMoonAge::loadConfig(ConfigReader& reader) {
    OutputBase::loadConfig(reader);
    reader.getSingle("round", round);
}

void OutputMoonAge::saveConfig(ConfigWriter& writer) const {
    OutputBase::saveConfig(writer);
    if (round)
        writer.set("round", *round);
}

// An unset option yields an empty function, which vcomputeobs takes as no rounding. An unknown
// name is reported here, at computation time, and not while loading.
OutputMoonAge::RoundFunction OutputMoonAge::getRoundFunc() const {
    const std::map<std::string, RoundFunction> functions{{"none", roundNone}, {"plusone", roundPlusOne}};
    if (!round)
        return {};
    const auto it = functions.find(*round);
    if (it == functions.end())
        throw std::runtime_error("The value of the key 'round' for the type: " + type +
                                 ", is unknown. Possible value are " + buildStringFromKeysMap(functions));
    return it->second;
}

void OutputMoonAge::vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan&, NaifIdBody target,
                                const Observer& observer, const AppliedModel& models,
                                VectorResultComputation& result) const {
    // The cells below are built as days without conversion, so any other unit would mislabel the
    // numbers.
    if (Unit::getUnitFromName(units.at(0)) != Unit::Id::Day)
        throw std::runtime_error("The unit for the Age of the Moon must be in day");
    if (target != 301)
        throw std::runtime_error("The target for the Age of the Moon should be 301 (Moon)");
    if (observer.place.getNaifIdBody() != 399)
        throw std::runtime_error("The observer for the Age of the Moon should be 399 (Earth)");
    // Resolved before the search, so an unknown rounding name fails without costing a computation.
    const RoundFunction f = getRoundFunc();
    // One search over all the dates: the same ages as one search per date
    // (the latest new moon at or before each date, never negative).
    const ScalarQuantity<double, Day> precision(accuracy.data() / 86400.0);
    const std::vector<ScalarQuantity<double, Day>> ages = engine.getMoonAge(dates, precision, models);
    std::vector<ResultCell> cells;
    cells.reserve(ages.size());
    for (const ScalarQuantity<double, Day>& age : ages)
        cells.emplace_back(makeElapsedTime(f ? f(age).data() : age.data(), Unit::Id::Day));
    // Ages come one per date, so no row indices are passed. NaN is the invalid entry because 0 is
    // a real age, that of a new moon.
    result.emplaceBack(cells,
                       ResultCell(makeElapsedTime(std::numeric_limits<double>::quiet_NaN(), Unit::Id::Day)),
                       std::nullopt, true);
}

} // namespace orvel::tablegenerator
