/*
 * Gives the elongation between a target and the reference body, and separately the side, east or
 * west, on which the target lies. The first takes an angle from the engine and converts it; the
 * second takes the difference in longitude and keeps only its sign once wrapped.
 */
#include "orvel/tablegenerator/positions/OutputElongation.h"

#include "orvel/engine/Orvel.h"
#include "orvel/tablegenerator/positions/OutputQuantities.h"
#include "orvel/units/Angle.h"

#include <cmath>

namespace orvel::tablegenerator {

OutputElongation::OutputElongation() : OutputReference({"Deg"}, {"%11.6fN"}, {"Elongation"}) {
    formatGroups = {1};
}
OutputElongation::~OutputElongation() = default;

void OutputElongation::vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan&,
                                   const Place& target, const Observer& observer, const AppliedModel& models,
                                   VectorResultComputation& result) const {
    const Unit::eUnit unit = firstColumnUnit(*this);
    const Angles_rad angles = engine.getElongation(dates, target, Place(reference), observer, models);
    std::vector<ResultCell> cells;
    cells.reserve(angles.size());
    for (const ScalarQuantity<double, Radian>& angle : angles)
        cells.emplace_back(makeAngle(angle.data(), Unit::Id::Rad).convertTo(unit));
    result.emplaceBackAngle(cells, unit, std::nullopt);
}

OutputDirectionElongation::OutputDirectionElongation()
    : OutputReference({"String"}, {}, {"DirectionOfElongation"}) {
    formatGroups = {1};
}
OutputDirectionElongation::~OutputDirectionElongation() = default;

// Wraps the difference into -180 up to but not including 180 degrees, then reads the sign. So 190
// becomes -170, "WestElongation", and -190 becomes 170, "EastElongation". Exactly 0 counts as
// east, exactly 180 as west.
std::string directionOfElongation(double longitudeDifference_rad) {
    // A NaN difference has no side: the cell is the column's missing value, not "East".
    if (std::isnan(longitudeDifference_rad))
        return "...";
    double difference_deg = longitudeDifference_rad * 57.29577951308232;
    // Adding or removing 360 never changes an infinite value, so the loops would not end without
    // this test.
    if (std::isfinite(difference_deg)) {
        while (difference_deg < -180.0)
            difference_deg += 360.0;
        while (difference_deg >= 180.0)
            difference_deg -= 360.0;
    }
    return difference_deg < 0.0 ? "WestElongation" : "EastElongation";
}

void OutputDirectionElongation::vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan&,
                                            NaifIdBody target, const Observer& observer,
                                            const AppliedModel& models,
                                            VectorResultComputation& result) const {
    const auto differences = engine.getPosDiffDelta(dates, Place(target), Place(reference), observer, models);
    std::vector<ResultCell> cells;
    cells.reserve(differences.size());
    // The first component is the longitude difference in radians, as directionOfElongation
    // expects.
    for (const auto& d : differences)
        cells.emplace_back(directionOfElongation(d.first()));
    result.emplaceBackString(cells, std::nullopt);
}

} // namespace orvel::tablegenerator
