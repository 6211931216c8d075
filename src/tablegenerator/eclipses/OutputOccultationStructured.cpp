// The structured output of the occultation table: member "occultation", one
// object per occultation in the order of the search:
//   "type", "duration" {"total" (null for the partial kinds), "partial"},
//   "physicalData" {"Earth" {"radius", "inverseFlattening"}, "occultingBody"
//   {"radius"}, "occultedBody" {"radius"}}, "bodies" {"occulting" {"body"},
//   "occulted" {"body", "name" for a named star}}, "events" (one object per
//   contact found: "date", "location" (a GeoJSON point, null for one observer),
//   "UT1-TT", "p" and "zenith" (null over the whole surface), "Sun",
//   "occultingBody", "occultedBody", "cuspAngle" (null over the whole surface),
//   "bodiesElongation"), "calendarDate", "visibilityPaths" and
//   "visibilityLines".
// One observer gets no lines; over the whole surface, with
// "produceGeoJsonLines", each occultation gets its paths ("umbra", "penumbra")
// and lines (by kind, then by kind and sky) from the occultation line search.
#include "orvel/tablegenerator/eclipses/OutputOccultation.h"

#include <cmath>
#include <string>
#include <vector>

#include "orvel/config/ConfigWriter.h"
#include "orvel/engine/Orvel.h"
#include "orvel/format/GeoJson.h"
#include "orvel/tablegenerator/OutputDate.h"
#include "orvel/tablegenerator/eclipses/OutputSolarEclipse.h"
#include "orvel/timescale/ElapsedTime.h"

namespace orvel::tablegenerator {

namespace {

constexpr double kDegPerRad = 57.29577951308232;
// Turns the configured line step into radians: the smallest allowed step, 0.01 degrees, becomes
// about 0.0001745.
constexpr double kRadPerDeg = 0.017453292519943295;

/// The written lines and their names.
const std::map<OccultationLineKey, std::string>& writtenLineNames() {
    using L = OccultationLineType;
    // Built once, on the first call. It also acts as a filter: generateJsonLines drops a line
    // whose shadow and type are not a key here, so an umbral limitNorth is not written while the
    // penumbral one is.
    static const std::map<OccultationLineKey, std::string> names{
        {{EclipseShadow::Umbra, L::central}, "central"},
        {{EclipseShadow::Penumbra, L::beginOccultedRise}, "beginOccultedRise"},
        {{EclipseShadow::Penumbra, L::beginOccultedSet}, "beginOccultedSet"},
        {{EclipseShadow::Penumbra, L::endOccultedRise}, "endOccultedRise"},
        {{EclipseShadow::Penumbra, L::endOccultedSet}, "endOccultedSet"},
        {{EclipseShadow::Penumbra, L::maximumOccultedRise}, "maximumOccultedRise"},
        {{EclipseShadow::Penumbra, L::maximumOccultedSet}, "maximumOccultedSet"},
        {{EclipseShadow::Penumbra, L::limitNorth}, "limitNorth"},
        {{EclipseShadow::Penumbra, L::limitSouth}, "limitSouth"}};
    return names;
}

// Suffix added to a line's name, which turns "limitNorth" into "limitNorthNight". The words are
// therefore part of the output names.
const char* lightName(OccultationLineLight light) {
    switch (light) {
    case OccultationLineLight::Night:
        return "Night";
    case OccultationLineLight::Twilight:
        return "Twilight";
    case OccultationLineLight::Daylight:
        return "Daylight";
    }
    return "";
}

// Labels a value that is already in radians; nothing is converted. Which of the two angle helpers
// fits depends on the field: the defect and cusp angles come in radians, the elongations, position
// angle and zenith angle in degrees.
Angle radians(double value) {
    return makeAngle(value, Unit::Id::Rad);
}

Angle degrees360(double value) {
    return makeAngle(value, Unit::Id::Deg360);
}

// Labels a value already in kilometres, as the body radii are.
ScalarQuantity<double, UnitSignedDistance> kilometres(double value) {
    return ScalarQuantity<double, UnitSignedDistance>(value, UnitSignedDistance(Km()));
}

// True for the two partial kinds, one per search mode. For these the total duration is null; the
// annular kinds count as not partial and so do get a "total".
bool isPartial(OccultationType type) {
    return type == OccultationType::NonCentralPartialOccultation ||
           type == OccultationType::ObserverPartialOccultation;
}

} // namespace

// Follows the same two routes as the table output, with the same target check, step and accuracy,
// so both outputs describe the same occultations. The row dates are not needed, since each object
// carries its own dates.
void OutputOccultation::generateobsStructured(Orvel& engine, const OutputDates&, const OutputSpan& span,
                                              const Place& target, const Observer& observer,
                                              const AppliedModel& models, StructuredWriter& writer) const {
    checkParams(target);
    const ScalarQuantity<double, Day> step = getSearchStep(engine, target);
    const ScalarQuantity<double, Second> precision = accuracy;
    const auto& [t0, t1] = span;
    std::vector<ConfigWriter> objects;
    // One observer: this overload of generateJsonOccultation takes no lines, so
    // produceGeoJsonLines has no effect on this route.
    if (observer.place.isPosCelestiodetic()) {
        for (const auto& occultation : engine.getOccultation(t0, t1, target, occulting, observer, step,
                                                             precision, observer.frame, models))
            objects.push_back(generateJsonOccultation(writer.options, target, occultation, engine, models));
    } else {
        const CelestiodeticFrameProperty surface =
            engine.getCelestiodeticFrameProperty(observer.place.getNaifIdBody());
        // The configuration holds degrees, the line search takes radians.
        const ScalarQuantity<double, Radian> lineStep(stepLine_deg * kRadPerDeg);
        for (const auto& occultation : engine.getOccultation(t0, t1, target, occulting, surface, step,
                                                             precision, observer.frame, models)) {
            // Computed for one occultation at a time, released once its object is written.
            std::optional<OccultationLines> lines;
            // Without the flag the optional stays empty, which makes both visibility members null.
            // The line search works on an occultation already found, so it has to run inside this
            // loop.
            if (produceGeoJsonLines)
                lines = engine.getOccultationVisibilityLimit(target, occulting, occultation, lineStep,
                                                             surface, observer.frame, models);
            objects.push_back(
                generateJsonOccultation(writer.options, target, occultation, lines, engine, models));
        }
    }
    // The objects are put in one array, and the array in a holder, from which the finished member
    // is assigned to the document. The assignment replaces anything already stored under that key.
    ConfigWriter array;
    array.set(objects);
    ConfigWriter holder;
    holder.set("occultation", array);
    writer.document["occultation"] = holder["occultation"];
}

// Wraps the body id in a Place and forwards, so both overloads give the same output and only the
// other one needs maintenance.
void OutputOccultation::generateobsStructured(Orvel& engine, const OutputDates& dates, const OutputSpan& span,
                                              NaifIdBody target, const Observer& observer,
                                              const AppliedModel& models, StructuredWriter& writer) const {
    generateobsStructured(engine, dates, span, Place(target), observer, models, writer);
}

namespace {

/// The members of one occultation that do not depend on the kind of its events.
template <class Data>
ConfigWriter occultationObject(const OutputOccultation& output,
                               const FormatStructuredTextJsonOptions& options, const Place& target,
                               const Occultation<JulianDay<TT>, Data>& occultation,
                               const OccultationLines* lines, Orvel& engine, const AppliedModel& models) {
    // Shared by both kinds of occultation. A null lines pointer means that no lines were computed,
    // either for one observer or because they were not asked for.
    ConfigWriter object;
    object.set("type", OutputOccultation::maptype.at(occultation.type));
    ConfigWriter duration;
    // The member is present in every object, so a reader can tell "no total phase" from a missing
    // field. Both durations are taken as minutes.
    if (isPartial(occultation.type))
        duration.setNull("total");
    else
        output.generateJsonElapsedTime(
            duration, options, "duration", "total",
            makeElapsedTime(occultation.durations.umbral.data(), Unit::Id::Minute));
    // Written for every kind, partial ones included.
    output.generateJsonElapsedTime(duration, options, "duration", "partial",
                                   makeElapsedTime(occultation.durations.penumbral.data(), Unit::Id::Minute));
    object.set("duration", duration);
    object.set("physicalData", output.generateJsonPhysicalData(options, occultation.physicalData));

    // The occulting body is written by its id alone. The target may be a star, so it goes through
    // the shared helper that can also add a name.
    ConfigWriter bodies;
    ConfigWriter occultingObject;
    occultingObject.set("body", static_cast<int>(output.getOcculting().getNaifIdBody().id));
    bodies.set("occulting", occultingObject);
    ConfigWriter occultedObject;
    OutputBase::generateBodyWithName(engine, target, occultedObject);
    bodies.set("occulted", occultedObject);
    object.set("bodies", bodies);

    ConfigWriter events;
    // The type of entry selects the generateJsonEvent overload at compile time. A contact that was
    // not found has no member at all, whereas the table shows an invalid entry for it.
    for (const auto& [event, entry] : occultation.events)
        events.set(toText(event), output.generateJsonEvent(options, entry, engine, models));
    object.set("events", events);

    // at() throws if the greatest phase is absent; the table output relies on the same contact.
    const JulianDay<TT> greatest = std::get<0>(occultation.events.at(EclipseEvent::Greatest));
    // The calendar date is the greatest phase again, in the format that belongs to the
    // "calendarDate" unit. It therefore follows mapUnit and not the format of a date column.
    const OutputDate calendar(output.getDateFormat(output.getMapUnit().at("calendarDate")),
                              output.getTimeScaleInForce());
    // std::get below needs the cell to hold a Date, so the format chosen above has to be one that
    // produces it.
    const ResultCell cell = calendar.compute(greatest, models);
    FormatStructuredData::setWithoutRound(object, options, "calendarDate",
                                          output.getMapFormat().at("calendarDate"), std::get<Date>(cell));
    // Paths and lines are tested separately, so one can be null while the other is written.
    if (lines && !lines->paths.empty())
        object.set("visibilityPaths", OutputSolarEclipse::generateJsonPath(lines->paths));
    else
        object.setNull("visibilityPaths");
    // Present when there are lines by kind, even though the collection also holds the lines by light.
    if (lines && !lines->lines.empty())
        object.set("visibilityLines",
                   OutputOccultation::generateJsonLines(lines->lines, lines->linesByLight));
    else
        object.setNull("visibilityLines");
    return object;
}

/// The members that the events of both kinds share, after the kind's own ones.
template <class Data>
void commonEventMembers(const OutputOccultation& output, const FormatStructuredTextJsonOptions& options,
                        const Data& data, ConfigWriter& object) {
    // Both event data types must have the fields read in this function, under the same names and
    // in the same units: seconds here, degrees for the elongation below.
    output.generateJsonElapsedTime(object, options, "UT1-TT", "UT1-TT",
                                   makeElapsedTime(data.ut1MinusTT.data(), Unit::Id::Second));
    object.set("Sun", output.generateJsonBody(options, data.sun));
    object.set("occultingBody", output.generateJsonBody(options, data.occultingBody));
    object.set("occultedBody", output.generateJsonBody(options, data.occultedBody));
    // Given in degrees, while the default unit set in the constructor is Arcmin: 0.5 degrees
    // stands for 30 arcminutes.
    output.generateJsonAngle(object, options, "bodiesElongation", "bodiesElongation",
                             degrees360(data.bodiesElongation.data()));
}

} // namespace

// Passes the optional on as a pointer, null when it is empty, so that the shared template needs no
// separate form for the observer case.
ConfigWriter OutputOccultation::generateJsonOccultation(
    const FormatStructuredTextJsonOptions& options, const Place& target,
    const Occultation<JulianDay<TT>, OccultationEventData>& occultation,
    const std::optional<OccultationLines>& lines, Orvel& engine, const AppliedModel& models) const {
    return occultationObject(*this, options, target, occultation, lines ? &*lines : nullptr, engine, models);
}

// Event over the whole surface. It has a place on the ground but no observer, so the angles that
// depend on one are set to null and the object keeps the same members as an observer's event.
ConfigWriter
OutputOccultation::generateJsonEvent(const FormatStructuredTextJsonOptions& options,
                                     const std::tuple<JulianDay<TT>, OccultationEventData>& event,
                                     Orvel& engine, const AppliedModel& models) const {
    const OccultationEventData& data = std::get<1>(event);
    ConfigWriter object;
    generateJsonDate(object, options, "date", "date", std::get<0>(event), engine, models);
    if (std::isnan(data.location.lon()) || std::isnan(data.location.lat()))
        // No surface point (the greatest phase of a non-central occultation whose axis misses the Earth):
        // a Point of NaN coordinates is no GeoJSON, and no JSON either.
        object.setNull("location");
    else
        generateGeoJSON(object, "location", data.location.lon() * kDegPerRad,
                        data.location.lat() * kDegPerRad, data.location.height());
    // Set before the common members so that they stand where the observer overload writes its
    // values.
    object.setNull("p");
    object.setNull("zenith");
    object.setNull("cuspAngle");
    commonEventMembers(*this, options, data, object);
    return object;
}

// The null pointer makes both visibility members null, since a single place has no lines across
// the surface.
ConfigWriter OutputOccultation::generateJsonOccultation(
    const FormatStructuredTextJsonOptions& options, const Place& target,
    const Occultation<JulianDay<TT>, OccultationEventDataLocal>& occultation, Orvel& engine,
    const AppliedModel& models) const {
    return occultationObject(*this, options, target, occultation, nullptr, engine, models);
}

// Event seen by one observer. The position is already known from the request, so "location" is
// null and the angles take its place.
ConfigWriter
OutputOccultation::generateJsonEvent(const FormatStructuredTextJsonOptions& options,
                                     const std::tuple<JulianDay<TT>, OccultationEventDataLocal>& event,
                                     Orvel& engine, const AppliedModel& models) const {
    const OccultationEventDataLocal& data = std::get<1>(event);
    ConfigWriter object;
    generateJsonDate(object, options, "date", "date", std::get<0>(event), engine, models);
    object.setNull("location");
    // Both angles arrive in degrees; passing them through radians() would scale them wrongly.
    generateJsonAngle(object, options, "p", "p", degrees360(data.positionAngle.data()));
    generateJsonAngle(object, options, "zenith", "zenith", degrees360(data.zenithAngle.data()));
    // Absent for an occulting body without a defect of illumination (the Sun): null, not a failure.
    if (data.cuspAngle)
        object.set("cuspAngle", generateJsonCuspAngle(options, *data.cuspAngle));
    else
        object.setNull("cuspAngle");
    commonEventMembers(*this, options, data, object);
    return object;
}

// A missing magnitude is written as null, but a missing defect angle leaves its member out
// altogether. Readers therefore have to test for the presence of the second one.
ConfigWriter OutputOccultation::generateJsonBody(const FormatStructuredTextJsonOptions& options,
                                                 const OccultationEventBodyData& body) const {
    ConfigWriter object;
    generateJsonEclipseBodyMembers(*this, object, options, body);
    if (body.magnitude)
        FormatStructuredData::set(object, options, "magnitude", mapFormat.at("magnitude"), *body.magnitude);
    else
        object.setNull("magnitude");
    FormatStructuredData::set(object, options, "illuminatedFraction", mapFormat.at("illuminatedFraction"),
                              body.illuminatedFraction);
    // In degrees, unlike the defect angle below, which is in radians. The helper around each value
    // has to match its field.
    generateJsonAngle(object, options, "solarElongation", "solarElongation",
                      degrees360(body.solarElongation.data()));
    if (body.defectIlluminationPositionAngle)
        generateJsonAngle(object, options, "defectIlluminationPositionAngle",
                          "defectIlluminationPositionAngle",
                          radians(body.defectIlluminationPositionAngle->data()));
    return object;
}

// The first name given to generateJsonAngle is the lookup key and the second the written member,
// so this angle is formatted as "cuspAngle" but appears as "angle".
ConfigWriter OutputOccultation::generateJsonCuspAngle(const FormatStructuredTextJsonOptions& options,
                                                      const CuspAngle& cusp) const {
    ConfigWriter object;
    generateJsonAngle(object, options, "cuspAngle", "angle", radians(cusp.angle.data()));
    // The pole is a single character; the one-character string makes it text in the output and not
    // a number.
    object.set("pole", std::string(1, cusp.pole));
    return object;
}

// The three radii share the settings of "physicalRadius". In the engine's terms the Earth is the
// receiving body and the occulted body is the source, which is why the field names differ from the
// members.
ConfigWriter OutputOccultation::generateJsonPhysicalData(const FormatStructuredTextJsonOptions& options,
                                                         const EclipsePhysicalData& data) const {
    ConfigWriter earth;
    generateJsonDistance(earth, options, "physicalRadius", "radius", kilometres(data.radiusReceiving.data()));
    // The data holds the flattening itself and the output its inverse: 0.004 is written as 250.
    FormatStructuredData::set(earth, options, "inverseFlattening", mapFormat.at("inverseFlattening"),
                              1.0 / data.flattening);
    ConfigWriter occultingBody;
    generateJsonDistance(occultingBody, options, "physicalRadius", "radius",
                         kilometres(data.radiusOcculting.data()));
    ConfigWriter occultedBody;
    generateJsonDistance(occultedBody, options, "physicalRadius", "radius",
                         kilometres(data.radiusSource.data()));
    ConfigWriter object;
    object.set("Earth", earth);
    object.set("occultingBody", occultingBody);
    object.set("occultedBody", occultedBody);
    return object;
}

// Collects one feature for each named line that has points: first the complete lines, then the
// same kinds split by light. A line can thus appear twice, once as "limitNorth" and again in parts
// such as "limitNorthNight".
ConfigWriter OutputOccultation::generateJsonLines(
    const std::map<OccultationLineKey, std::list<EclipsePolyline>>& lines,
    const std::map<OccultationLightKey, std::list<EclipsePolyline>>& linesByLight) {
    std::vector<ConfigWriter> features;
    // All pieces of one line go into a single multi-line feature, so a line broken into several
    // parts still has one name and one entry.
    const auto add = [&](const std::list<EclipsePolyline>& polylines, const std::string& name) {
        ConfigWriter feature;
        feature << toGeoJsonMultiLineString(polylines, {{"name", name}});
        features.push_back(feature);
    };
    // An empty list is skipped so that no feature without coordinates is written.
    for (const auto& [key, polylines] : lines) {
        const auto name = writtenLineNames().find(key);
        if (!polylines.empty() && name != writtenLineNames().end())
            add(polylines, name->second);
    }
    // The light is the outer loop because it is the last part of the key. Walking the map once
    // would mix the lights; three passes put all Night lines first, then Twilight, then Daylight.
    for (const OccultationLineLight light :
         {OccultationLineLight::Night, OccultationLineLight::Twilight, OccultationLineLight::Daylight})
        for (const auto& [key, polylines] : linesByLight) {
            // The names are stored without the light, so the lookup uses only the shadow and the
            // type, and the suffix is added afterwards.
            const auto name = writtenLineNames().find({std::get<0>(key), std::get<1>(key)});
            if (std::get<2>(key) == light && !polylines.empty() && name != writtenLineNames().end())
                add(polylines, name->second + lightName(light));
        }
    return toGeoJsonFeatureCollection(features);
}

} // namespace orvel::tablegenerator
