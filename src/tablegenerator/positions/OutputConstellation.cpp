/*
 * Names the constellation in which a target is seen from the Earth at the requested dates. The
 * observer is checked first, then each date is turned into a direction and the direction into a
 * short name.
 */
#include "orvel/tablegenerator/positions/OutputConstellation.h"

#include "orvel/engine/Orvel.h"
#include "positions/SeenFromItself.h"

#include <stdexcept>

namespace orvel::tablegenerator {

OutputConstellation::OutputConstellation() : OutputObserver({"String"}, {}, {"Phenomena"}) {}

OutputConstellation::~OutputConstellation() = default;

void OutputConstellation::vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan&,
                                      const Place& target, const Observer& observer,
                                      const AppliedModel& models, VectorResultComputation& result) const {
    if (observer.place.getNaifIdBody() != NaifIdBody(399))
        throw std::runtime_error(
            "The observer for the position of a body in a constellation should be 399 (Earth)");
    internal::refuseSeenFromItself(target, observer, "positions");
    const std::vector<std::string> names =
        engine.transformVector(dates, [&engine, &target, &models](const JulianDay<TT>& t) {
            // The position is taken from the Earth's centre in the frame of the constellation
            // boundaries, so that it can be compared with them. The observer passed in serves for
            // the checks alone: its own frame and place do not affect the name.
            const Observer geocentre(NaifIdBody(399), engine.getConstellationBoundaryFrame());
            PosDirLonLat<double, Radian, Radian, SpecializePosLonLat> direction;
            // Fills direction, which the name lookup then reads.
            engine.getPos(t, target, geocentre, models, direction);
            return engine.getConstellationShortNameFromPosition(direction);
        });
    std::vector<ResultCell> cells(names.begin(), names.end());
    result.emplaceBackString(cells, std::nullopt);
}

} // namespace orvel::tablegenerator
