#pragma once
// The proleptic Julian calendar on plain fields: leap years, month lengths,
// its day numbers (Meeus' algorithms without the Gregorian correction),
// weekdays, and the passage of a date to and from the Gregorian calendar.
//
// Method: J. Meeus, Astronomical Algorithms (1991), chapter 7, Julian-calendar
// form. The Julian day of Julian-calendar 1 January -4712 at 0h is -0.5.

#include "orvel/timescale/CalendarDateRaw.h"
#include "orvel/timescale/JulianDayRaw.h"

#include <array>

namespace orvel::internal {

/// Years divisible by 4, negative ones included (..., -4, 0, 4, ...).
bool julianIsLeapYear(int year);

/// 366 or 365, with no year limit.
int julianDaysInYear(int year);

/// Days of a Julian-calendar month, 28..31. Throws OutOfRange code 10 for a
/// month outside 1..12, then code 6 for a year before -4712.
int julianDaysInMonth(int year, int month);

/// Year, month, day of the Julian-calendar day that holds the Julian day.
/// Throws OutOfRange code 12 for a day before Julian day 0 (-4712-01-01
/// 12:00), for a NaN, and for days whose year leaves the 32-bit range.
std::array<int, 3> julianDayToJulianYMD(const JulianDayRaw& jd);

/// The Julian day at 0h of a Julian-calendar year, month, day, as the pair
/// (whole day, 0.5). Checks nothing; computed in doubles, so any int fields
/// give a finite pair.
JulianDayRaw julianYMDToJulianDay(const std::array<int, 3>& ymd);

/// 0 = Monday .. 6 = Sunday of a Julian-calendar day. Checks nothing; fields
/// far outside their ranges give a value in 0..6 without meaning.
int julianDayOfWeek(int year, int month, int day);

/// The same day and time of day in the Julian calendar. Fails as the
/// Gregorian conversion of that day's noon; the undefined date fails there
/// as a bad month (code 1).
JulianCalendarDateRaw gregorianToJulian(const GregorianCalendarDateRaw& g);

/// The same day and time of day in the Gregorian calendar. Checks hour
/// 0..23 (code 9), minute 0..59 (code 10), second in [0, 61) (code 11; a NaN
/// passes), day >= 1 (code 8), the month and year through julianDaysInMonth,
/// and the day against the month's length (code 8). The undefined date fails
/// as a bad hour (code 9).
GregorianCalendarDateRaw julianToGregorian(const JulianCalendarDateRaw& j);

} // namespace orvel::internal
