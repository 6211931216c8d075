#pragma once
// CalendarDateHelper: the calendar-independent routines of both calendars.
//
// The calendar enters through the days-of-a-month function (year, month),
// which the date classes take from their own getDaysInMonth. Instantiated for
// GregorianCalendarDateRaw and JulianCalendarDateRaw.

#include "orvel/timescale/CalendarDateRaw.h"

#include <functional>

namespace orvel::internal {

template <class Raw> struct CalendarDateHelper {
    using DaysInMonth = std::function<int(int, int)>;

    /// The next calendar day at 00:00:00; the time of day of r is dropped.
    /// Fails as daysInMonth fails (a bad month, the undefined date), and with
    /// std::out_of_range when the year would leave the 32-bit range.
    static Raw getNextDay(const Raw& r, const DaysInMonth& daysInMonth);
    /// The previous calendar day at 00:00:00; the length of the month is only
    /// asked when r is the first of a month.
    static Raw getPreviousDay(const Raw& r, const DaysInMonth& daysInMonth);
    /// 366 when daysInMonth(year, 2) is 29, else 365.
    static int getDaysInYear(int year, const DaysInMonth& daysInMonth);

    /// Equal year, month, day, hour, minute and seconds (a NaN second is never
    /// equal; 0.0 equals -0.0).
    static bool cmpeq(const Raw& a, const Raw& b);
    static bool cmpne(const Raw& a, const Raw& b);
    /// The first of year, month, day, hour, minute that differs decides;
    /// otherwise a.second < b.second (false with a NaN).
    static bool cmplt(const Raw& a, const Raw& b);
};

extern template struct CalendarDateHelper<GregorianCalendarDateRaw>;
extern template struct CalendarDateHelper<JulianCalendarDateRaw>;

} // namespace orvel::internal
