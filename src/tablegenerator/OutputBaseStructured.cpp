// The members of the structured output of OutputBase: one JSON member per value, in the unit and
// format that mapUnit and mapFormat give for its key.

#include "orvel/tablegenerator/OutputBase.h"

#include "orvel/config/ConfigWriter.h"
#include "orvel/engine/Orvel.h"
#include "orvel/format/FormatDataSpecifier.h"
#include "orvel/format/GeoJson.h"
#include "orvel/format/PrintAngle.h"
#include "orvel/format/PrintElapsedTime.h"
#include "orvel/format/RoundFormatData.h"
#include "orvel/tablegenerator/OutputDate.h"
#include "orvel/units/ConvertUnitRuntime.h"
#include "orvel/units/NormalizeAngle.h"
#include "orvel/units/Unit.h"

#include <optional>
#include <sstream>
#include <string>
#include <variant>

namespace orvel::tablegenerator {

// Runs one date through the same OutputDate column code as the tables, so a structured member and
// a table cell agree. The unit mapped to the key names the date format here, and the time scale is
// the one in force for the whole output.
void OutputBase::generateJsonDate(ConfigWriter& object, const FormatStructuredTextJsonOptions& options,
                                  const char* key, const char* name, const JulianDay<TT>& date, Orvel&,
                                  const AppliedModel& models) const {
    checkValidUnitKey(key);
    const OutputDate column(getDateFormat(mapUnit.at(key)), timeScaleInForce);
    const ResultCell cell = column.compute(date, models);
    // The reference points into cell, so cell must stay alive until the value is written. std::get
    // needs the cell to hold a Date and throws otherwise.
    const Date& value = std::get<Date>(cell);
    FormatStructuredData::set(object, options, name, mapFormat.at(key), value, models);
}

// The distance is converted before it is written, because the format of the key applies to the
// number in the key's unit and not in the unit the caller used.
void OutputBase::generateJsonDistance(ConfigWriter& object, const FormatStructuredTextJsonOptions& options,
                                      const char* key, const char* name,
                                      const ScalarQuantity<double, UnitSignedDistance>& distance) const {
    // The key is checked before the at() lookups below, which need it to be present.
    checkValidUnitKey(key);
    const ScalarQuantity<double, UnitSignedDistance> converted =
        convertTo(distance, Unit::getUnitFromName(mapUnit.at(key)));
    FormatStructuredData::set(object, options, name, mapFormat.at(key), converted);
}

namespace {

/// The value rounded at its last printed field and printed with the one format, written as text.
template <class T>
void setPrinted(ConfigWriter& object, const FormatStructuredTextJsonOptions& options, const char* name,
                const std::string& format, const T& value) {
    // The specifier takes a list of formats, one per printed value, so the single format is
    // wrapped in a list of one.
    const FormatDataSpecifier specifier(std::vector<std::string>{format});
    std::stringstream text;
    // The stream receives the value already rounded for this specifier, so the printed digits come
    // from the rounded value and not from the raw one.
    text << roundFormatData(specifier, value);
    FormatStructuredData::set(object, options, name, text);
}

} // namespace

// Unlike a distance, a duration is written as text: setPrinted rounds it and prints it after the
// conversion to the key's unit.
void OutputBase::generateJsonElapsedTime(ConfigWriter& object, const FormatStructuredTextJsonOptions& options,
                                         const char* key, const char* name,
                                         const ElapsedTime& duration) const {
    checkValidUnitKey(key);
    const ElapsedTime converted = duration.convertTo(Unit::getUnitFromName(mapUnit.at(key)));
    setPrinted(object, options, name, mapFormat.at(key), converted);
}

// Follows the same route as generateJsonElapsedTime: convert first, then round and print, so that
// rounding acts on the digits of the target unit.
void OutputBase::generateJsonAngle(ConfigWriter& object, const FormatStructuredTextJsonOptions& options,
                                   const char* key, const char* name, const Angle& angle) const {
    checkValidUnitKey(key);
    const Angle converted = angle.convertTo(Unit::getUnitFromName(mapUnit.at(key)));
    setPrinted(object, options, name, mapFormat.at(key), converted);
}

// Takes no key and reads neither mapUnit nor mapFormat: the units are fixed to degrees and
// kilometres, and the caller must pass values already in them.
void OutputBase::generateGeoJSON(ConfigWriter& object, const char* name, double longitude_deg,
                                 double latitude_deg, double height_km) const {
    GeoJsonGeometryPoint point;
    // Brings the longitude into the range -180 to 180, so 270 degrees becomes -90.
    point.longitude = {normalizeAngle(longitude_deg, {-180.0, 180.0}), Unit::Id::Deg};
    // A latitude between -90 and 90 passes unchanged, while one delivered as a positive turn is
    // folded back: 350 degrees becomes -10.
    point.latitude = {normalizeAngle(latitude_deg, {-180.0, 180.0}), Unit::Id::Deg};
    point.height = {height_km, Unit::Id::Km};
    // The point is serialised into a writer of its own and then nested under name, which keeps its
    // members apart from those of object.
    ConfigWriter feature;
    feature << point;
    object.set(name, feature);
}

// Writes "body" for every place, as a number for a NAIF body and as text otherwise. A "name"
// member is added for stars alone, and only when the engine knows a usable name.
void OutputBase::generateBodyWithName(Orvel& engine, const Place& place, ConfigWriter& object) {
    if (const NaifIdBody* body = std::get_if<NaifIdBody>(&place.value))
        object.set("body", static_cast<int>(body->id));
    else
        object.set("body", place.toString());
    // StarId is itself a variant, and std::monostate means that no star is designated. The null
    // test must come first, since the second test dereferences the pointer.
    const StarId* star = std::get_if<StarId>(&place.value);
    if (star == nullptr || std::holds_alternative<std::monostate>(*star))
        return;
    // The "name" member reads like a catalogue entry ("alf CMA"), so the designation comes first; the
    // single word of the listings prefers the proper name.
    if (const std::optional<StarNameData> names = engine.getStarNameData(*star)) {
        if (!names->bayer.empty())
            object.set("name", names->bayer + " " + names->constellation);
        else if (!names->name.empty())
            object.set("name", names->name);
    }
}

// Tries the proper name, then the designation, the reverse of the order in generateBodyWithName.
std::string OutputBase::generateStarNameSingleWord(Orvel& engine, const StarId& star) {
    if (!std::holds_alternative<std::monostate>(star)) {
        if (const std::optional<StarNameData> names = engine.getStarNameData(star)) {
            if (!names->name.empty())
                return names->name;
            // Joined without a space so that the designation stays one word: "alf" and "CMA" give
            // "alfCMA".
            if (!names->bayer.empty())
                return names->bayer + names->constellation;
        }
    }
    // Reached when the star is undesignated, when the engine has no data for it, or when both
    // names are empty.
    return toString(star);
}

} // namespace orvel::tablegenerator
