/*
 * Lists the minimal elongations of a place from the reference body, either as table columns or as
 * a JSON array. Both forms run the same search but differ in the step: the table honours the
 * configured one, the structured output does not. The target may be a star or another place as
 * well as a body, so it is written as a number for a body and as text otherwise.
 */
#include "orvel/tablegenerator/phenomena/OutputMinElongation.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/tablegenerator/phenomena/ElongationSearchStep.h"
#include "orvel/tablegenerator/phenomena/EventTable.h"
#include "orvel/tablegenerator/phenomena/OutputListingMinElongation.h"

namespace orvel::tablegenerator {

OutputMinElongation::OutputMinElongation()
    : OutputReference({"YMDhms", "Integer", "String", "Deg"}, {},
                      {"Date", "Body", "Phenomena", "Elongation"}) {
    formatGroups = {1, 1, 1, 1};
    // The keys are the names under which generateJson writes its date and angle.
    mapUnit = {{"date", "Iso8601"}, {"angle", "Deg180"}};
}

OutputMinElongation::~OutputMinElongation() = default;

void OutputMinElongation::loadConfig(ConfigReader& reader) {
    OutputReference::loadConfig(reader);
    readStepSearch(reader, type, stepSearch);
}

void OutputMinElongation::saveConfig(ConfigWriter& writer) const {
    OutputReference::saveConfig(writer);
    writer.set("stepSearch", stepSearch);
}

// The short step depends on how two bodies are related, so a target that is not a body gets one
// day.
double OutputMinElongation::automaticStep(const Place& target) const {
    if (const NaifIdBody* body = std::get_if<NaifIdBody>(&target.value))
        return automaticElongationStep(*body, reference);
    return 1.0;
}

double OutputMinElongation::tableStep(const Place& target) const {
    return stepSearch.value_or(automaticStep(target));
}

// Shared by the table and the structured output, which pass their own step in days. Only minima
// are requested, so the callers need not look at the kind of each event.
std::vector<ElongationEvent> OutputMinElongation::search(Orvel& engine, const OutputSpan& span,
                                                         const Place& target, const Observer& observer,
                                                         double step_day, const AppliedModel& models) const {
    return withSearches(engine, [&](PhenomenaSearches& searches) {
        return searches.elongation(std::get<0>(span), std::get<1>(span), target, Place(reference), observer,
                                   {ElongationPhenomena::Minimal}, ScalarQuantity<double, Day>(step_day),
                                   getAccuracy(0), models);
    });
}

void OutputMinElongation::vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span,
                                      const Place& target, const Observer& observer,
                                      const AppliedModel& models, VectorResultComputation& result) const {
    const Unit::eUnit unit = columnUnit(*this, 3);
    const std::vector<ElongationEvent> found =
        search(engine, span, target, observer, tableStep(target), models);
    // Null when the target is not a body; otherwise it points into target and is valid as long as
    // that is.
    const NaifIdBody* body = std::get_if<NaifIdBody>(&target.value);
    // The target is the same for all events, so its cell is made once and copied into each.
    const ResultCell targetCell = body ? bodyCell(*body) : ResultCell(placeText(engine, target));
    std::vector<TableEvent> events;
    events.reserve(found.size());
    // The three cells follow the columns after the date, and the last one matches the extra filler
    // passed to fileEvents.
    for (const auto& [date, kind, elongation] : found)
        events.push_back({date,
                          {targetCell, ResultCell(std::string("MinimalElongation")),
                           angleCell(elongation.data(), Unit::Id::Deg, unit)}});
    fileEvents(*this, sharedColumns({missingAngle(unit)}), dates, events, models, result);
}

void OutputMinElongation::generateobsStructured(Orvel& engine, const OutputDates&, const OutputSpan& span,
                                                const Place& target, const Observer& observer,
                                                const AppliedModel& models, StructuredWriter& writer) const {
    // The structured output keeps the automatic step whatever "stepSearch" says.
    const std::vector<ElongationEvent> found =
        search(engine, span, target, observer, automaticStep(target), models);
    // generateJson fills a temporary writer, and only its "elongation" entry is copied. The
    // assignment replaces an entry already in the document and leaves the other keys alone.
    ConfigWriter holder;
    generateJson(writer.options, engine, models, found, holder, target);
    writer.document["elongation"] = holder["elongation"];
}

void OutputMinElongation::generateJson(const FormatStructuredTextJsonOptions& options, Orvel& engine,
                                       const AppliedModel& models, const std::vector<ElongationEvent>& events,
                                       ConfigWriter& out, const Place& target) const {
    const NaifIdBody* body = std::get_if<NaifIdBody>(&target.value);
    // The name is looked up once before the loop, and only for a target that has no body number.
    const std::string text = body ? std::string() : placeText(engine, target);
    // The explicit array type makes a search without events give an empty array instead of null.
    Json::Value list(Json::arrayValue);
    for (const auto& [date, kind, elongation] : events) {
        ConfigWriter record;
        generateJsonDate(record, options, "date", "date", date, engine, models);
        generateJsonAngle(record, options, "angle", "angle", makeAngle(elongation.data(), Unit::Id::Deg));
        // The target is the second body and the reference the first, the reverse of their order in
        // the search call.
        if (body)
            record.set("secondBody", static_cast<int>(body->id));
        else
            record.set("secondBody", text);
        record.set("firstBody", static_cast<int>(reference.id));
        // The record passes through a second writer so that it can be read back as a JSON value
        // and appended. The key "record" serves only for this step and does not appear in the
        // list.
        ConfigWriter holder;
        holder.set("record", record);
        list.append(holder["record"]);
    }
    out["elongation"] = list;
}

} // namespace orvel::tablegenerator
