/*
 * Tabulates the transits of a target as two columns, the instant and the elevation at that
 * instant, for the one phenomenon chosen at construction. The dates become search windows, the
 * engine returns the events found for them, grabEvent collects these, and both columns are emitted
 * with the same row indices so that each instant stays beside its elevation.
 */
#include "orvel/tablegenerator/horizon/OutputTransit.h"

#include "orvel/engine/Orvel.h"
#include "orvel/tablegenerator/OutputDate.h"
#include "orvel/units/Angle.h"

namespace orvel::tablegenerator {

OutputTransit::OutputTransit(TransitPhenomena kind_, const char* name)
    : OutputGrab({"YMDhms", "Deg"}, {}, {"Date", name}), kind(kind_) {
    setOneFormatPerColumn();
}

OutputTransit::~OutputTransit() = default;

void OutputTransit::vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan&,
                                const Place& target, const Observer& observer, const AppliedModel& models,
                                VectorResultComputation& result) const {
    const Unit::eUnit elevationUnit = Unit::getUnitFromName(units.at(1));
    const std::vector<JulianDay<TT>> windows = generateGrab(dates);
    const OutputDate dateCells(getDateFormat(0), timeScaleInForce);
    Grabbed transits;
    // Without windows the engine is not called, but the two columns are still emitted below.
    if (!windows.empty()) {
        const std::vector<TransitStatus<JulianDay<TT>>> statuses =
            engine.getTransit(windows, target, observer, {kind}, getAccuracy(0), models);
        for (const auto& status : statuses) {
            if (!status.hasPhenomena(kind))
                continue;
            // The counter restarts with each status, so it numbers the events within one status,
            // not over the whole table.
            std::uint64_t n = 0;
            for (const auto& event : status.getPhenomena(kind)) {
                const JulianDay<TT>& t = std::get<0>(event);
                grabEvent(
                    windows, t, n++, dateCells.compute(t, models),
                    ResultCell(makeAngle(std::get<2>(event).data(), Unit::Id::Rad).convertTo(elevationUnit)),
                    transits);
            }
        }
    }
    result.emplaceBack(transits.dates, dateCells.getInvalidEntry(), transits.rows, true);
    result.emplaceBackAngle(transits.values, elevationUnit, transits.rows);
}

} // namespace orvel::tablegenerator
