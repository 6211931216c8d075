#pragma once
// IndexedResult: the columns of a table laid out as its rows.
//
// A column without indices has one cell per row date; a column with indices
// (events) any number of cells, each tagged with its row date. With a date
// column, scatter gives every row date as many rows as its busiest indexed
// column needs (at least one as soon as an unindexed column other than a
// skipped date column exists), repeats the date on each of them and puts each
// column's cells on the rows of their date, from the date's first row down;
// rows a column gives nothing for hold empty cells (alternative 0), not the
// column's missing-value cell. Without a date column, safeMove only checks
// that all indexed columns hold the same events and moves the columns.
//
// Worked example: row dates d0 d1 d2, column 0 the dates, column 1 events with
// indices 0 0 2 and cells a b c: rows (d0,a) (d0,b) (d1,-) (d2,c) and
// rowsPerTime 2 1 1; with skipEmptyLine (d0,a) (d0,b) (d2,c) and 2 1.
//
// When every row date has exactly one row, scatter moves the unindexed
// columns as they are; otherwise each column's former cells are released as
// soon as it is placed, so that at most one column is held twice.
//
// Throws: std::runtime_error "Number and times of phenomena are not the same
// for all outputs" (safeMove, indexed columns that differ);
// std::bad_optional_access (safeMove, an indexed column while column 0 has no
// indices); std::out_of_range for an index not below the number of row dates,
// more indices than cells, an unindexed column with more cells than row dates,
// fewer format lists than columns, or a missing date cell. Exactly one of
// scatter and safeMove is called per table; both leave the accumulator spent.

#include "orvel/tablegenerator/TableGenerator.h"
#include "orvel/tablegenerator/VectorResultComputation.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

namespace orvel::tablegenerator {

/// The rows that scatter lays out for the columns of an accumulator, counted as the columns come: each
/// call of add takes in the columns appended since the last one, at a cost in proportion to their
/// indices, and keeps one count per row date that an indexed column names (its busiest column's cells).
/// A table's check after each of its outputs thus costs in proportion to what the outputs add.
class HeldRows {
public:
    /// skipDateColumn: column 0 is a date column and empty lines are skipped, so that it gives no row.
    HeldRows(bool skipDateColumn, bool skipEmptyLine, std::uint64_t numberOfDates);
    /// Takes in the columns of `computation` from the first not taken in yet. Throws std::out_of_range for
    /// an index not below the number of row dates; the columns before it are taken in.
    void add(const VectorResultComputation& computation);
    /// The rows of the columns taken in: the largest of the sum of the counts (one per row date at least
    /// once a column without indices counts) and the number of row dates, or that sum alone when empty
    /// lines are skipped.
    std::uint64_t rows() const;

private:
    bool skipDateColumn_;
    bool skipEmptyLine_;
    std::uint64_t numberOfDates_;
    std::size_t columnsTaken_ = 0;
    bool cellAtEveryDate_ = false;
    // Row date -> the most cells one indexed column gives it, and the sum of these counts.
    std::unordered_map<std::uint64_t, std::uint64_t> busiest_;
    std::uint64_t busiestSum_ = 0;
};

struct IndexedResult {
    TableGenerator::Result result;
    VectorResultComputation computation;

    /// The first row of every date: the exclusive running sum of the counts.
    std::vector<std::uint64_t> accumPerTime(const std::vector<std::uint64_t>& counts) const;
    /// The number of rows of every row date; skipEmptyLine lets an unindexed column 0 count for nothing.
    std::vector<std::uint64_t> countPerTime(bool skipEmptyLine, std::uint64_t numberOfDates) const;
    /// The number of rows scatter(skipEmptyLine, numberOfDates) lays out (the largest of the sum of the
    /// counts and numberOfDates, or that sum alone when empty lines are skipped), without laying any
    /// out: what it allocates is in proportion to the indexed cells, not to the row dates (HeldRows over
    /// every column). Throws std::out_of_range for an index not below numberOfDates.
    std::uint64_t countRows(bool skipEmptyLine, std::uint64_t numberOfDates) const;
    /// For a table that skips its empty lines, before scatter: the row dates that have rows (their
    /// indices among the numberOfDates row dates, in order), the indices of the indexed columns other
    /// than column 0 renumbered among them. The caller then gives column 0 one date cell per kept row
    /// date and calls scatter(true, number kept), which lays out the rows that scatter(true,
    /// numberOfDates) would have laid out. Throws as countRows.
    std::vector<std::uint64_t> keepRowDatesWithRows(std::uint64_t numberOfDates);
    /// Every row date named by an indexed column, in order, with the most cells one indexed column
    /// gives it. Throws as countRows.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> busiestRowDates(std::uint64_t numberOfDates) const;
    /// Whether a column without indices gives every row date a row (column 0 does not when
    /// skipEmptyLine).
    bool hasCellAtEveryDate(bool skipEmptyLine) const;
    /// Appends every column's rounding flag (1 or 0) and a copy of its missing-value cell to the result.
    void copyOtherFields();
    /// For a table without date column: checks the events and moves the columns unchanged.
    void safeMove();
    /// For a table with date column: lays the columns out as rows and fills rowsPerTime.
    void scatter(bool skipEmptyLine, std::uint64_t numberOfDates);
};

} // namespace orvel::tablegenerator
