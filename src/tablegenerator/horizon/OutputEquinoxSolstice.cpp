/*
 * Lists the equinoxes and solstices of the span as dated texts. The engine finds the events for
 * the target, each kind is turned into its name, and the inherited fileEvents builds the two
 * columns.
 */
#include "orvel/tablegenerator/horizon/OutputEquinoxSolstice.h"

#include <map>

#include "orvel/engine/Orvel.h"

namespace orvel::tablegenerator {

OutputEquinoxSolstice::OutputEquinoxSolstice() : OutputDateString("EquinoxSolstice") {}

OutputEquinoxSolstice::~OutputEquinoxSolstice() = default;

void OutputEquinoxSolstice::vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span,
                                        NaifIdBody target, const Observer&, const AppliedModel& models,
                                        VectorResultComputation& result) const {
    const std::map<EquinoxSolstice, std::string> texts{{EquinoxSolstice::VernalEquinox, "VernalEquinox"},
                                                       {EquinoxSolstice::SummerSolstice, "SummerSolstice"},
                                                       {EquinoxSolstice::AutumnalEquinox, "AutumnalEquinox"},
                                                       {EquinoxSolstice::WinterSolstice, "WinterSolstice"}};
    std::vector<std::tuple<JulianDay<TT>, std::string>> events;
    // Without dates there is no row to file an event under, so the search is skipped. fileEvents
    // still runs and adds both columns, with no entries.
    if (!dates.empty())
        for (const EquinoxSolsticeEvent& e : engine.getEquinoxSolstice(std::get<0>(span), std::get<1>(span),
                                                                       target, getEventPrecision(), models))
            events.emplace_back(std::get<0>(e), texts.at(std::get<1>(e)));
    fileEvents(dates, events, models, result);
}

} // namespace orvel::tablegenerator
