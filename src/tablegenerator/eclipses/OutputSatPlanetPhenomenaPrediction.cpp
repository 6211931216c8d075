/*
 * Finds the phenomena of chosen satellites with their planet over a time span and writes them
 * either as a three-column table or as a JSON array. Both paths take the satellite list and
 * accuracy from the configuration and make the same engine search, but the table asks for the
 * minimal level while the structured path passes on the configured one. The table path then
 * assigns each phenomenon to a row date, whereas the structured path ignores the row dates and
 * builds one object per phenomenon. That configured level also decides which JSON members get
 * values and which get null, so the level searched and the level written have to agree.
 */
#include "orvel/tablegenerator/eclipses/OutputSatPlanetPhenomenaPrediction.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/engine/Orvel.h"
#include "orvel/tablegenerator/OutputDate.h"
#include "orvel/tablegenerator/eclipses/SatPhenomenaDocumentUnits.h"
#include "orvel/tablegenerator/eclipses/StructuredNumber.h"
#include "orvel/units/BuildStringFromKeysMap.h"

#include <cstdint>
#include <optional>
#include <stdexcept>

namespace orvel::tablegenerator {

namespace {

// The table prints code, while the structured document prints type and subType. The pointers refer
// to string literals, so copies of the struct own nothing.
struct KindNames {
    const char* code;
    const char* type;
    const char* subType;
};

/// Looked up with at(): a kind outside 0-7 fails with std::out_of_range.
const std::map<SatPlanetPhenomenaType, KindNames>& kindNames() {
    using K = SatPlanetPhenomenaType;
    static const std::map<K, KindNames> names{
        {K::EclipseDisappearance, {"ECD", "Eclipse", "Disappearance"}},
        {K::EclipseReappearance, {"ECR", "Eclipse", "Reappearance"}},
        {K::OccultationDisappearance, {"OCD", "Occultation", "Disappearance"}},
        {K::OccultationReappearance, {"OCR", "Occultation", "Reappearance"}},
        {K::TransitIngress, {"TRI", "Transit", "Ingress"}},
        {K::TransitEgress, {"TRE", "Transit", "Egress"}},
        {K::ShadowIngress, {"SHI", "Shadow", "Ingress"}},
        {K::ShadowEgress, {"SHE", "Shadow", "Egress"}}};
    return names;
}

/// Eclipses and occultations hide the satellite; transits and shadows darken the planet.
bool hidesSatellite(SatPlanetPhenomenaType type) {
    // Relies on the numeric values of the enumeration: the four eclipse and occultation kinds must
    // keep the values 0 to 3. Reordering the enumerators would swap the eclipsed and eclipsing
    // bodies in generateJsonPh.
    return static_cast<std::int32_t>(type) <= 3;
}

// Reverse lookup in detailNames(), which is keyed by name, so it walks the entries and compares
// values. The returned pointer belongs to a key of that static constant map and stays valid after
// the call.
const char* detailName(SatPlanetPhenomenaRequest level) {
    for (const auto& [name, value] : OutputSatPlanetPhenomenaPrediction::detailNames())
        if (value == level)
            return name.c_str();
    // Reached when the level has no name in the map, so saveConfig fails instead of writing a
    // value that loadConfig would refuse.
    throw std::out_of_range("map::at");
}

} // namespace

// The order of the columns here must match the order in which vcomputeobs adds its results: date,
// satellite, code. Index 0, passed there to getDateFormat and getAccuracy, is the date column.
OutputSatPlanetPhenomenaPrediction::OutputSatPlanetPhenomenaPrediction()
    : OutputObserver({"YMDhms", "Integer", "String"}, {}, {"Date", "Satellite", "Phenomena"}) {
    formatGroups = {1, 1, 1};
    mapUnit = satPhenomenaDocumentUnits();
}

OutputSatPlanetPhenomenaPrediction::~OutputSatPlanetPhenomenaPrediction() = default;

// Holds the accepted spellings of "details" for both directions: loadConfig searches it by name,
// and saveConfig goes through detailName. A new level needs an entry here to be readable and
// writable.
const std::map<std::string, SatPlanetPhenomenaRequest>& OutputSatPlanetPhenomenaPrediction::detailNames() {
    static const std::map<std::string, SatPlanetPhenomenaRequest> names{
        {"Minimal", SatPlanetPhenomenaRequest::Minimal},
        {"DetailedContact", SatPlanetPhenomenaRequest::DetailedContact}};
    return names;
}

// A missing "details" counts as "Minimal". The name is checked before satellites and details are
// assigned, so an unknown one throws and leaves both members as they were, although the base
// settings have been loaded by then.
void OutputSatPlanetPhenomenaPrediction::loadConfig(ConfigReader& reader) {
    OutputBase::loadConfig(reader);
    std::vector<std::int32_t> ids;
    std::optional<std::string> level;
    reader.get("satellites", ids, "details", level);
    const auto& names = detailNames();
    const auto found = names.find(level.value_or("Minimal"));
    if (found == names.end())
        throw std::runtime_error("Possible values for 'details' are : " + buildStringFromKeysMap(names));
    satellites.assign(ids.begin(), ids.end());
    details = found->second;
}

void OutputSatPlanetPhenomenaPrediction::saveConfig(ConfigWriter& writer) const {
    OutputBase::saveConfig(writer);
    // Resolved before the two keys are set, so a level without a name throws before either of them
    // is written.
    const char* name = detailName(details);
    std::vector<std::int32_t> ids;
    for (NaifIdBody id : satellites)
        ids.push_back(static_cast<std::int32_t>(id));
    writer.set("satellites", ids, "details", std::string(name));
}

// Rows, dates, satellites and codes are filled in step, one entry per phenomenon, so entry i of
// each cell list belongs to rows[i]. Two phenomena between the same row dates give the same row
// index twice.
void OutputSatPlanetPhenomenaPrediction::vcomputeobs(Orvel& engine, const OutputDates& dates,
                                                     const OutputSpan& span, NaifIdBody target,
                                                     const Observer& observer, const AppliedModel& models,
                                                     VectorResultComputation& result) const {
    const ScalarQuantity<double, Second> precision = getAccuracy(0);
    // The rows need only the kind, the satellite and the central instant, whatever "details" says.
    const std::vector<SatPlanetPhenomenaDescription<JulianDay<TT>>> phenomena =
        engine.getSatPlanetPhenomenaPrediction(std::get<0>(span), std::get<1>(span), satellites, target,
                                               observer, SatPlanetPhenomenaRequest::Minimal, precision,
                                               models);
    const OutputDate dateWriter(getDateFormat(0), timeScaleInForce);
    RowIndices rows;
    std::vector<ResultCell> dateCells;
    std::vector<ResultCell> satelliteCells;
    std::vector<ResultCell> codeCells;
    for (const SatPlanetPhenomenaDescription<JulianDay<TT>>& phenomenon : phenomena) {
        const char* code = kindNames().at(phenomenon.type).code;
        // An instant at or before the first row date goes under the first row, which the
        // framework has; the row before it does not exist.
        const std::uint64_t row = findIndexOfTime(dates, phenomenon.greatest.date);
        // The all-ones value is -1 in unsigned form and means that no row date comes earlier. It
        // becomes row 0; other indices pass unchanged.
        rows.push_back(row == ~std::uint64_t{0} ? 0 : row);
        dateCells.push_back(dateWriter.compute(phenomenon.greatest.date, models));
        satelliteCells.emplace_back(static_cast<std::int32_t>(phenomenon.satellite));
        codeCells.emplace_back(std::string(code));
    }
    result.emplaceBack(dateCells, dateWriter.getInvalidEntry(), rows, true);
    result.emplaceBackScalar<std::int32_t>(satelliteCells, rows);
    result.emplaceBackString(codeCells, rows);
}

// Asks the engine for the configured level, because generateJsonPh and generateJsonEvent read the
// contact fields when details is DetailedContact. The row dates are unused since the objects carry
// their own dates.
void OutputSatPlanetPhenomenaPrediction::generateobsStructured(Orvel& engine, const OutputDates&,
                                                               const OutputSpan& span, NaifIdBody target,
                                                               const Observer& observer,
                                                               const AppliedModel& models,
                                                               StructuredWriter& writer) const {
    const std::vector<SatPlanetPhenomenaDescription<JulianDay<TT>>> phenomena =
        engine.getSatPlanetPhenomenaPrediction(std::get<0>(span), std::get<1>(span), satellites, target,
                                               observer, details, getAccuracy(0), models);
    // Created explicitly as an array so that a span without phenomena yields an empty array and
    // not null.
    Json::Value array(Json::arrayValue);
    for (const SatPlanetPhenomenaDescription<JulianDay<TT>>& phenomenon : phenomena)
        array.append(generateJsonPh(writer.options, phenomenon, engine, models));
    writer.document["satPlanetPhenomena"] = std::move(array);
}

// key selects the print format and name is the member written, which lets the two differ, as for
// "distanceLimbRadiusPlanet" written as "radiusPlanet". A key missing from mapFormat throws
// std::out_of_range.
void OutputSatPlanetPhenomenaPrediction::setNumber(ConfigWriter& object,
                                                   const FormatStructuredTextJsonOptions& options,
                                                   const char* key, const char* name, double value) const {
    setFiniteNumber(object, options, name, mapFormat.at(key), value);
}

// Builds the object of one phenomenon with the same set of members at both levels: what the level
// or the kind does not provide is set to null, so a reader can rely on the keys being there.
Json::Value OutputSatPlanetPhenomenaPrediction::generateJsonPh(
    const FormatStructuredTextJsonOptions& options,
    const SatPlanetPhenomenaDescription<JulianDay<TT>>& description, Orvel& engine,
    const AppliedModel& models) const {
    const KindNames& names = kindNames().at(description.type);
    const bool detailed = details == SatPlanetPhenomenaRequest::DetailedContact;
    const bool hiding = hidesSatellite(description.type);
    ConfigWriter object;
    object.set("type", std::string(names.type), "subType", std::string(names.subType));
    // Needs both conditions: a transit or a shadow gets null here even with detailed contacts.
    if (hiding && detailed)
        setNumber(object, options, "deltaCombinedMagnitude", "deltaCombinedMagnitude",
                  description.deltaCombinedMagnitude);
    else
        object.setNull("deltaCombinedMagnitude");
    // The roles swap with the kind. For satellite 501 and planet 599, an eclipse gives
    // eclipsedBody 501 and eclipsingBody 599, while a shadow on the planet gives 599 and 501.
    const NaifIdBody eclipsed = hiding ? description.satellite : description.planet;
    const NaifIdBody eclipsing = hiding ? description.planet : description.satellite;
    object.set("mutualPhenomena", false, "eclipsedBody", static_cast<std::int32_t>(eclipsed), "eclipsingBody",
               static_cast<std::int32_t>(eclipsing));
    // The raw number is labelled as minutes without conversion, so the description must hold its
    // duration in minutes.
    if (detailed)
        generateJsonElapsedTime(object, options, "duration", "duration",
                                makeElapsedTime(description.duration.data(), Unit::Id::Minute));
    else
        object.setNull("duration");
    object.setNull("impactFactor");
    object.setNull("dropNormalizedFlux");
    object.set("countLocalGreatest", std::int32_t{1});
    ConfigWriter events;
    // The begin and end contacts are read at the detailed level alone; the greatest instant is
    // written at both levels.
    if (detailed) {
        events["begin"] = generateJsonEvent(options, description.begin, engine, models);
        events["end"] = generateJsonEvent(options, description.end, engine, models);
    } else {
        events.setNull("begin");
        events.setNull("end");
    }
    events["greatest"] = generateJsonEvent(options, description.greatest, engine, models);
    object.set("events", events);
    return ConfigWriter::toJsonValue(object);
}

// Shared by begin, greatest and end. It tests the member details and not the event itself, so the
// event must come from a search made at that same level.
Json::Value
OutputSatPlanetPhenomenaPrediction::generateJsonEvent(const FormatStructuredTextJsonOptions& options,
                                                      const SatPlanetPhenomenaEvent<JulianDay<TT>>& event,
                                                      Orvel& engine, const AppliedModel& models) const {
    ConfigWriter object;
    generateJsonDate(object, options, "date", "date", event.date, engine, models);
    if (details == SatPlanetPhenomenaRequest::DetailedContact) {
        // Both components of posPlane are passed on as radians; the configured format decides the
        // printed unit.
        generateJsonAngle(object, options, "S", "S", makeAngle(event.posPlane.first(), Unit::Id::Rad));
        generateJsonAngle(object, options, "positionAngle", "positionAngle",
                          makeAngle(event.posPlane.second(), Unit::Id::Rad));
        setNumber(object, options, "combinedMagnitude", "combinedMagnitude", event.combinedMagnitude);
        object.set("visibility", event.visibility);
        // The limb distance is a nested object with two forms of the value: a number formatted by
        // setNumber and an angle given in radians.
        ConfigWriter limb;
        setNumber(limb, options, "distanceLimbRadiusPlanet", "radiusPlanet", event.distanceLimbRadiusPlanet);
        generateJsonAngle(limb, options, "distanceLimbAngle", "angle",
                          makeAngle(event.distanceLimb.data(), Unit::Id::Rad));
        object.set("distanceLimb", limb);
    } else {
        // The same five member names as in the detailed branch; a member added there needs its
        // name here too, or the two levels would differ in shape.
        for (const char* name : {"S", "positionAngle", "combinedMagnitude", "visibility", "distanceLimb"})
            object.setNull(name);
    }
    return ConfigWriter::toJsonValue(object);
}

} // namespace orvel::tablegenerator
