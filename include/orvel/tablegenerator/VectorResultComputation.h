#pragma once
// The columns of a table while its outputs compute them.
//
// ResultComputation: one column as an output produced it. `indices`, when
// present, gives for every cell the index among the row dates of the row date
// it belongs to (columns of events); absent, the column has one cell per row
// date in row-date order. `invalid` is the column's missing-value cell and
// `round` whether its values are rounded at their last printed field when
// printed. Moved, never copied.
//
// VectorResultComputation: the accumulator of one table computation, the
// columns in the order they were appended, and the dates of the events of the
// first output that found some.
//
// Throws: setDateOfEvents a second time, std::runtime_error "Date of events
// are already produced by another content" (nothing changes); the kind forms
// the unit errors of Angle::convertTo and ElapsedTime::convertTo (nothing is
// appended, the caller's cells are kept).

#include "orvel/tablegenerator/ResultCell.h"
#include "orvel/timescale/JulianDay.h"
#include "orvel/units/Unit.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace orvel::tablegenerator {

using RowIndices = std::vector<std::uint64_t>;

struct ResultComputation {
    std::optional<RowIndices> indices;
    std::vector<ResultCell> values;
    ResultCell invalid;
    bool round = true;

    ResultComputation(std::optional<RowIndices> indices, std::vector<ResultCell> values, ResultCell invalid,
                      bool round)
        : indices(std::move(indices)), values(std::move(values)), invalid(std::move(invalid)), round(round) {}
    ResultComputation(ResultComputation&&) noexcept = default;
    ResultComputation& operator=(ResultComputation&&) noexcept = default;
    ResultComputation(const ResultComputation&) = delete;
    ResultComputation& operator=(const ResultComputation&) = delete;
};

class VectorResultComputation {
public:
    std::vector<ResultComputation> results;
    std::optional<std::vector<JulianDay<TT>>> dateOfEvents;

    /// Appends the column {indices, values, invalid, round}; `values` is moved from (left empty).
    /// Nothing is checked: the layout into rows checks the indices.
    void emplaceBack(std::vector<ResultCell>& values, ResultCell invalid, std::optional<RowIndices> indices,
                     bool round);

    /// Columns whose missing-value cell is NaN in the column's unit, rounded when printed.
    void emplaceBackAngle(std::vector<ResultCell>& values, Unit::eUnit unit, std::optional<RowIndices> indices);
    void emplaceBackElapsedTime(std::vector<ResultCell>& values, Unit::eUnit unit,
                                std::optional<RowIndices> indices);
    void emplaceBackDiffLonLat(std::vector<ResultCell>& values, Unit::eUnit longitudeUnit, Unit::eUnit latitudeUnit,
                               std::optional<RowIndices> indices);
    /// Missing-value cell "...".
    void emplaceBackString(std::vector<ResultCell>& values, std::optional<RowIndices> indices);
    /// Missing-value cell NaN (double) or 2147483647 (std::int32_t); only those two are provided.
    template <class T> void emplaceBackScalar(std::vector<ResultCell>& values, std::optional<RowIndices> indices);

    /// Stores a copy of the dates of events, once.
    void setDateOfEvents(std::vector<JulianDay<TT>> dates);
};

template <> void VectorResultComputation::emplaceBackScalar<double>(std::vector<ResultCell>&, std::optional<RowIndices>);
template <>
void VectorResultComputation::emplaceBackScalar<std::int32_t>(std::vector<ResultCell>&, std::optional<RowIndices>);

} // namespace orvel::tablegenerator
