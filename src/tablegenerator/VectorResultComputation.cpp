/*
 * Collects the entries of a result table, each holding its cells, optional row indices, the cell
 * that stands for an invalid result, and a rounding flag. The typed appenders differ only in the
 * invalid cell they build; all of them pass through emplaceBack, which takes the cells and hands
 * the caller's vector back empty. The dates of events are kept apart from the entries and can be
 * set only once.
 */
#include "orvel/tablegenerator/VectorResultComputation.h"

#include <limits>
#include <stdexcept>
#include <utility>

namespace orvel::tablegenerator {

namespace {
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
} // namespace

void VectorResultComputation::emplaceBack(std::vector<ResultCell>& values, ResultCell invalid,
                                          std::optional<RowIndices> indices, bool round) {
    results.emplace_back(std::move(indices), std::move(values), std::move(invalid), round);
    // A moved-from vector has unspecified contents, so the clear is what guarantees that the
    // caller can fill the same vector again.
    values.clear();
}

void VectorResultComputation::emplaceBackAngle(std::vector<ResultCell>& values, Unit::eUnit unit,
                                               std::optional<RowIndices> indices) {
    // The NaN starts in radians and is converted, so the invalid cell is expressed in the unit the
    // caller asked for.
    ResultCell invalid(makeAngle(kNaN, Unit::Id::Rad).convertTo(unit));
    emplaceBack(values, std::move(invalid), std::move(indices), true);
}

void VectorResultComputation::emplaceBackElapsedTime(std::vector<ResultCell>& values, Unit::eUnit unit,
                                                     std::optional<RowIndices> indices) {
    ResultCell invalid(makeElapsedTime(kNaN, Unit::Id::Second).convertTo(unit));
    emplaceBack(values, std::move(invalid), std::move(indices), true);
}

void VectorResultComputation::emplaceBackDiffLonLat(std::vector<ResultCell>& values, Unit::eUnit longitudeUnit,
                                                    Unit::eUnit latitudeUnit, std::optional<RowIndices> indices) {
    const Angle nan = makeAngle(kNaN, Unit::Id::Rad);
    // Longitude and latitude may use different units, so the one NaN angle is converted once for
    // each.
    ResultCell invalid(makeDiffLonLat(nan.convertTo(longitudeUnit), nan.convertTo(latitudeUnit)));
    emplaceBack(values, std::move(invalid), std::move(indices), true);
}

void VectorResultComputation::emplaceBackString(std::vector<ResultCell>& values, std::optional<RowIndices> indices) {
    emplaceBack(values, ResultCell(std::string("...")), std::move(indices), true);
}

template <>
void VectorResultComputation::emplaceBackScalar<double>(std::vector<ResultCell>& values,
                                                        std::optional<RowIndices> indices) {
    emplaceBack(values, ResultCell(kNaN), std::move(indices), true);
}

template <>
void VectorResultComputation::emplaceBackScalar<std::int32_t>(std::vector<ResultCell>& values,
                                                              std::optional<RowIndices> indices) {
    // An integer has no NaN, so the largest 32-bit value marks the invalid cell; a real result of
    // 2147483647 would have the same value.
    emplaceBack(values, ResultCell(std::int32_t{2147483647}), std::move(indices), true);
}

void VectorResultComputation::setDateOfEvents(std::vector<JulianDay<TT>> dates) {
    // A second call throws before the assignment, so the dates set first stay as they were.
    if (dateOfEvents)
        throw std::runtime_error("Date of events are already produced by another content");
    dateOfEvents = std::move(dates);
}

} // namespace orvel::tablegenerator
