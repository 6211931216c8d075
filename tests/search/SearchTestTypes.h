#pragma once
// Shared types of the event-search tests: an int kind, double values.

#include <cmath>
#include <functional>
#include <tuple>
#include <vector>

#include "orvel/search/SearchEventLocalZero.h"
#include "orvel/timescale/JulianDay.h"
#include "orvel/units/Quantity.h"
#include "orvel/units/UnitStatic.h"

namespace orvel::test {

using Days = ScalarQuantity<double, Day>;
using Date = JulianDay<TT>;
using ZeroResult = std::tuple<Date, int>;
using ZeroSearch = SearchEventLocalZero<double, int, double, ZeroResult, Days, Date>;
using ZeroFunctions = SearchEventFunctions<double, int, double, ZeroResult, Date>;

inline Date jd(double day, double fraction) {
    return Date(JulianDayRaw{day, fraction}, TT());
}

/// The day as one number of days from J2000.0's day, exact for the parts.
inline double daysFrom2451545(const Date& t) {
    return (t.date1() - 2451545.0) + t.date2();
}

/// 2 at an exact zero of the earlier value, 1 from negative to positive
/// (rising) or from positive to negative (falling), else 0.
inline int rising(double a, double b) {
    return a == 0 ? 2 : (a < 0 && b > 0 ? 1 : 0);
}
inline int falling(double a, double b) {
    return a == 0 ? 2 : (a > 0 && b < 0 ? 1 : 0);
}

} // namespace orvel::test
