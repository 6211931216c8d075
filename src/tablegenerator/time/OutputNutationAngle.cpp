/*
 * Produces two angle columns, the nutation in longitude (dpsi) and in obliquity (deps), for a set
 * of dates. The engine gives one pair in radians per date, and vcompute splits the pairs into two
 * columns, each converted to its own configured unit, degrees by default.
 */
#include "orvel/tablegenerator/time/OutputNutationAngle.h"

#include "orvel/engine/Orvel.h"
#include "orvel/units/Angle.h"
#include "orvel/units/Unit.h"

namespace orvel::tablegenerator {

OutputNutationAngle::OutputNutationAngle()
    : OutputBase({"Deg", "Deg"}, {"%11.6fN", "%11.6fN"}, {"Nutation-dpsi", "Nutation-deps"}) {
    formatGroups = {1, 1};
}

OutputNutationAngle::~OutputNutationAngle() = default;

void OutputNutationAngle::vcompute(Orvel& engine, const OutputDates& dates, const OutputSpan&,
                                   const AppliedModel& models, VectorResultComputation& result) const {
    const Unit::eUnit dpsiUnit = Unit::getUnitFromName(units.at(0));
    const Unit::eUnit depsUnit = Unit::getUnitFromName(units.at(1));
    const auto values = engine.getNutationAngle(dates, models);
    std::vector<ResultCell> dpsi;
    std::vector<ResultCell> deps;
    dpsi.reserve(values.size());
    deps.reserve(values.size());
    for (const auto& [dpsi_rad, deps_rad] : values) {
        dpsi.emplace_back(makeAngle(dpsi_rad.data(), Unit::Id::Rad).convertTo(dpsiUnit));
        deps.emplace_back(makeAngle(deps_rad.data(), Unit::Id::Rad).convertTo(depsUnit));
    }
    // The order of the two calls matches the constructor's lists: dpsi is index 0 of the titles,
    // units and formats, deps index 1.
    result.emplaceBackAngle(dpsi, dpsiUnit, std::nullopt);
    result.emplaceBackAngle(deps, depsUnit, std::nullopt);
}

} // namespace orvel::tablegenerator
