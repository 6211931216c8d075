#pragma once
// One cell of a result column in the JSON table: which of its printed fields
// read as numbers, and the printing of a cell with or without a value.
//
// isConvertibleToNumber(formats, cell): for each format string k of a column,
// whether the cell printed (unrounded) through a format list that is empty but
// at k matches ^\s*(([-+]?[0-9]*\.?[0-9]+([eE][-+]?[0-9]+)?)|nan)\s*$. Only a
// position and an angle pair print a component other than the first; the
// empty and the text cells give false everywhere without printing. Errors of
// the format parser and of the printers propagate.
//
// printValidDataAsEltTable(out, format, writer, value, column, printedOne):
// writes one cell of column `column` that holds a value: nothing for a column
// whose format list is exactly one empty string; otherwise ", " first when
// printedOne, then printedOne is set, and each printed field k of the column as
// "\"name\" : value" (the names of `format`), the value rounded first when the
// column's rounding flag is set. std::out_of_range when `column` is past the
// result's format lists or rounding flags. Rounding and printer errors
// propagate (the separator may already be written).
//
// printInvalidDataAsEltTable(out, format, writer, column, printedOne): the same
// for a cell without a value, each printed field with null or "" (the
// writer's invalidAsNullValue).

#include "orvel/format/FormatDataSpecifier.h"
#include "orvel/format/FormatTableTextJson.h"
#include "orvel/tablegenerator/ResultCell.h"

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace orvel::tablegenerator {

std::vector<bool> isConvertibleToNumber(const std::vector<std::string>& formats, const ResultCell& cell);

/// The prepared layout of one column: per printed field, its index in the column's format list,
/// its quoted and escaped member name, whether it is written bare, and the format list that prints
/// that field alone.
struct ColumnJsonFormat {
    std::vector<std::size_t> fields;
    std::vector<std::string> memberNames;
    std::vector<bool> bare;
    std::vector<FormatDataSpecifier> fieldFormats;
    /// The column's own format list, used for rounding (absent for a column without format).
    std::vector<FormatDataSpecifier> columnFormat;
};

/// The texts of the printed fields of the prepared column for a cell that holds a value (each quoted,
/// bare or null), the value rounded once first when the column asks for it. The empty cell gives none.
std::vector<std::string> printFieldValues(const ColumnJsonFormat& format, const FormatTableTextJson& writer,
                                          const ResultCell& cell, std::size_t column);

/// True when the cell is printed as a value: integers, texts and luminances always; dates unless
/// undefined; positions, angles, durations, doubles and angle pairs when finite; never the empty cell.
bool isValidCell(const ResultCell& cell);

template <class T>
void printValidDataAsEltTable(std::ostream& out, const ColumnJsonFormat& format, const FormatTableTextJson& writer,
                              const T& value, std::size_t column, bool& printedOne);

void printInvalidDataAsEltTable(std::ostream& out, const ColumnJsonFormat& format, const FormatTableTextJson& writer,
                                std::size_t column, bool& printedOne);

// The value types the printer is instantiated for, one list for the
// declarations here and the instantiations in TableCellJson.cpp.
#define ORVEL_TABLE_FOR_EACH_CELL_TYPE(X)                                                                    \
    X(std::int32_t) X(std::int64_t) X(double) X(std::string) X(Date) X(Pos) X(Angle) X(ElapsedTime)          \
    X(DiffLonLat) X(Luminance)

#define ORVEL_TABLE_CELL_PRINTER(T)                                                                          \
    extern template void printValidDataAsEltTable<T>(std::ostream&, const ColumnJsonFormat&,                   \
                                                     const FormatTableTextJson&, const T&, std::size_t, bool&);
ORVEL_TABLE_FOR_EACH_CELL_TYPE(ORVEL_TABLE_CELL_PRINTER)
#undef ORVEL_TABLE_CELL_PRINTER

} // namespace orvel::tablegenerator
