#include "orvel/tablegenerator/TableGenerator.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/engine/Orvel.h"
#include "orvel/tablegenerator/ConfigTableGenerator.h"
#include "orvel/tablegenerator/GeneratorBase.h"
#include "orvel/tablegenerator/IndexedResult.h"
#include "orvel/tablegenerator/OutputDate.h"
#include "orvel/tablegenerator/dates/GeneratorVectorDate.h"

#include <stdexcept>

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

} // namespace

TableGenerator::Result TableGenerator::compute(Orvel& engine, ConfigReader& reader) {
    NullOstream messages;
    return compute(engine, reader, messages);
}

TableGenerator::Result TableGenerator::compute(Orvel& engine, ConfigReader& reader, std::ostream& messages) {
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

TableGenerator::Result TableGenerator::computeInitializedTable(Orvel& engine,
                                                               const ConfigTableGenerator& request,
                                                               std::ostream& messages) {
    tablegenerator::IndexedResult indexed;
    Result& result = indexed.result;
    tablegenerator::VectorResultComputation& computation = indexed.computation;

    result.modelNames = tablegenerator::expandAppliedModels(request.models, std::nullopt);
    result.appliedModel = AppliedModel(engine.getModels(result.modelNames));

    tablegenerator::GeneratorVectorDate generator;
    const std::vector<JulianDay<TT>> rowDates =
        generator.getVectorDates(request.dates, result.appliedModel, std::nullopt);
    result.firstDayHours = generator.firstDayHours;

    result.hasDate = !(request.outputFormat.formatDate && request.outputFormat.formatDate->empty());
    if (result.hasDate) {
        const tablegenerator::OutputDate date(request.outputFormat, request.dates.getTimeScale());
        date.vcompute(engine, rowDates, {rowDates.front(), rowDates.back()}, result.appliedModel,
                      computation);
        date.vgetUnit(result.units);
        result.timescales.push_back(request.dates.getTimeScale());
        date.vgetFormat(result.formats);
        result.types.push_back(request.outputFormat.date);
        date.vgetName(result.names);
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
    };
    tablegenerator::GeneratorBase::processTable(request.table, computeOutput, messages);

    if (result.hasDate)
        indexed.scatter(request.outputFormat.skipEmptyLine.value_or(false), rowDates.size());
    else
        indexed.safeMove();
    return std::move(indexed.result);
}

} // namespace orvel
