/*
 * Shared base for tables that list events as a date and a text. Derived classes search for events
 * using getEventPrecision, then hand them to fileEvents, which places each under a row and adds
 * both columns to the result.
 */
#include "orvel/tablegenerator/horizon/OutputDateString.h"

#include "orvel/tablegenerator/OutputDate.h"

namespace orvel::tablegenerator {

OutputDateString::OutputDateString(const char* name) : OutputBase({"YMDhms", "String"}, {}, {"Date", name}) {
    formatGroups = {1, 1};
}

OutputDateString::~OutputDateString() = default;

ScalarQuantity<double, Day> OutputDateString::getEventPrecision() const {
    // Converts the accuracy from seconds to days: 8.64 s becomes 0.0001 day.
    return ScalarQuantity<double, Day>(getAccuracy(0).data() / 86400.0);
}

void OutputDateString::fileEvents(const OutputDates& dates,
                                  const std::vector<std::tuple<JulianDay<TT>, std::string>>& events,
                                  const AppliedModel& models, VectorResultComputation& result) const {
    const OutputDate dateCells(getDateFormat(0), timeScaleInForce);
    // These four vectors grow together, one entry per event, so equal positions describe the same
    // event.
    RowIndices rows;
    std::vector<ResultCell> dateColumn;
    std::vector<ResultCell> textColumn;
    std::vector<JulianDay<TT>> eventDates;
    for (const auto& [t, text] : events) {
        // An event at or before the first row date goes under the first.
        const std::uint64_t i = findIndexOfTime(dates, t);
        rows.push_back(i == ~std::uint64_t{0} ? 0 : i);
        dateColumn.push_back(dateCells.compute(t, models));
        textColumn.emplace_back(text);
        eventDates.push_back(t);
    }
    result.emplaceBack(dateColumn, dateCells.getInvalidEntry(), rows, dateCells.roundEventDates());
    result.emplaceBackString(textColumn, rows);
    result.setDateOfEvents(std::move(eventDates));
}

} // namespace orvel::tablegenerator
