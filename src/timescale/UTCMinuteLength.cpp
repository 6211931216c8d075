/*
 * Gives the length of a UTC minute with its leap second, and finds the UTC minute that matches a
 * civil time. Only 23:59 can differ from 60 s, so the leap-second lookup is limited to that
 * minute. Julian calendar days are turned into Gregorian ones first, the form the lookup takes.
 */
#include "orvel/timescale/UTCMinuteLength.h"

#include "orvel/timescale/GregorianCalendar.h"
#include "orvel/timescale/JulianCalendar.h"
#include "orvel/timescale/Vantis.h"

#include <stdexcept>
#include <string>

namespace orvel {

namespace {

void check(int status, const char* call) {
    // Only a negative status throws; a positive one lets the value stand.
    if (status < 0)
        throw std::logic_error(std::string("Internal error (TAImUTC_SOFA::getSecondLimitModel): ") + call +
                               " returns " + std::to_string(status));
}

} // namespace

double getUTCMinuteLength(int year, int month, int day, int hour, int minute) {
    if (hour != 23 || minute != 59)
        return 60.0;
    // For 31 December 2016, d0 and d12 are 36 and dN is 37, so the minute lasts 60 + 37 - 36 = 61
    // s.
    double d0 = 0.0;
    double d12 = 0.0;
    check(vantis::Dat(year, month, day, 0.0, &d0), "vantis::dat(Oh)");
    check(vantis::Dat(year, month, day, 0.5, &d12), "vantis::dat(12h)");
    double djm0 = 0.0;
    double djm = 0.0;
    check(vantis::Cal2jd(year, month, day, &djm0, &djm), "vantis::cal2jd()");
    int nextYear = 0;
    int nextMonth = 0;
    int nextDay = 0;
    double fraction = 0.0;
    // The day starts at djm0 + djm, so adding 1.5 lands at noon of the next day, well away from a
    // day boundary.
    check(vantis::Jd2cal(djm0 + djm, 1.5, &nextYear, &nextMonth, &nextDay, &fraction), "vantis::jd2cal()");
    double dN = 0.0;
    check(vantis::Dat(nextYear, nextMonth, nextDay, 0.0, &dN), "vantis::dat(24h)");
    // 2 d12 - d0 is TAI-UTC extrapolated to the end of the day.
    return 60.0 + dN - (2.0 * d12 - d0);
}

double getUTCMinuteLengthJulianCalendar(int year, int month, int day, int hour, int minute) {
    if (hour != 23 || minute != 59)
        return 60.0;
    // Only the day changes its name between the calendars; hour and minute pass through as they
    // are.
    const GregorianCalendarDateRaw g = internal::gregorianDayOfJulianDay(year, month, day);
    return getUTCMinuteLength(g.year, g.month, g.day, hour, minute);
}

namespace internal {

GregorianCalendarDateRaw gregorianDayOfJulianDay(int year, int month, int day) {
    JulianCalendarDateRaw j;
    j.year = year;
    j.month = month;
    j.day = day;
    j.hour = 0;
    j.minute = 0;
    j.second = 0.0;
    return julianToGregorian(j);
}

GregorianCalendarDateRaw utcMinuteOfCivilMinute(int offset_s, int year, int month, int day, int hour,
                                                int minute) {
    // The division drops odd seconds of the offset. With offset_s = 3600, 00:30 gives -30 minutes,
    // which the correction below turns into 1410 and one day less: 23:30 of the day before.
    const long long total = static_cast<long long>(hour) * 60 + minute - offset_s / 60;
    long long days = total / 1440;
    long long rest = total % 1440;
    if (rest < 0) {
        rest += 1440;
        --days;
    }
    GregorianCalendarDateRaw out;
    out.year = year;
    out.month = month;
    out.day = day;
    if (days != 0) {
        const double n =
            static_cast<double>(gregorianDayNumber(year, month, day)) + static_cast<double>(days);
        const GregorianCalendarDateRaw g = julianDayRawToGregorian({n, 0.0});
        out.year = g.year;
        out.month = g.month;
        out.day = g.day;
    }
    out.hour = static_cast<int>(rest / 60);
    out.minute = static_cast<int>(rest % 60);
    out.second = 0.0;
    return out;
}

} // namespace internal

} // namespace orvel
