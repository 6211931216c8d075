/*
 * Converts TT dates into the date cells of a table, in the calendar, layout and time scale that
 * were requested. The constructor checks the requested format and stores its unit, print format
 * and scale; compute later relies on these and branches on them. Julian days go through a map from
 * scale name to conversion function. Calendar dates go through a similar map, one per calendar,
 * after which UTC offsets and local time zones are handled apart because their scale must first be
 * parsed from its name. vcompute adds the cells to the result together with an invalid entry.
 */
#include "orvel/tablegenerator/OutputDate.h"

#include "orvel/tablegenerator/dates/GeneratorVectorDate.h"

#include "orvel/engine/AppliedModel.h"
#include "orvel/format/Utf8Prefix.h"
#include "orvel/timescale/DateConversion.h"
#include "orvel/timescale/TimeZoneModel.h"
#include "orvel/units/BuildStringFromKeysMap.h"
#include "orvel/units/Quantity.h"

#include <cmath>
#include <stdexcept>

namespace orvel::tablegenerator {

namespace {

using Cells = std::vector<ResultCell>;
using Dates = std::vector<JulianDay<TT>>;

constexpr const char* kLocalTime = "LocalTime:";
// Must equal the length of kLocalTime, because the zone name is cut from the scale at this
// position.
constexpr std::size_t kLocalTimeLength = 10;

// Starting the backward search at position 0 allows a match only there, so this is a plain prefix
// test.
bool startsWith(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

/// The time of day of a calendar date as hours and decimal minutes ("HM"); 12:30:45 is 12 h 30.75 min.
template <class CD> Angle timeOfDay(const CD& date) {
    const auto raw = date.data();
    // For 12:30:45, 45 / 60 + 30 gives 30.75 minutes, and 30.75 / 60 + 12 gives 12.5125 hours.
    double t = (raw.second / 60.0 + raw.minute) / 60.0 + raw.hour;
    // The product and the quotient each round, so the last bit of t may change here.
    t = t * 15.0 / 15.0; // the hours go through degrees and back, unwrapped
    // An undefined date gives NaN, which must be caught before the cast below: converting NaN to
    // int is undefined behaviour.
    if (std::isnan(t))
        return Angle(ScalarQuantity<AngleXMRaw, HMRaw<19>>(AngleXMRaw::undefined()));
    // Truncation leaves the fraction for the minutes: 12.5125 gives 12 hours and 0.5125 * 60 =
    // 30.75 minutes.
    const int hours = static_cast<int>(std::trunc(t));
    return Angle(ScalarQuantity<AngleXMRaw, HMRaw<19>>(AngleXMRaw(hours, (t - hours) * 60.0)));
}

// Only "HM" changes the kind of cell, to an Angle. For the other units the cell keeps the full
// date, so YMD and YMDhms differ in their print format and not in the value stored.
template <class CD> ResultCell calendarCell(const std::string& unitName, const CD& date) {
    if (unitName == "HM")
        return timeOfDay(date);
    return Date(date);
}

// ----- the Julian-day path -----

template <class S> Cells transformJD(const Dates& dates, const AppliedModel& models) {
    Cells cells;
    cells.reserve(dates.size());
    // The input is already in TT, so that scale is wrapped as it is, while the others need the
    // models for their conversion.
    for (const JulianDay<TT>& date : dates) {
        if constexpr (std::is_same_v<S, TT>)
            cells.emplace_back(Date(date));
        else
            cells.emplace_back(Date(toJulianDay(date, S(), models)));
    }
    return cells;
}

// ----- the calendar paths -----

/// The Gregorian date of a TT date in the scale of `scale` (whose tag carries an offset or a zone).
template <class S>
GregorianCalendarDate<S> gregorianIn(const JulianDay<TT>& date, const S& scale, const AppliedModel& models) {
    // The TT conversion takes no models and writes into an argument; this wrapper gives both cases
    // the same form.
    if constexpr (std::is_same_v<S, TT>) {
        GregorianCalendarDate<TT> out;
        convertJulianDayToGregorianCalendarDate(date, out);
        return out;
    } else {
        return toGregorianCalendarDate(date, scale, models);
    }
}

/// The same instant in the Julian calendar; the undefined date stays the undefined date.
template <class S> JulianCalendarDate<S> julianOf(const GregorianCalendarDate<S>& date) {
    // A non-finite second marks the undefined date, which is caught before any calendar
    // arithmetic. The scale object is carried over, so an offset or zone is kept even then.
    if (!std::isfinite(date.data().second))
        return JulianCalendarDate<S>(JulianCalendarDateRaw{}, date.template cunit<0>());
    return JulianCalendarDate<S>::fromGregorianCalendarDate(date);
}

template <template <class> class CD, class S>
Cells transformCalendarDateTscale(const std::string& unitName, const Dates& dates, const AppliedModel& models,
                                  const S& scale) {
    Cells cells;
    cells.reserve(dates.size());
    // Gregorian dates are stored directly. Julian dates with a UTC offset have a conversion of
    // their own, and those of the remaining scales are derived from the Gregorian date by
    // julianOf.
    for (const JulianDay<TT>& date : dates) {
        if constexpr (std::is_same_v<CD<S>, GregorianCalendarDate<S>>)
            cells.push_back(calendarCell(unitName, gregorianIn(date, scale, models)));
        else if constexpr (std::is_same_v<S, UTCOffset>)
            cells.push_back(calendarCell(unitName, toJulianCalendarDate(date, scale, models)));
        else
            cells.push_back(calendarCell(unitName, julianOf(gregorianIn(date, scale, models))));
    }
    return cells;
}

template <template <class> class CD, class S>
Cells transformCalendarDate(const std::string& unitName, const Dates& dates, const AppliedModel& models) {
    // A default-constructed scale is enough for the scales in the map, whose tags carry no data.
    // UTCOffset and LocalTime call transformCalendarDateTscale directly with a parsed scale.
    return transformCalendarDateTscale<CD, S>(unitName, dates, models, S());
}

using JDFunction = Cells (*)(const Dates&, const AppliedModel&);
using CalendarFunction = Cells (*)(const std::string&, const Dates&, const AppliedModel&);

// UTC is absent because compute refuses it for Julian days before it looks here.
const std::map<std::string, JDFunction>& mapJD() {
    static const std::map<std::string, JDFunction> map{{"TAI", &transformJD<TAI>},
                                                       {"TCB", &transformJD<TCB>},
                                                       {"TDB", &transformJD<TDB>},
                                                       {"TT", &transformJD<TT>},
                                                       {"UT1", &transformJD<UT1>}};
    return map;
}

// Each calendar instantiates this function separately and so owns its own static map. UTC is
// present here, unlike in mapJD.
template <template <class> class CD> const std::map<std::string, CalendarFunction>& mapCalendarDate() {
    static const std::map<std::string, CalendarFunction> map{
        {"TAI", &transformCalendarDate<CD, TAI>}, {"TCB", &transformCalendarDate<CD, TCB>},
        {"TDB", &transformCalendarDate<CD, TDB>}, {"TT", &transformCalendarDate<CD, TT>},
        {"UT1", &transformCalendarDate<CD, UT1>}, {"UTC", &transformCalendarDate<CD, UTC>}};
    return map;
}

// Marked noreturn so that computeCalendarDate can end with this call and no return value.
[[noreturn]] void throwUnknownTimeScale(const std::string& timescale) {
    throw std::logic_error("Unkown time scale in OutputDate::compute : " + timescale);
}

} // namespace

// Maps each accepted request name to the unit name stored in the column. The two differ only for
// "GregorianDate", which becomes YMDhms; the keys also supply the list in the constructor's error
// message.
const std::map<std::string, std::string>& OutputDate::dateKeys() {
    static const std::map<std::string, std::string> keys{{"GregorianCalendarDate", "GregorianCalendarDate"},
                                                         {"GregorianDate", "YMDhms"},
                                                         {"HM", "HM"},
                                                         {"HMS", "HMS"},
                                                         {"Iso8601", "Iso8601"},
                                                         {"JD", "JD"},
                                                         {"JulianCalendarDate", "JulianCalendarDate"},
                                                         {"YMD", "YMD"},
                                                         {"YMDh", "YMDh"},
                                                         {"YMDhm", "YMDhm"},
                                                         {"YMDhms", "YMDhms"}};
    return keys;
}

// The base starts with empty unit and format lists, because both depend on a name that must be
// checked first.
OutputDate::OutputDate(OutputFormat format, const std::string& timescale) : OutputBase({}, {}, {"Date"}) {
    const auto key = dateKeys().find(format.date);
    if (key == dateKeys().end())
        throw std::runtime_error("Format for the Date could only be : " + buildStringFromKeysMap(dateKeys()) +
                                 " (received : '" + utf8Quoted(format.date) + "')");
    units = {key->second};
    // An explicit format wins. The default is looked up under the requested name and not under the
    // unit, so a new entry in dateKeys also needs one in the default formats.
    formats = {format.formatDate ? *format.formatDate : getDefaultMapFormat().at(format.date)};
    // type keeps the requested name while units holds the mapped one: "GregorianDate" is stored
    // with the unit YMDhms. compute selects the calendar by type, and calendarCell selects the
    // layout by unit.
    type = format.date;
    timeScaleInForce = timescale;
    roundDate_ = format.roundDate;
    roundEventDates_ = format.date != "YMD";
}

OutputDate::~OutputDate() = default;

namespace {

template <template <class> class CD>
Cells computeCalendarDate(const std::string& unitName, const std::string& timescale, const std::string& type,
                          const Dates& dates, const AppliedModel& models) {
    const auto& map = mapCalendarDate<CD>();
    // The exact lookup comes first, so plain "UTC" is served by the map and only longer names
    // starting with it reach the offset parser.
    if (const auto it = map.find(timescale); it != map.end())
        return it->second(unitName, dates, models);
    if (startsWith(timescale, "UTC"))
        return transformCalendarDateTscale<CD, UTCOffset>(unitName, dates, models,
                                                          GeneratorVectorDate::parseUTCOffset(timescale));
    if (startsWith(timescale, kLocalTime)) {
        // Decided at compile time, so the local-time conversion is never instantiated for the
        // Julian calendar. CD<TT> serves only to tell which calendar the template was given.
        if constexpr (std::is_same_v<CD<TT>, JulianCalendarDate<TT>>) {
            throw std::runtime_error(timescale + " is not supported with " + type);
        } else {
            const TimeZoneModel& zones = models.getSafeTimeZone();
            const LocalTime zone(zones.parseTimeZone(timescale.substr(kLocalTimeLength)));
            return transformCalendarDateTscale<CD, LocalTime>(unitName, dates, models, zone);
        }
    }
    throwUnknownTimeScale(timescale);
}

} // namespace

std::vector<ResultCell> OutputDate::compute(const std::vector<JulianDay<TT>>& dates,
                                            const AppliedModel& models) const {
    // The types "JulianCalendarDate" and "JD" have their own branches; the rest share the
    // Gregorian path and differ by unit alone.
    if (type == "JulianCalendarDate")
        return computeCalendarDate<JulianCalendarDate>(units.front(), timeScaleInForce, type, dates, models);
    if (type == "JD") {
        // Tested before the lookup so that UTC gets the message about leap seconds. A UTC offset
        // or a local time is not in the map either and ends as an unknown scale.
        if (timeScaleInForce == "UTC")
            throw std::runtime_error("Julian Date may not be expressed in UTC (leap-second problem) ");
        const auto it = mapJD().find(timeScaleInForce);
        if (it == mapJD().end())
            throwUnknownTimeScale(timeScaleInForce);
        return it->second(dates, models);
    }
    return computeCalendarDate<GregorianCalendarDate>(units.front(), timeScaleInForce, type, dates, models);
}

// Wraps the date in a list of one; front() is valid because the conversions give exactly one cell
// per date.
ResultCell OutputDate::compute(const JulianDay<TT>& date, const AppliedModel& models) const {
    return compute(std::vector<JulianDay<TT>>{date}, models).front();
}

// Default-constructed dates serve as the undefined entry: a Julian day for "JD", a Gregorian TT
// date for the other types, whatever their scale.
ResultCell OutputDate::getInvalidEntry() const {
    if (type == "JD")
        return Date(JulianDay<TT>());
    return Date(GregorianCalendarDate<TT>());
}

void OutputDate::vcompute(Orvel&, const OutputDates& dates, const OutputSpan&, const AppliedModel& models,
                          VectorResultComputation& result) const {
    std::vector<ResultCell> cells = compute(dates, models);
    // An unset rounding choice counts as true.
    result.emplaceBack(cells, getInvalidEntry(), std::nullopt, roundDate_.value_or(true));
}

} // namespace orvel::tablegenerator
