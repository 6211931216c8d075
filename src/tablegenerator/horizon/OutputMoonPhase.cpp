/*
 * Lists the Moon's principal phases in the span as dated texts. The engine returns each phase with
 * its date, the kind is turned into its name, and the inherited fileEvents builds the two columns.
 * The entry point with an observer gives the same table as the one without.
 */
#include "orvel/tablegenerator/horizon/OutputMoonPhase.h"

#include <map>

#include "orvel/engine/Orvel.h"

namespace orvel::tablegenerator {

OutputMoonPhase::OutputMoonPhase() : OutputDateString("MoonPhase") {}

OutputMoonPhase::~OutputMoonPhase() = default;

void OutputMoonPhase::vcompute(Orvel& engine, const OutputDates& dates, const OutputSpan& span,
                               const AppliedModel& models, VectorResultComputation& result) const {
    const std::map<MoonPhase, std::string> texts{{MoonPhase::NewMoon, "NewMoon"},
                                                 {MoonPhase::FirstQuarter, "FirstQuarter"},
                                                 {MoonPhase::FullMoon, "FullMoon"},
                                                 {MoonPhase::LastQuarter, "LastQuarter"}};
    std::vector<std::tuple<JulianDay<TT>, std::string>> events;
    // With no dates there are no rows to receive events, so the search is skipped, yet fileEvents
    // still adds its two columns.
    if (!dates.empty())
        for (const MoonPhaseEvent& e :
             engine.getMoonPhase(std::get<0>(span), std::get<1>(span), getEventPrecision(), models))
            events.emplace_back(std::get<0>(e), texts.at(std::get<1>(e)));
    fileEvents(dates, events, models, result);
}

void OutputMoonPhase::vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span, NaifIdBody,
                                  const Observer&, const AppliedModel& models,
                                  VectorResultComputation& result) const {
    // The target and observer are dropped because the phase search takes neither.
    vcompute(engine, dates, span, models, result);
}

} // namespace orvel::tablegenerator
