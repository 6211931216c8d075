#pragma once
// TableGenerator: the computation of one table from a request; its result type.
//
// compute reads the request (ConfigTableGenerator), puts the request's time
// scale and "defaultModels" in force in the outputs that give none (the
// outputs are shared with the caller's request, which therefore sees them),
// builds the table-wide models from the expanded "defaultModels", the row
// dates once in the request's time scale, the date column first (unless
// "formatDate" is ""), then runs every output of every part in request order
// with its own models, dates and span (the request's dates read in the
// output's time scale and start hour), and lays the columns out as rows.
//
// An output computed on the dates of events (its "onDatesOfEvents") placed
// after an output that gave them computes on those dates; its cells are then
// tagged with the rows of their events (the last row date strictly before the
// event, row 0 for an event at or before the first row date), so that they
// stand beside their events instead of landing by position.
//
// Every output appends exactly as many columns as the format lists it gives;
// otherwise std::logic_error "The output '<type>' appended <n> columns for
// <m> format lists" (a short output would shift every later column's formats).
//
// A table computed whole that would hold more than kMaxTableCells cells (its
// rows times its columns, the date column included) is refused:
// BoundRuntimeError (BoundError.h, a std::runtime_error) "A table may not hold
// more than 5000000 cells (requested: <rows> rows of <columns> columns)". When
// every row date has a row (a date column without "skipEmptyLine", or an output
// with a cell at every date computed on the row dates, also one
// "onDatesOfEvents" before any output that gives such dates: OutputKinds.h),
// the rows are counted from the row dates, whatever the order of the outputs:
// before any date is built when the request gives their number (a count, a
// set), otherwise once they are built, before the date column. The rows of
// events (more than one on a row date, or, with "skipEmptyLine", only the rows
// of the events found, however many row dates the searches step through) are
// counted after each output from the columns it added, before the next one runs
// and before any row is laid out. The reader overloads and computeByRows look
// at a set of date texts in the request's document before reading the request
// (which copies every text): a set of more texts than a sequence may hold
// dates, or, for a table computed whole with a row at every row date, of more
// rows than its columns allow, is refused from its number of texts. A table
// that skips its empty lines writes its date cells for the row dates that have
// rows alone (the first row date's cell at once, so that a date column that
// cannot be written fails before the outputs). A "JulianDayInteger" output not
// computed on the dates of events has its first date checked alone once the
// models are built, so that a table off 12h at its first row fails before any
// of its dates is built.
//
// Failures are exceptions of the steps (request, models, dates, date column,
// observers, outputs, layout); nothing is returned in part. Progress text
// ("    processing the output '<type>' ...") goes to the stream given; the
// overload without stream discards it. No thread is started here; outputs
// may compute in parallel inside the engine.

#include "orvel/tablegenerator/TableGeneratorResult.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <streambuf>

namespace orvel {

class ConfigReader;
class ConfigTableGenerator;
class Orvel;

/// A stream buffer that accepts every character and keeps none.
class NullBuffer : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return c; }
};

/// An output stream that never fails and produces nothing.
class NullOstream : public std::ostream {
public:
    NullOstream() : std::ostream(&buffer_) {}

private:
    NullBuffer buffer_;
};

class TableGenerator {
public:
    /// The computed table (TableGeneratorResult.h).
    using Result = TableGeneratorResult;

    /// What the desktop program calls: progress text discarded.
    static Result compute(Orvel& engine, ConfigReader& reader);
    static Result compute(Orvel& engine, ConfigReader& reader, std::ostream& messages);
    static Result compute(Orvel& engine, const ConfigTableGenerator& request, std::ostream& messages);
    /// The computation proper, for a request whose outputs' defaults are already in force.
    static Result computeInitializedTable(Orvel& engine, const ConfigTableGenerator& request,
                                          std::ostream& messages);

    /// The most cells (rows times columns) a table computed whole may hold: about 1 GB at its peak.
    static constexpr std::uint64_t kMaxTableCells = 5000000;
    /// The rows of one piece of a table computed by pieces.
    static constexpr std::size_t kRowsPerPiece = 65536;

    /// Receives a table piece by piece: `piece` holds every list of the whole table and the columns of
    /// its rows firstRow to firstRow + (rows of the piece) - 1, of totalRows rows in all.
    using RowsSink = std::function<void(const Result& piece, std::size_t firstRow, std::size_t totalRows)>;
    /// The table of the request (progress text discarded), handed to `sink` by pieces of rowsPerPiece
    /// rows when every output is computed date by date (position and calendar tables), otherwise whole
    /// in one piece (also when rowsPerPiece is 0). The cells are those that compute gives; only the
    /// order of the failures may differ (a piece's outputs fail before the next piece's date column).
    static void computeByRows(Orvel& engine, ConfigReader& reader, std::size_t rowsPerPiece,
                              const RowsSink& sink);
};

} // namespace orvel
