// The JSON table writer and the layout of columns into rows: a year of daily
// rows (366) with a date column, two angle columns (one sexagesimal), a double
// and a text column, written with the desktop options, bare numbers and the
// gathered layout; and the scatter of 366 dates with an event column.

#include "orvel/format/FormatTableTextJson.h"
#include "orvel/tablegenerator/IndexedResult.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

using orvel::tablegenerator::ResultCell;

// Builds five columns of different cell kinds; types, names, units, formats, round flags and
// invalid cells are parallel lists indexed by column. rows must be at least 1, because the invalid
// cells copy the first cell of the three leading columns.
orvel::TableGenerator::Result yearTable(std::size_t rows) {
    orvel::TableGenerator::Result r;
    r.timescales = {"TT"};
    r.types = {"Date", "PosLonLat", "PosLonLat", "Distance", "Constellation"};
    r.names = {"Date", "RA", "Dec", "Distance", "Constellation"};
    r.units = {"GregorianCalendarDate", "HMS", "Deg", "AU", ""};
    r.formats = {{"%4dY-%02dM-%02dD %02dh:%02dm:%02.0fs"}, {"%02dh %02dm %05.2fs"}, {"%+9.5fN"}, {"%12.9fN"}, {"%s"}};
    r.columns.resize(5);
    for (std::size_t i = 0; i < rows; ++i) {
        const double x = static_cast<double>(i);
        // Each row adds 0.1 s, so row 365 stands at 36.5 s. The seconds field stays below 60 only
        // up to 600 rows; more would need a carry into the minutes.
        r.columns[0].emplace_back(orvel::Date(orvel::GregorianCalendarDate<orvel::TT>(2024, 1, 1, 0, 0, x * 0.1, orvel::TT{})));
        // Row 365 gives 23.98 h, so the column runs through nearly a full turn without wrapping.
        // The conversion splits the hours into the fields that the three-part format prints.
        r.columns[1].emplace_back(orvel::makeAngle(x * 0.0657, orvel::Unit::Id::Hour24).convertTo(orvel::Unit::Id::HMS24));
        // The sine makes about one period over 366 rows, so both signs occur for the signed
        // format.
        r.columns[2].emplace_back(orvel::makeAngle(23.44 * std::sin(x * 0.0172), orvel::Unit::Id::Deg));
        r.columns[3].emplace_back(1.0 + 0.0167 * std::cos(x * 0.0172));
        r.columns[4].emplace_back(std::string("Sgr"));
    }
    r.roundFlags = {1, 1, 1, 1, 1};
    // One cell per column, of the same kind as that column's values.
    r.invalidCells = {r.columns[0][0], r.columns[1][0], r.columns[2][0], ResultCell(0.0), ResultCell(std::string("..."))};
    // One row for each date, so the counts add up to the column length.
    r.rowsPerTime.assign(rows, 1);
    r.hasDate = true;
    return r;
}

// The table is built once, outside the timing. Each pass pays for a new stream, the formatting and
// the copy of the text made by str().
void writeTable(benchmark::State& state, orvel::FormatTableTextJsonOptions options) {
    const orvel::TableGenerator::Result table = yearTable(366);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::ostringstream out;
        out << orvel::FormatTableTextJson(options, table);
        bytes = out.str().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["rows/s"] = benchmark::Counter(366.0 * state.iterations(), benchmark::Counter::kIsRate);
    // The size of the last pass stands for all, since table and options do not change between
    // passes.
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_WriteTableDesktop(benchmark::State& state) {
    writeTable(state, orvel::FormatTableTextJsonOptions().setStringify(true).setInvalidAsNullValue(false));
}
void BM_WriteTableBare(benchmark::State& state) {
    writeTable(state, orvel::FormatTableTextJsonOptions().setStringify(false));
}
void BM_WriteTableGathered(benchmark::State& state) {
    orvel::FormatTableTextJsonOptions o;
    o.gathered = true;
    writeTable(state, o);
}

// The result is rebuilt with the clock paused in each iteration, so that scatter starts from
// unscattered columns and only its own work is timed.
void BM_ScatterEvents(benchmark::State& state) {
    const std::size_t dates = 366;
    for (auto _ : state) {
        state.PauseTiming();
        orvel::tablegenerator::IndexedResult r;
        r.result.hasDate = true;
        r.result.formats = {{"%s"}, {"%s"}, {"%5.2fN"}};
        std::vector<ResultCell> d(dates, ResultCell(std::string("date")));
        r.computation.emplaceBack(d, ResultCell(std::string("-")), std::nullopt, true);
        std::vector<ResultCell> events;
        orvel::tablegenerator::RowIndices indices;
        // Every third date gets two events: 122 dates, 244 cells. Each index is pushed twice (0,
        // 0, 3, 3, ...), keeping indices the same length as events and in ascending order.
        for (std::size_t t = 0; t < dates; t += 3)
            for (int k = 0; k < 2; ++k) {
                events.emplace_back(std::string("event"));
                indices.push_back(t);
            }
        r.computation.emplaceBack(events, ResultCell(std::string("...")), indices, true);
        std::vector<ResultCell> values(dates, ResultCell(1.5));
        r.computation.emplaceBackScalar<double>(values, std::nullopt);
        state.ResumeTiming();
        r.scatter(false, dates);
        benchmark::DoNotOptimize(r.result.columns.data());
    }
}

} // namespace

BENCHMARK(BM_WriteTableDesktop);
BENCHMARK(BM_WriteTableBare);
BENCHMARK(BM_WriteTableGathered);
BENCHMARK(BM_ScatterEvents);
