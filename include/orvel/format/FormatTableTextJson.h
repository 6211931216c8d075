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
    FormatTableTextJsonOptions& setInvalidAsNullValue(bool value) { return setBoolean(invalidAsNullValue, value); }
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
/// The text escaped for a JSON string (RFC 8259): quote, backslash, and every control
/// character (as \b \f \n \r \t, or \u00XX); every other byte is copied.
std::string escapeJson(const std::string& text);
/// Two blanks, the quoted key, " : [ ", the escaped and quoted entries joined by ", ", " ]".
std::ostream& serializeAsJsonArray(std::ostream& out, const std::string& key, const std::vector<std::string>& items);
} // namespace tablegenerator

} // namespace orvel
