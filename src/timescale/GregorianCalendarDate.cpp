/*
 * Gives a Gregorian date's Julian day number, failing as gregorianDayNumber does.
 */
#include "orvel/timescale/GregorianCalendarDate.h"

namespace orvel {

int makeJulianDayTTFromGregorianCalendarDate(int year, int month, int day) {
    return internal::gregorianDayNumber(year, month, day);
}

} // namespace orvel
