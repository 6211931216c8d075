#include "orvel/tablegenerator/TableGenerator.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/engine/BoundError.h"
#include "orvel/engine/Orvel.h"
#include "orvel/tablegenerator/ConfigTableGenerator.h"
#include "orvel/tablegenerator/GeneratorBase.h"
#include "orvel/tablegenerator/IndexedResult.h"
#include "orvel/tablegenerator/OutputDate.h"
#include "orvel/tablegenerator/OutputKinds.h"
#include "orvel/tablegenerator/OutputRawType.h"
#include "orvel/tablegenerator/dates/GeneratorVectorDate.h"
#include "orvel/tablegenerator/dates/JulianDaySequence.h"

#include <json/value.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvel {

using tablegenerator::OutputBase;

namespace {

/// Tags the columns an output computed on the dates of events with the rows of those events, so that
/// they stand beside the events: the last row date strictly before each event, row 0 for an event at
/// or before the first row date.
void indexOnRowsOfEvents(tablegenerator::VectorResultComputation& computation, std::size_t firstColumn,
                         const std::vector<JulianDay<TT>>& rowDates,
                         const std::vector<JulianDay<TT>>& events) {
    tablegenerator::RowIndices indices;
    indices.reserve(events.size());
    for (const JulianDay<TT>& event : events) {
        const std::uint64_t row = OutputBase::findIndexOfTime(rowDates, event);
        indices.push_back(row == ~std::uint64_t{0} ? 0 : row);
    }
    for (std::size_t i = firstColumn; i < computation.results.size(); ++i)
        if (!computation.results[i].indices)
            computation.results[i].indices = indices;
}

// Before the request is read: a set of date texts past a bound is refused from its number of texts.
void checkSetBeforeReading(const ConfigReader& reader, bool perDateByPieces);

} // namespace

TableGenerator::Result TableGenerator::compute(Orvel& engine, ConfigReader& reader) {
    NullOstream messages;
    return compute(engine, reader, messages);
}

TableGenerator::Result TableGenerator::compute(Orvel& engine, ConfigReader& reader, std::ostream& messages) {
    checkSetBeforeReading(reader, false);
    ConfigTableGenerator request;
    reader >> request;
    return compute(engine, request, messages);
}

TableGenerator::Result TableGenerator::compute(Orvel& engine, const ConfigTableGenerator& request,
                                               std::ostream& messages) {
    // The defaults go into the output objects, which every copy of the request shares: a copy of the
    // request would change nothing, so none is made.
    tablegenerator::GeneratorBase::setDefaultsForOutput(request);
    return computeInitializedTable(engine, request, messages);
}

namespace {

using tablegenerator::GeneratorVectorDate;
using tablegenerator::IndexedResult;
using tablegenerator::OutputDate;
using tablegenerator::PartTable;
using tablegenerator::VectorResultComputation;

template <class F> void forEachOutput(const ConfigTableGenerator& request, F f) {
    for (const PartTable& part : request.table.content)
        for (const std::shared_ptr<OutputBase>& output : part.output)
            f(*output);
}

bool isComputedByRows(const ConfigTableGenerator& request, bool hasDate) {
    bool any = false, all = true;
    forEachOutput(request, [&](const OutputBase& output) {
        any = true;
        all = all && tablegenerator::isComputedDateByDate(output);
    });
    return hasDate && any && all;
}

// The date column, then the columns of every output.
std::size_t countColumns(const ConfigTableGenerator& request, bool hasDate) {
    std::vector<std::vector<std::string>> formats;
    forEachOutput(request, [&](const OutputBase& output) { output.vgetFormat(formats); });
    return formats.size() + (hasDate ? 1 : 0);
}

// A table computed whole holds all its cells at once, 168 bytes each, and lays them out as rows
// column by column: about 200 bytes a cell at its peak, against some 25 bytes of text. The bound
// keeps such a table near 1 GB; a mistyped range is refused before its cells are built.
void checkWholeTableSize(std::uint64_t rows, std::size_t columns) {
    const double cells = static_cast<double>(rows) * static_cast<double>(columns);
    if (cells > static_cast<double>(TableGenerator::kMaxTableCells))
        throw BoundRuntimeError(
            BoundExceeded::Bound::TableCells, static_cast<double>(TableGenerator::kMaxTableCells), cells,
            "A table may not hold more than " + std::to_string(TableGenerator::kMaxTableCells) +
                " cells (requested: " + std::to_string(rows) + " rows of " + std::to_string(columns) +
                " columns)");
}

bool skipsEmptyLines(const ConfigTableGenerator& request) {
    return request.outputFormat.skipEmptyLine.value_or(false);
}

// Whether every row date has a row whatever the outputs find: a date column and no empty line
// skipped, or an output with a cell at every row date. Such an output is one of a cell at every date it
// is given, given the row dates: not computed "onDatesOfEvents", or so computed before any output hands
// the dates of its events (it then computes on its own dates). Otherwise the rows are those of the
// events found, known once the outputs have run.
bool holdsEveryRowDate(const ConfigTableGenerator& request, bool hasDate) {
    bool cellAtEveryDate = hasDate && !skipsEmptyLines(request);
    bool datesOfEventsHanded = false; // maybe, by an output before
    forEachOutput(request, [&](const OutputBase& output) {
        const bool onRowDates = !(output.isCalculatedOnDateOfEvents() && datesOfEventsHanded);
        cellAtEveryDate = cellAtEveryDate || (onRowDates && tablegenerator::givesCellAtEveryDate(output));
        datesOfEventsHanded = datesOfEventsHanded || tablegenerator::mayHandDatesOfEvents(output);
    });
    return cellAtEveryDate;
}

// The number of dates a request gives without building them: a set's texts, a range's count.
std::optional<std::size_t> givenNumberOfDates(const tablegenerator::ConfigDate& dates) {
    if (const auto* set = std::get_if<tablegenerator::SetDate>(&dates.asVariant()))
        return set->value.size();
    const auto& range = std::get<tablegenerator::RangeDate>(dates.asVariant());
    if (const auto* count = std::get_if<std::int32_t>(&range.end))
        if (*count > 0)
            return static_cast<std::size_t>(*count);
    return std::nullopt;
}

// The first date of the request alone: a set of its first text, a range of one date.
tablegenerator::ConfigDate firstDateOnly(const tablegenerator::ConfigDate& dates) {
    if (const auto* set = std::get_if<tablegenerator::SetDate>(&dates.asVariant())) {
        tablegenerator::SetDate first{{}, set->unit, set->timescale};
        if (!set->value.empty())
            first.value.push_back(set->value.front());
        return first;
    }
    tablegenerator::RangeDate first = std::get<tablegenerator::RangeDate>(dates.asVariant());
    first.end = std::int32_t{1};
    return first;
}

// "JulianDayInteger" refuses a date off 12h; its first date is checked alone, so that a table
// refused at its first row is refused before any of its dates is built.
void checkFirstJulianDayNumbers(Orvel& engine, const ConfigTableGenerator& request) {
    forEachOutput(request, [&](const OutputBase& output) {
        if (output.getType() != "JulianDayInteger" || output.isCalculatedOnDateOfEvents())
            return;
        const AppliedModel models = tablegenerator::getAppliedModels(engine, request.models, output);
        GeneratorVectorDate generator;
        const auto first = std::get<0>(generator.getVectorBoundDates(
            firstDateOnly(request.dates), output.getTimeScaleInForce(), models, output.getStartHour()));
        tablegenerator::computeJulianDayInteger(engine, first, models);
    });
}

// The number of texts of the request's set of dates, seen in the request's own document (the layer
// the request reader takes it from), or nothing when it gives none in the shape the reader reads.
std::optional<std::size_t> numberOfSetTexts(const ConfigReader& reader) {
    const std::vector<Json::Value>& layers = reader.getLayers();
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        if (!layer->isObject() || !layer->isMember("setDate"))
            continue;
        const Json::Value& set = (*layer)["setDate"];
        if (set.isObject() && set.isMember("value") && set["value"].isArray())
            return set["value"].size();
        return std::nullopt;
    }
    return std::nullopt;
}

// Reading a request copies every text of its set (and the set's part of the document): a set of
// millions of texts costs hundreds of MB before any check. A set past the bound on dates, or, for a
// table computed whole with a row at every row date, past the bound on cells, is refused first. The
// columns are counted from the request's "outputFormat" and "table" read alone; when these cannot
// be read, the request reader says so in its own order.
void checkSetBeforeReading(const ConfigReader& reader, bool perDateByPieces) {
    const std::optional<std::size_t> texts = numberOfSetTexts(reader);
    if (!texts)
        return;
    internal::checkSequenceLength(static_cast<double>(*texts));
    ConfigTableGenerator outline;
    try {
        reader.get("outputFormat", outline.outputFormat);
        ConfigReader table = reader.getConfigReader("table");
        table >> outline.table;
    } catch (const std::exception&) {
        return;
    }
    const bool hasDate = !(outline.outputFormat.formatDate && outline.outputFormat.formatDate->empty());
    if ((perDateByPieces && isComputedByRows(outline, hasDate)) || !holdsEveryRowDate(outline, hasDate))
        return;
    checkWholeTableSize(*texts, countColumns(outline, hasDate));
}

// What every table computes first: the table-wide models, the row dates, whether it has a date column.
struct TableStart {
    IndexedResult indexed;
    GeneratorVectorDate generator;
    std::vector<JulianDay<TT>> rowDates;
    std::size_t columns = 0;
    // The rows the columns computed so far give, counted from what each output adds: with a date
    // column, those of the layout into rows; without, the longest column.
    std::optional<tablegenerator::HeldRows> heldRows;
    std::uint64_t longestColumn = 0;
    std::size_t columnsMeasured = 0;

    // `whole`: the table is computed whole and bounded in the cells it holds. When every row date has a
    // row, that is checked before the row dates are built when their number is given (a count or a
    // set), once they are built otherwise; the rows of events are counted once they are found
    // (checkHeldCells).
    TableStart(Orvel& engine, const ConfigTableGenerator& request, bool whole) {
        TableGenerator::Result& result = indexed.result;
        result.hasDate = !(request.outputFormat.formatDate && request.outputFormat.formatDate->empty());
        columns = countColumns(request, result.hasDate);
        const bool rowsFromDates = whole && holdsEveryRowDate(request, result.hasDate);
        if (rowsFromDates)
            if (const std::optional<std::size_t> rows = givenNumberOfDates(request.dates))
                checkWholeTableSize(*rows, columns);
        result.modelNames = tablegenerator::expandAppliedModels(request.models, std::nullopt);
        result.appliedModel = AppliedModel(engine.getModels(result.modelNames));
        checkFirstJulianDayNumbers(engine, request);
        rowDates = generator.getVectorDates(request.dates, result.appliedModel, std::nullopt);
        result.firstDayHours = generator.firstDayHours;
        if (rowsFromDates)
            checkWholeTableSize(rowDates.size(), columns);
        const bool skipEmptyLine = skipsEmptyLines(request);
        heldRows.emplace(result.hasDate && skipEmptyLine, skipEmptyLine, rowDates.size());
    }

    // The bound on the cells of the rows that the columns computed so far give, before any of them is
    // laid out: further columns only add rows. Only the columns appended since the last check are looked
    // at.
    void checkHeldCells() {
        const std::vector<tablegenerator::ResultComputation>& columnsSoFar = indexed.computation.results;
        std::uint64_t rows = 0;
        if (indexed.result.hasDate) {
            heldRows->add(indexed.computation);
            rows = heldRows->rows();
        } else {
            for (; columnsMeasured < columnsSoFar.size(); ++columnsMeasured)
                longestColumn =
                    std::max<std::uint64_t>(longestColumn, columnsSoFar[columnsMeasured].values.size());
            rows = longestColumn;
        }
        checkWholeTableSize(rows, columns);
    }

    // The date column's entries of the result's lists.
    void describeDateColumn(const ConfigTableGenerator& request, const OutputDate& date) {
        TableGenerator::Result& result = indexed.result;
        date.vgetUnit(result.units);
        result.timescales.push_back(request.dates.getTimeScale());
        date.vgetFormat(result.formats);
        result.types.push_back(request.outputFormat.date);
        date.vgetName(result.names);
    }
};

// One output of a table computed by pieces of rows: its models, its dates and span, its target and
// observer.
struct OutputTask {
    const OutputBase* output;
    std::optional<Place> target;
    Observer observer;
    AppliedModel models;
    // Shared by the outputs that read the request's dates in the same time scale, models and start hour.
    std::shared_ptr<const std::vector<JulianDay<TT>>> dates;
    tablegenerator::OutputSpan span;

    bool readsDatesAs(const OutputBase& other) const {
        return output->getTimeScaleInForce() == other.getTimeScaleInForce() &&
               output->getModelsInForce() == other.getModelsInForce() &&
               output->getStartHour() == other.getStartHour();
    }
};

// The table of per-date outputs, `rowsPerPiece` rows at a time: the date column and every output on
// the dates of the piece, handed to the sink with the lists of the whole table. The cells are those
// of the table computed whole (every column has one cell per row date, so the layout into rows keeps
// them in place).
void computePieces(Orvel& engine, const ConfigTableGenerator& request, std::ostream& messages,
                   TableStart& start, std::size_t rowsPerPiece, const TableGenerator::RowsSink& sink) {
    TableGenerator::Result& result = start.indexed.result;
    const std::vector<JulianDay<TT>>& rowDates = start.rowDates;
    const OutputDate date(request.outputFormat, request.dates.getTimeScale());
    start.describeDateColumn(request, date);

    std::vector<OutputTask> tasks;
    auto prepare = [&](std::optional<Place> target, const Observer& observer, const OutputBase& output) {
        AppliedModel models = tablegenerator::getAppliedModels(engine, request.models, output);
        const auto same = std::find_if(tasks.begin(), tasks.end(),
                                       [&](const OutputTask& task) { return task.readsDatesAs(output); });
        if (same != tasks.end()) {
            tasks.push_back(
                {&output, std::move(target), observer, std::move(models), same->dates, same->span});
        } else {
            auto [dates, firstDate, endDate] = start.generator.getVectorBoundDates(
                request.dates, output.getTimeScaleInForce(), models, output.getStartHour());
            tasks.push_back({&output, std::move(target), observer, std::move(models),
                             std::make_shared<const std::vector<JulianDay<TT>>>(std::move(dates)),
                             tablegenerator::OutputSpan{firstDate, endDate}});
        }
        result.timescales.push_back(output.getTimeScaleInForce());
        output.vgetFormat(result.formats);
        output.vgetUnit(result.units);
        output.vgetName(result.names);
        result.types.push_back(output.getType());
    };
    tablegenerator::GeneratorBase::processTable(request.table, prepare, messages);

    const tablegenerator::OutputSpan rowSpan{rowDates.front(), rowDates.back()};
    const std::size_t total = rowDates.size();
    for (std::size_t first = 0; first < total; first += rowsPerPiece) {
        const std::size_t end = std::min(total, first + rowsPerPiece);
        const auto slice = [&](const std::vector<JulianDay<TT>>& dates) {
            return std::vector<JulianDay<TT>>(dates.begin() + static_cast<std::ptrdiff_t>(first),
                                              dates.begin() + static_cast<std::ptrdiff_t>(end));
        };
        // The piece's columns, held where the table computed whole holds its own.
        VectorResultComputation& computation = start.indexed.computation;
        computation = VectorResultComputation{};
        date.vcompute(engine, slice(rowDates), rowSpan, result.appliedModel, computation);
        for (const OutputTask& task : tasks) {
            const std::vector<JulianDay<TT>> dates = slice(*task.dates);
            if (task.target)
                task.output->vcomputeobs(engine, dates, task.span, *task.target, task.observer, task.models,
                                         computation);
            else
                task.output->vcompute(engine, dates, task.span, task.models, computation);
        }
        if (computation.results.size() != result.formats.size())
            throw std::logic_error("The outputs appended " + std::to_string(computation.results.size()) +
                                   " columns for " + std::to_string(result.formats.size()) + " format lists");
        result.columns.clear();
        if (first == 0)
            start.indexed.copyOtherFields();
        for (std::size_t c = 0; c < computation.results.size(); ++c) {
            tablegenerator::ResultComputation& column = computation.results[c];
            if (column.indices || column.values.size() != end - first)
                throw std::logic_error("A table computed date by date got a column of events or of another "
                                       "length than its dates");
            // As the layout into rows gives them: a column without format list has empty cells.
            if (result.formats[c].empty())
                column.values.assign(end - first, tablegenerator::ResultCell{});
            result.columns.push_back(std::move(column.values));
        }
        result.rowsPerTime.assign(end - first, 1);
        sink(result, first, total);
    }
}

} // namespace

TableGenerator::Result TableGenerator::computeInitializedTable(Orvel& engine,
                                                               const ConfigTableGenerator& request,
                                                               std::ostream& messages) {
    TableStart start(engine, request, true);
    tablegenerator::IndexedResult& indexed = start.indexed;
    Result& result = indexed.result;
    tablegenerator::VectorResultComputation& computation = indexed.computation;
    tablegenerator::GeneratorVectorDate& generator = start.generator;
    const std::vector<JulianDay<TT>>& rowDates = start.rowDates;
    const bool skipEmptyLine = skipsEmptyLines(request);

    // A table that skips its empty lines holds only the rows of its events, however many row dates
    // its searches step through: its date cells are written for the row dates that have rows, once
    // these are known. The first one is written at once, so that a date column that cannot be
    // written fails before any output runs, as the whole column does.
    const bool datesOfRowsOnly = result.hasDate && skipEmptyLine;
    std::optional<tablegenerator::OutputDate> date;
    if (result.hasDate) {
        date.emplace(request.outputFormat, request.dates.getTimeScale());
        const std::vector<JulianDay<TT>> firstOnly{rowDates.front()};
        date->vcompute(engine, datesOfRowsOnly ? firstOnly : rowDates, {rowDates.front(), rowDates.back()},
                       result.appliedModel, computation);
        start.describeDateColumn(request, *date);
    }

    auto computeOutput = [&](std::optional<Place> target, const Observer& observer,
                             const OutputBase& output) {
        const AppliedModel models = tablegenerator::getAppliedModels(engine, request.models, output);
        auto [dates, firstDate, endDate] = generator.getVectorBoundDates(
            request.dates, output.getTimeScaleInForce(), models, output.getStartHour());
        const tablegenerator::OutputSpan span{firstDate, endDate};

        const std::size_t formatLists = result.formats.size();
        result.timescales.push_back(output.getTimeScaleInForce());
        output.vgetFormat(result.formats);
        output.vgetUnit(result.units);
        output.vgetName(result.names);

        const bool onEvents = output.isCalculatedOnDateOfEvents() && computation.dateOfEvents.has_value();
        if (onEvents)
            dates = *computation.dateOfEvents;

        const std::size_t firstColumn = computation.results.size();
        if (target)
            output.vcomputeobs(engine, dates, span, *target, observer, models, computation);
        else
            output.vcompute(engine, dates, span, models, computation);

        const std::size_t appended = computation.results.size() - firstColumn;
        const std::size_t given = result.formats.size() - formatLists;
        if (appended != given)
            throw std::logic_error("The output '" + output.getType() + "' appended " +
                                   std::to_string(appended) + " columns for " + std::to_string(given) +
                                   " format lists");
        if (onEvents)
            indexOnRowsOfEvents(computation, firstColumn, rowDates, dates);
        result.types.push_back(output.getType());
        start.checkHeldCells();
    };
    tablegenerator::GeneratorBase::processTable(request.table, computeOutput, messages);

    if (!result.hasDate) {
        indexed.safeMove();
        return std::move(indexed.result);
    }
    std::uint64_t numberOfDates = rowDates.size();
    if (datesOfRowsOnly) {
        const std::vector<std::uint64_t> kept = indexed.keepRowDatesWithRows(numberOfDates);
        if (kept.size() == rowDates.size()) {
            computation.results.at(0).values = date->compute(rowDates, result.appliedModel);
        } else {
            std::vector<JulianDay<TT>> keptDates;
            keptDates.reserve(kept.size());
            for (std::uint64_t t : kept)
                keptDates.push_back(rowDates[t]);
            computation.results.at(0).values = date->compute(keptDates, result.appliedModel);
            numberOfDates = kept.size();
        }
    }
    indexed.scatter(skipEmptyLine, numberOfDates);
    return std::move(indexed.result);
}

void TableGenerator::computeByRows(Orvel& engine, ConfigReader& reader, std::size_t rowsPerPiece,
                                   const RowsSink& sink) {
    checkSetBeforeReading(reader, rowsPerPiece != 0);
    ConfigTableGenerator request;
    reader >> request;
    NullOstream messages;
    tablegenerator::GeneratorBase::setDefaultsForOutput(request);
    const bool hasDate = !(request.outputFormat.formatDate && request.outputFormat.formatDate->empty());
    if (rowsPerPiece == 0 || !isComputedByRows(request, hasDate)) {
        const Result result = computeInitializedTable(engine, request, messages);
        sink(result, 0, result.columns.empty() ? 0 : result.columns.front().size());
        return;
    }
    TableStart start(engine, request, false);
    computePieces(engine, request, messages, start, rowsPerPiece, sink);
}

} // namespace orvel
