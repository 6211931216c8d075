/*
 * Lists conjunctions of the target and the reference body that are searched with a further,
 * configured planet, and adds the separation of the two at each event. The work follows
 * OutputConjunction, with the same texts and one more angle column.
 */
#include "orvel/tablegenerator/phenomena/OutputConjunctionEqPlanet.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/tablegenerator/phenomena/EventTable.h"
#include "orvel/tablegenerator/phenomena/OutputConjunction.h"

namespace orvel::tablegenerator {

OutputConjunctionEqPlanet::OutputConjunctionEqPlanet()
    : OutputReference({"YMDhms", "Integer", "String", "Arcsec"}, {},
                      {"Date", "Body", "Phenomena", "Elongation"}) {
    formatGroups = {1, 1, 1, 1};
}

OutputConjunctionEqPlanet::~OutputConjunctionEqPlanet() = default;

void OutputConjunctionEqPlanet::loadConfig(ConfigReader& reader) {
    OutputReference::loadConfig(reader);
    int id = 0;
    reader.get("planet", id);
    // The planet is assigned whatever was read, starting from 0, so an earlier choice is not kept
    // across a load.
    planet = NaifIdBody(id);
}

void OutputConjunctionEqPlanet::saveConfig(ConfigWriter& writer) const {
    OutputReference::saveConfig(writer);
    writer["planet"] = static_cast<int>(planet.id);
}

void OutputConjunctionEqPlanet::vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span,
                                            NaifIdBody target, const Observer& observer,
                                            const AppliedModel& models,
                                            VectorResultComputation& result) const {
    // Index 3 is the Elongation column, in arcseconds by default.
    const Unit::eUnit unit = columnUnit(*this, 3);
    const std::map<ConjunctionPhenomena, std::string> texts = conjunctionTexts();
    // The events are built inside the callback because each separation is asked from the same
    // searches object that found the conjunctions.
    std::vector<TableEvent> events = withSearches(engine, [&](PhenomenaSearches& searches) {
        const auto found = searches.conjunctionEqPlanet(std::get<0>(span), std::get<1>(span), target,
                                                        reference, planet, observer, getAccuracy(0), models);
        std::vector<TableEvent> list;
        list.reserve(found.size());
        for (const auto& [date, kind] : found) {
            const auto separation =
                searches.elongationAt(date, Place(target), Place(reference), observer, models);
            // The separation is taken as radians: 0.001 becomes about 206.26 in a column of
            // arcseconds.
            list.push_back(sharedEvent(date, target, texts.at(kind),
                                       {angleCell(separation.data(), Unit::Id::Rad, unit)}));
        }
        return list;
    });
    // The one extra filler matches the one extra cell of each event.
    fileEvents(*this, sharedColumns({missingAngle(unit)}), dates, events, models, result);
}

} // namespace orvel::tablegenerator
