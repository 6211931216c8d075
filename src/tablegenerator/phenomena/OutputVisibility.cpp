/*
 * Computes visibility in two forms: the dates at which a body starts being visible or invisible,
 * and a 1 or 0 for the requested dates. The first form searches the span with an elongation
 * criterion and files the events found. The second picks one of three tests, by delay, by
 * elongation or the engine's own, according to which optional criterion was loaded. Elongation
 * criteria are kept in degrees, brought into the range -180 to 180, and turned into radians just
 * before use.
 */
#include "orvel/tablegenerator/phenomena/OutputVisibility.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/engine/Orvel.h"
#include "orvel/photometry/Visibility.h"
#include "orvel/tablegenerator/phenomena/EventTable.h"
#include "orvel/units/NormalizeAngle.h"

#include <limits>
#include <map>
#include <stdexcept>

namespace orvel::tablegenerator {

namespace {

constexpr double kRadPerDeg = 3.141592653589793 / 180.0;

// Brings an angle to its equivalent between -180 and 180 degrees, so 270 becomes -90 and 12 stays
// 12.
double reduced_deg(double criterion_deg) {
    return normalizeAngle(criterion_deg, {-180.0, 180.0});
}

} // namespace

// The criterion is NaN until loadConfig sets it, which tells an output that was never configured
// from one with a criterion of 0.
OutputVisibilityPhenomena::OutputVisibilityPhenomena()
    : OutputObserver({"YMDhms", "Integer", "String"}, {}, {"Date", "Body", "Phenomena"}),
      elongationCriterion_deg(std::numeric_limits<double>::quiet_NaN()) {
    formatGroups = {1, 1, 1};
}

OutputVisibilityPhenomena::~OutputVisibilityPhenomena() = default;

void OutputVisibilityPhenomena::loadConfig(ConfigReader& reader) {
    OutputBase::loadConfig(reader);
    double criterion_deg = 0.0;
    reader.get("elongationCriterion", criterion_deg);
    // The reduced angle is what gets stored, so saveConfig writes -90 for a configuration that
    // gave 270.
    elongationCriterion_deg = reduced_deg(criterion_deg);
}

void OutputVisibilityPhenomena::saveConfig(ConfigWriter& writer) const {
    OutputBase::saveConfig(writer);
    writer.set("elongationCriterion", elongationCriterion_deg);
}

void OutputVisibilityPhenomena::vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span,
                                            NaifIdBody target, const Observer& observer,
                                            const AppliedModel& models,
                                            VectorResultComputation& result) const {
    const std::map<VisibilityPhenomena, std::string> texts{
        {VisibilityPhenomena::StartBeingVisible, "StartBeingVisible"},
        {VisibilityPhenomena::StartBeingInvisible, "StartBeingInvisible"}};
    // The engine wants radians: a criterion of 12 degrees is passed as about 0.2094.
    const ScalarQuantity<double, Radian> criterion(reduced_deg(elongationCriterion_deg) * kRadPerDeg);
    // The 0.1 day is the search step, 2 h 24 min, and is separate from getAccuracy(0), the
    // precision in seconds asked of the dates.
    const VisibilityPhenomenaEvents found = withSearches(engine, [&](PhenomenaSearches& searches) {
        return searches.visibility(
            std::get<0>(span), std::get<1>(span), target, observer, criterion,
            {VisibilityPhenomena::StartBeingVisible, VisibilityPhenomena::StartBeingInvisible},
            ScalarQuantity<double, Day>(0.1), getAccuracy(0), models);
    });
    std::vector<TableEvent> events;
    events.reserve(found.size());
    // Each kind needs an entry in texts, as at() throws otherwise; keep the map and the list of
    // kinds in the search in step.
    for (const auto& [date, kind] : found)
        events.push_back(sharedEvent(date, target, texts.at(kind)));
    fileEvents(*this, sharedColumns(), dates, events, models, result);
}

OutputVisibility::OutputVisibility() : OutputObserver({"Integer"}, {"%dN"}, {"Visibility"}) {}

OutputVisibility::~OutputVisibility() = default;

// Both criteria are optional but exclude each other. They are read into locals and checked first,
// so a configuration that sets both throws before any member has changed.
void OutputVisibility::loadConfig(ConfigReader& reader) {
    std::optional<double> delay_min;
    std::optional<double> criterion_deg;
    reader.getSingle("delayCriterion", delay_min);
    reader.getSingle("elongationCriterion", criterion_deg);
    if (delay_min && criterion_deg)
        throw std::runtime_error("Only one criterion in the visibility should be set : 'delayCriterion' or "
                                 "'elongationCriterion' ");
    // An absent criterion must stay empty, not become 0, because vcomputeobs chooses its test on
    // whether a value is present.
    if (criterion_deg)
        criterion_deg = reduced_deg(*criterion_deg);
    OutputBase::loadConfig(reader);
    delayCriterion_min = delay_min;
    elongationCriterion_deg = criterion_deg;
}

void OutputVisibility::saveConfig(ConfigWriter& writer) const {
    OutputBase::saveConfig(writer);
    writer.set("delayCriterion", delayCriterion_min);
    writer.set("elongationCriterion", elongationCriterion_deg);
}

void OutputVisibility::vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan&,
                                   const Place& target, const Observer& observer, const AppliedModel& models,
                                   VectorResultComputation& result) const {
    const ScalarQuantity<double, Second> precision = getAccuracy(0);
    std::vector<bool> visible;
    // Tests presence, not value, so a delay of 0 minutes still selects this branch. The precision
    // is used here alone; the two other tests do not take it.
    if (delayCriterion_min)
        visible =
            VisibilityTime::isVisible(dates, target, observer, precision,
                                      ScalarQuantity<double, Minute>(*delayCriterion_min), engine, models);
    else if (elongationCriterion_deg)
        visible = VisibilityElongation::isVisible(
            dates, target, observer,
            ScalarQuantity<double, Radian>(reduced_deg(*elongationCriterion_deg) * kRadPerDeg), engine,
            models);
    else
        visible = engine.isVisible(dates, target, observer, models);
    std::vector<ResultCell> cells;
    cells.reserve(visible.size());
    // The elements of std::vector<bool> are proxies, so they are copied into a plain bool before
    // becoming an integer cell.
    for (const bool v : visible)
        cells.emplace_back(std::int32_t{v ? 1 : 0});
    result.emplaceBack(cells, missingInteger(), std::nullopt, true);
}

} // namespace orvel::tablegenerator
