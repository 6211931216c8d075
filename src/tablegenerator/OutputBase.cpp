/*
 * Gives the table kinds their common base: default computations, the reading and saving of units,
 * formats and other settings, and helpers for dates and accuracy. A computation with an observer
 * falls back step by step, from a general target to a body and then to the call without observer,
 * which throws unless the kind replaces it. loadConfig merges the request into the kind's own
 * units and formats, and the vget methods later hand out the merged lists, so it has to run before
 * them for the request to count.
 */
#include "orvel/tablegenerator/OutputBase.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/format/FormatDataSpecifier.h"
#include "orvel/format/Utf8Prefix.h"
#include "orvel/units/BuildStringFromKeysMap.h"
#include "orvel/units/Unit.h"
#include "orvel/units/UnitRound.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace orvel::tablegenerator {

// The single entry in formatGroups makes vgetFormat treat all formats as one list. The accuracy of
// 1 second holds until loadConfig reads another.
OutputBase::OutputBase(const std::vector<std::string>& units, const std::vector<std::string>& formats,
                       const std::vector<std::string>& names)
    : formatGroups{-1}, units(units), formats(formats), names(names), accuracy(1.0) {}

OutputBase::~OutputBase() = default;
OutputObserver::~OutputObserver() = default;

// ----- virtual operations -----------------------------------------------------------------------

void OutputBase::vcompute(Orvel&, const OutputDates&, const OutputSpan&, const AppliedModel&,
                          VectorResultComputation&) const {
    throw std::runtime_error("type '" + type + "' should be related to an observer");
}

// Narrows the target to a body and passes it to the overload below. A kind that accepts stars has
// to replace this overload, since the other one cannot receive them.
void OutputBase::vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span,
                             const Place& target, const Observer& observer, const AppliedModel& models,
                             VectorResultComputation& result) const {
    if (!std::holds_alternative<NaifIdBody>(target.value))
        throw std::runtime_error("type '" + type + "' should be not have a star as target");
    vcomputeobs(engine, dates, span, std::get<NaifIdBody>(target.value), observer, models, result);
}

// Drops target and observer, so a kind that needs neither can implement vcompute alone and still
// be used with an observer.
void OutputBase::vcomputeobs(Orvel& engine, const OutputDates& dates, const OutputSpan& span, NaifIdBody,
                             const Observer&, const AppliedModel& models,
                             VectorResultComputation& result) const {
    vcompute(engine, dates, span, models, result);
}

void OutputBase::generateStructured(Orvel&, const OutputDates&, const OutputSpan&, const AppliedModel&,
                                    StructuredWriter&) const {
    throw std::runtime_error("StructuredGenerator doesnot support the type '" + type + "'");
}

// Follows the same path as vcomputeobs: the target must be a body, then the body overload falls
// back to generateStructured.
void OutputBase::generateobsStructured(Orvel& engine, const OutputDates& dates, const OutputSpan& span,
                                       const Place& target, const Observer& observer,
                                       const AppliedModel& models, StructuredWriter& writer) const {
    if (!std::holds_alternative<NaifIdBody>(target.value))
        throw std::runtime_error("type '" + type + "' should be not have a star as target");
    generateobsStructured(engine, dates, span, std::get<NaifIdBody>(target.value), observer, models, writer);
}

void OutputBase::generateobsStructured(Orvel& engine, const OutputDates& dates, const OutputSpan& span,
                                       NaifIdBody, const Observer&, const AppliedModel& models,
                                       StructuredWriter& writer) const {
    generateStructured(engine, dates, span, models, writer);
}

// ----- configuration ----------------------------------------------------------------------------

namespace {
/// "Unknown unit '<unit>" + rest + ". Possible values : " + the known units.
[[noreturn]] void throwUnknownUnit(const std::string& unit, const std::string& rest,
                                   const std::map<std::string, std::string>& defaults) {
    std::string message = "Unknown unit '";
    message += utf8Quoted(unit);
    message += rest;
    message += ". Possible values : ";
    message += buildStringFromKeysMap(defaults);
    throw std::runtime_error(message);
}


/// Whether the name is one of the library's unit names.
bool isUnitName(const std::string& name) {
    try {
        Unit::getUnitFromName(name);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}
} // namespace

// The keys double as the list of units accepted without a format of their own, so a unit added
// here also becomes valid in loadConfig and appears in its error messages. emplace keeps the first
// format if a key is listed twice.
std::map<std::string, std::string> OutputBase::getDefaultMapFormat() const {
    std::map<std::string, std::string> map;
    auto put = [&map](const char* format, std::initializer_list<const char*> keys) {
        for (const char* key : keys)
            map.emplace(key, format);
    };
    put("%23.16fN ", {"AU", "Arcmin", "Arcsec", "Km", "Day", "Hour", "Hour24", "Minute", "Second", "Deg",
                      "Deg360", "Deg180", "Rad", "NanoLambert", "MPSAS", "Scalar"});
    put("%dN ", {"Integer", "DayOfWeek", "DayOfYear"});
    put("%s", {"String"});
    put("%3dd %5.2fm ", {"DM180", "DM360"});
    put("%3dd %2dm %5.2fs ", {"DMS180", "DMS360"});
    put("%2dh %5.2fm ", {"HM", "HM12", "HM24"});
    put("%2dh %2dm %5.2fs ", {"HMS", "HMS12", "HMS24"});
    put("%23.16fT ", {"JD"});
    put("%4dY %2dM %2dD ", {"YMD"});
    put("%4dY %2dM %2dD %2dh ", {"YMDh"});
    put("%4dY %2dM %2dD %2dh %2dm ", {"YMDhm"});
    put("%4dY %2dM %2dD %2dh %2dm %5.2fs ", {"YMDhms", "GregorianDate"});
    put("%04dY-%02dM-%02dDT%02dh:%02dm:%05.02fs%cz ",
        {"GregorianCalendarDate", "JulianCalendarDate", "Iso8601"});
    return map;
}

// The order matters: the overload reads type, which the later errors name, and mapUnit has to be
// final before the formats are derived from it. A key with unit "Km" gets "%23.16fN " unless the
// kind already set a format for it. The request's mapFormat comes last, because fill checks it
// against the complete set of keys.
void OutputBase::loadConfig(ConfigReader& reader) {
    std::optional<std::vector<std::string>> givenUnits;
    std::optional<std::vector<std::string>> givenFormats;
    reader.get("unit", givenUnits, "format", givenFormats);
    loadConfig(reader, std::move(givenUnits), std::move(givenFormats));

    std::optional<std::map<std::string, std::string>> givenMapUnit;
    std::optional<std::map<std::string, std::string>> givenMapFormat;
    reader.get("mapUnit", givenMapUnit, "mapFormat", givenMapFormat);
    fill(mapUnit, givenMapUnit, "mapUnit");
    const std::map<std::string, std::string> defaults = getDefaultMapFormat();
    for (const auto& [key, unit] : mapUnit) {
        const auto it = defaults.find(unit);
        if (it == defaults.end())
            throwUnknownUnit(unit, "' for the key '" + utf8Quoted(key) + "'", defaults);
        mapFormat.emplace(key, it->second);
    }
    fill(mapFormat, givenMapFormat, "mapFormat");
}

// Merges the lists of the request with those of the kind. The number of elements comes from the
// kind's formats, or from its units if it has no formats, and a given list must match it exactly.
void OutputBase::loadConfig(ConfigReader& reader, std::optional<std::vector<std::string>> givenUnits,
                            std::optional<std::vector<std::string>> givenFormats) {
    const std::size_t n = formats.empty() ? units.size() : formats.size();
    reader.get("type", type, "timescale", timescale, "models", models, "startHour", startHour, "accuracy",
               accuracyInSeconds, "onDatesOfEvents", onDatesOfEvents);
    if (accuracyInSeconds)
        accuracy = ScalarQuantity<double, Second>(*accuracyInSeconds);
    // The optional members keep what the request said, so that saveConfig writes only that; the
    // value in force is held apart and stays at its former setting when nothing is given.
    if (timescale)
        timeScaleInForce = *timescale;
    if (models)
        modelsInForce = *models;

    // Built beside the member, so an error in the checks below leaves the units as they were.
    std::vector<std::string> newUnits = givenUnits ? std::move(*givenUnits) : units;
    if (givenUnits && newUnits.size() != n)
        throw std::runtime_error("For output: " + type + ", unit must be an array of " + std::to_string(n) +
                                 " elements");
    // If the request has neither list, the kind's own units are checked too, since their default
    // formats are looked up further down. If it has formats only, the units are taken as they are.
    const std::map<std::string, std::string> defaults = getDefaultMapFormat();
    // Every unit name of the request is checked, with or without a format list: a
    // made-up name would otherwise reach the columns as their unit. With its own
    // formats a field may also take a unit that has no default format ("TenMm").
    for (const std::string& unit : newUnits)
        if ((givenUnits || !givenFormats) && defaults.count(unit) == 0 &&
            (!givenFormats || !isUnitName(unit)))
            throwUnknownUnit(unit, "'", defaults);
    if (givenFormats) {
        if (givenFormats->size() != n)
            throw std::runtime_error("For output: " + type + ", format must be an array of " +
                                     std::to_string(n) + " elements");
        formats = std::move(*givenFormats);
    } else {
        if (formats.empty()) {
            for (const std::string& unit : newUnits)
                formats.push_back(defaults.at(unit));
        } else {
            // A field keeps the table kind's own format while its new unit prints like the old one
            // ("%11.6fN" in "Deg" stays for "Rad"); another kind of unit takes that unit's default.
            for (std::size_t i = 0; i < n; ++i) {
                const std::string& wanted = defaults.at(newUnits.at(i));
                // The old unit's default is compared, not the format in use, which may be the
                // kind's own. Going from "Deg" to "DMS180" changes "%23.16fN " into "%3dd %2dm
                // %5.2fs ", so the format is replaced.
                if (wanted != defaults.at(units.at(i)))
                    formats.at(i) = wanted;
            }
        }
    }
    // Assigned last, because the comparison above still needs the former units.
    units = std::move(newUnits);
}

// A given map replaces the old one as a whole and must therefore hold every key already there;
// additional keys are accepted. Without a given map nothing changes.
void OutputBase::fill(std::map<std::string, std::string>& map,
                      std::optional<std::map<std::string, std::string>>& given, const char* name) const {
    if (!given)
        return;
    for (const auto& entry : map)
        if (given->count(entry.first) == 0)
            throw std::runtime_error("'" + entry.first + "' is missing in the array '" + name + "'  of '" +
                                     type + "'");
    map = *given;
}

// Units and formats are written as they stand after merging, defaults included, while the optional
// settings appear only if they were given. mapUnit is written only together with a mapFormat that
// has entries.
void OutputBase::saveConfig(ConfigWriter& writer) const {
    writer.set("type", type);
    writer.set("unit", units);
    writer.set("format", formats);
    if (timescale)
        writer.set("timescale", *timescale);
    if (models)
        writer.set("models", *models);
    if (startHour)
        writer.set("startHour", *startHour);
    if (accuracyInSeconds)
        writer["accuracy"] = *accuracyInSeconds;
    if (onDatesOfEvents)
        writer["onDatesOfEvents"] = *onDatesOfEvents;
    if (!mapFormat.empty()) {
        writer.set("mapUnit", mapUnit);
        writer.set("mapFormat", mapFormat);
    }
}

// ----- what the table computation reads ---------------------------------------------------------

void OutputBase::vgetFormat(std::vector<std::vector<std::string>>& out) const {
    if (formatGroups.size() < 2) {
        out.push_back(formats);
        return;
    }
    std::size_t position = 0;
    std::vector<std::vector<std::string>> lists;
    for (const std::int32_t group : formatGroups) {
        if (group <= 0) {
            lists.emplace_back();
            continue;
        }
        const auto count = static_cast<std::size_t>(group);
        if (position + count > formats.size())
            throw std::runtime_error("not enough formats");
        lists.emplace_back(formats.begin() + static_cast<std::ptrdiff_t>(position),
                           formats.begin() + static_cast<std::ptrdiff_t>(position + count));
        position += count;
    }
    // Appended only when every group fits, so that a failure leaves the result's lists unchanged.
    out.insert(out.end(), std::make_move_iterator(lists.begin()), std::make_move_iterator(lists.end()));
}

namespace {
// A field with an empty format gets an empty string instead of being left out, so the positions
// stay in step with the formats. The sizes are compared first, and a mismatch adds nothing to the
// list.
void appendPrinted(std::vector<std::string>& out, const std::vector<std::string>& values,
                   const std::vector<std::string>& formats, const std::string& message) {
    if (values.size() != formats.size())
        throw std::runtime_error(message);
    for (std::size_t i = 0; i < formats.size(); ++i)
        out.push_back(formats[i].empty() ? std::string() : values[i]);
}
} // namespace

void OutputBase::vgetUnit(std::vector<std::string>& out) const {
    appendPrinted(out, units, formats, "not enough unit for the format in '" + type + "'");
}

void OutputBase::vgetName(std::vector<std::string>& out) const {
    appendPrinted(out, names, formats, "not enough name for the format in '" + type + "'");
}

// ----- helpers of the table kinds ---------------------------------------------------------------

void OutputBase::checkValidUnitKey(const char* key) const {
    if (mapUnit.count(key) == 0)
        throw std::runtime_error(std::string("missing unit for '") + key +
                                 "' : " + buildStringFromKeysMap(mapUnit));
}

OutputFormat OutputBase::getDateFormat(std::string key) const {
    OutputFormat format;
    format.date = std::move(key);
    format.roundDate = true;
    return format;
}

// Uses the unit's name as the date key. A negative index becomes a huge one in the cast and is
// refused by at.
OutputFormat OutputBase::getDateFormat(int i) const {
    return getDateFormat(units.at(static_cast<std::size_t>(i)));
}

// An accuracy from the request wins over the format. Otherwise it is a tenth of the last printed
// digit of the seconds: two decimals give 10^-3, or 0.001 s. A format whose target is not seconds,
// or has a negative precision, keeps the member's value.
ScalarQuantity<double, Second> OutputBase::getAccuracy(const std::string& format) const {
    if (accuracyInSeconds)
        return accuracy;
    const FormatDataSpecifier specifier(format.c_str());
    const std::optional<UnitPrecision> target =
        getUnitPrecision(std::vector<char>(UnitRound<TT>::roundPriority), specifier.getKeyPrecisions(0));
    if (target && std::get<1>(*target) == 's' && std::get<2>(*target) >= 0)
        return ScalarQuantity<double, Second>(std::pow(10.0, -(std::get<2>(*target) + 1)));
    return accuracy;
}

// The first unit decides about "JD", whatever i is. The format is looked up before that, so an
// index outside the list throws in both cases.
ScalarQuantity<double, Second> OutputBase::getAccuracy(int i) const {
    const std::string& format = formats.at(static_cast<std::size_t>(i));
    if (units.at(0) == "JD")
        return accuracy;
    return getAccuracy(format);
}

// The dates must be in ascending order for the binary search. With row dates 10, 20 and 30, an
// event at 20 gives 0, one at 25 gives 1 and one at 35 gives 2, so events after the last row date
// belong to the last row.
std::uint64_t OutputBase::findIndexOfTime(const std::vector<JulianDay<TT>>& dates,
                                          const JulianDay<TT>& date) {
    const auto first = std::lower_bound(dates.begin(), dates.end(), date);
    // Position minus one: an event exactly at a row date belongs to the row before it, and one not
    // after the first row date wraps to all bits set, which the callers' range checks refuse.
    return static_cast<std::uint64_t>(first - dates.begin()) - 1u;
}

void OutputBase::checkParamsEarthObserver(const Observer& observer) {
    // The star test has to come first, as only a target that is not a star is asked for its body
    // number. 399 is the NAIF number of the Earth.
    if (observer.place.isStar() || observer.place.getNaifIdBody().id != 399)
        throw std::runtime_error("The observer should be related to the Earth.");
    // Compares which alternative the variant holds, so the kind of frame counts and not its
    // contents.
    if (observer.frame.value.index() == Frame::Variant(LocalCelestiodeticENU{}).index())
        throw std::runtime_error("The frame of the observer should not be 'LocalCelestiodeticENU'");
}

} // namespace orvel::tablegenerator
