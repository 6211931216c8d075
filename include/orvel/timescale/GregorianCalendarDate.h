#pragma once
// GregorianCalendarDate<S>: a Gregorian calendar date and time of day, tagged
// with the time scale of its clock reading.
//
// S is UT1, UTC, TAI, TT, TCB, TDB or UTCOffset (whose tag holds the offset);
// there is no calendar date in TCG. Construction stores the fields unchanged:
// dates are checked where they are converted. The default date is the
// undefined one (integer fields 2147483647, NaN second). The calendar rules
// are ERFA's (valid from 1 January -4799), see GregorianCalendar.h.
//
// Also: the conversions between a Gregorian date and the Julian day of the
// same scale, and the Julian day number of a day.

#include "orvel/timescale/CalendarDateHelper.h"
#include "orvel/timescale/CalendarDateRaw.h"
#include "orvel/timescale/GregorianCalendar.h"
#include "orvel/timescale/JulianDay.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/TimeScaleTag.h"

#include <tuple>
#include <vector>

namespace orvel {

template <class S>
class GregorianCalendarDate : public Quantity<std::tuple<GregorianCalendarDateRaw>, QuantityUnit<S>> {
    using Base = Quantity<std::tuple<GregorianCalendarDateRaw>, QuantityUnit<S>>;
    using Helper = internal::CalendarDateHelper<GregorianCalendarDateRaw>;

public:
    /// The undefined date with a default tag.
    GregorianCalendarDate()
        : Base(Tuple<GregorianCalendarDateRaw>(GregorianCalendarDateRaw{}), QuantityUnit<S>()) {}
    GregorianCalendarDate(const GregorianCalendarDateRaw& raw, const S& scale)
        : Base(Tuple<GregorianCalendarDateRaw>(raw), QuantityUnit<S>(scale)) {}
    GregorianCalendarDate(int year, int month, int day, int hour, int minute, double second, const S& scale)
        : GregorianCalendarDate(GregorianCalendarDateRaw{year, month, day, hour, minute, second}, scale) {}

    GregorianCalendarDateRaw data() const { return this->template cvalue<0>(); }

    /// 28..31; throws std::out_of_range for a bad month, std::logic_error for
    /// February of a year before -4799.
    static int getDaysInMonth(int year, int month) { return internal::gregorianDaysInMonth(year, month); }
    /// 365 or 366; fails where getDaysInMonth(year, 2) fails.
    static int getDaysInYear(int year) { return Helper::getDaysInYear(year, &getDaysInMonth); }
    /// 52 or 53 ISO weeks; never fails.
    static int getWeeksInYear(int year) { return internal::gregorianWeeksInYear(year); }

    /// The next calendar day at 00:00:00, same tag.
    GregorianCalendarDate getNextDay() const {
        return GregorianCalendarDate(Helper::getNextDay(data(), &getDaysInMonth), this->template cunit<0>());
    }
    /// The previous calendar day at 00:00:00, same tag.
    GregorianCalendarDate getPreviousDay() const {
        return GregorianCalendarDate(Helper::getPreviousDay(data(), &getDaysInMonth),
                                     this->template cunit<0>());
    }

    /// 0 = Monday .. 6 = Sunday of the day as written (scale and time ignored).
    int getDayOfWeek() const {
        const GregorianCalendarDateRaw r = data();
        return internal::gregorianDayOfWeek(r.year, r.month, r.day);
    }
    /// 1..366.
    int getDayOfYear() const {
        const GregorianCalendarDateRaw r = data();
        return internal::gregorianDayOfYear(r.year, r.month, r.day);
    }
    /// The ISO-8601 week number, 1..53.
    int getWeekOfYear() const {
        const GregorianCalendarDateRaw r = data();
        return internal::gregorianWeekOfYear(r.year, r.month, r.day);
    }
};

/// Fields compared (tags are not): see CalendarDateHelper::cmpeq, cmplt.
template <class S> bool operator==(const GregorianCalendarDate<S>& a, const GregorianCalendarDate<S>& b) {
    return internal::CalendarDateHelper<GregorianCalendarDateRaw>::cmpeq(a.data(), b.data());
}
template <class S> bool operator!=(const GregorianCalendarDate<S>& a, const GregorianCalendarDate<S>& b) {
    return !(a == b);
}
template <class S> bool operator<(const GregorianCalendarDate<S>& a, const GregorianCalendarDate<S>& b) {
    return internal::CalendarDateHelper<GregorianCalendarDateRaw>::cmplt(a.data(), b.data());
}
template <class S> bool operator<=(const GregorianCalendarDate<S>& a, const GregorianCalendarDate<S>& b) {
    return a < b || a == b;
}

/// The Julian day number of a Gregorian day (its noon in TT, rounded).
/// Fails with the errors of the calendar conversion.
int makeJulianDayTTFromGregorianCalendarDate(int year, int month, int day);

/// out = the Julian day of the date, same scale (TT, TAI, TCB, TDB, UT1).
/// Throws OutOfRange for a bad hour, minute, second (from 60), year, month or
/// day; out is written only on success. A NaN second, and the undefined date,
/// give (NaN, NaN).
template <class S>
void convertGregorianCalendarDateToJulianDay(const GregorianCalendarDate<S>& date, JulianDay<S>& out) {
    out = JulianDay<S>(internal::gregorianToJulianDayRaw(date.data()), date.template cunit<0>());
}

/// out = the calendar date of the Julian day, same scale. A non-finite
/// fraction gives the undefined date. The time of day always lies in its
/// ranges (0..23, 0..59, [0, 60)); the second is not rounded.
template <class S>
void convertJulianDayToGregorianCalendarDate(const JulianDay<S>& day, GregorianCalendarDate<S>& out) {
    out = GregorianCalendarDate<S>(internal::julianDayRawToGregorian(day.data()), day.template cunit<0>());
}

/// The vector form: out is resized to days.size() and converted in order;
/// the first failure propagates with the earlier elements converted.
template <class S>
void convertJulianDayToGregorianCalendarDate(const std::vector<JulianDay<S>>& days,
                                             std::vector<GregorianCalendarDate<S>>& out) {
    out.resize(days.size());
    for (std::size_t i = 0; i < days.size(); ++i) {
        GregorianCalendarDate<S> one;
        convertJulianDayToGregorianCalendarDate(days[i], one);
        out[i] = one;
    }
}

} // namespace orvel

// The local-time date is a specialisation of its own; it is defined wherever
// the template is, so that no translation unit instantiates the general form
// for LocalTime.
#include "orvel/timescale/LocalCalendarDate.h"
