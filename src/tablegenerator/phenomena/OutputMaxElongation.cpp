/*
 * Lists the maximal elongations of a target from the reference body and says on which side each
 * one lies. The search gives the dates and angles; the side comes from a second query for the
 * longitude difference at each date found. The step is the configured one or, failing that, one
 * derived from the two bodies.
 */
#include "orvel/tablegenerator/phenomena/OutputMaxElongation.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/tablegenerator/phenomena/ElongationSearchStep.h"
#include "orvel/tablegenerator/phenomena/EventTable.h"
#include "orvel/tablegenerator/positions/OutputElongation.h"

namespace orvel::tablegenerator {

namespace {

// The comparisons depend on the exact texts returned by directionOfElongation; a text changed
// there would pass through here unmapped.
std::string sideOfMaximum(double longitudeDifference_rad) {
    const std::string side = directionOfElongation(longitudeDifference_rad);
    if (side == "WestElongation")
        return "WestMaximalElongation";
    if (side == "EastElongation")
        return "EastMaximalElongation";
    return side; // no side for an undefined difference
}

} // namespace

OutputMaxElongation::OutputMaxElongation()
    : OutputReference({"YMDhms", "Integer", "String", "Deg"}, {},
                      {"Date", "Body", "Phenomena", "Elongation"}) {
    formatGroups = {1, 1, 1, 1};
}

OutputMaxElongation::~OutputMaxElongation() = default;

void OutputMaxElongation::loadConfig(ConfigReader& reader) {
    OutputReference::loadConfig(reader);
    // The type only serves the error message. Without the key, stepSearch keeps its value.
    readStepSearch(reader, type, stepSearch);
}

void OutputMaxElongation::saveConfig(ConfigWriter& writer) const {
    OutputReference::saveConfig(writer);
    writer.set("stepSearch", stepSearch);
}

void OutputMaxElongation::vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span,
                                      NaifIdBody target, const Observer& observer, const AppliedModel& models,
                                      VectorResultComputation& result) const {
    const Unit::eUnit unit = columnUnit(*this, 3);
    // A configured step wins over the automatic one. For target 502 and reference 501 the
    // automatic step is 0.05 day; for bodies not related as satellites it is one day.
    const ScalarQuantity<double, Day> step(stepSearch.value_or(automaticElongationStep(target, reference)));
    std::vector<TableEvent> events = withSearches(engine, [&](PhenomenaSearches& searches) {
        const auto found =
            searches.elongation(std::get<0>(span), std::get<1>(span), Place(target), Place(reference),
                                observer, {ElongationPhenomena::Maximal}, step, getAccuracy(0), models);
        std::vector<TableEvent> list;
        list.reserve(found.size());
        for (const auto& [date, kind, elongation] : found) {
            // This query uses the same date, places, observer and models as the search, so that
            // the side belongs to the maximum found.
            const auto difference =
                searches.longitudeDifferenceAt(date, Place(target), Place(reference), observer, models);
            // The elongation is taken as degrees here, unlike the longitude difference, which is
            // in radians.
            list.push_back(sharedEvent(date, target, sideOfMaximum(difference.data()),
                                       {angleCell(elongation.data(), Unit::Id::Deg, unit)}));
        }
        return list;
    });
    fileEvents(*this, sharedColumns({missingAngle(unit)}), dates, events, models, result);
}

} // namespace orvel::tablegenerator
