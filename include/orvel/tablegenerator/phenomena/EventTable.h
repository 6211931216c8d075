#pragma once
// The computation that the phenomena tables share: one row per event of a
// search, placed in the row grid of the request.
//
// A table turns each event of its search into a TableEvent (its TT date and
// its cells after the "Date" column, in column order) and hands the list to
// fileEvents, which
//  - gives every event the row of the last row date strictly before it; an
//    event at or before the first row date goes to the first row (a search
//    may legitimately report an event at the start of the span);
//  - writes the "Date" cells with the date format named by the unit of the
//    first column and the output's time scale in force;
//  - hands "Date" (missing cell: the date format's missing entry), then each
//    further column with its missing-value cell, all with the same row
//    indices;
//  - hands the event dates (setDateOfEvents) unless the table says not to.
// The framework then spreads the events over rows; a row date without an
// event keeps one row of missing-value cells unless empty lines are skipped.
//
// Throws: the date conversion's errors, before anything is handed; a second
// hand-over of event dates in one table computation, "Date of events are
// already produced by another content" (after the columns were handed).

#include "orvel/tablegenerator/OutputBase.h"
#include "orvel/tablegenerator/ResultCell.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace orvel::tablegenerator {

/// One event of a table: its date and its cells of the columns after "Date".
struct TableEvent {
    JulianDay<TT> date;
    std::vector<ResultCell> cells;
};

/// How an event table hands its columns.
struct EventColumns {
    /// The missing-value cell of each column after "Date", in column order.
    std::vector<ResultCell> missing;
    /// Whether the event dates are handed for the outputs computed "onDatesOfEvents".
    bool handDates = true;
    /// The rounding flag of the "Date" column; by default false only for the date unit "YMD".
    std::optional<bool> dateRounding;
};

/// The row of an event: the index of the last row date strictly before it, 0 when none is.
std::uint64_t eventRow(const OutputDates& rows, const JulianDay<TT>& date);

/// Files the events of `output` (see above). Every event must have one cell per entry of
/// `columns.missing` (std::invalid_argument otherwise, nothing handed).
void fileEvents(const OutputBase& output, const EventColumns& columns, const OutputDates& rows,
                const std::vector<TableEvent>& events, const AppliedModel& models,
                VectorResultComputation& result);

/// The events of a search that returns bare dates: the shared columns, every "Phenomena" cell `text`,
/// the dates handed.
void fileBareDates(const OutputBase& output, const std::vector<JulianDay<TT>>& found, const char* text,
                   const OutputDates& rows, NaifIdBody target, const AppliedModel& models,
                   VectorResultComputation& result);

// ----- the cells the event tables share -----

/// The "Body" cell of a body, and the missing-value cell of an integer column (2147483647).
ResultCell bodyCell(NaifIdBody body);
ResultCell missingInteger();
/// The missing-value cell of a text column ("...").
ResultCell missingText();
/// The missing-value cell of a double column (NaN).
ResultCell missingDouble();
/// The missing-value cell of an angle column: a NaN angle in `unit`.
ResultCell missingAngle(Unit::eUnit unit);
/// An angle given in `from`, as a cell in `to`; Angle::convertTo's error for a unit that is no angle.
ResultCell angleCell(double value, Unit::eUnit from, Unit::eUnit to);

/// An event of the three shared columns "Date", "Body" (the target) and "Phenomena", then `extra`.
TableEvent sharedEvent(const JulianDay<TT>& date, NaifIdBody target, std::string text,
                       std::vector<ResultCell> extra = {});
/// The columns "Body" and "Phenomena" after "Date", then columns with the missing cells `extra`.
EventColumns sharedColumns(std::vector<ResultCell> extra = {});

/// The unit of printed field i of the output, looked up by name before any search
/// (Unit::getUnitFromName's error for an unknown name).
Unit::eUnit columnUnit(const OutputBase& output, std::size_t i);

} // namespace orvel::tablegenerator
