// The JSON table writer: header lines, the prepared columns and the rows of
// both layouts. Member names and punctuation are written directly, never
// through the format language; each field's value is printed through a format
// list that holds that field's format string alone.

#include "orvel/format/FormatTableTextJson.h"

#include "orvel/format/TableCellJson.h"

#include <memory>
#include <numeric>
#include <stdexcept>
#include <variant>

namespace orvel {

namespace tablegenerator {

// Writes one header member, with key and items escaped for JSON. It adds no comma or line end
// after the bracket; the caller appends those to the returned stream. An empty list gives an empty
// array.
std::ostream& serializeAsJsonArray(std::ostream& out, const std::string& key,
                                   const std::vector<std::string>& items) {
    out << "  \"" << escapeJson(key) << "\" : [ ";
    for (std::size_t i = 0; i < items.size(); ++i)
        out << (i ? ", " : "") << '"' << escapeJson(items[i]) << '"';
    return out << " ]";
}

} // namespace tablegenerator

namespace {

using tablegenerator::ColumnJsonFormat;
using tablegenerator::ResultCell;

const std::vector<std::string>& columnFormats(const TableGenerator::Result& result, std::size_t column) {
    return result.formats.at(column);
}

// Entry i of `items` for every printed field i (running index over the fields of all
// columns); entries past the end of the list are skipped.
std::vector<std::string> selectByPrintedColumn(const TableGenerator::Result& result,
                                               const std::vector<std::string>& items) {
    std::vector<std::string> out;
    std::size_t i = 0;
    for (const auto& formats : result.formats)
        for (const std::string& format : formats) {
            if (!format.empty() && i < items.size())
                out.push_back(items[i]);
            // Fields with an empty format are counted too, which keeps i in step with items. If
            // the second of three fields has an empty format, the items x, y, z give x and z.
            ++i;
        }
    return out;
}

// The names of the printed fields: given, or the table's names with "-" and their rank.
std::vector<std::string> fieldNames(const FormatTableTextJson& writer) {
    const TableGenerator::Result& result = writer.getResult();
    // Given names are returned as they are; their number is checked only in prepareColumns.
    if (writer.getOptions().columnNames)
        return *writer.getOptions().columnNames;
    std::vector<std::string> names;
    std::size_t k = 0;
    for (const auto& formats : result.formats)
        for (const std::string& format : formats) {
            // The rank counts printed fields while k counts all fields. With names A, B, C and an
            // empty format for B, the result is A-1 and C-2.
            if (!format.empty())
                names.push_back(result.names.at(k) + "-" + std::to_string(names.size() + 1));
            ++k;
        }
    return names;
}

// The sample cell whose printed fields decide which fields go bare.
const ResultCell& sampleCell(const TableGenerator::Result& result, std::size_t column, bool gathered) {
    // The gathered layout leaves out cells that hold no value, so its sample is the first cell
    // that has one. The other layout takes the first row as it is. A column without rows falls
    // back to the cell from invalidCells.
    const std::vector<ResultCell>& cells = result.columns[column];
    if (gathered)
        for (const ResultCell& cell : cells)
            if (!std::holds_alternative<std::monostate>(cell))
                return cell;
    return cells.empty() ? result.invalidCells.at(column) : cells.front();
}

// Builds the printing plan for each column. The result has one entry per table column, so
// prepared[c] always belongs to column c, and a column that prints nothing keeps an empty fields
// list. Within an entry, fields, memberNames, bare and fieldFormats run in parallel. Names are
// used up in order, one per printed field, across all columns.
std::vector<ColumnJsonFormat> prepareColumns(const FormatTableTextJson& writer,
                                             const std::vector<std::string>& names, bool gathered) {
    const TableGenerator::Result& result = writer.getResult();
    std::vector<ColumnJsonFormat> prepared(result.columns.size());
    std::size_t nextName = 0;
    for (std::size_t c = 0; c < result.columns.size(); ++c) {
        const std::vector<std::string>& formats = columnFormats(result, c);
        ColumnJsonFormat& column = prepared[c];
        const bool anyPrinted =
            std::any_of(formats.begin(), formats.end(), [](const std::string& f) { return !f.empty(); });
        if (!anyPrinted)
            continue;
        const std::vector<bool> numeric =
            tablegenerator::isConvertibleToNumber(formats, sampleCell(result, c, gathered));
        column.columnFormat.emplace_back(formats);
        for (std::size_t k = 0; k < formats.size(); ++k) {
            if (formats[k].empty())
                continue;
            // Too few names throw here; surplus names are simply not used.
            if (nextName >= names.size())
                throw std::logic_error(
                    "The number of printed column does not match the number of names of column");
            // The list keeps its full length with only position k filled, so the field stays at
            // its own position: the second of two formats becomes an empty string followed by that
            // format.
            std::vector<std::string> alone(formats.size());
            alone[k] = formats[k];
            column.fields.push_back(k);
            column.memberNames.push_back("\"" + tablegenerator::escapeJson(names[nextName++]) + "\"");
            // Whether a field is written without quotes is settled once, from the sample cell, and
            // then holds for the whole column.
            column.bare.push_back(!writer.getOptions().stringify && numeric[k]);
            column.fieldFormats.emplace_back(alone);
        }
    }
    return prepared;
}

// Writes one cell's members into the open row object. The caller shares printedOne among all cells
// of a row, so that it can tell whether a member came before.
void printCell(std::ostream& out, const ColumnJsonFormat& format, const FormatTableTextJson& writer,
               const ResultCell& cell, std::size_t column, bool& printedOne) {
    if (!tablegenerator::isValidCell(cell)) {
        tablegenerator::printInvalidDataAsEltTable(out, format, writer, column, printedOne);
        return;
    }
    std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            // The visitor has to compile for every alternative of the cell, so the one without a
            // value gets an empty branch.
            if constexpr (!std::is_same_v<T, std::monostate>)
                tablegenerator::printValidDataAsEltTable(out, format, writer, value, column, printedOne);
        },
        cell);
}

// The rows of `result`, the first being row `firstRow` of a table of `totalRows` rows.
void writeScatteredRows(std::ostream& out, const FormatTableTextJson& writer,
                        const std::vector<ColumnJsonFormat>& prepared, std::size_t firstRow,
                        std::size_t totalRows) {
    const TableGenerator::Result& result = writer.getResult();
    // The first column sets the number of rows. A shorter column makes at() throw, and a table
    // without columns has no rows.
    const std::size_t rows = result.columns.empty() ? 0 : result.columns.front().size();
    for (std::size_t row = 0; row < rows; ++row) {
        out << "    { ";
        bool printedOne = false;
        for (std::size_t c = 0; c < result.columns.size(); ++c)
            printCell(out, prepared[c], writer, result.columns[c].at(row), c, printedOne);
        // The comma depends on the place in the whole table, not in this piece, so separately
        // written pieces join into one array. For a piece starting at row 100 of 150, row 49 gives
        // 150, which is not below 150, and gets no comma.
        out << "  }" << (firstRow + row + 1 < totalRows ? ", " : "") << '\n';
    }
}

// Writes one object per group of consecutive rows: the date once, then an array for each other
// printed field. The table must have its date in column 0.
void writeGathered(std::ostream& out, const FormatTableTextJson& writer,
                   const std::vector<std::string>& names) {
    const TableGenerator::Result& result = writer.getResult();
    if (result.columns.empty())
        return;
    if (!result.hasDate)
        throw std::runtime_error("Gathered Json formatting requires that the date has a non empty format");
    const std::vector<ColumnJsonFormat> prepared = prepareColumns(writer, names, true);
    const std::vector<std::uint64_t>& groups = result.rowsPerTime;
    // The groups lie end to end in the columns, and start is the first row of the current one.
    // With group sizes 2 and 3, they cover rows 0 to 1 and 2 to 4.
    std::size_t start = 0;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const std::size_t count = static_cast<std::size_t>(groups[g]);
        out << " { ";
        bool rowComma = false;
        const ColumnJsonFormat& dates = prepared[0];
        if (!dates.fields.empty()) {
            // The group's first row supplies the date, and only the first printed field of the
            // date column is written.
            const Date& date = std::get<Date>(result.columns[0].at(start));
            const std::vector<std::string> texts =
                tablegenerator::printFieldValues(dates, writer, ResultCell(date), 0);
            out << dates.memberNames[0] << " : " << texts[0];
            rowComma = true;
        }
        for (std::size_t c = 1; c < result.columns.size(); ++c) {
            const ColumnJsonFormat& column = prepared[c];
            if (column.fields.empty())
                continue;
            // The texts of every field of every cell of the group that holds a value.
            std::vector<std::vector<std::string>> cells;
            for (std::size_t r = start; r < start + count; ++r) {
                const ResultCell& cell = result.columns[c].at(r);
                // Cells without a value are left out, not written as null, so an array can be
                // shorter than its group.
                if (!std::holds_alternative<std::monostate>(cell))
                    cells.push_back(tablegenerator::printFieldValues(column, writer, cell, c));
            }
            // The texts were collected cell by cell but are written field by field: two cells with
            // fields a and b give one array with both a texts and another with both b texts. A
            // group with no value at all gets null instead of an array.
            for (std::size_t j = 0; j < column.fields.size(); ++j) {
                if (rowComma)
                    out << ", ";
                rowComma = true;
                out << column.memberNames[j];
                if (cells.empty()) {
                    out << " : null";
                    continue;
                }
                out << " : [ ";
                for (std::size_t i = 0; i < cells.size(); ++i)
                    out << (i ? ", " : "") << cells[i][j];
                out << " ]";
            }
        }
        out << "}" << (g + 1 < groups.size() ? ", " : "") << '\n';
        start += count;
    }
}

// The lines before the rows; returns the names of the printed fields.
std::vector<std::string> writeHead(std::ostream& out, const FormatTableTextJson& writer) {
    const TableGenerator::Result& result = writer.getResult();
    const FormatTableTextJsonOptions& options = writer.getOptions();
    out << "{ \n";
    // A result with no timescale makes at(0) throw when this line is asked for.
    if (options.printTimescale)
        out << "  \"timescale\" : \"" << tablegenerator::escapeJson(result.timescales.at(0)) << "\",\n";
    if (options.printTypes)
        tablegenerator::serializeAsJsonArray(out, "types", selectByPrintedColumn(result, result.types))
            << ",\n";
    const std::vector<std::string> units = selectByPrintedColumn(result, result.units);
    tablegenerator::serializeAsJsonArray(out, "unit", units) << ",\n";
    std::vector<std::string> names = fieldNames(writer);
    // The header shows no more names than there are units, but the untrimmed list is returned,
    // since prepareColumns needs a name for each printed field.
    std::vector<std::string> shown = names;
    if (shown.size() > units.size())
        shown.resize(units.size());
    tablegenerator::serializeAsJsonArray(out, "name", shown) << ",\n";
    out << "  \"table\" : [\n";
    return names;
}

// Closes the array and the object that writeHead opened.
void writeTail(std::ostream& out) {
    out << "  ]\n";
    out << "}\n";
}

} // namespace

std::ostream& operator<<(std::ostream& out, FormatTableTextJson writer) {
    // The names written in the header are passed on to the rows, so both use the same list.
    const std::vector<std::string> names = writeHead(out, writer);
    if (writer.getOptions().gathered) {
        writeGathered(out, writer, names);
    } else {
        const TableGenerator::Result& result = writer.getResult();
        const std::size_t rows = result.columns.empty() ? 0 : result.columns.front().size();
        writeScatteredRows(out, writer, prepareColumns(writer, names, false), 0, rows);
    }
    writeTail(out);
    return out;
}

// Only the address of the stream is kept, so the stream must outlive this object.
FormatTableTextJsonRows::FormatTableTextJsonRows(std::ostream& out, const FormatTableTextJsonOptions& options)
    : out_(&out), options_(options) {}

// Destruction writes nothing: the closing lines come from end().
FormatTableTextJsonRows::~FormatTableTextJsonRows() = default;

void FormatTableTextJsonRows::write(const TableGenerator::Result& piece, std::size_t firstRow,
                                    std::size_t totalRows) {
    const FormatTableTextJson writer(options_, piece);
    // An empty prepared_ also means that the head is still to be written. The first piece supplies
    // the head and the column plan, and later pieces reuse that plan, so the choice of bare or
    // quoted fields stays the same through the table. Pieces must come in row order, with at least
    // one before end().
    if (!prepared_) {
        const std::vector<std::string> names = writeHead(*out_, writer);
        prepared_ = std::make_unique<std::vector<ColumnJsonFormat>>(prepareColumns(writer, names, false));
    }
    writeScatteredRows(*out_, writer, *prepared_, firstRow, totalRows);
    checkStream();
}

void FormatTableTextJsonRows::end() {
    writeTail(*out_);
    checkStream();
}

// A stream that refused a piece (a full disk, a closed pipe) holds a cut table: the computation
// fails instead of answering with it.
void FormatTableTextJsonRows::checkStream() const {
    if (!*out_)
        throw std::runtime_error("The table's JSON text could not be written whole: its stream failed");
}

void writeTableJson(std::ostream& out, const FormatTableTextJsonOptions& options, Orvel& engine,
                    ConfigReader& request, std::size_t rowsPerPiece) {
    // The gathered layout is written from one complete result, so rowsPerPiece has no effect on
    // it. The rows writer handles only the scattered layout.
    if (options.gathered) {
        out << FormatTableTextJson(options, TableGenerator::compute(engine, request));
        return;
    }
    FormatTableTextJsonRows rows(out, options);
    // Each piece is written as it arrives, so the text of the whole table need not be built first.
    // If the stream fails, the exception from write leaves through this call and the closing lines
    // are not written.
    TableGenerator::computeByRows(engine, request, rowsPerPiece,
                                  [&](const TableGenerator::Result& piece, std::size_t firstRow,
                                      std::size_t totalRows) { rows.write(piece, firstRow, totalRows); });
    rows.end();
}

} // namespace orvel
