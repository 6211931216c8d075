#pragma once
// Civil dates at a fixed offset from UTC: their conversion to and from UTC,
// the carry of minute and hour fields, and their comparison.
//
// A date at an offset o (seconds, held by its UTCOffset tag) reads UTC + o.
// The conversions move the clock by the offset in whole minutes (o / 60,
// truncated) and never touch the second field, so a leap second stays at
// 60.x seconds in civil time. The undefined date (integer fields 2147483647,
// NaN second) converts to the undefined date of the target at once.

#include "orvel/timescale/GregorianCalendarDate.h"
#include "orvel/timescale/JulianCalendarDate.h"
#include "orvel/units/TimeScaleTag.h"

namespace orvel {

/// The date with its minute brought into 0..59 (carried into the hours),
/// then its hour into 0..23 (carried into the days of the date's calendar).
/// Second, scale tag and offset are kept. The undefined date is returned
/// unchanged. D is GregorianCalendarDate or JulianCalendarDate of UTC or
/// UTCOffset. Fails as the calendar's day stepping fails (a bad month).
template <class D> D normalizeMinuteCalendarDate(D date);

extern template GregorianCalendarDate<UTC> normalizeMinuteCalendarDate(GregorianCalendarDate<UTC>);
extern template GregorianCalendarDate<UTCOffset>
    normalizeMinuteCalendarDate(GregorianCalendarDate<UTCOffset>);
extern template JulianCalendarDate<UTC> normalizeMinuteCalendarDate(JulianCalendarDate<UTC>);
extern template JulianCalendarDate<UTCOffset> normalizeMinuteCalendarDate(JulianCalendarDate<UTCOffset>);

/// The UTC date of a civil date: its offset taken off the clock.
GregorianCalendarDate<UTC> convertTimeScale(const GregorianCalendarDate<UTCOffset>& date, const UTC&);
JulianCalendarDate<UTC> convertTimeScale(const JulianCalendarDate<UTCOffset>& date, const UTC&);

/// The civil date at the offset of `offset` of a UTC date; the result carries
/// that tag.
GregorianCalendarDate<UTCOffset> convertTimeScale(const GregorianCalendarDate<UTC>& date,
                                                  const UTCOffset& offset);
JulianCalendarDate<UTCOffset> convertTimeScale(const JulianCalendarDate<UTC>& date, const UTCOffset& offset);

/// Civil dates compared as the UTC dates they name: 10:30 at +01:00 equals
/// 09:30 at +00:00. A NaN second is never equal.
bool operator==(const GregorianCalendarDate<UTCOffset>& a, const GregorianCalendarDate<UTCOffset>& b);
bool operator<(const GregorianCalendarDate<UTCOffset>& a, const GregorianCalendarDate<UTCOffset>& b);
bool operator==(const JulianCalendarDate<UTCOffset>& a, const JulianCalendarDate<UTCOffset>& b);
bool operator<(const JulianCalendarDate<UTCOffset>& a, const JulianCalendarDate<UTCOffset>& b);

} // namespace orvel
