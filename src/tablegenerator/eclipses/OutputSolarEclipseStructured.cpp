// The structured document of the solar eclipse table: one object per eclipse
// with its contacts, and for the eclipses of the whole Earth the GeoJSON maps
// of the line search.

#include "orvel/tablegenerator/eclipses/OutputSolarEclipse.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/format/FormatStructuredData.h"
#include "orvel/format/GeoJson.h"
#include "orvel/tablegenerator/OutputDate.h"
#include "orvel/timescale/ElapsedTime.h"
#include "orvel/units/NormalizeAngle.h"

namespace orvel::tablegenerator {

namespace {

// Used for the GeoJSON location, which needs degrees while the event data hold longitude and
// latitude in radians.
constexpr double kDegPerRad = 57.29577951308232;
// Used for the configured line step, which is kept in degrees but searched in radians.
constexpr double kRadPerDeg = 0.017453292519943295;

using GlobalData = EclipseEventData<EclipseEventBodyData>;
using LocalData = EclipseEventDataLocal<EclipseEventBodyData>;

// Attaches the unit to a raw number and converts nothing, so the value must already be in radians.
Angle radians(double value) {
    return makeAngle(value, Unit::Id::Rad);
}

// Moves a length from a unit fixed at compile time to one carried as a value, the form handed to
// generateJsonDistance. The number itself is unchanged.
ScalarQuantity<double, UnitSignedDistance> kilometres(const ScalarQuantity<double, Km>& value) {
    return ScalarQuantity<double, UnitSignedDistance>(value.data(), UnitSignedDistance(Km()));
}

// The overload is chosen by the static type of the event data and reads no field. This lets the
// generateJsonEclipse template tell a whole-Earth eclipse from a local one.
bool isLocal(const GlobalData&) {
    return false;
}
bool isLocal(const LocalData&) {
    return true;
}

} // namespace

// Acts as the filter as well as the naming of the lines: a pair of shadow and type without an
// entry is left out by generateJsonLines. The central line is listed under the umbra and the
// others under the penumbra, so an umbral limitNorth, for example, is not written.
const std::map<EclipseLineKey, std::string>& OutputSolarEclipse::writtenLineNames() {
    using S = EclipseShadow;
    using L = EclipseLineType;
    static const std::map<EclipseLineKey, std::string> names{
        {{S::Umbra, L::central}, "central"},
        {{S::Penumbra, L::beginSunRise}, "beginSunRise"},
        {{S::Penumbra, L::beginSunSet}, "beginSunSet"},
        {{S::Penumbra, L::endSunRise}, "endSunRise"},
        {{S::Penumbra, L::endSunSet}, "endSunSet"},
        {{S::Penumbra, L::maximumSunRise}, "maximumSunRise"},
        {{S::Penumbra, L::maximumSunSet}, "maximumSunSet"},
        {{S::Penumbra, L::limitNorth}, "limitNorth"},
        {{S::Penumbra, L::limitSouth}, "limitSouth"},
    };
    return names;
}

// Applies the same checks and the same choice of search as the table, but takes no row dates
// because each eclipse becomes an object of its own. The objects are collected in the order in
// which the engine returns them.
void OutputSolarEclipse::generateobsStructured(Orvel& engine, const OutputDates&, const OutputSpan& span,
                                               NaifIdBody target, const Observer& observer,
                                               const AppliedModel& models, StructuredWriter& writer) const {
    checkParams(target, observer);
    const ScalarQuantity<double, Second> precision = accuracy;
    const auto& [t0, t1] = span;
    std::vector<ConfigWriter> objects;
    if (observer.place.isPosCelestiodetic()) {
        // A local eclipse has no maps; the empty lines let both branches share
        // generateJsonEclipse, which then writes null for them.
        const EclipseLines none;
        for (const SolarEclipseLocal& e :
             engine.getSolarEclipse(t0, t1, observer, precision, observer.frame, models))
            objects.push_back(generateJsonEclipse(writer.options, e, none, engine, models));
    } else {
        // A step of 1 degree becomes about 0.01745 rad.
        const ScalarQuantity<double, Radian> step(stepLine_deg * kRadPerDeg);
        const CelestiodeticFrameProperty ellipsoid = eclipseTableEllipsoid();
        for (const SolarEclipseGlobal& e :
             engine.getSolarEclipse(t0, t1, ellipsoid, precision, observer.frame, models)) {
            // Run once per eclipse, with the ellipsoid of the search that found it, so that the
            // lines and the contacts refer to the same surface. A smaller step makes this part of
            // the work heavier.
            const EclipseLines lines =
                engine.getSolarEclipseVisibilityLimit(e, step, ellipsoid, observer.frame, models);
            objects.push_back(generateJsonEclipse(writer.options, e, lines, engine, models));
        }
    }
    ConfigWriter array;
    array.set(objects);
    ConfigWriter holder;
    // The array is stored as a member and read back under the same key, which gives a value that
    // can be assigned into the document.
    holder.set("solareclipse", array);
    writer.document["solareclipse"] = holder["solareclipse"];
}

// Builds the object of one eclipse for both kinds of search. Members that do not apply are set to
// null instead of being dropped, so local and global eclipses share the same top-level keys.
template <class EventData>
ConfigWriter OutputSolarEclipse::generateJsonEclipse(const FormatStructuredTextJsonOptions& options,
                                                     const SolarEclipse<JulianDay<TT>, EventData>& eclipse,
                                                     const EclipseLines& lines, Orvel& engine,
                                                     const AppliedModel& models) const {
    // Throws std::out_of_range if greatest eclipse is missing. Its entry decides between local and
    // global and later supplies the calendar date.
    const auto& greatest = eclipse.events.at(EclipseEvent::Greatest);
    const bool local = isLocal(std::get<1>(greatest));
    ConfigWriter object;
    object.set("type", maptype.at(eclipse.type));
    FormatStructuredData::set(object, options, "magnitude", mapFormat.at("magnitude"),
                              eclipse.characteristics.magnitude);
    // The obscuration belongs to a place, so it is null for the whole Earth. The factor 100 turns
    // a stored 0.85 into a written 85.
    if (local)
        FormatStructuredData::set(object, options, "obscuration", mapFormat.at("obscuration"),
                                  100.0 * eclipse.characteristics.obscuration);
    else
        object.setNull("obscuration");

    ConfigWriter duration;
    // These two types have no umbral phase, so their umbral duration is null. Non-central total,
    // annular and hybrid eclipses do keep a value.
    if (eclipse.type == SolarEclipseType::NonCentralPartialEclipse ||
        eclipse.type == SolarEclipseType::ObserverPartialEclipse)
        duration.setNull("umbral");
    else
        generateJsonElapsedTime(duration, options, "duration", "umbral",
                                makeElapsedTime(eclipse.durations.umbral.data(), Unit::Id::Minute));
    // Written for all types; like the umbral one, the raw number is taken as minutes.
    generateJsonElapsedTime(duration, options, "duration", "penumbral",
                            makeElapsedTime(eclipse.durations.penumbral.data(), Unit::Id::Minute));
    object.set("duration", duration);
    object.set("physicalData", generateJsonPhysicalData(options, eclipse.physicalData));

    ConfigWriter events;
    // Writes the contacts that the map holds, so a missing contact has no key at all. The type of
    // the entry selects the global or the local overload of generateJsonEvent.
    for (const auto& [event, entry] : eclipse.events)
        events.set(toText(event), generateJsonEvent(options, entry, engine, models));
    object.set("events", events);

    // Looks up the date format through the unit of "calendarDate" and computes the date of
    // greatest eclipse in the time scale of the table. The std::get below needs the computed cell
    // to hold a Date.
    const OutputDate calendar(getDateFormat(mapUnit.at("calendarDate")), timeScaleInForce);
    const ResultCell cell = calendar.compute(std::get<0>(greatest), models);
    FormatStructuredData::setWithoutRound(object, options, "calendarDate", mapFormat.at("calendarDate"),
                                          std::get<Date>(cell));

    // Paths and lines are written or nulled together: without any path the lines are null as well,
    // even if some were found.
    if (!local && !lines.paths.empty()) {
        object.set("visibilityPaths", generateJsonPath(lines.paths));
        object.set("visibilityLines", generateJsonLines(lines.lines));
    } else {
        object.setNull("visibilityPaths");
        object.setNull("visibilityLines");
    }
    return object;
}

// The template body lives in this source file, so these two instantiations are what other
// translation units can link against. Another kind of event data would need its own instantiation
// and an isLocal overload.
template ConfigWriter
OutputSolarEclipse::generateJsonEclipse<GlobalData>(const FormatStructuredTextJsonOptions&,
                                                    const SolarEclipseGlobal&, const EclipseLines&, Orvel&,
                                                    const AppliedModel&) const;
template ConfigWriter
OutputSolarEclipse::generateJsonEclipse<LocalData>(const FormatStructuredTextJsonOptions&,
                                                   const SolarEclipseLocal&, const EclipseLines&, Orvel&,
                                                   const AppliedModel&) const;

// A contact of the whole-Earth eclipse has a location on the ground, but the two angles seen by an
// observer do not apply and are null. The local overload does the reverse, so both give the same
// keys.
ConfigWriter OutputSolarEclipse::generateJsonEvent(const FormatStructuredTextJsonOptions& options,
                                                   const std::tuple<JulianDay<TT>, GlobalData>& event,
                                                   Orvel& engine, const AppliedModel& models) const {
    const GlobalData& data = std::get<1>(event);
    ConfigWriter object;
    generateJsonDate(object, options, "date", "date", std::get<0>(event), engine, models);
    // Longitude comes before latitude, as in GeoJSON, and both are converted: 0.5 rad becomes
    // about 28.65 degrees. The height is passed on as it is.
    generateGeoJSON(object, "location", data.location.lon() * kDegPerRad, data.location.lat() * kDegPerRad,
                    data.location.height());
    // The value is in seconds and keeps its sign. It is negative for present-day eclipses, about
    // -69 s, since TT is ahead of UT1.
    generateJsonElapsedTime(object, options, "UT1-TT", "UT1-TT",
                            makeElapsedTime(data.ut1MinusTT.data(), Unit::Id::Second));
    object.setNull("p");
    object.setNull("zenith");
    object.set("Sun", generateJsonBody(options, data.sun));
    object.set("Moon", generateJsonBody(options, data.moon));
    return object;
}

ConfigWriter OutputSolarEclipse::generateJsonEvent(const FormatStructuredTextJsonOptions& options,
                                                   const std::tuple<JulianDay<TT>, LocalData>& event,
                                                   Orvel& engine, const AppliedModel& models) const {
    const LocalData& data = std::get<1>(event);
    ConfigWriter object;
    generateJsonDate(object, options, "date", "date", std::get<0>(event), engine, models);
    // The place is the one configured for the observer, so it is not repeated with each contact.
    object.setNull("location");
    generateJsonElapsedTime(object, options, "UT1-TT", "UT1-TT",
                            makeElapsedTime(data.ut1MinusTT.data(), Unit::Id::Second));
    // Unlike the angles of the bodies, this one and the zenith angle are handed over in degrees.
    // Passing them through radians() would read 90 as 90 rad.
    generateJsonAngle(object, options, "p", "p", makeAngle(data.positionAngle.data(), Unit::Id::Deg360));
    generateJsonAngle(object, options, "zenith", "zenith",
                      makeAngle(data.zenithAngle.data(), Unit::Id::Deg360));
    object.set("Sun", generateJsonBody(options, data.sun));
    object.set("Moon", generateJsonBody(options, data.moon));
    return object;
}

// Adds the members to an object owned by the caller, which may hold others already. The angles in
// body are all in radians. A right ascension of -pi/2 is moved to 3 pi/2 and so reads 18 h instead
// of -6 h.
void generateJsonEclipseBodyMembers(const OutputBase& output, ConfigWriter& object,
                                    const FormatStructuredTextJsonOptions& options,
                                    const EclipseEventBodyData& body) {
    // The search keeps right ascensions in (-pi, pi]; almanacs give them in [0, 2 pi), and the default
    // "HMS" would otherwise print a negative right ascension.
    output.generateJsonAngle(object, options, "RA", "RA",
                             radians(normalizeAngle(body.raDec.lon(), {0.0, 2.0 * M_PI})));
    // Declination, azimuth and elevation keep the range the search gave them; right ascension
    // alone is normalized here.
    output.generateJsonAngle(object, options, "DEC", "DEC", radians(body.raDec.lat()));
    output.generateJsonAngle(object, options, "azimuth", "azimuth", radians(body.azEl.lon()));
    output.generateJsonAngle(object, options, "elevation", "elevation", radians(body.azEl.lat()));
    // The format key is "apparentRadius" while the member is called "radius", so a change to the
    // configured format has to use the former.
    output.generateJsonAngle(object, options, "apparentRadius", "radius",
                             radians(body.apparentRadius.data()));
    output.generateJsonAngle(object, options, "parallax", "parallax", radians(body.parallax.data()));
    // Optional data: without an offset the key is left out, where other members of the document
    // would be null.
    if (body.centerOfFigure) {
        ConfigWriter offsets;
        output.generateJsonAngle(offsets, options, "deltaRA", "deltaRA",
                                 radians(body.centerOfFigure->first()));
        output.generateJsonAngle(offsets, options, "deltaDEC", "deltaDEC",
                                 radians(body.centerOfFigure->second()));
        object.set("centerOfFigure", offsets);
    }
}

ConfigWriter OutputSolarEclipse::generateJsonBody(const FormatStructuredTextJsonOptions& options,
                                                  const EclipseEventBodyData& body) const {
    ConfigWriter object;
    generateJsonEclipseBodyMembers(*this, object, options, body);
    return object;
}

// Translates the roles in the eclipse data into bodies: the receiving one is the Earth, the
// occulting one the Moon and the source the Sun. The three radii share the format key
// "physicalRadius".
ConfigWriter OutputSolarEclipse::generateJsonPhysicalData(const FormatStructuredTextJsonOptions& options,
                                                          const EclipsePhysicalData& data) const {
    ConfigWriter earth;
    generateJsonDistance(earth, options, "physicalRadius", "radius", kilometres(data.radiusReceiving));
    // The data hold the flattening, but its inverse is written: 0.00335281 becomes about 298.257.
    FormatStructuredData::set(earth, options, "inverseFlattening", mapFormat.at("inverseFlattening"),
                              1.0 / data.flattening);
    ConfigWriter moon;
    generateJsonDistance(moon, options, "physicalRadius", "radius", kilometres(data.radiusOcculting));
    ConfigWriter sun;
    generateJsonDistance(sun, options, "physicalRadius", "radius", kilometres(data.radiusSource));
    ConfigWriter object;
    object.set("Earth", earth);
    object.set("Moon", moon);
    object.set("Sun", sun);
    return object;
}

// Makes one GeoJSON feature per shadow, named by its text. The explicit list fixes the order,
// umbra first, whatever the order of the map.
ConfigWriter OutputSolarEclipse::generateJsonPath(const std::map<EclipseShadow, EclipsePolyline>& paths) {
    std::vector<ConfigWriter> features;
    for (const EclipseShadow shadow : {EclipseShadow::Umbra, EclipseShadow::Penumbra}) {
        const auto it = paths.find(shadow);
        // A shadow without a path is skipped, so the collection may hold the penumbra alone.
        if (it == paths.end())
            continue;
        ConfigWriter feature;
        feature << toGeoJsonMultiPolygon(it->second, {{"name", toText(shadow)}});
        features.push_back(feature);
    }
    return toGeoJsonFeatureCollection(features);
}

// Makes one feature per named line, in key order. The polylines of a key stay together in one
// multi-line feature, since a line can consist of several separate pieces.
ConfigWriter
OutputSolarEclipse::generateJsonLines(const std::map<EclipseLineKey, std::list<EclipsePolyline>>& lines) {
    std::vector<ConfigWriter> features;
    for (const auto& [key, polylines] : lines) {
        const auto name = writtenLineNames().find(key);
        // Skips keys without polylines, which would give empty features, and pairs that
        // writtenLineNames does not list. If nothing remains, the result is still a feature
        // collection, built from an empty list.
        if (polylines.empty() || name == writtenLineNames().end())
            continue;
        ConfigWriter feature;
        feature << toGeoJsonMultiLineString(polylines, {{"name", name->second}});
        features.push_back(feature);
    }
    return toGeoJsonFeatureCollection(features);
}

} // namespace orvel::tablegenerator
