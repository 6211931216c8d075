/*
 * Lists the conjunctions of a target with the reference body within the time span. The search
 * returns dates with a kind, each pair becomes an event with the body number and a text, and
 * fileEvents lays the events out in the column order declared by the constructor.
 */
#include "orvel/tablegenerator/phenomena/OutputConjunction.h"

#include "orvel/tablegenerator/phenomena/EventTable.h"

namespace orvel::tablegenerator {

// OutputConjunctionEqPlanet uses these texts too. Both look them up with at(), so a kind without
// an entry here throws std::out_of_range.
std::map<ConjunctionPhenomena, std::string> conjunctionTexts() {
    return {{ConjunctionPhenomena::Inferior, "InferiorConjunction"},
            {ConjunctionPhenomena::Superior, "SuperiorConjunction"},
            {ConjunctionPhenomena::Unclassed, "Conjunction"}};
}

OutputConjunction::OutputConjunction()
    : OutputReference({"YMDhms", "Integer", "String"}, {}, {"Date", "Body", "Phenomena"}) {
    formatGroups = {1, 1, 1};
}

OutputConjunction::~OutputConjunction() = default;

void OutputConjunction::vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span,
                                    NaifIdBody target, const Observer& observer, const AppliedModel& models,
                                    VectorResultComputation& result) const {
    const std::map<ConjunctionPhenomena, std::string> texts = conjunctionTexts();
    const auto found = withSearches(engine, [&](PhenomenaSearches& searches) {
        return searches.conjunction(std::get<0>(span), std::get<1>(span), target, reference, observer,
                                    getAccuracy(0), models);
    });
    std::vector<TableEvent> events;
    events.reserve(found.size());
    for (const auto& [date, kind] : found)
        events.push_back(sharedEvent(date, target, texts.at(kind)));
    fileEvents(*this, sharedColumns(), dates, events, models, result);
}

} // namespace orvel::tablegenerator
