/*
 * Predicts mutual eclipses and occultations between the satellites of two configured lists and
 * gives them as fourteen table columns or as a JSON array. pairsOf expands the lists into ordered
 * pairs, and computePrediction passes these to the engine with the span, target and observer. Both
 * outputs start from that one call, so they describe the same phenomena. The table path converts
 * the angles to the units of its columns, while the structured path nests three events in each
 * object and writes null for angles, dates and durations that are not finite. loadConfig has to
 * run first, as empty lists give no pairs.
 */
#include "orvel/tablegenerator/eclipses/OutputSatMutualPhenomenaPrediction.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/engine/Orvel.h"
#include "orvel/tablegenerator/OutputDate.h"
#include "orvel/tablegenerator/eclipses/SatPhenomenaDocumentUnits.h"
#include "orvel/tablegenerator/eclipses/StructuredNumber.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace orvel::tablegenerator {

namespace {

// Loading and saving share these keys, so a saved configuration can be read back.
constexpr const char* kList1 = "listSatellites1";
constexpr const char* kList2 = "listSatellites2";

// Length of the longest name in the map, or 0 for an empty map. For the two phenomenon types it is
// 11, from "Occultation".
template <class Map> std::size_t longestName(const Map& names) {
    std::size_t width = 0;
    for (const auto& entry : names)
        width = std::max(width, entry.second.size());
    return width;
}

// Fills a name with spaces on the right so that a text column has one width: "Eclipse" gets four
// spaces to reach 11. The comparison comes first because the subtraction is unsigned and would
// wrap around for a name longer than the width.
std::string padded(const std::string& name, std::size_t width) {
    return name + std::string(width > name.size() ? width - name.size() : 0, ' ');
}

/// The row of the last row date strictly before `date`; a date at or before the first row date goes
/// under the first row, which the framework has (the row before it does not exist).
std::uint64_t rowOf(const std::vector<JulianDay<TT>>& dates, const JulianDay<TT>& date) {
    // The value with all bits set marks a date that has no row before it. Used as an index it
    // would lie far outside the table.
    const std::uint64_t row = OutputBase::findIndexOfTime(dates, date);
    return row == ~std::uint64_t{0} ? 0 : row;
}

} // namespace

// The two widths are computed from the name maps in the initialiser list. Members are initialised
// in the order the class declares them, so the maps have to be declared before the widths.
OutputSatMutualPhenomenaPrediction::OutputSatMutualPhenomenaPrediction()
    : OutputObserver({"YMDhms", "YMDhms", "YMDhms", "Integer", "String", "Integer", "String", "Arcsec",
                      "Arcsec", "Deg360", "Scalar", "Scalar", "Scalar", "Scalar"},
                     {},
                     {"DateBegin", "DateGreatest", "DateEnd", "EclipsingSatellite", "Phenomena",
                      "EclipsedSatellite", "SubType", "DistanceLimbGreatest", "SeparationSatelliteGreatest",
                      "PositionAngleSatelliteGreatest", "ImpactFactor", "CombinedMagnitudeBegin",
                      "DeltaCombinedMagnitude", "DropNormalizedFlux"}),
      typeNames{{SatMutualPhenomenaType::Eclipse, "Eclipse"},
                {SatMutualPhenomenaType::Occultation, "Occultation"}},
      subTypeNames{{SatMutualPhenomenaSubType::Penumbral, "Penumbral"},
                   {SatMutualPhenomenaSubType::Partial, "Partial"},
                   {SatMutualPhenomenaSubType::Total, "Total"},
                   {SatMutualPhenomenaSubType::Annular, "Annular"}},
      typeWidth(longestName(typeNames)), subTypeWidth(longestName(subTypeNames)) {
    // One group for each of the fourteen columns. This count, the unit and title lists above and
    // the cells array in vcomputeobs have to change together.
    formatGroups = std::vector<int>(14, 1);
    mapUnit = satPhenomenaDocumentUnits();
}

OutputSatMutualPhenomenaPrediction::~OutputSatMutualPhenomenaPrediction() = default;

// Reads plain integers and turns each into a body id. Order and repeated ids are kept; pairsOf
// deals with repeats later.
std::vector<NaifIdBody> OutputSatMutualPhenomenaPrediction::loadListSatellites(ConfigReader& reader,
                                                                               const char* key) {
    std::vector<std::int32_t> ids;
    reader.get(key, ids);
    return {ids.begin(), ids.end()};
}

// The reverse of loadListSatellites: ids go out as 32-bit integers in list order.
void OutputSatMutualPhenomenaPrediction::saveListSatellites(ConfigWriter& writer, const char* key,
                                                            const std::vector<NaifIdBody>& list) {
    std::vector<std::int32_t> ids;
    for (NaifIdBody id : list)
        ids.push_back(static_cast<std::int32_t>(id));
    writer.set(key, ids);
}

// Both lists are replaced on each load, so nothing from an earlier configuration is added to them.
void OutputSatMutualPhenomenaPrediction::loadConfig(ConfigReader& reader) {
    OutputBase::loadConfig(reader);
    listSatellites1 = loadListSatellites(reader, kList1);
    listSatellites2 = loadListSatellites(reader, kList2);
}

void OutputSatMutualPhenomenaPrediction::saveConfig(ConfigWriter& writer) const {
    OutputBase::saveConfig(writer);
    saveListSatellites(writer, kList1, listSatellites1);
    saveListSatellites(writer, kList2, listSatellites2);
}

// Builds pairs of covered and covering satellite, in both orders, since either can pass in front
// of the other. With the lists {1, 2} and {2, 3} the result is (1,2), (2,1), (1,3), (3,1), (2,3),
// (3,2); the match of 2 with itself is left out.
std::vector<std::array<NaifIdBody, 2>>
OutputSatMutualPhenomenaPrediction::pairsOf(const std::vector<NaifIdBody>& first,
                                            const std::vector<NaifIdBody>& second) {
    std::vector<std::array<NaifIdBody, 2>> pairs;
    // Overlapping lists meet the same couple twice. For {1, 2} against {1, 2} the second meeting
    // adds nothing and two pairs remain; without the search each phenomenon would be requested
    // twice. The scan is linear and keeps the order of insertion.
    const auto addOnce = [&pairs](NaifIdBody covered, NaifIdBody covering) {
        const std::array<NaifIdBody, 2> pair{covered, covering};
        if (std::find(pairs.begin(), pairs.end(), pair) == pairs.end())
            pairs.push_back(pair);
    };
    for (NaifIdBody a : first)
        for (NaifIdBody b : second) {
            // A satellite cannot cover itself.
            if (a == b)
                continue;
            addOnce(a, b);
            addOnce(b, a);
        }
    return pairs;
}

// The single place where the search is set up. A change to the pairs or the accuracy made here
// reaches both the table and the structured output.
std::vector<SatMutualPhenomenaDescription>
OutputSatMutualPhenomenaPrediction::computePrediction(Orvel& engine, const OutputSpan& span,
                                                      NaifIdBody target, const Observer& observer,
                                                      const AppliedModel& models) const {
    return engine.getSatMutualPhenomenaPrediction(std::get<0>(span), std::get<1>(span),
                                                  pairsOf(listSatellites1, listSatellites2), target, observer,
                                                  getAccuracy(0), models);
}

// Collects one vector of cells per column, with one cell per phenomenon in each, and hands the
// columns over at the end. The index into cells is the column number declared in the constructor.
void OutputSatMutualPhenomenaPrediction::vcomputeobs(Orvel& engine, const OutputDates& dates,
                                                     const OutputSpan& span, NaifIdBody target,
                                                     const Observer& observer, const AppliedModel& models,
                                                     VectorResultComputation& result) const {
    // A unit that is no unit name fails here, before the search.
    const Unit::eUnit angleUnits[3] = {Unit::getUnitFromName(units.at(7)), Unit::getUnitFromName(units.at(8)),
                                       Unit::getUnitFromName(units.at(9))};
    const std::vector<SatMutualPhenomenaDescription> phenomena =
        computePrediction(engine, span, target, observer, models);
    // Columns 0 to 2 hold the begin, greatest and end dates; each has its own format, but all use
    // the same time scale.
    const OutputDate dateWriters[3] = {OutputDate(getDateFormat(0), timeScaleInForce),
                                       OutputDate(getDateFormat(1), timeScaleInForce),
                                       OutputDate(getDateFormat(2), timeScaleInForce)};
    std::vector<JulianDay<TT>> greatestDates;
    RowIndices rows;
    std::vector<ResultCell> cells[14];
    for (const SatMutualPhenomenaDescription& ph : phenomena) {
        greatestDates.push_back(ph.greatest.date);
        // The row is chosen by the begin date, while the event date stored just above is that of
        // the greatest phase. A phenomenon that spans two row dates is therefore listed under the
        // earlier one.
        rows.push_back(rowOf(dates, ph.begin.date));
        // Same order as the date columns, so c selects both the event and its format.
        const SatMutualPhenomenaEvent* events[3] = {&ph.begin, &ph.greatest, &ph.end};
        for (int c = 0; c < 3; ++c)
            cells[c].push_back(dateWriters[c].compute(events[c]->date, models));
        cells[3].emplace_back(static_cast<std::int32_t>(ph.eclipsingBody));
        // Padding uses the longest name that can occur and not the longest one found, so the
        // column width does not depend on the results.
        cells[4].emplace_back(padded(typeNames.at(ph.type), typeWidth));
        cells[5].emplace_back(static_cast<std::int32_t>(ph.eclipsedBody));
        cells[6].emplace_back(padded(subTypeNames.at(ph.subType), subTypeWidth));
        // These angles are in radians and fill columns 7 to 9 in this order, matching angleUnits.
        // With the default Arcsec, a limb distance of 0.000004848 radians is shown as about 1.
        const double angles[3] = {ph.greatest.distanceLimbAngle.data(), ph.greatest.separation.data(),
                                  ph.greatest.positionAngle.data()};
        for (int k = 0; k < 3; ++k)
            cells[7 + k].emplace_back(makeAngle(angles[k], Unit::Id::Rad).convertTo(angleUnits[k]));
        cells[10].emplace_back(ph.impactFactor);
        // The magnitude is the one at the beginning; the change in the next column is given
        // separately.
        cells[11].emplace_back(ph.begin.combinedMagnitude);
        cells[12].emplace_back(ph.deltaCombinedMagnitude);
        // The drop is a fraction and is shown as a percentage: 0.25 becomes 25. generateJsonPh
        // applies the same factor, and the two have to stay equal.
        cells[13].emplace_back(100.0 * ph.dropNormalizedFlux);
    }
    // From here the columns are added in their declared order. The template argument has to match
    // what the cells hold: 32-bit integers for the satellite ids and doubles for the last four
    // columns.
    for (int c = 0; c < 3; ++c)
        result.emplaceBack(cells[c], dateWriters[c].getInvalidEntry(), rows, true);
    result.emplaceBackScalar<std::int32_t>(cells[3], rows);
    result.emplaceBackString(cells[4], rows);
    result.emplaceBackScalar<std::int32_t>(cells[5], rows);
    result.emplaceBackString(cells[6], rows);
    // The unit passed here is the one the cells were converted to above; a different one would
    // mislabel the values.
    for (int k = 0; k < 3; ++k)
        result.emplaceBackAngle(cells[7 + k], angleUnits[k], rows);
    for (int c = 10; c < 14; ++c)
        result.emplaceBackScalar<double>(cells[c], rows);
    result.setDateOfEvents(std::move(greatestDates));
}

void OutputSatMutualPhenomenaPrediction::generateobsStructured(Orvel& engine, const OutputDates&,
                                                               const OutputSpan& span, NaifIdBody target,
                                                               const Observer& observer,
                                                               const AppliedModel& models,
                                                               StructuredWriter& writer) const {
    const std::vector<SatMutualPhenomenaDescription> phenomena =
        computePrediction(engine, span, target, observer, models);
    // Created as an array from the start, so a search without results gives an empty array and not
    // null.
    Json::Value array(Json::arrayValue);
    for (const SatMutualPhenomenaDescription& phenomenon : phenomena)
        array.append(generateJsonPh(writer.options, phenomenon, engine, models));
    writer.document["satMutualPhenomena"] = std::move(array);
}

// The key selects the unit and format, the name is the member written; they differ for the limb
// angle. NaN and infinity have no form in JSON, so they become null before an angle is built.
void OutputSatMutualPhenomenaPrediction::setAngle(ConfigWriter& object,
                                                  const FormatStructuredTextJsonOptions& options,
                                                  const char* key, const char* name, double radians) const {
    if (!std::isfinite(radians)) {
        object.setNull(name);
        return;
    }
    generateJsonAngle(object, options, key, name, makeAngle(radians, Unit::Id::Rad));
}

// The format is looked up by key before the value is considered, so a key that mapFormat lacks
// throws even for a value that is not finite.
void OutputSatMutualPhenomenaPrediction::setNumber(ConfigWriter& object,
                                                   const FormatStructuredTextJsonOptions& options,
                                                   const char* key, const char* name, double value) const {
    setFiniteNumber(object, options, name, mapFormat.at(key), value);
}

// Builds the object of one phenomenon: its kind, the two satellites and the overall figures first,
// then the three events. Type names are written without the padding of the table.
Json::Value
OutputSatMutualPhenomenaPrediction::generateJsonPh(const FormatStructuredTextJsonOptions& options,
                                                   const SatMutualPhenomenaDescription& description,
                                                   Orvel& engine, const AppliedModel& models) const {
    ConfigWriter object;
    object.set("type", typeNames.at(description.type), "subType", subTypeNames.at(description.subType));
    object.set("mutualPhenomena", true, "eclipsedBody", static_cast<std::int32_t>(description.eclipsedBody),
               "eclipsingBody", static_cast<std::int32_t>(description.eclipsingBody));
    // The duration is taken as minutes. A value that is not finite is written as null, so the
    // member is present in every object.
    if (std::isfinite(description.duration.data()))
        generateJsonElapsedTime(object, options, "duration", "duration",
                                makeElapsedTime(description.duration.data(), Unit::Id::Minute));
    else
        object.setNull("duration");
    setNumber(object, options, "impactFactor", "impactFactor", description.impactFactor);
    setNumber(object, options, "deltaCombinedMagnitude", "deltaCombinedMagnitude",
              description.deltaCombinedMagnitude);
    // Percent, as in the table's last column.
    setNumber(object, options, "dropNormalizedFlux", "dropNormalizedFlux",
              100.0 * description.dropNormalizedFlux);
    object.set("countLocalGreatest", description.countLocalGreatest);
    // All three events are present in each object. One that has no usable date keeps its place,
    // with a null "date" inside.
    ConfigWriter events;
    events["begin"] = generateJsonEvent(options, description.begin, engine, models);
    events["greatest"] = generateJsonEvent(options, description.greatest, engine, models);
    events["end"] = generateJsonEvent(options, description.end, engine, models);
    object.set("events", events);
    return ConfigWriter::toJsonValue(object);
}

// Serves the begin, greatest and end events alike, so the three have the same members.
Json::Value
OutputSatMutualPhenomenaPrediction::generateJsonEvent(const FormatStructuredTextJsonOptions& options,
                                                      const SatMutualPhenomenaEvent& event, Orvel& engine,
                                                      const AppliedModel& models) const {
    ConfigWriter object;
    // The date is held in two parts. A NaN or an infinity in either one makes the sum non-finite,
    // so one test covers both before the date is formatted.
    if (std::isfinite(event.date.date1() + event.date.date2()))
        generateJsonDate(object, options, "date", "date", event.date, engine, models);
    else
        object.setNull("date");
    setAngle(object, options, "S", "S", event.separation.data());
    setAngle(object, options, "positionAngle", "positionAngle", event.positionAngle.data());
    setNumber(object, options, "combinedMagnitude", "combinedMagnitude", event.combinedMagnitude);
    object.set("visibility", event.visibility);
    // The limb distance is given twice, as a plain number and as an angle. Each is set on its own,
    // so an angle that is not finite does not remove the other value.
    ConfigWriter limb;
    setNumber(limb, options, "distanceLimbRadiusPlanet", "radiusPlanet", event.distanceLimb);
    setAngle(limb, options, "distanceLimbAngle", "angle", event.distanceLimbAngle.data());
    object.set("distanceLimb", limb);
    return ConfigWriter::toJsonValue(object);
}

} // namespace orvel::tablegenerator
