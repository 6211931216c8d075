#pragma once
// Rounding of calendar dates at their last printed field, with carry.
//
// A date printed field by field must be rounded first, or 23:59:59.97 shown
// with one decimal reads 60.0 and keeps a day it has left. The fields are
// rounded at 'D', 'h', 'm' or 's' (n decimals, halves away from zero) and the
// carry runs up through minutes, hours, days, months and years of the date's
// own calendar; the upper field stops it in two cases only: 'm' keeps a minute
// of 60, 'h' an hour of 24. Any other rounding field throws std::range_error
// "Invalid round field : '<c>' (ascii code : <code>)". The undefined date is
// returned unchanged. See RoundCalendarFields.h.
//
// Minutes last 60 s in TT, TAI, TCB, TDB and UT1; UTC minutes come from the
// leap-second table (UTCMinuteLength.h), so the 60-second forms refuse UTC at
// compile time.

#include "orvel/timescale/GregorianCalendarDate.h"
#include "orvel/timescale/JulianCalendarDate.h"
#include "orvel/timescale/LocalCalendarDate.h"
#include "orvel/timescale/RoundCalendarFields.h"
#include "orvel/timescale/UTCMinuteLength.h"

#include <type_traits>
#include <utility>

namespace orvel {

namespace internal {
template <class S> constexpr bool hasSixtySecondMinutes() {
    return std::is_same_v<S, TT> || std::is_same_v<S, TAI> || std::is_same_v<S, TCB> ||
           std::is_same_v<S, TDB> || std::is_same_v<S, UT1>;
}

template <class S> GregorianCalendarDateRaw nextDayRaw(const GregorianCalendarDateRaw& r) {
    return CalendarDateHelper<GregorianCalendarDateRaw>::getNextDay(
        r, &GregorianCalendarDate<S>::getDaysInMonth);
}
template <class S> JulianCalendarDateRaw nextDayRaw(const JulianCalendarDateRaw& r) {
    return CalendarDateHelper<JulianCalendarDateRaw>::getNextDay(r, &JulianCalendarDate<S>::getDaysInMonth);
}
} // namespace internal

/// The date rounded with the minute lengths given; the next day is taken in
/// the date's own calendar; the result keeps the date's whole tag.
template <class D>
D roundCalendarDate(const D& date, char upper, char field, int n, const MinuteLengthFunction& minuteLength) {
    using Raw = decltype(date.data());
    using S = std::decay_t<decltype(date.template cunit<0>())>;
    const Raw r =
        internal::roundCalendarFields<Raw>(date.data(), upper, field, n, minuteLength,
                                           [](const Raw& day) { return internal::nextDayRaw<S>(day); });
    return D(r, date.template cunit<0>());
}

/// 60-second minutes (S one of TT, TAI, TCB, TDB, UT1).
template <class S>
GregorianCalendarDate<S> round(const GregorianCalendarDate<S>& date, char upper, char field, int n) {
    static_assert(internal::hasSixtySecondMinutes<S>(),
                  "UTC and civil dates round with the leap-second table");
    return roundCalendarDate(date, upper, field, n, internal::constantMinuteLength);
}

/// The minute lengths given.
template <class S>
GregorianCalendarDate<S> round(const GregorianCalendarDate<S>& date, char upper, char field, int n,
                               const MinuteLengthFunction& minuteLength) {
    static_assert(internal::hasSixtySecondMinutes<S>(),
                  "UTC and civil dates round with the leap-second table");
    return roundCalendarDate(date, upper, field, n, minuteLength);
}

/// 60-second minutes, upper field 'Y'.
template <class S> GregorianCalendarDate<S> round(const GregorianCalendarDate<S>& date, char field, int n) {
    return round(date, 'Y', field, n);
}

/// 60-second minutes, Julian calendar.
template <class S>
JulianCalendarDate<S> round(const JulianCalendarDate<S>& date, char upper, char field, int n) {
    static_assert(internal::hasSixtySecondMinutes<S>(),
                  "UTC and civil dates round with the leap-second table");
    return roundCalendarDate(date, upper, field, n, internal::constantMinuteLength);
}

/// The raw fields of a Gregorian date of scale S, rounded with 60-second minutes.
template <class S>
GregorianCalendarDateRaw round(const GregorianCalendarDateRaw& raw, S scale, char upper, char field, int n) {
    return round(GregorianCalendarDate<S>(raw, scale), upper, field, n).data();
}

/// The raw fields of a Julian-calendar date of scale S, rounded with 60-second minutes.
template <class S>
JulianCalendarDateRaw round(const JulianCalendarDateRaw& raw, S scale, char upper, char field, int n) {
    return round(JulianCalendarDate<S>(raw, scale), upper, field, n).data();
}

/// UTC dates with the minute lengths of ERFA's leap-second table (61 s at
/// the end of a day with a leap second); Julian-calendar days are looked up
/// through their Gregorian day.
GregorianCalendarDate<UTC> roundUTC(const GregorianCalendarDate<UTC>& date, char upper, char field, int n);
JulianCalendarDate<UTC> roundUTC(const JulianCalendarDate<UTC>& date, char upper, char field, int n);

namespace internal {
/// A model of the TAI-UTC family: anything with getSecondLimit(y, mo, d, h, mi, double&) const.
template <class Model>
using IfMinuteLengthModel =
    decltype(std::declval<const Model&>().getSecondLimit(0, 0, 0, 0, 0, std::declval<double&>()), void());

template <class Model> double modelMinuteLength(const Model& model, int y, int mo, int d, int h, int mi) {
    double seconds = 60.0;
    model.getSecondLimit(y, mo, d, h, mi, seconds);
    return seconds;
}
} // namespace internal

/// UTC, Gregorian calendar: minute lengths from the TAI-UTC model.
template <class Model, class = internal::IfMinuteLengthModel<Model>>
GregorianCalendarDate<UTC> round(const GregorianCalendarDate<UTC>& date, char upper, char field, int n,
                                 const Model& model) {
    return roundCalendarDate(date, upper, field, n, [&model](int y, int mo, int d, int h, int mi) {
        return internal::modelMinuteLength(model, y, mo, d, h, mi);
    });
}

/// UTC, Julian calendar: the model is asked with the Gregorian day.
template <class Model, class = internal::IfMinuteLengthModel<Model>>
JulianCalendarDate<UTC> round(const JulianCalendarDate<UTC>& date, char upper, char field, int n,
                              const Model& model) {
    return roundCalendarDate(date, upper, field, n, [&model](int y, int mo, int d, int h, int mi) {
        const GregorianCalendarDateRaw g = internal::gregorianDayOfJulianDay(y, mo, d);
        return internal::modelMinuteLength(model, g.year, g.month, g.day, h, mi);
    });
}

/// Civil time at a UTC offset, Gregorian calendar: each minute lasts as long
/// as the UTC minute in which it begins. The result keeps the date's offset.
template <class Model, class = internal::IfMinuteLengthModel<Model>>
GregorianCalendarDate<UTCOffset> round(const GregorianCalendarDate<UTCOffset>& date, char upper, char field,
                                       int n, const Model& model) {
    const int offset = date.template cunit<0>().offset;
    return roundCalendarDate(date, upper, field, n, [&model, offset](int y, int mo, int d, int h, int mi) {
        const GregorianCalendarDateRaw u = internal::utcMinuteOfCivilMinute(offset, y, mo, d, h, mi);
        return internal::modelMinuteLength(model, u.year, u.month, u.day, u.hour, u.minute);
    });
}

/// Civil time at a UTC offset, Julian calendar: the day is taken to the
/// Gregorian calendar first.
template <class Model, class = internal::IfMinuteLengthModel<Model>>
JulianCalendarDate<UTCOffset> round(const JulianCalendarDate<UTCOffset>& date, char upper, char field, int n,
                                    const Model& model) {
    const int offset = date.template cunit<0>().offset;
    return roundCalendarDate(date, upper, field, n, [&model, offset](int y, int mo, int d, int h, int mi) {
        const GregorianCalendarDateRaw g = internal::gregorianDayOfJulianDay(y, mo, d);
        const GregorianCalendarDateRaw u =
            internal::utcMinuteOfCivilMinute(offset, g.year, g.month, g.day, h, mi);
        return internal::modelMinuteLength(model, u.year, u.month, u.day, u.hour, u.minute);
    });
}

/// Local time in a zone: rounded as the civil date at the UTC offset the date
/// holds; the result keeps the zone, that offset and the zone's name (the
/// offset is not recomputed when the carry crosses a change of the zone's
/// offset). 23:59:60 UTC seen at +01:00 stays 00:59:60 local.
template <class Model, class = internal::IfMinuteLengthModel<Model>>
GregorianCalendarDate<LocalTime> round(const GregorianCalendarDate<LocalTime>& date, char upper, char field,
                                       int n, const Model& model) {
    const GregorianCalendarDate<UTCOffset> civil(date.data(), date.getOffset());
    const GregorianCalendarDate<UTCOffset> rounded = round(civil, upper, field, n, model);
    return GregorianCalendarDate<LocalTime>(rounded.data(), date.getZone(), date.getOffset(),
                                            date.getZoneName());
}

/// The forms above with the upper field 'Y'.
template <class D, class Model, class = internal::IfMinuteLengthModel<Model>>
auto round(const D& date, char field, int n, const Model& model)
    -> decltype(round(date, 'Y', field, n, model)) {
    return round(date, 'Y', field, n, model);
}

/// The fraction of a Julian day rounded to n decimals (halves away from
/// zero) and renormalised: a fraction that rounds to 1.0 moves to the next
/// whole day, so the pair stays well formed. A NaN pair comes back unchanged.
template <class S> JulianDay<S> roundJulianDayFraction(const JulianDay<S>& jd, int n) {
    return JulianDay<S>(internal::roundJulianDayRawFraction(jd.data(), n), jd.template cunit<0>());
}

} // namespace orvel
