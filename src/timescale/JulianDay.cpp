/*
 * Adds seconds to a two-part Julian day and subtracts two such days, giving days, through the raw
 * functions.
 */
#include "orvel/timescale/JulianDay.h"

namespace orvel {

JulianDayRaw operator+(const JulianDayRaw& jdr, const ScalarQuantity<double, Second>& s) {
    return addJulianDayRawSeconds(jdr, s.data());
}

ScalarQuantity<double, Day> operator-(const JulianDayRaw& a, const JulianDayRaw& b) {
    return ScalarQuantity<double, Day>(differenceJulianDayRawDays(a, b));
}

} // namespace orvel
