/*
 * Produces the listing of lunar eclipses for an observer, as a table of 22 columns or as a
 * structured document with visibility curves. Both forms first check the target and the observer,
 * then ask the engine for the eclipses in the span. The table adds flags telling whether the Moon
 * is above the observer's horizon, at each event and during the eclipse as a whole. The structured
 * form instead computes limb curves for the events and writes them as GeoJSON. An event or phase
 * that does not occur gets a filler cell in the table but is left out of the document.
 */
#include "orvel/tablegenerator/eclipses/OutputLunarEclipse.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "orvel/astro/solareclipse/LunarEclipse.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/format/GeoJson.h"
#include "orvel/tablegenerator/OutputDate.h"
#include "orvel/tablegenerator/VectorResultComputation.h"
#include "orvel/timescale/ElapsedTime.h"
#include "orvel/units/NormalizeAngle.h"

namespace orvel::tablegenerator {

namespace {

// Seven leading columns, a date and a flag for each of the seven events, and the overall
// visibility: 7 + 2 × 7 + 1 = 22, so the last index is 21.
constexpr int kColumnCount = 22;
// Event e has its date in column 7 + 2e and its flag in the next one: the third event, U2, has e =
// 2 and takes columns 11 and 12.
constexpr int kFirstDateColumn = 7;
// The loops cast 0 to 6 to LunarEclipseEvent and 0 to 2 to LunarEclipsePhase, so the enumerators
// must have those values, in the order of the column titles.
constexpr int kEventCount = 7;
constexpr int kPhaseCount = 3;
constexpr double kDegPerRad = 57.29577951308232;

/// The member of "events" of each event.
const std::map<LunarEclipseEvent, const char*>& eventMemberNames() {
    // Built once, on the first call. Its readers use at(), which throws for an event without an
    // entry.
    static const std::map<LunarEclipseEvent, const char*> names{
        {LunarEclipseEvent::beginPenumbralEclipse, "P1"}, {LunarEclipseEvent::beginPartialEclipse, "U1"},
        {LunarEclipseEvent::beginTotalEclipse, "U2"},     {LunarEclipseEvent::maximumEclipse, "greatest"},
        {LunarEclipseEvent::endTotalEclipse, "U3"},       {LunarEclipseEvent::endPartialEclipse, "U4"},
        {LunarEclipseEvent::endPenumbralEclipse, "P2"}};
    return names;
}

/// The feature name of each event in "visibilityLines" and "visibilityPaths".
const std::map<LunarEclipseEvent, std::string>& eventFeatureNames() {
    static const std::map<LunarEclipseEvent, std::string> names{
        {LunarEclipseEvent::beginPenumbralEclipse, "beginPenumbralEclipse"},
        {LunarEclipseEvent::beginPartialEclipse, "beginPartialEclipse"},
        {LunarEclipseEvent::beginTotalEclipse, "beginTotalEclipse"},
        {LunarEclipseEvent::maximumEclipse, "maximumEclipse"},
        {LunarEclipseEvent::endTotalEclipse, "endTotalEclipse"},
        {LunarEclipseEvent::endPartialEclipse, "endPartialEclipse"},
        {LunarEclipseEvent::endPenumbralEclipse, "endPenumbralEclipse"}};
    return names;
}

// Indexed by the value of LunarEclipsePhase, so the order here must follow that enumeration.
const char* const kPhaseMembers[kPhaseCount] = {"penumbral", "partial", "total"};

Angle radians(double value) {
    return makeAngle(value, Unit::Id::Rad);
}

} // namespace

// Declares the unit and the title of each column in two parallel lists of 22 entries. The code
// addresses columns by number, so inserting or moving one means changing the constants above and
// the fixed indices in vcomputeobs as well. The limb step starts at one degree.
OutputLunarEclipse::OutputLunarEclipse()
    : OutputObserver({"String",  "Scalar", "Deg",     "Deg",    "Minute",  "Minute", "Minute",  "YMDhms",
                      "Integer", "YMDhms", "Integer", "YMDhms", "Integer", "YMDhms", "Integer", "YMDhms",
                      "Integer", "YMDhms", "Integer", "YMDhms", "Integer", "Integer"},
                     {},
                     {"Type",
                      "Magnitude",
                      "Penumbral-Radius",
                      "Umbral-Radius",
                      "Penumbral-PhaseDuration",
                      "Partial-PhaseDuration",
                      "Total-PhaseDuration",
                      "P1-Date",
                      "P1-Visibility",
                      "U1-Date",
                      "U1-Visibility",
                      "U2-Date",
                      "U2-Visibility",
                      "Greatest-Date",
                      "Greatest-Visibility",
                      "U3-Date",
                      "U3-Visibility",
                      "U4-Date",
                      "U4-Visibility",
                      "P2-Date",
                      "P2-Visibility",
                      "Visibility"}),
      stepLine(makeAngle(1.0, Unit::Id::Deg)) {
    formatGroups.assign(kColumnCount, 1);
    // Units of the structured output by quantity name. One entry can serve several members:
    // "radius" covers the two shadow radii and the radii of the Sun and the Moon, and "duration"
    // covers the three phases.
    mapUnit = {
        {"type", "String"}, {"magnitude", "Scalar"}, {"radius", "Deg"},           {"date", "Iso8601"},
        {"RA", "HMS"},      {"DEC", "DMS180"},       {"parallax", "DMS360"},      {"duration", "Minute"},
        {"axis", "Deg360"}, {"p", "Deg360"},         {"calendarDate", "Iso8601"}, {"UT1-TT", "Second"}};
}

OutputLunarEclipse::~OutputLunarEclipse() = default;

// Throws unless the target is the Moon, NAIF number 301, and then applies the observer check. Both
// outputs call it before they search for eclipses.
void OutputLunarEclipse::checkParams(NaifIdBody target, const Observer& observer) {
    if (target != NaifIdBody(301))
        throw std::runtime_error("The target must be located the Moon");
    checkParamsEarthObserver(observer);
}

// Gathers one cell per eclipse in each of the 22 columns and hands the columns over at the end.
// Each pass of the main loop must push exactly one cell to each column and one row index, since
// the columns share the same rows.
void OutputLunarEclipse::vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span,
                                     NaifIdBody target, const Observer& observer, const AppliedModel& models,
                                     VectorResultComputation& result) const {
    // The radii may be printed in a unit chosen by the user. The durations may not: their cells
    // are filled with minutes, so another unit is refused before any work is done.
    const Unit::eUnit penumbralUnit = Unit::getUnitFromName(units.at(2));
    const Unit::eUnit umbralUnit = Unit::getUnitFromName(units.at(3));
    for (int c = 4; c < 4 + kPhaseCount; ++c)
        if (units.at(c) != "Minute")
            throw std::runtime_error(
                "Unit for the duration of the phases of the eclipse should be expressed in minutes");
    checkParams(target, observer);
    const AppliedModel airless = models.selectAirlessModels();
    // The flags need the elevation of the Moon, so the observer's place is reused with a local
    // east-north-up frame, while the eclipse search keeps the frame that was requested.
    const Observer visibilityObserver(observer.place, Frame(LocalCelestiodeticENU{}));
    const Place moon(NaifIdBody(301));
    const ScalarQuantity<double, Second> precision = accuracy;

    const std::vector<LunarEclipse<JulianDay<TT>>> eclipses =
        engine.getLunarEclipse(std::get<0>(span), std::get<1>(span), precision, observer.frame, models);

    // Each date column has its own format, hence one writer per event, indexed like the events.
    std::vector<OutputDate> dateWriters;
    for (int e = 0; e < kEventCount; ++e)
        dateWriters.emplace_back(getDateFormat(kFirstDateColumn + 2 * e), timeScaleInForce);

    RowIndices rows;
    std::array<std::vector<ResultCell>, kColumnCount> cells;
    for (const LunarEclipse<JulianDay<TT>>& eclipse : eclipses) {
        // Here at() throws if the event is missing. The greatest eclipse and the two penumbral
        // contacts are required of each eclipse; the other events may be absent.
        const auto& greatest = eclipse.events.at(LunarEclipseEvent::maximumEclipse);
        // A greatest eclipse at or before the first row date goes under the first row.
        const std::uint64_t row = findIndexOfTime(dates, std::get<0>(greatest));
        // The value with all bits set is the index returned when no row matches; used as it is, it
        // would point far outside the table.
        rows.push_back(row == ~std::uint64_t{0} ? 0 : row);
        cells[0].emplace_back(lunarEclipseTypeText(eclipse.type));
        cells[1].emplace_back(eclipse.characteristics.magnitude);
        const LunarEclipseEventData& data = std::get<1>(greatest);
        // Converted to the same unit that is given to emplaceBackAngle below; the two must agree.
        cells[2].emplace_back(Angle(data.penumbralRadius).convertTo(penumbralUnit));
        cells[3].emplace_back(Angle(data.umbralRadius).convertTo(umbralUnit));
        for (int p = 0; p < kPhaseCount; ++p) {
            // A phase that does not occur has no entry, as with the total phase of a partial
            // eclipse. NaN fills its cell and keeps the column as long as the others.
            const auto it = eclipse.phaseDurations.find(static_cast<LunarEclipsePhase>(p));
            const double minutes = it == eclipse.phaseDurations.end()
                                       ? std::numeric_limits<double>::quiet_NaN()
                                       : it->second.data();
            cells[4 + p].emplace_back(makeElapsedTime(minutes, Unit::Id::Minute));
        }
        for (int e = 0; e < kEventCount; ++e) {
            const auto it = eclipse.events.find(static_cast<LunarEclipseEvent>(e));
            const int column = kFirstDateColumn + 2 * e;
            // A missing event gets the invalid date and the flag 0, so 0 can mean either that the
            // Moon is below the horizon or that the event does not occur.
            if (it == eclipse.events.end()) {
                cells[column].push_back(dateWriters[e].getInvalidEntry());
                cells[column + 1].emplace_back(std::int32_t{0});
                continue;
            }
            const JulianDay<TT>& t = std::get<0>(it->second);
            cells[column].push_back(dateWriters[e].compute(t, models));
            PosDirLonLat<double, Radian, Radian, SpecializePosAzEl> azEl;
            engine.getPos(t, moon, visibilityObserver, airless, azEl);
            // The latitude in this frame is the elevation, and a Moon exactly on the horizon
            // counts as visible.
            cells[column + 1].emplace_back(std::int32_t{azEl.lat() >= 0.0 ? 1 : 0});
        }
        // The penumbral contacts are the first and last events of an eclipse, so they bound the
        // period searched for a rise or a set.
        const std::vector<JulianDay<TT>> window{
            std::get<0>(eclipse.events.at(LunarEclipseEvent::beginPenumbralEclipse)),
            std::get<0>(eclipse.events.at(LunarEclipseEvent::endPenumbralEclipse))};
        const std::vector<RiseSetStatus<JulianDay<TT>>> statuses = engine.getRiseSet(
            window, moon, visibilityObserver, {RiseSetPhenomena::Rise, RiseSetPhenomena::Set},
            RiseSetDisk::Center, precision, models);
        if (statuses.empty())
            throw std::runtime_error("The phenomena has not been computed for the class RiseSetStatus");
        const RiseSetStatus<JulianDay<TT>>& status = statuses.front();
        const ElevationStatus& horizon = status.getElevationStatus(RiseSetElevation::Horizon);
        // The Moon is seen during some part of the eclipse if it stays up throughout, or if it
        // rises or sets between the contacts. When none of these holds, it stays below the horizon
        // and the flag is 0.
        const bool visible = horizon.alwaysAbove || status.hasPhenomena(RiseSetPhenomena::Rise) ||
                             status.hasPhenomena(RiseSetPhenomena::Set);
        cells[21].emplace_back(std::int32_t{visible ? 1 : 0});
    }

    // The calls must follow the order of the titles, because no column number is passed.
    result.emplaceBackString(cells[0], rows);
    result.emplaceBackScalar<double>(cells[1], rows);
    result.emplaceBackAngle(cells[2], penumbralUnit, rows);
    result.emplaceBackAngle(cells[3], umbralUnit, rows);
    for (int p = 0; p < kPhaseCount; ++p)
        result.emplaceBackElapsedTime(cells[4 + p], Unit::Id::Minute, rows);
    // Dates and flags alternate in the output, so both are added in the same pass.
    for (int e = 0; e < kEventCount; ++e) {
        const int column = kFirstDateColumn + 2 * e;
        // Rounded at the last printed field, as the rise and set times are (unless only the day is
        // printed): unrounded, a contact at 59.996 s printed an impossible "60" seconds.
        result.emplaceBack(cells[column], dateWriters[e].getInvalidEntry(), rows,
                           dateWriters[e].roundEventDates());
        result.emplaceBackScalar<std::int32_t>(cells[column + 1], rows);
    }
    result.emplaceBackScalar<std::int32_t>(cells[21], rows);
}

// Builds one object per eclipse in the span and stores the list in the document under
// "lunareclipse". The row dates are not used here. A span without eclipses gives an empty list.
void OutputLunarEclipse::generateobsStructured(Orvel& engine, const OutputDates&, const OutputSpan& span,
                                               NaifIdBody target, const Observer& observer,
                                               const AppliedModel& models, StructuredWriter& writer) const {
    checkParams(target, observer);
    const ScalarQuantity<double, Second> precision = accuracy;
    const std::vector<LunarEclipse<JulianDay<TT>>> eclipses =
        engine.getLunarEclipse(std::get<0>(span), std::get<1>(span), precision, observer.frame, models);
    // The step is kept as an angle in degrees; the limb wants radians.
    const ScalarQuantity<double, Radian> step(static_cast<double>(stepLine.convertTo(Unit::Id::Rad)));
    std::vector<ConfigWriter> objects;
    for (const LunarEclipse<JulianDay<TT>>& eclipse : eclipses) {
        // The curves are computed here and passed on, so generateJsonEclipse only has to format
        // them.
        const LunarEclipseLines lines = computeLunarEclipseLines(engine, eclipse, step);
        objects.push_back(generateJsonEclipse(writer.options, eclipse, lines, engine, models));
    }
    ConfigWriter array;
    array.set(objects);
    // The list passes through a temporary holder, from which the node under the key is assigned to
    // the document.
    ConfigWriter holder;
    holder.set("lunareclipse", array);
    writer.document["lunareclipse"] = holder["lunareclipse"];
}

// Writes one eclipse: type, magnitude, shadow radii, events, durations, calendar date and curves.
// The radii and the calendar date belong to the greatest eclipse, which must be present, as at()
// throws otherwise.
ConfigWriter OutputLunarEclipse::generateJsonEclipse(const FormatStructuredTextJsonOptions& options,
                                                     const LunarEclipse<JulianDay<TT>>& eclipse,
                                                     const LunarEclipseLines& lines, Orvel& engine,
                                                     const AppliedModel& models) const {
    ConfigWriter object;
    object.set("type", lunarEclipseTypeText(eclipse.type));
    FormatStructuredData::set(object, options, "magnitude", mapFormat.at("magnitude"),
                              eclipse.characteristics.magnitude);
    const auto& greatest = eclipse.events.at(LunarEclipseEvent::maximumEclipse);
    const LunarEclipseEventData& greatestData = std::get<1>(greatest);
    ConfigWriter radius;
    // The first name selects the unit and format, the second is the member written; this lets both
    // shadow radii share the "radius" settings.
    generateJsonAngle(radius, options, "radius", "penumbra", radians(greatestData.penumbralRadius.data()));
    generateJsonAngle(radius, options, "radius", "umbra", radians(greatestData.umbralRadius.data()));
    object.set("radius", radius);

    ConfigWriter events;
    // Only the events that occur become members, so a purely penumbral eclipse has no "U1" to
    // "U4".
    for (const auto& [event, entry] : eclipse.events)
        events.set(eventMemberNames().at(event), generateJsonEvent(options, entry, engine, models));
    object.set("events", events);

    ConfigWriter durations;
    for (int p = 0; p < kPhaseCount; ++p) {
        const auto it = eclipse.phaseDurations.find(static_cast<LunarEclipsePhase>(p));
        // An absent phase is omitted, where the table prints a NaN duration.
        if (it != eclipse.phaseDurations.end())
            generateJsonElapsedTime(durations, options, "duration", kPhaseMembers[p],
                                    makeElapsedTime(it->second.data(), Unit::Id::Minute));
    }
    object.set("duration", durations);

    // The greatest eclipse decides the calendar date, even when the eclipse begins on one day and
    // ends on the next. The cell must hold a Date, because std::get throws for another
    // alternative.
    const OutputDate calendar(getDateFormat(mapUnit.at("calendarDate")), timeScaleInForce);
    const ResultCell cell = calendar.compute(std::get<0>(greatest), models);
    FormatStructuredData::setWithoutRound(object, options, "calendarDate", mapFormat.at("calendarDate"),
                                          std::get<Date>(cell));

    // The lines are copied from the paths, so both are empty together and testing one is enough.
    // Null is written in that case instead of an empty collection.
    if (!lines.paths.empty()) {
        object.set("visibilityPaths", generateJsonPath(lines.paths));
        object.set("visibilityLines", generateJsonLines(lines.lines));
    } else {
        object.setNull("visibilityPaths");
        object.setNull("visibilityLines");
    }
    return object;
}

// Writes the circumstances of one event. The raw numbers carry different units, and each call has
// to name the right one: the axis distance is in radians, the position angle in degrees and UT1-TT
// in seconds.
ConfigWriter
OutputLunarEclipse::generateJsonEvent(const FormatStructuredTextJsonOptions& options,
                                      const std::tuple<JulianDay<TT>, LunarEclipseEventData>& event,
                                      Orvel& engine, const AppliedModel& models) const {
    const LunarEclipseEventData& data = std::get<1>(event);
    ConfigWriter object;
    generateJsonDate(object, options, "date", "date", std::get<0>(event), engine, models);
    generateJsonAngle(object, options, "axis", "axis", radians(data.axisDistance.data()));
    generateJsonAngle(object, options, "p", "p", makeAngle(data.positionAngle.data(), Unit::Id::Deg360));
    object.set("Sun", generateJsonBody(options, data.sun));
    object.set("Moon", generateJsonBody(options, data.moon));
    // The zenith point is stored in radians, while GeoJSON positions are in degrees with the
    // longitude first.
    generateGeoJSON(object, "zenith", data.zenith.lon() * kDegPerRad, data.zenith.lat() * kDegPerRad,
                    data.zenith.height());
    generateJsonElapsedTime(object, options, "UT1-TT", "UT1-TT",
                            makeElapsedTime(data.ut1MinusTT.data(), Unit::Id::Second));
    return object;
}

// Writes the position, radius and parallax of the Sun or the Moon, all held in radians. Only the
// right ascension is brought into a new range: -0.5 rad becomes about 5.783 rad, or 22.09 hours.
// The declination keeps its sign.
ConfigWriter OutputLunarEclipse::generateJsonBody(const FormatStructuredTextJsonOptions& options,
                                                  const LunarEclipseEventBodyData& body) const {
    ConfigWriter object;
    // The search keeps right ascensions in (-pi, pi]; the document gives them in [0, 2 pi) as almanacs
    // do, so that the default "HMS" never prints a negative right ascension.
    generateJsonAngle(object, options, "RA", "RA",
                      radians(normalizeAngle(body.direction.lon(), {0.0, 2.0 * M_PI})));
    generateJsonAngle(object, options, "DEC", "DEC", radians(body.direction.lat()));
    generateJsonAngle(object, options, "radius", "radius", radians(body.radius.data()));
    generateJsonAngle(object, options, "parallax", "parallax", radians(body.parallax.data()));
    return object;
}

// Makes one feature per event, holding all the curves of that event as a multi-line string and
// carrying the event's name as a property.
ConfigWriter OutputLunarEclipse::generateJsonLines(
    const std::map<LunarEclipseEvent, std::list<LunarEclipseCurve>>& lines) {
    std::vector<ConfigWriter> features;
    for (const auto& [event, curves] : lines) {
        // The lookup uses find, so an event without a feature name is skipped instead of throwing.
        // An event with no curves is skipped too, which avoids a feature without geometry.
        const auto name = eventFeatureNames().find(event);
        if (curves.empty() || name == eventFeatureNames().end())
            continue;
        ConfigWriter feature;
        feature << toGeoJsonMultiLineString(curves, {{"name", name->second}});
        features.push_back(feature);
    }
    return toGeoJsonFeatureCollection(features);
}

// Makes one multi-polygon feature per event that has a ring. The winding set by
// computeLunarEclipseLines matters here, since GeoJSON expects exterior rings to run
// counter-clockwise.
ConfigWriter
OutputLunarEclipse::generateJsonPath(const std::map<LunarEclipseEvent, LunarEclipseCurve>& paths) {
    std::vector<ConfigWriter> features;
    const auto add = [&](LunarEclipseEvent event, const std::string& name) {
        const auto it = paths.find(event);
        if (it == paths.end())
            return;
        ConfigWriter feature;
        feature << toGeoJsonMultiPolygon(it->second, {{"name", name}});
        features.push_back(feature);
    };
    // The loop runs over the named events, not over the paths, so an event that does not occur is
    // passed over inside add, and the features come out in the key order of the name map.
    for (const auto& [event, name] : eventFeatureNames())
        add(event, name);
    return toGeoJsonFeatureCollection(features);
}

} // namespace orvel::tablegenerator
