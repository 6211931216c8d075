#include "orvel/tablegenerator/IndexedResult.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>
#include <utility>

namespace orvel::tablegenerator {

std::vector<std::uint64_t> IndexedResult::accumPerTime(const std::vector<std::uint64_t>& counts) const {
    std::vector<std::uint64_t> first(counts.size());
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        first[i] = sum;
        sum += counts[i];
    }
    return first;
}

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

void IndexedResult::copyOtherFields() {
    for (const ResultComputation& column : computation.results) {
        result.roundFlags.push_back(column.round ? 1 : 0);
        result.invalidCells.push_back(column.invalid);
    }
}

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
    const std::vector<std::uint64_t> counts =
        countPerTime(result.hasDate ? skipEmptyLine : false, numberOfDates);
    const std::vector<std::uint64_t> first = accumPerTime(counts);
    const std::uint64_t total = std::accumulate(counts.begin(), counts.end(), std::uint64_t{0});
    const std::uint64_t rows = skipEmptyLine ? total : std::max(total, numberOfDates);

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
        std::vector<ResultCell> placed(rows);
        if (!formats.empty()) {
            if (column.indices) {
                std::vector<std::uint64_t> next = first;
                const RowIndices& indices = *column.indices;
                for (std::size_t k = 0; k < indices.size(); ++k) {
                    ResultCell& cell = column.values.at(k);
                    const std::uint64_t row = next.at(indices[k])++;
                    placed.at(row) = std::move(cell);
                }
            } else {
                for (std::size_t k = 0; k < column.values.size(); ++k) {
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
