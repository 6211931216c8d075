#pragma once
// Rounding of calendar-date fields at the last printed field, with carry.
//
// The date classes and their rounding functions build on this: the fields
// are rounded at 'D' (from 12:00 on, the next day), 'h' (from minute 30 on),
// 'm' (from second 30 on) or 's' (n decimals, halves away from zero), then
// carried: a second that reaches the minute's length into the minute, a
// minute of 60 into the hour (unless the upper field is 'm'), an hour of 24
// into the next day of the date's own calendar (unless the upper field is
// 'h'). Any other rounding field throws std::range_error
// "Invalid round field : '<c>' (ascii code : <code>)".

#include "orvel/timescale/CalendarDateRaw.h"
#include "orvel/timescale/JulianDayRaw.h"

#include <functional>

namespace orvel {

/// Seconds of the minute (year, month, day, hour, minute) of the date being
/// rounded, in its own calendar and scale.
using MinuteLengthFunction = std::function<double(int, int, int, int, int)>;

namespace internal {

/// The fields of r rounded as above. nextDay gives the day after a date at
/// 00:00:00 of the same calendar. A date with a NaN second, or with an
/// integer field of 2147483647 (the undefined date), comes back unchanged
/// once the field letter is known to be valid: no minute length is asked and
/// no carry happens.
template <class Raw>
Raw roundCalendarFields(const Raw& r, char upper, char field, int n, const MinuteLengthFunction& minuteLength,
                        const std::function<Raw(const Raw&)>& nextDay);

extern template GregorianCalendarDateRaw
roundCalendarFields(const GregorianCalendarDateRaw&, char, char, int, const MinuteLengthFunction&,
                    const std::function<GregorianCalendarDateRaw(const GregorianCalendarDateRaw&)>&);
extern template JulianCalendarDateRaw
roundCalendarFields(const JulianCalendarDateRaw&, char, char, int, const MinuteLengthFunction&,
                    const std::function<JulianCalendarDateRaw(const JulianCalendarDateRaw&)>&);

/// round(x 10^n) / 10^n, halves away from zero; x unchanged when x 10^n is
/// already integral, or 10^n leaves the double range (n beyond about +-300).
double roundToDecimals(double x, int n);

/// 60 for every minute (every scale but UTC).
double constantMinuteLength(int year, int month, int day, int hour, int minute);

/// The fraction of a two-part Julian day rounded to n decimals (halves away
/// from zero), renormalised so that a fraction rounding to 1.0 moves to the
/// next whole day. NaN parts pass unchanged.
JulianDayRaw roundJulianDayRawFraction(const JulianDayRaw& jd, int n);

} // namespace internal
} // namespace orvel
