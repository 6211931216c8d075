/*
 * Rounds a raw calendar date to the day, hour, minute or a number of decimals of the second, then
 * carries any overflow upwards. The carry runs from second to minute to hour to day, because each
 * step can fill the next field. The minute length and the following day come from the caller's
 * functions, so one template serves both calendars.
 */
#include "orvel/timescale/RoundCalendarFields.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace orvel::internal {

namespace {

// The cast through signed char prints the same code whether plain char is signed or not: byte 0xE9
// reads -23.
[[noreturn]] void invalidField(char field) {
    throw std::range_error(std::string("Invalid round field : '") + field + "' (ascii code : " +
                           std::to_string(static_cast<int>(static_cast<signed char>(field))) + ")");
}

template <class Raw> bool holdsUndefinedField(const Raw& r) {
    return std::isnan(r.second) || r.year == kUndefinedCalendarField || r.month == kUndefinedCalendarField ||
           r.day == kUndefinedCalendarField || r.hour == kUndefinedCalendarField ||
           r.minute == kUndefinedCalendarField;
}

} // namespace

double roundToDecimals(double x, int n) {
    const double p = std::pow(10.0, n);
    const double scaled = x * p;
    // With so many decimals that x * 10^n is already integral (or 10^n
    // overflows or underflows), rounding changes nothing: keep x rather than
    // return inf / inf or 0 / 0.
    if (!(p > 0.0) || !std::isfinite(p) || !(std::fabs(scaled) < 4503599627370496.0))
        return x;
    // Halves go away from zero. With n = 3, 59.9996 scales to 59999.6, rounds to 60000 and gives
    // 60.0, which the caller still has to carry.
    return std::round(scaled) / p;
}

double constantMinuteLength(int, int, int, int, int) {
    return 60.0;
}

JulianDayRaw roundJulianDayRawFraction(const JulianDayRaw& jd, int n) {
    if (std::isnan(jd[0]) || std::isnan(jd[1]))
        return jd;
    return makeJulianDayRaw(jd[0], roundToDecimals(jd[1], n));
}

template <class Raw>
Raw roundCalendarFields(const Raw& r, char upper, char field, int n, const MinuteLengthFunction& minuteLength,
                        const std::function<Raw(const Raw&)>& nextDay) {
    // Checked before the undefined fields, so a wrong field letter throws even for an undefined
    // date.
    if (field != 'D' && field != 'h' && field != 'm' && field != 's')
        invalidField(field);
    if (holdsUndefinedField(r))
        return r;
    int y = r.year;
    int mo = r.month;
    int d = r.day;
    int h = r.hour;
    int mi = r.minute;
    double s = r.second;
    switch (field) {
    case 'D':
        // Only the hour decides: 11:59:59 goes back to 0, while 12:00 becomes 24 and is carried to
        // the next day below.
        h = h > 11 ? 24 : 0;
        mi = 0;
        s = 0.0;
        break;
    case 'h':
        if (mi > 29)
            ++h;
        mi = 0;
        s = 0.0;
        break;
    case 'm':
        if (s >= 30.0)
            ++mi;
        s = 0.0;
        break;
    default: {
        s = roundToDecimals(s, n);
        break;
    }
    }
    if (s > 0.0) {
        // Only rounding to seconds can arrive here with s above 0. In a 61 s minute a rounded 60.0
        // stays as second 60; in a 60 s minute it becomes 0 of the next minute.
        const double length = minuteLength(y, mo, d, h, mi);
        if (s >= length) {
            ++mi;
            s -= length;
        }
    }
    // With 'm' as upper field the minute may stay at 60, just as 'h' lets the hour stay at 24
    // below.
    if (mi == 60 && upper != 'm') {
        ++h;
        mi = 0;
    }
    if (h == 24 && upper != 'h') {
        Raw day = r;
        day.hour = 0;
        day.minute = 0;
        day.second = 0.0;
        const Raw next = nextDay(day);
        y = next.year;
        mo = next.month;
        d = next.day;
        h = 0;
    }
    Raw out = r;
    out.year = y;
    out.month = mo;
    out.day = d;
    out.hour = h;
    out.minute = mi;
    out.second = s;
    return out;
}

template GregorianCalendarDateRaw
roundCalendarFields(const GregorianCalendarDateRaw&, char, char, int, const MinuteLengthFunction&,
                    const std::function<GregorianCalendarDateRaw(const GregorianCalendarDateRaw&)>&);
template JulianCalendarDateRaw
roundCalendarFields(const JulianCalendarDateRaw&, char, char, int, const MinuteLengthFunction&,
                    const std::function<JulianCalendarDateRaw(const JulianCalendarDateRaw&)>&);

} // namespace orvel::internal
