/*
 * Lays the columns of a computed table out in rows when a row date can carry several events. An
 * indexed column names the row date of each of its cells, and an unindexed one has its cells in
 * row date order. The fullest column of a date decides how many rows it gets; scatter turns these
 * counts into first rows and moves the cells there, while safeMove passes on columns that already
 * share their dates. countRows and HeldRows find the number of rows without a counter for every
 * row date.
 */
#include "orvel/tablegenerator/IndexedResult.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <string>
#include <utility>

namespace orvel::tablegenerator {

// Running sum that leaves out the current entry, so each date gets the row where its block begins.
// Counts {2, 0, 3} give {0, 2, 2}: a date without rows shares its start with the next date.
std::vector<std::uint64_t> IndexedResult::accumPerTime(const std::vector<std::uint64_t>& counts) const {
    std::vector<std::uint64_t> first(counts.size());
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        first[i] = sum;
        sum += counts[i];
    }
    return first;
}

// Takes the maximum over the columns, not the sum, because events of different columns stand side
// by side. With two dates, indices {0, 0} in one column and {0, 1} in another give {2, 1}. An
// unindexed column lifts zeros to 1, except column 0 under skipEmptyLine.
std::vector<std::uint64_t> IndexedResult::countPerTime(bool skipEmptyLine,
                                                       std::uint64_t numberOfDates) const {
    std::vector<std::uint64_t> counts(numberOfDates, 0);
    for (std::size_t c = 0; c < computation.results.size(); ++c) {
        const ResultComputation& column = computation.results[c];
        if (column.indices) {
            std::vector<std::uint64_t> perDate(numberOfDates, 0);
            for (std::uint64_t t : *column.indices)
                ++perDate.at(t);
            for (std::size_t t = 0; t < numberOfDates; ++t)
                counts[t] = std::max(counts[t], perDate[t]);
        } else if (!(skipEmptyLine && c == 0)) {
            for (std::uint64_t& n : counts)
                if (n == 0)
                    n = 1;
        }
    }
    return counts;
}

namespace {

// The rows of the layout: the sum of the counts, and at least one row per date unless empty lines are
// skipped.
std::uint64_t rowsOfCounts(const std::vector<std::uint64_t>& counts, bool skipEmptyLine) {
    const std::uint64_t total = std::accumulate(counts.begin(), counts.end(), std::uint64_t{0});
    return skipEmptyLine ? total : std::max<std::uint64_t>(total, counts.size());
}

[[noreturn]] void throwIndexPastDates(std::uint64_t index, std::uint64_t numberOfDates) {
    throw std::out_of_range("A column of events names the row date " + std::to_string(index) + " of " +
                            std::to_string(numberOfDates) + " row dates");
}

} // namespace

// Sparse counterpart of countPerTime: dates named by indexed columns, in ascending order, with
// their largest count. Indices {0, 0, 3} and {0, 3, 3} first give (0,2), (3,1), (0,1), (3,2), and
// in the end (0,2), (3,2).
std::vector<std::pair<std::uint64_t, std::uint64_t>>
IndexedResult::busiestRowDates(std::uint64_t numberOfDates) const {
    std::vector<std::pair<std::uint64_t, std::uint64_t>> counts;
    for (const ResultComputation& column : computation.results) {
        if (!column.indices)
            continue;
        // A copy is sorted, since the position of an index in the column ties it to its cell.
        RowIndices sorted = *column.indices;
        std::sort(sorted.begin(), sorted.end());
        for (std::size_t k = 0; k < sorted.size();) {
            std::size_t next = k;
            while (next < sorted.size() && sorted[next] == sorted[k])
                ++next;
            if (sorted[k] >= numberOfDates)
                throwIndexPastDates(sorted[k], numberOfDates);
            counts.emplace_back(sorted[k], next - k);
            k = next;
        }
    }
    std::sort(counts.begin(), counts.end());
    // Sorted by date and count: the last entry of each date holds its largest count.
    std::vector<std::pair<std::uint64_t, std::uint64_t>> busiest;
    for (std::size_t k = 0; k < counts.size(); ++k)
        if (k + 1 == counts.size() || counts[k + 1].first != counts[k].first)
            busiest.push_back(counts[k]);
    return busiest;
}

bool IndexedResult::hasCellAtEveryDate(bool skipEmptyLine) const {
    for (std::size_t c = 0; c < computation.results.size(); ++c)
        if (!computation.results[c].indices && !(skipEmptyLine && c == 0))
            return true;
    return false;
}

HeldRows::HeldRows(bool skipDateColumn, bool skipEmptyLine, std::uint64_t numberOfDates)
    : skipDateColumn_(skipDateColumn), skipEmptyLine_(skipEmptyLine), numberOfDates_(numberOfDates) {}

// May be called again as the computation gains columns: columnsTaken_ marks where the last call
// ended, so no column is counted twice. A column with an index past the dates throws before any of
// its counts is entered.
void HeldRows::add(const VectorResultComputation& computation) {
    for (; columnsTaken_ < computation.results.size(); ++columnsTaken_) {
        const ResultComputation& column = computation.results[columnsTaken_];
        if (!column.indices) {
            cellAtEveryDate_ = cellAtEveryDate_ || !(skipDateColumn_ && columnsTaken_ == 0);
            continue;
        }
        // countPerTime without a count per row date: only the dates this column names are looked at.
        RowIndices sorted = *column.indices;
        std::sort(sorted.begin(), sorted.end());
        const auto past = std::lower_bound(sorted.begin(), sorted.end(), numberOfDates_);
        if (past != sorted.end())
            throwIndexPastDates(*past, numberOfDates_);
        for (std::size_t k = 0; k < sorted.size();) {
            std::size_t next = k;
            while (next < sorted.size() && sorted[next] == sorted[k])
                ++next;
            // A new date starts at zero. Only the increase is added, which keeps busiestSum_ equal
            // to the sum of the entries: a date going from 2 to 5 events adds 3.
            std::uint64_t& busiest = busiest_[sorted[k]];
            const std::uint64_t count = next - k;
            if (count > busiest) {
                busiestSum_ += count - busiest;
                busiest = count;
            }
            k = next;
        }
    }
}

// Subtracting the size of busiest_ removes the single row already counted for those dates: 5
// dates, one of them with 3 events, give 5 + 3 - 1 = 7.
std::uint64_t HeldRows::rows() const {
    // With a cell at every date, every row date has one row, and a date named by the events as many as
    // its busiest column gives it.
    const std::uint64_t total =
        cellAtEveryDate_ ? numberOfDates_ + busiestSum_ - busiest_.size() : busiestSum_;
    return skipEmptyLine_ ? total : std::max(total, numberOfDates_);
}

std::uint64_t IndexedResult::countRows(bool skipEmptyLine, std::uint64_t numberOfDates) const {
    HeldRows rows(result.hasDate && skipEmptyLine, skipEmptyLine, numberOfDates);
    rows.add(computation);
    return rows.rows();
}

// Drops the row dates without events and renumbers the indices to match, so the caller has to go
// on with the returned dates. With kept {2, 5, 9}, index 5 becomes 1. An unindexed column after
// the first keeps all dates and leaves the indices alone.
std::vector<std::uint64_t> IndexedResult::keepRowDatesWithRows(std::uint64_t numberOfDates) {
    std::vector<std::uint64_t> kept;
    if (hasCellAtEveryDate(true)) {
        kept.resize(numberOfDates);
        std::iota(kept.begin(), kept.end(), std::uint64_t{0});
        return kept;
    }
    for (const auto& [date, count] : busiestRowDates(numberOfDates))
        kept.push_back(date);
    // busiestRowDates has collected every index met here, so lower_bound finds the index itself,
    // not just a later one.
    for (std::size_t c = 1; c < computation.results.size(); ++c)
        if (computation.results[c].indices)
            for (std::uint64_t& index : *computation.results[c].indices)
                index = static_cast<std::uint64_t>(std::lower_bound(kept.begin(), kept.end(), index) -
                                                   kept.begin());
    return kept;
}

void IndexedResult::copyOtherFields() {
    for (const ResultComputation& column : computation.results) {
        result.roundFlags.push_back(column.round ? 1 : 0);
        result.invalidCells.push_back(column.invalid);
    }
}

// Columns keep their cell order here. The indices are compared before any cell is moved, so a
// mismatch leaves the cells in the computation; an indexed column beside an unindexed column 0
// throws from value().
void IndexedResult::safeMove() {
    copyOtherFields();
    auto& columns = computation.results;
    for (const ResultComputation& column : columns) {
        if (!column.indices)
            continue;
        if (*column.indices != columns.at(0).indices.value())
            throw std::runtime_error("Number and times of phenomena are not the same for all outputs");
    }
    for (ResultComputation& column : columns)
        result.columns.push_back(std::move(column.values));
}

void IndexedResult::scatter(bool skipEmptyLine, std::uint64_t numberOfDates) {
    copyOtherFields();
    // Without a date column, column 0 is an ordinary column and its cells ask for rows even under
    // skipEmptyLine.
    const std::vector<std::uint64_t> counts =
        countPerTime(result.hasDate ? skipEmptyLine : false, numberOfDates);
    const std::vector<std::uint64_t> first = accumPerTime(counts);
    const std::uint64_t total = std::accumulate(counts.begin(), counts.end(), std::uint64_t{0});
    const std::uint64_t rows = rowsOfCounts(counts, skipEmptyLine);

    // With one row per date, every unindexed column already stands in its rows and is moved as it is.
    const bool oneRowPerDate = rows == numberOfDates && std::all_of(counts.begin(), counts.end(),
                                                                    [](std::uint64_t n) { return n == 1; });

    // The date column becomes an indexed column with its date repeated on every row of the date.
    ResultComputation& dates = computation.results.at(0);
    if (oneRowPerDate) {
        result.rowsPerTime.assign(numberOfDates, 1);
        if (dates.values.size() < numberOfDates)
            (void)dates.values.at(numberOfDates - 1); // a date without cell: the standard out-of-range error
        dates.values.resize(numberOfDates);           // cells past the row dates have no row
    } else {
        std::vector<ResultCell> dateCells;
        RowIndices dateIndices;
        dateCells.reserve(total);
        dateIndices.reserve(total);
        for (std::uint64_t t = 0; t < numberOfDates; ++t) {
            if (counts[t] == 0)
                continue;
            result.rowsPerTime.push_back(counts[t]);
            const ResultCell& cell = dates.values.at(t);
            for (std::uint64_t k = 0; k < counts[t]; ++k) {
                dateCells.push_back(cell);
                dateIndices.push_back(t);
            }
        }
        dates.values = std::move(dateCells);
        dates.indices = std::move(dateIndices);
    }

    result.columns.reserve(computation.results.size());
    for (std::size_t i = 0; i < computation.results.size(); ++i) {
        ResultComputation& column = computation.results[i];
        const std::vector<std::string>& formats = result.formats.at(i);
        if (!formats.empty() && !column.indices && oneRowPerDate && column.values.size() == rows) {
            result.columns.push_back(std::move(column.values));
            continue;
        }
        // Rows that the column does not fill keep a default cell, and a column with an empty
        // format list consists of nothing else.
        std::vector<ResultCell> placed(rows);
        if (!formats.empty()) {
            if (column.indices) {
                // Copied anew for each column because it advances as cells are placed. With counts
                // {2, 0, 3}, indices {0, 2, 2} go to rows 0, 2 and 3, leaving rows 1 and 4 empty.
                // No column has more events on a date than its count, so a block never runs into
                // the next.
                std::vector<std::uint64_t> next = first;
                const RowIndices& indices = *column.indices;
                for (std::size_t k = 0; k < indices.size(); ++k) {
                    ResultCell& cell = column.values.at(k);
                    const std::uint64_t row = next.at(indices[k])++;
                    placed.at(row) = std::move(cell);
                }
            } else {
                for (std::size_t k = 0; k < column.values.size(); ++k) {
                    // A date without rows has the next date's first row in first, and a cell
                    // written there would land on the wrong date.
                    if (counts.at(k) != 0)
                        placed.at(first[k]) = std::move(column.values[k]);
                }
            }
        }
        // The column's former cells are released at once: only one column is ever held twice.
        std::vector<ResultCell>().swap(column.values);
        result.columns.push_back(std::move(placed));
    }
}

} // namespace orvel::tablegenerator
