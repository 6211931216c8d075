/*
 * Finds the dates within the span where a body's distance, its latitude or the equation of time
 * reaches a minimum or maximum, and files them as table rows. The three outputs share one path:
 * read the unit of the value column, run one search for both kinds through withSearches, turn each
 * event into a date plus cells, then pass the lot to fileEvents with the requested dates. The
 * cells of an event, the missing values given to fileEvents and the titles in the constructor must
 * keep the same column order, the date coming apart from the cells.
 */
#include "orvel/tablegenerator/phenomena/OutputMinMax.h"

#include "orvel/tablegenerator/phenomena/EventTable.h"
#include "orvel/units/ConvertUnitRuntime.h"

#include <map>
#include <string>

namespace orvel::tablegenerator {

namespace {

// Builds the label by joining the kind and the quantity, so "Distance" gives "MinimalDistance" and
// "MaximalDistance". The callers look kinds up with at(), which throws std::out_of_range for an
// absent kind, so this map must cover whatever bothKinds asks for.
template <class Kind> std::map<Kind, std::string> extremumTexts(const std::string& quantity) {
    return {{Kind::Minimal, "Minimal" + quantity}, {Kind::Maximal, "Maximal" + quantity}};
}

template <class Kind> std::vector<Kind> bothKinds() {
    return {Kind::Minimal, Kind::Maximal};
}

// The number must come in as kilometres, since that unit is attached to it before the conversion;
// a column already in kilometres gets its value back as it was.
ResultCell distanceCell(double km, Unit::eUnit unit) {
    return ResultCell(
        convertTo(ScalarQuantity<double, UnitSignedDistance>(km, UnitSignedDistance(Km())), unit).data());
}

} // namespace

OutputMinMaxDistance::OutputMinMaxDistance()
    : OutputObserver({"YMDhms", "Integer", "String", "Km"}, {}, {"Date", "Body", "Phenomena", "Distance"}) {
    formatGroups = {1, 1, 1, 1};
}
OutputMinMaxDistance::~OutputMinMaxDistance() = default;

void OutputMinMaxDistance::vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span,
                                       NaifIdBody target, const Observer& observer,
                                       const AppliedModel& models, VectorResultComputation& result) const {
    // Columns count from zero, so 3 is "Distance", after the date, the body and the phenomenon.
    const Unit::eUnit unit = columnUnit(*this, 3);
    const auto texts = extremumTexts<DistancePhenomena>("Distance");
    const std::vector<DistanceEvent> found = withSearches(engine, [&](PhenomenaSearches& searches) {
        return searches.distance(std::get<0>(span), std::get<1>(span), target, observer,
                                 bothKinds<DistancePhenomena>(), getAccuracy(0), models);
    });
    std::vector<TableEvent> events;
    for (const auto& [date, kind, distance] : found)
        events.push_back(
            {date, {bodyCell(target), ResultCell(texts.at(kind)), distanceCell(distance.data(), unit)}});
    // One missing value per cell, in the order body, text, distance; the date has none in this
    // list.
    fileEvents(*this, {{missingInteger(), missingText(), missingDouble()}, true, {}}, dates, events, models,
               result);
}

OutputMinMaxLatitude::OutputMinMaxLatitude()
    : OutputObserver({"YMDhms", "Integer", "String", "Deg180"}, {},
                     {"Date", "Body", "Phenomena", "Latitude"}) {
    formatGroups = {1, 1, 1, 1};
}
OutputMinMaxLatitude::~OutputMinMaxLatitude() = default;

void OutputMinMaxLatitude::vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span,
                                       NaifIdBody target, const Observer& observer,
                                       const AppliedModel& models, VectorResultComputation& result) const {
    const Unit::eUnit unit = columnUnit(*this, 3);
    const auto texts = extremumTexts<LatitudePhenomena>("Latitude");
    const std::vector<LatitudeEvent> found = withSearches(engine, [&](PhenomenaSearches& searches) {
        return searches.latitude(std::get<0>(span), std::get<1>(span), target, observer,
                                 bothKinds<LatitudePhenomena>(), getAccuracy(0), models);
    });
    std::vector<TableEvent> events;
    // The latitude arrives in radians and angleCell brings it to the column's unit: with degrees,
    // 0.5236 becomes about 30.
    for (const auto& [date, kind, latitude] : found)
        events.push_back({date,
                          {bodyCell(target), ResultCell(texts.at(kind)),
                           angleCell(latitude.data(), Unit::Id::Rad, unit)}});
    fileEvents(*this, {{missingInteger(), missingText(), missingAngle(unit)}, true, {}}, dates, events,
               models, result);
}

OutputMinMaxEquationOfTime::OutputMinMaxEquationOfTime()
    : OutputObserver({"YMDhms", "String", "Second"}, {}, {"Date", "Phenomena", "EquationOfTime"}) {
    formatGroups = {1, 1, 1};
}
OutputMinMaxEquationOfTime::~OutputMinMaxEquationOfTime() = default;

// The target is left unnamed because neither the search nor the rows use it, so the events carry
// two cells instead of three.
void OutputMinMaxEquationOfTime::vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span,
                                             NaifIdBody, const Observer& observer, const AppliedModel& models,
                                             VectorResultComputation& result) const {
    // Without a body column the value moves up to index 2; adding a column before it means
    // changing this index too.
    const Unit::eUnit unit = columnUnit(*this, 2);
    const auto texts = extremumTexts<EquationOfTimePhenomena>("EquationOfTime");
    const std::vector<EquationOfTimeEvent> found = withSearches(engine, [&](PhenomenaSearches& searches) {
        return searches.equationOfTime(std::get<0>(span), std::get<1>(span), observer,
                                       bothKinds<EquationOfTimePhenomena>(), getAccuracy(0), models);
    });
    std::vector<TableEvent> events;
    // The equation of time is handled as an angle in radians, even though the column's default
    // unit is "Second".
    for (const auto& [date, kind, equation] : found)
        events.push_back(
            {date, {ResultCell(texts.at(kind)), angleCell(equation.data(), Unit::Id::Rad, unit)}});
    fileEvents(*this, {{missingText(), missingAngle(unit)}, true, {}}, dates, events, models, result);
}

} // namespace orvel::tablegenerator
