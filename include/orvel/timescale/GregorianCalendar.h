#pragma once
// The Gregorian calendar on plain fields: month lengths, the Julian day of a
// date, the date of a Julian day, day numbers, weekdays and ISO weeks.
//
// The leap-year rule and the day numbers are ERFA's (eraCal2jd, eraJd2cal),
// valid from 1 January -4799; years are astronomical (0 is 1 BC). These
// functions know no time scale: the date classes add their tag around them.

#include "orvel/timescale/CalendarDateRaw.h"
#include "orvel/timescale/JulianDayRaw.h"

namespace orvel::internal {

/// Days of a Gregorian month, 28..31. Throws std::out_of_range for a month
/// outside 1..12; std::logic_error for February of a year before -4799.
int gregorianDaysInMonth(int year, int month);

/// The Julian day of a Gregorian date and time of day (the time scale is the
/// caller's). Checks hour 0..23, minute 0..59, second in [0, 60) (a NaN second
/// passes and gives (NaN, NaN)), then year, month and day through eraCal2jd;
/// throws OutOfRange (codes 3, 4, 5, 0, 1, 2) or std::logic_error for an
/// unknown status. The undefined date (hour 2147483647) fails as a bad hour.
JulianDayRaw gregorianToJulianDayRaw(const GregorianCalendarDateRaw& date);

/// The Gregorian date and time of day of a two-part Julian day. A non-finite
/// fraction gives the undefined date. The day comes from eraJd2cal, the time
/// of day from the exact two-part difference to that day's 0h; when the two
/// disagree within rounding at midnight the neighbouring day is taken, so that
/// 0 <= hour <= 23, 0 <= minute <= 59 and 0 <= second < 60 always hold.
/// Throws OutOfRange (code 12) outside -68569.5 .. 1e9 and the errors of
/// gregorianToJulianDayRaw for days before -4799.
GregorianCalendarDateRaw julianDayRawToGregorian(const JulianDayRaw& jd);

/// The Julian day number of a Gregorian day: its noon in TT as a Julian day,
/// rounded to the nearest integer. Fails as gregorianToJulianDayRaw.
int gregorianDayNumber(int year, int month, int day);

/// 52 or 53 ISO weeks in a Gregorian year. Never fails.
int gregorianWeeksInYear(int year);

/// 0 = Monday .. 6 = Sunday of a Gregorian day. Fails as gregorianDayNumber.
int gregorianDayOfWeek(int year, int month, int day);

/// 1..366. Fails as gregorianDayNumber.
int gregorianDayOfYear(int year, int month, int day);

/// The ISO-8601 week number 1..53 (the week-numbering year is not returned).
/// Fails as gregorianDayNumber.
int gregorianWeekOfYear(int year, int month, int day);

} // namespace orvel::internal
