#pragma once
// The computed table, as the table computation returns it by value and the
// JSON table writer prints it.
//
// A content is the date column or one output; a column is one cell vector (an
// output may append several); a field is one format string of a column's
// format list, printed only when not empty. Per column: `columns`,
// `formats`, `roundFlags`, `invalidCells`; per field: `names`, `units` (empty
// where the format string is empty); per content: `timescales`, `types`.

#include "orvel/engine/AppliedModel.h"
#include "orvel/tablegenerator/ResultCell.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orvel {

struct TableGeneratorResult {
    /// The cells of each column; after the layout with a date column every column has one cell per row.
    std::vector<std::vector<tablegenerator::ResultCell>> columns;
    /// Column headers, one per field.
    std::vector<std::string> names;
    /// Unit names, one per field.
    std::vector<std::string> units;
    /// The date column's time-scale text, then the time scale of each output.
    std::vector<std::string> timescales;
    /// The format strings of each column's fields; an empty list marks a column that is not printed.
    std::vector<std::vector<std::string>> formats;
    /// The date key of the date column, then the table key of each output.
    std::vector<std::string> types;
    /// 1 when the column is rounded at its last printed field when printed, else 0.
    std::vector<std::int32_t> roundFlags;
    /// Each column's missing-value cell.
    std::vector<tablegenerator::ResultCell> invalidCells;
    /// The number of rows of each row date that has rows, in row-date order (layout with a date column).
    std::vector<std::uint64_t> rowsPerTime;
    /// True when the first column is the date column (its format is not empty).
    bool hasDate = false;
    /// The date generator's list of hours.
    std::vector<std::int32_t> firstDayHours;
    /// The table-wide model names after alias expansion.
    std::vector<std::string> modelNames;
    /// The table-wide models in force (the leap seconds of UTC dates when they are rounded).
    AppliedModel appliedModel;
};

} // namespace orvel
