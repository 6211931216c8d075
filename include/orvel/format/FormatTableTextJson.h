#pragma once
// The JSON table writer: a computed table (TableGenerator::Result) as the JSON
// text that the desktop application reads back.
//
// The document, each line ended by a line feed:
//   "{ " (a trailing blank); when printTimescale, "  \"timescale\" : " and the
//   first time-scale text, and ","; when printTypes, the "types" array; the
//   "unit" array and the "name" array, each followed by ","; "  \"table\" : [";
//   the rows; "  ]"; "}".
// An array member is two blanks, the quoted key, " : [ ", the quoted entries
// joined by ", ", " ]". Types and units are those of the printed fields
// (non-empty format strings), chosen with one running index over the fields of
// all columns. Names are columnNames when given, else the table's names of the
// printed fields each followed by "-" and its rank among the printed fields
// from 1 ("Date-1", "Elongation-2"); the "name" array is cut to the number of
// units written.
//
// Rows, one object per row (the default): "    { ", then for every printed
// field "\"name\" : value" joined by ", ", then "  }", ", " between rows. The
// value is the cell printed through the field's format string, rounded first at
// its last printed field when the column's rounding flag is set (dates, positions,
// angles, durations, luminances, angle pairs); as a JSON string, or bare when
// stringify is false and the column's sample cell prints that field as a number
// (isConvertibleToNumber). A cell without a value (the empty cell; an undefined date; a position,
// angle, duration, double or angle pair that is not finite) is null when
// invalidAsNullValue, else "". Gathered layout: one object per row date, the
// date, then per printed field the array of the date's values, or null.
//
// Always valid JSON (RFC 8259): every string written, keys, units, names and
// time scales included, is escaped (quote, backslash and every control
// character); names never pass through the format language, so a '%' in a
// name is text; a bare value whose text is not a JSON number is written as
// null when it is not finite ("nan", "inf") and as a JSON string otherwise.
//
// Throws (what was written stays on the stream):
//  - std::logic_error "The number of printed column does not match the number
//    of names of column" when the printed fields outnumber the names;
//  - std::runtime_error "Gathered Json formatting requires that the date has a
//    non empty format" (gathered layout, hasDate false);
//  - std::out_of_range: printTimescale with no time scale, a generated name past
//    the end of the names, a column index past the format lists or rounding
//    flags, a column shorter than the first, a date group past the first column;
//  - std::bad_variant_access: a gathered first column whose cell is not a Date;
//  - the errors of rounding and of the printers.
// The writer reads the result only; two writers may print one result at once.

#include "orvel/tablegenerator/TableGenerator.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace orvel {

struct FormatTableTextJsonOptions {
    bool printTimescale = true;
    bool printTypes = true;
    bool stringify = true;
    bool invalidAsNullValue = true;
    bool gathered = false;
    std::optional<std::vector<std::string>> columnNames;

    /// Stores `value` into `option` (one of the members above); returns the options.
    FormatTableTextJsonOptions& setBoolean(bool& option, bool value) {
        option = value;
        return *this;
    }
    FormatTableTextJsonOptions& setStringify(bool value) { return setBoolean(stringify, value); }
    FormatTableTextJsonOptions& setInvalidAsNullValue(bool value) {
        return setBoolean(invalidAsNullValue, value);
    }
    /// Makes columnNames present with a copy of `names`.
    FormatTableTextJsonOptions& setColumnNames(const std::vector<std::string>& names) {
        columnNames = names;
        return *this;
    }
};

/// A non-owning view of a result; the result must outlive it.
class FormatTable {
public:
    explicit FormatTable(const TableGenerator::Result& result) : result_(&result) {}
    const TableGenerator::Result& getResult() const noexcept { return *result_; }

private:
    const TableGenerator::Result* result_;
};

class FormatTableTextJson : public FormatTable {
public:
    FormatTableTextJson(const FormatTableTextJsonOptions& options, const TableGenerator::Result& result)
        : FormatTable(result), options_(options) {}
    const FormatTableTextJsonOptions& getOptions() const noexcept { return options_; }

private:
    FormatTableTextJsonOptions options_;
};

/// Writes the whole document; returns the stream.
std::ostream& operator<<(std::ostream& out, FormatTableTextJson writer);

namespace tablegenerator {
struct ColumnJsonFormat;
}

/// The document of operator<< in the one-object-per-row layout, written from a table handed in
/// consecutive pieces of rows (TableGenerator::computeByRows): the lines before the rows with the
/// first piece (the sample cells of the columns are its first row), the rows of every piece as they
/// come, and the closing lines with end(). The options' `gathered` is not read.
class FormatTableTextJsonRows {
public:
    FormatTableTextJsonRows(std::ostream& out, const FormatTableTextJsonOptions& options);
    ~FormatTableTextJsonRows();
    FormatTableTextJsonRows(const FormatTableTextJsonRows&) = delete;
    FormatTableTextJsonRows& operator=(const FormatTableTextJsonRows&) = delete;

    /// The rows of `piece`, the first being row `firstRow` of a table of `totalRows` rows.
    void write(const TableGenerator::Result& piece, std::size_t firstRow, std::size_t totalRows);
    /// The closing lines.
    void end();

private:
    void checkStream() const;

    std::ostream* out_;
    FormatTableTextJsonOptions options_;
    std::unique_ptr<std::vector<tablegenerator::ColumnJsonFormat>> prepared_;
};

/// The table of the request computed and written to `out` as operator<< writes it, each piece of
/// rows as soon as it is computed (TableGenerator::computeByRows), so that neither the whole text
/// nor, for the tables computed date by date, the cells of the whole table are held at once. With
/// `gathered`, the table is computed whole first. Throws what computing and writing throw; what was
/// written stays on the stream.
void writeTableJson(std::ostream& out, const FormatTableTextJsonOptions& options, Orvel& engine,
                    ConfigReader& request, std::size_t rowsPerPiece = TableGenerator::kRowsPerPiece);

namespace tablegenerator {
/// The text escaped for a JSON string (RFC 8259): quote, backslash, and every control
/// character (as \b \f \n \r \t, or \u00XX); every other byte is copied.
std::string escapeJson(const std::string& text);
/// Two blanks, the quoted key, " : [ ", the escaped and quoted entries joined by ", ", " ]".
std::ostream& serializeAsJsonArray(std::ostream& out, const std::string& key,
                                   const std::vector<std::string>& items);
} // namespace tablegenerator

} // namespace orvel
