#include "orvel/tablegenerator/horizon/OutputMoonPhase.h"

#include <map>

#include "orvel/engine/Orvel.h"
#include "orvel/tablegenerator/OutputDate.h"

namespace orvel::tablegenerator {

OutputDateString::OutputDateString(const char* name) : OutputBase({"YMDhms", "String"}, {}, {"Date", name}) {
    formatGroups = {1, 1};
}

OutputDateString::~OutputDateString() = default;

void OutputDateString::fileEvents(const OutputDates& dates,
                                  const std::vector<std::tuple<JulianDay<TT>, std::string>>& events,
                                  const AppliedModel& models, VectorResultComputation& result) const {
    const OutputDate dateCells(getDateFormat(0), timeScaleInForce);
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
    result.emplaceBack(dateColumn, dateCells.getInvalidEntry(), rows, units.at(0) != "YMD");
    result.emplaceBackString(textColumn, rows);
    result.setDateOfEvents(std::move(eventDates));
}

OutputMoonPhase::OutputMoonPhase() : OutputDateString("MoonPhase") {}

OutputMoonPhase::~OutputMoonPhase() = default;

void OutputMoonPhase::vcompute(Orvel& engine, const OutputDates& dates, const OutputSpan& span,
                               const AppliedModel& models, VectorResultComputation& result) const {
    const std::map<MoonPhase, std::string> texts{{MoonPhase::NewMoon, "NewMoon"},
                                                 {MoonPhase::FirstQuarter, "FirstQuarter"},
                                                 {MoonPhase::FullMoon, "FullMoon"},
                                                 {MoonPhase::LastQuarter, "LastQuarter"}};
    const ScalarQuantity<double, Day> precision(getAccuracy(0).data() / 86400.0);
    std::vector<std::tuple<JulianDay<TT>, std::string>> events;
    if (!dates.empty())
        for (const MoonPhaseEvent& e :
             engine.getMoonPhase(std::get<0>(span), std::get<1>(span), precision, models))
            events.emplace_back(std::get<0>(e), texts.at(std::get<1>(e)));
    fileEvents(dates, events, models, result);
}

void OutputMoonPhase::vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span, NaifIdBody,
                                  const Observer&, const AppliedModel& models,
                                  VectorResultComputation& result) const {
    vcompute(engine, dates, span, models, result);
}

} // namespace orvel::tablegenerator
