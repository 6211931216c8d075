/*
 * Turns a list of dated events into table columns. Each event holds a date and a row of cells;
 * fileEvents transposes them into a date column and one column per cell position, all sharing the
 * same row indices. sharedEvent and sharedColumns build matching layouts, with body and text first
 * and extra cells after them, so both must be given their extras in the same order. The remaining
 * helpers make single cells, either for values or as fillers.
 */
#include "orvel/tablegenerator/phenomena/EventTable.h"

#include "orvel/tablegenerator/OutputDate.h"

#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

namespace orvel::tablegenerator {

// Maps the all-ones index, the unsigned form of -1, to row 0 and passes other indices through.
std::uint64_t eventRow(const OutputDates& rows, const JulianDay<TT>& date) {
    const std::uint64_t i = OutputBase::findIndexOfTime(rows, date);
    // Not -1: an event at the first row date (the first sample of a search) has a row.
    return i == ~std::uint64_t{0} ? 0 : i;
}

void fileEvents(const OutputBase& output, const EventColumns& columns, const OutputDates& rows,
                const std::vector<TableEvent>& events, const AppliedModel& models,
                VectorResultComputation& result) {
    // The number of fillers fixes the number of columns after the date.
    const std::size_t extra = columns.missing.size();
    const OutputDate dateCells(output.getDateFormat(0), output.getTimeScaleInForce());
    RowIndices indices;
    indices.reserve(events.size());
    std::vector<ResultCell> dateColumn;
    dateColumn.reserve(events.size());
    std::vector<std::vector<ResultCell>> cellColumns(extra);
    std::vector<JulianDay<TT>> dates;
    dates.reserve(events.size());
    for (const TableEvent& event : events) {
        // This check runs before anything is added to result, so a mismatch throws without leaving
        // some of the columns behind.
        if (event.cells.size() != extra)
            throw std::invalid_argument("The output '" + output.getType() + "' gave an event " +
                                        std::to_string(event.cells.size()) + " cells for " +
                                        std::to_string(extra) + " columns");
        // Indices, dates and cells are pushed in the same pass, so position k in each list belongs
        // to event k. Events with equal row indices are not merged.
        indices.push_back(eventRow(rows, event.date));
        dateColumn.push_back(dateCells.compute(event.date, models));
        for (std::size_t c = 0; c < extra; ++c)
            cellColumns[c].push_back(event.cells[c]);
        dates.push_back(event.date);
    }
    // A rounding choice set by the caller wins; otherwise the date format decides.
    const bool dateRounding = columns.dateRounding.value_or(dateCells.roundEventDates());
    result.emplaceBack(dateColumn, dateCells.getInvalidEntry(), indices, dateRounding);
    for (std::size_t c = 0; c < extra; ++c)
        result.emplaceBack(cellColumns[c], columns.missing[c], indices, true);
    // The dates are moved out here, so this has to stay their last use.
    if (columns.handDates)
        result.setDateOfEvents(std::move(dates));
}

void fileBareDates(const OutputBase& output, const std::vector<JulianDay<TT>>& found, const char* text,
                   const OutputDates& rows, NaifIdBody target, const AppliedModel& models,
                   VectorResultComputation& result) {
    std::vector<TableEvent> events;
    events.reserve(found.size());
    for (const JulianDay<TT>& date : found)
        events.push_back(sharedEvent(date, target, text));
    fileEvents(output, sharedColumns(), rows, events, models, result);
}

ResultCell bodyCell(NaifIdBody body) {
    return ResultCell(static_cast<std::int32_t>(body.id));
}

ResultCell missingInteger() {
    return ResultCell(std::int32_t{2147483647});
}

ResultCell missingText() {
    return ResultCell(std::string("..."));
}

ResultCell missingDouble() {
    return ResultCell(std::numeric_limits<double>::quiet_NaN());
}

// The NaN is converted like a real angle, which gives the filler the same unit as the cells from
// angleCell.
ResultCell missingAngle(Unit::eUnit unit) {
    return ResultCell(makeAngle(std::numeric_limits<double>::quiet_NaN(), Unit::Id::Rad).convertTo(unit));
}

ResultCell angleCell(double value, Unit::eUnit from, Unit::eUnit to) {
    return ResultCell(makeAngle(value, from).convertTo(to));
}

TableEvent sharedEvent(const JulianDay<TT>& date, NaifIdBody target, std::string text,
                       std::vector<ResultCell> extra) {
    TableEvent event{date, {bodyCell(target), ResultCell(std::move(text))}};
    for (ResultCell& cell : extra)
        event.cells.push_back(std::move(cell));
    return event;
}

EventColumns sharedColumns(std::vector<ResultCell> extra) {
    EventColumns columns;
    columns.missing = {missingInteger(), missingText()};
    for (ResultCell& cell : extra)
        columns.missing.push_back(std::move(cell));
    return columns;
}

// The index counts the date column as 0, and one past the last unit throws std::out_of_range.
Unit::eUnit columnUnit(const OutputBase& output, std::size_t i) {
    return Unit::getUnitFromName(output.getUnits().at(i));
}

} // namespace orvel::tablegenerator
