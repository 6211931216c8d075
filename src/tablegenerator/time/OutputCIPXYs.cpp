/*
 * Produces three angle columns, CIP-X, CIP-Y and CIP-s, for a set of dates. The engine returns one
 * triple in radians per date; vcompute turns these rows into columns, converts each to its own
 * configured unit and appends them in that order.
 */
#include "orvel/tablegenerator/time/OutputCIPXYs.h"

#include "orvel/engine/Orvel.h"
#include "orvel/units/Angle.h"
#include "orvel/units/Unit.h"

namespace orvel::tablegenerator {

OutputCIPXYs::OutputCIPXYs()
    : OutputBase({"Arcsec", "Arcsec", "Arcsec"}, {"%10.5fN", " %10.5fN", " %10.5fN"},
                 {"CIP-X", "CIP-Y", "CIP-s"}) {
    formatGroups = {1, 1, 1};
}

OutputCIPXYs::~OutputCIPXYs() = default;

void OutputCIPXYs::vcompute(Orvel& engine, const OutputDates& dates, const OutputSpan&,
                            const AppliedModel& models, VectorResultComputation& result) const {
    const Unit::eUnit unitOf[3] = {Unit::getUnitFromName(units.at(0)), Unit::getUnitFromName(units.at(1)),
                                   Unit::getUnitFromName(units.at(2))};
    const std::vector<std::array<double, 3>> values = engine.getCIPCIO(dates, models);
    std::vector<ResultCell> cells[3];
    // Column k takes entry k of each triple, so the units and titles must stay in the order in
    // which the engine returns the values.
    for (std::size_t k = 0; k < 3; ++k) {
        cells[k].reserve(values.size());
        for (const std::array<double, 3>& xys : values)
            cells[k].emplace_back(makeAngle(xys[k], Unit::Id::Rad).convertTo(unitOf[k]));
    }
    for (std::size_t k = 0; k < 3; ++k)
        result.emplaceBackAngle(cells[k], unitOf[k], std::nullopt);
}

} // namespace orvel::tablegenerator
