/*
 * Lists the dates at which a body is stationary and those at which it passes a node, as seen by
 * the observer. Stationary events are plain dates, so fileBareDates builds their rows with a fixed
 * label. Node events also carry a kind and a longitude, so they are turned one by one into shared
 * events with an extra angle cell before fileEvents gets them.
 */
#include "orvel/tablegenerator/phenomena/OutputStationary.h"

#include "orvel/tablegenerator/phenomena/EventTable.h"

#include <map>
#include <string>

namespace orvel::tablegenerator {

OutputStationary::OutputStationary()
    : OutputObserver({"YMDhms", "Integer", "String"}, {}, {"Date", "Body", "Phenomena"}) {
    formatGroups = {1, 1, 1};
}

OutputStationary::~OutputStationary() = default;

void OutputStationary::vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span,
                                   NaifIdBody target, const Observer& observer, const AppliedModel& models,
                                   VectorResultComputation& result) const {
    const auto found = withSearches(engine, [&](PhenomenaSearches& searches) {
        return searches.stationary(std::get<0>(span), std::get<1>(span), target, observer, getAccuracy(0),
                                   models);
    });
    fileBareDates(*this, found, "Stationary", dates, target, models, result);
}

OutputNode::OutputNode()
    : OutputObserver({"YMDhms", "Integer", "String", "Deg360"}, {},
                     {"Date", "Body", "Phenomena", "Longitude"}) {
    formatGroups = {1, 1, 1, 1};
}

OutputNode::~OutputNode() = default;

void OutputNode::vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span,
                             NaifIdBody target, const Observer& observer, const AppliedModel& models,
                             VectorResultComputation& result) const {
    const Unit::eUnit unit = columnUnit(*this, 3);
    // Must hold the same kinds as the list given to the search below, since at() throws on a kind
    // that has no text.
    const std::map<NodePhenomena, std::string> texts{{NodePhenomena::AscendingNode, "AscendingNode"},
                                                     {NodePhenomena::DescendingNode, "DescendingNode"}};
    const auto found = withSearches(engine, [&](PhenomenaSearches& searches) {
        return searches.node(std::get<0>(span), std::get<1>(span), target, observer,
                             {NodePhenomena::AscendingNode, NodePhenomena::DescendingNode}, getAccuracy(0),
                             models);
    });
    std::vector<TableEvent> events;
    events.reserve(found.size());
    // The longitude comes in radians and is converted to the unit of column 3; pi would show as
    // 180 in degrees.
    for (const auto& [date, kind, longitude] : found)
        events.push_back(
            sharedEvent(date, target, texts.at(kind), {angleCell(longitude.data(), Unit::Id::Rad, unit)}));
    // The extra missing value stands for the longitude and follows the columns that sharedColumns
    // supplies, matching the extra cell passed to sharedEvent.
    EventColumns columns = sharedColumns({missingAngle(unit)});
    // Has to be set before fileEvents receives the columns.
    columns.handDates = false;
    fileEvents(*this, columns, dates, events, models, result);
}

} // namespace orvel::tablegenerator
