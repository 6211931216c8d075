/*
 * Rounds UTC calendar dates by handing the shared rounding the minute length of the matching
 * calendar, so leap seconds decide when seconds carry.
 */
#include "orvel/timescale/RoundCalendarDate.h"

namespace orvel {

GregorianCalendarDate<UTC> roundUTC(const GregorianCalendarDate<UTC>& date, char upper, char field, int n) {
    return roundCalendarDate(date, upper, field, n, getUTCMinuteLength);
}

JulianCalendarDate<UTC> roundUTC(const JulianCalendarDate<UTC>& date, char upper, char field, int n) {
    return roundCalendarDate(date, upper, field, n, getUTCMinuteLengthJulianCalendar);
}

} // namespace orvel
