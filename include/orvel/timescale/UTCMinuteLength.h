#pragma once
// The length of a UTC minute from ERFA's table of TAI-UTC.
//
// Every minute lasts 60 s except 23:59 of a day at whose end TAI-UTC steps:
// that minute lasts 60 s plus the step (61 s at a leap second). Before 1972
// TAI-UTC also drifted during the day; the linear extrapolation of its 0h and
// 12h values to the end of the day takes the drift out, so that only the
// step remains (1961-07-31 23:59 lasts 59.95 s, 1965-02-28 23:59 60.1 s).

#include "orvel/timescale/CalendarDateRaw.h"

namespace orvel {

/// Seconds in the UTC minute (year, month, day, hour, minute) of the
/// Gregorian calendar. Throws std::logic_error "Internal error
/// (TAImUTC_SOFA::getSecondLimitModel): vantis::...() returns <status>" when
/// an ERFA call reports a negative status (a bad date); a dubious year
/// (positive status) is accepted.
double getUTCMinuteLength(int year, int month, int day, int hour, int minute);

/// The same for a day written in the Julian calendar: the day is first
/// converted to the Gregorian calendar (failing as that conversion fails).
double getUTCMinuteLengthJulianCalendar(int year, int month, int day, int hour, int minute);

namespace internal {

/// The UTC Gregorian year, month, day, hour and minute of the minute that
/// begins at the Gregorian civil time (year, month, day, hour, minute) kept
/// at offset_s seconds from UTC: the offset in whole minutes (integer
/// division) is taken off and the date carried across days, months and
/// years. Computed through day numbers, so any offset takes the same time.
/// Fails as the calendar conversion of the day fails.
GregorianCalendarDateRaw utcMinuteOfCivilMinute(int offset_s, int year, int month, int day, int hour,
                                                int minute);

/// The Gregorian day of a Julian-calendar day (fields of that day at 0h).
GregorianCalendarDateRaw gregorianDayOfJulianDay(int year, int month, int day);

} // namespace internal
} // namespace orvel
