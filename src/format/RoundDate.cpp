/*
 * Rounds dates to the precision their format will print and returns them with that format as a
 * FormatData, ready for streaming. dateTarget finds the field and the number of decimals from the
 * first key list, roundAtTarget applies a rounder to them, and the calendar date overloads differ
 * in the rounder they supply. Dates that follow UTC need a TAImUTCModel; the others use
 * roundFormatDataSixtySecondMinutes.
 */
#include "orvel/format/RoundDate.h"

#include "orvel/timescale/RoundCalendarDate.h"

#include <optional>

namespace orvel {

namespace {

// Key letters from the largest field to the smallest.
const std::vector<char> kDatePriority{'Y', 'M', 'D', 'h', 'm', 's'};

// Only the first key list counts, since a date is printed with one format string. A specifier
// without key lists gives no target, and the date then stays unrounded.
std::optional<UnitPrecision> dateTarget(const FormatDataSpecifier& specifier) {
    if (specifier.keyPrecisions().empty())
        return std::nullopt;
    return getUnitPrecision(kDatePriority, specifier.keyPrecisions().front());
}

// Rounds `date` at the target found in the format, with `rounder(upper, field, n)`.
template <class Date, class Rounder>
FormatData<Date> roundAtTarget(const FormatDataSpecifier& specifier, const Date& date, Rounder rounder) {
    const std::optional<UnitPrecision> target = dateTarget(specifier);
    if (!target)
        return FormatData<Date>(specifier, date);
    const auto [upper, field, n] = *target;
    return FormatData<Date>(specifier, rounder(upper, field, n));
}

} // namespace

FormatData<GregorianCalendarDate<TT>> roundFormatData(const char* format, const GregorianCalendarDate<TT>& date) {
    return roundFormatData(FormatDataSpecifier(format), date);
}

FormatData<GregorianCalendarDate<TT>> roundFormatData(const std::vector<std::string>& formats,
                                                      const GregorianCalendarDate<TT>& date) {
    return roundFormatData(FormatDataSpecifier(formats), date);
}

// TT has no leap seconds, so each minute lasts sixty seconds and no model is needed.
FormatData<GregorianCalendarDate<TT>> roundFormatData(const FormatDataSpecifier& specifier,
                                                      const GregorianCalendarDate<TT>& date) {
    return roundFormatDataSixtySecondMinutes(specifier, date);
}

// Takes a target found by the caller, and returns the date unchanged when there is none.
GregorianCalendarDate<TT> roundSingle(const GregorianCalendarDate<TT>& date,
                                      const std::optional<UnitPrecision>& target) {
    if (!target)
        return date;
    return round(date, std::get<0>(*target), std::get<1>(*target), std::get<2>(*target));
}

// Calls the round overload without a model, so it suits only scales whose minutes all last sixty
// seconds. There, 23:59:59.7 at whole seconds belongs to 00:00:00 of the next day.
template <class Date>
FormatData<Date> roundFormatDataSixtySecondMinutes(const FormatDataSpecifier& specifier, const Date& date) {
    return roundAtTarget(specifier, date,
                         [&date](char upper, char field, int n) { return round(date, upper, field, n); });
}

// A UTC minute can last 61 seconds, so the model has to tell whether 23:59:59.7, rounded to whole
// seconds, becomes 23:59:60 or midnight of the next day.
FormatData<GregorianCalendarDate<UTC>> roundFormatData(const FormatDataSpecifier& specifier,
                                                       const GregorianCalendarDate<UTC>& date,
                                                       const TAImUTCModel& model) {
    return roundAtTarget(specifier, date,
                         [&](char upper, char field, int n) { return round(date, upper, field, n, model); });
}

FormatData<JulianCalendarDate<UTC>> roundFormatData(const FormatDataSpecifier& specifier,
                                                    const JulianCalendarDate<UTC>& date, const TAImUTCModel& model) {
    return roundAtTarget(specifier, date,
                         [&](char upper, char field, int n) { return round(date, upper, field, n, model); });
}

// An offset from UTC moves the leap second to another clock time but does not remove it, so these
// dates need the model too.
FormatData<GregorianCalendarDate<UTCOffset>> roundFormatData(const FormatDataSpecifier& specifier,
                                                             const GregorianCalendarDate<UTCOffset>& date,
                                                             const TAImUTCModel& model) {
    return roundAtTarget(specifier, date,
                         [&](char upper, char field, int n) { return round(date, upper, field, n, model); });
}

FormatData<JulianCalendarDate<UTCOffset>> roundFormatData(const FormatDataSpecifier& specifier,
                                                          const JulianCalendarDate<UTCOffset>& date,
                                                          const TAImUTCModel& model) {
    return roundAtTarget(specifier, date,
                         [&](char upper, char field, int n) { return round(date, upper, field, n, model); });
}

// Local time follows the leap seconds of UTC as well, hence the model.
FormatData<GregorianCalendarDate<LocalTime>> roundFormatData(const FormatDataSpecifier& specifier,
                                                             const GregorianCalendarDate<LocalTime>& date,
                                                             const TAImUTCModel& model) {
    return roundAtTarget(specifier, date,
                         [&](char upper, char field, int n) { return round(date, upper, field, n, model); });
}

// Only the decimals of the target are used: a Julian day is a count of days, so there is no larger
// field to carry into.
template <class S>
FormatData<JulianDay<S>> roundFormatData(const FormatDataSpecifier& specifier, const JulianDay<S>& day) {
    const std::optional<UnitPrecision> target = dateTarget(specifier);
    if (!target)
        return FormatData<JulianDay<S>>(specifier, day);
    return FormatData<JulianDay<S>>(specifier, roundJulianDayFraction(day, std::get<2>(*target)));
}

#define ORVEL_FORMAT_ROUND_DATES(S)                                                                          \
    template FormatData<GregorianCalendarDate<S>> roundFormatDataSixtySecondMinutes(                         \
        const FormatDataSpecifier&, const GregorianCalendarDate<S>&);                                        \
    template FormatData<JulianCalendarDate<S>> roundFormatDataSixtySecondMinutes(const FormatDataSpecifier&, \
                                                                                 const JulianCalendarDate<S>&); \
    template FormatData<JulianDay<S>> roundFormatData(const FormatDataSpecifier&, const JulianDay<S>&);
// The templates are defined in this source, so a scale has to be in this list before other sources
// can link to its rounders.
ORVEL_FORMAT_FOR_EACH_ROUNDED_DATE_SCALE(ORVEL_FORMAT_ROUND_DATES)
#undef ORVEL_FORMAT_ROUND_DATES

} // namespace orvel
