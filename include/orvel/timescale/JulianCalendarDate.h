#pragma once
// JulianCalendarDate<S>: a date of the proleptic Julian calendar and time of
// day, tagged with the time scale of its clock reading.
//
// S is UT1, UTC, TAI, TT, TCB, TDB or UTCOffset. Construction stores the
// fields unchanged; the default date is the undefined one. The calendar
// starts at Julian day 0 (1 January -4712 at noon); its day numbers follow
// Meeus (1991) without the Gregorian correction, see JulianCalendar.h.
//
// Also: toJulianCalendarDate, the Julian-calendar dates of a vector of
// Julian days.

#include "orvel/timescale/CalendarDateHelper.h"
#include "orvel/timescale/CalendarDateRaw.h"
#include "orvel/timescale/GregorianCalendarDate.h"
#include "orvel/timescale/JulianCalendar.h"
#include "orvel/timescale/JulianDay.h"
#include "orvel/units/Quantity.h"

#include <array>
#include <tuple>
#include <vector>

namespace orvel {

template <class S>
class JulianCalendarDate : public Quantity<std::tuple<JulianCalendarDateRaw>, QuantityUnit<S>> {
    using Base = Quantity<std::tuple<JulianCalendarDateRaw>, QuantityUnit<S>>;
    using Helper = internal::CalendarDateHelper<JulianCalendarDateRaw>;

public:
    /// The undefined date with a default tag.
    JulianCalendarDate() : Base(Tuple<JulianCalendarDateRaw>(JulianCalendarDateRaw{}), QuantityUnit<S>()) {}
    JulianCalendarDate(const JulianCalendarDateRaw& raw, const S& scale)
        : Base(Tuple<JulianCalendarDateRaw>(raw), QuantityUnit<S>(scale)) {}
    JulianCalendarDate(int year, int month, int day, int hour, int minute, double second, const S& scale)
        : JulianCalendarDate(JulianCalendarDateRaw{year, month, day, hour, minute, second}, scale) {}

    JulianCalendarDateRaw data() const { return this->template cvalue<0>(); }

    /// Years divisible by 4 (negative ones too). Never fails.
    static bool isLeapYear(int year) { return internal::julianIsLeapYear(year); }
    /// 365 or 366, no year limit.
    static int getDaysInYear(int year) { return internal::julianDaysInYear(year); }
    /// 28..31; OutOfRange code 10 for a bad month, code 6 before -4712.
    static int getDaysInMonth(int year, int month) { return internal::julianDaysInMonth(year, month); }

    /// The next Julian-calendar day at 00:00:00, same tag.
    JulianCalendarDate getNextDay() const {
        return JulianCalendarDate(Helper::getNextDay(data(), &getDaysInMonth), this->template cunit<0>());
    }
    /// The previous Julian-calendar day at 00:00:00, same tag.
    JulianCalendarDate getPreviousDay() const {
        return JulianCalendarDate(Helper::getPreviousDay(data(), &getDaysInMonth), this->template cunit<0>());
    }

    /// 0 = Monday .. 6 = Sunday; checks nothing.
    int getDayOfWeek() const {
        const JulianCalendarDateRaw r = data();
        return internal::julianDayOfWeek(r.year, r.month, r.day);
    }

    /// The same day and time of day of a Gregorian date, with its whole tag.
    /// Fails as the Gregorian conversion of that day's noon.
    static JulianCalendarDate fromGregorianCalendarDate(const GregorianCalendarDate<S>& g) {
        return JulianCalendarDate(internal::gregorianToJulian(g.data()), g.template cunit<0>());
    }
    /// The same day and time of day in the Gregorian calendar, same tag. A leap
    /// second (60 to 61) is accepted. OutOfRange codes 9, 10, 11, 8 and those
    /// of getDaysInMonth.
    GregorianCalendarDate<S> toGregorianCalendarDate() const {
        return GregorianCalendarDate<S>(internal::julianToGregorian(data()), this->template cunit<0>());
    }

    /// Year, month, day of the Julian-calendar day holding the Julian day;
    /// OutOfRange code 12 before Julian day 0.
    static std::array<int, 3> convertJulianDayToJulianYMD(const std::array<double, 2>& jd) {
        return internal::julianDayToJulianYMD(jd);
    }
    /// The Julian day at 0h of a Julian-calendar day, (whole day, 0.5); no check.
    static std::array<double, 2> convertJulianYMDToJulianDay(const std::array<int, 3>& ymd) {
        return internal::julianYMDToJulianDay(ymd);
    }
};

template <class S> bool operator==(const JulianCalendarDate<S>& a, const JulianCalendarDate<S>& b) {
    return internal::CalendarDateHelper<JulianCalendarDateRaw>::cmpeq(a.data(), b.data());
}
template <class S> bool operator!=(const JulianCalendarDate<S>& a, const JulianCalendarDate<S>& b) {
    return !(a == b);
}
template <class S> bool operator<(const JulianCalendarDate<S>& a, const JulianCalendarDate<S>& b) {
    return internal::CalendarDateHelper<JulianCalendarDateRaw>::cmplt(a.data(), b.data());
}
template <class S> bool operator<=(const JulianCalendarDate<S>& a, const JulianCalendarDate<S>& b) {
    return a < b || a == b;
}

/// One Julian-calendar date per Julian day, in order (through the Gregorian
/// date of each day). An undefined Julian day makes the undefined Gregorian
/// date, refused as a bad month (OutOfRange code 1).
template <class S>
std::vector<JulianCalendarDate<S>> toJulianCalendarDate(const std::vector<JulianDay<S>>& days) {
    std::vector<JulianCalendarDate<S>> out(days.size());
    for (std::size_t i = 0; i < days.size(); ++i) {
        GregorianCalendarDate<S> g;
        convertJulianDayToGregorianCalendarDate(days[i], g);
        out[i] = JulianCalendarDate<S>::fromGregorianCalendarDate(g);
    }
    return out;
}

} // namespace orvel
