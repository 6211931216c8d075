/*
 * Converts Gregorian dates to and from two-part Julian days, and derives month lengths, day
 * numbers, weekdays and week numbers. Dates enter through dayStart, which turns the status of
 * vantis::Cal2jd into exceptions; the weekday, day-of-year and week functions then work on the
 * 64-bit day number taken at noon. The way back takes the day from Jd2cal but measures the time of
 * day itself, from that day's midnight. No state is kept between calls.
 */
#include "orvel/timescale/GregorianCalendar.h"

#include "orvel/engine/OutOfRange.h"
#include "orvel/timescale/CalendarDateHelper.h"
#include "orvel/timescale/Vantis.h"
#include "timescale/TimescaleMessages.h"

#include <climits>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace orvel::internal {

namespace {

constexpr const char* kDatePath = "src/timescale/gregoriandate";
constexpr const char* kJulianDayPath = "include/orvel/timescale/julianday";

// The 28 for February is never read: gregorianDaysInMonth settles that month through Cal2jd.
constexpr int kMonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

[[noreturn]] void throwOutOfRange(OutOfRange::Code code, int line, const std::string& text) {
    throw OutOfRange(code, located(kJulianDayPath, line, text));
}

// Julian day at 0h of a Gregorian day, checked by eraCal2jd.
JulianDayRaw dayStart(int year, int month, int day) {
    double jd1 = 0.0;
    double jd2 = 0.0;
    const int status = vantis::Cal2jd(year, month, day, &jd1, &jd2);
    // The negative cases need no break, since throwOutOfRange does not return.
    switch (status) {
    case 0:
        break;
    case -1:
        throwOutOfRange(OutOfRange::BadYearCal2jd, 128, ": bad year (Cal2jd): " + std::to_string(year));
    case -2:
        throwOutOfRange(OutOfRange::BadMonthCal2jd, 132, ": bad month (Cal2jd): " + std::to_string(month));
    case -3:
        throwOutOfRange(OutOfRange::BadDayCal2jd, 136, ": bad day (Cal2jd): " + std::to_string(day));
    default:
        throw std::logic_error(
            located(kJulianDayPath, 140, ": unknown output status (Cal2jd): " + std::to_string(status)));
    }
    // Normalises to a whole day and a fraction in [0, 1). Midnight falls on a half day: 1 January
    // 2000 at 0h is 2451544 and 0.5.
    return makeJulianDayRaw(jd1, jd2);
}

// Julian day number as a 64-bit integer (years far from today leave the
// 32-bit range of day numbers).
long long dayNumber64(int year, int month, int day) {
    // Julian days are whole at noon, so the half day added leaves llround no tie to break: 1
    // January 2000 gives 2451545.
    const JulianDayRaw noon = addJulianDayRawSeconds(dayStart(year, month, day), 43200.0);
    return std::llround(noon[0] + noon[1]);
}

long long floorDiv(long long a, long long b) {
    long long q = a / b;
    // C++ division truncates towards zero, so an inexact quotient of operands with opposite signs
    // is lowered by one: -1 / 4 gives -1, not 0.
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

long long floorMod(long long a, long long b) {
    // For positive b the result lies in [0, b), also for negative a: -1 modulo 7 gives 6.
    return a - b * floorDiv(a, b);
}

// Monday is 0 and Sunday 6: day number 2451545, a Saturday, gives 5. The lambda in weeksInYear64
// counts from Sunday instead.
int dayOfWeekFromNumber(long long n) {
    return static_cast<int>(floorMod(n - 2451540LL, 7));
}

// Splits a day fraction into clock fields: 0.53125 gives h = 12.75, so 12:45:00. The clamps absorb
// rounding without moving the date: an h of exactly 24.0 would become 23, 59 and the largest
// double below 60.
GregorianCalendarDateRaw timeOfDay(int year, int month, int day, double x_days) {
    GregorianCalendarDateRaw out;
    out.year = year;
    out.month = month;
    out.day = day;
    const double h = 24.0 * x_days;
    double fh = std::floor(h);
    if (fh < 0.0)
        fh = 0.0;
    if (fh > 23.0)
        fh = 23.0;
    const double m = 60.0 * (h - fh);
    double fm = std::floor(m);
    if (fm < 0.0)
        fm = 0.0;
    if (fm > 59.0)
        fm = 59.0;
    double s = 60.0 * (m - fm);
    if (s < 0.0)
        s = 0.0;
    // A second of 60 would be refused by gregorianToJulianDayRaw, so the result stays just under
    // it.
    if (s >= 60.0)
        s = std::nextafter(60.0, 0.0);
    out.hour = static_cast<int>(fh);
    out.minute = static_cast<int>(fm);
    out.second = s;
    return out;
}

} // namespace

int gregorianDaysInMonth(int year, int month) {
    if (month < 1 || month > 12)
        throw std::out_of_range(
            located(kDatePath, 50, ": bad month (getDaysInMonth) :" + std::to_string(month)));
    // The year is not examined on this path; a year that Cal2jd rejects shows up only for
    // February.
    if (month != 2)
        return kMonthLengths[month - 1];
    double jd1 = 0.0;
    double jd2 = 0.0;
    // The leap rule is left to Cal2jd by asking for 29 February: accepted in 2000, so 29 days; a
    // bad day (-3) in 1900, so 28.
    const int status = vantis::Cal2jd(year, 2, 29, &jd1, &jd2);
    switch (status) {
    case 0:
        return 29;
    case -3:
        return 28;
    case -1:
        throw std::logic_error(located(kDatePath, 66, ": bad year (Cal2jd): " + std::to_string(year)));
    default:
        throw std::logic_error(
            located(kDatePath, 72, ": unknown output status (Cal2jd): " + std::to_string(status)));
    }
}

JulianDayRaw gregorianToJulianDayRaw(const GregorianCalendarDateRaw& date) {
    // The field checks come before any arithmetic: the undefined date (fields
    // 2147483647) is refused as a bad hour, and no field can overflow below.
    if (date.hour < 0 || date.hour > 23)
        throwOutOfRange(OutOfRange::BadHour, 111, ": bad hour: " + std::to_string(date.hour));
    if (date.minute < 0 || date.minute > 59)
        throwOutOfRange(OutOfRange::BadMinute, 114, ": bad minute: " + std::to_string(date.minute));
    if (date.second < 0.0 || date.second >= 60.0)
        throwOutOfRange(OutOfRange::BadSecond, 117, ": bad second: " + fixed6(date.second));
    // dayStart checks year, month and day. The clock fields are then added as one sum of seconds,
    // 12:30:00 being 45000.
    const JulianDayRaw start = dayStart(date.year, date.month, date.day);
    return addJulianDayRawSeconds(start, date.hour * 3600.0 + date.minute * 60.0 + date.second);
}

GregorianCalendarDateRaw julianDayRawToGregorian(const JulianDayRaw& jd) {
    // A NaN or infinite fraction gives the default-constructed date instead of an exception.
    if (!std::isfinite(jd[1]))
        return GregorianCalendarDateRaw{};
    int year = 0;
    int month = 0;
    int day = 0;
    double fraction = 0.0;
    const int status = vantis::Jd2cal(jd[0], jd[1], &year, &month, &day, &fraction);
    if (status == -1)
        throw OutOfRange(OutOfRange::UnacceptableDate,
                         located(kJulianDayPath, 182,
                                 ": unacceptable date (Jd2cal): " + fixed6(jd[0]) + "," + fixed6(jd[1])));
    if (status != 0)
        throw std::logic_error(
            located(kJulianDayPath, 187, ": unknown output status (Jd2cal): " + std::to_string(status)));

    using Helper = CalendarDateHelper<GregorianCalendarDateRaw>;
    GregorianCalendarDateRaw ymd;
    ymd.year = year;
    ymd.month = month;
    ymd.day = day;
    // The fraction returned by Jd2cal is not used. Measuring from the midnight that dayStart gives
    // keeps this conversion consistent with gregorianToJulianDayRaw.
    double x = differenceJulianDayRawDays(jd, dayStart(year, month, day));
    // eraJd2cal rounds the day near midnight on its own; the exact two-part
    // difference then falls a hair outside [0, 1). Take the neighbouring day
    // when it holds the instant, else the instant is midnight within rounding.
    if (x < 0.0 || x >= 1.0) {
        const GregorianCalendarDateRaw other = x < 0.0 ? Helper::getPreviousDay(ymd, gregorianDaysInMonth)
                                                       : Helper::getNextDay(ymd, gregorianDaysInMonth);
        const double y = differenceJulianDayRawDays(jd, dayStart(other.year, other.month, other.day));
        if (y >= 0.0 && y < 1.0) {
            ymd = other;
            x = y;
        } else if (x < 0.0) {
            // Neither day holds the instant: a negative x means the midnight that starts ymd, an x
            // of 1 or more the midnight that starts the next day.
            x = 0.0;
        } else {
            ymd = other;
            x = 0.0;
        }
    }
    return timeOfDay(ymd.year, ymd.month, ymd.day, x);
}

int gregorianDayNumber(int year, int month, int day) {
    const long long n = dayNumber64(year, month, day);
    // Checked in 64 bits, so that a far year raises an error instead of being cut by the cast.
    if (n < INT_MIN || n > INT_MAX)
        throw std::out_of_range(std::string(kJulianDayPath) +
                                ": day number outside the 32-bit range: " + std::to_string(n));
    return static_cast<int>(n);
}

namespace {

// Floor division keeps the weekday cycle of the proleptic calendar for
// negative years: p is the weekday of 31 December (0 Sunday, 4 Thursday).
int weeksInYear64(long long y) {
    auto p = [](long long v) {
        return floorMod(v + floorDiv(v, 4) - floorDiv(v, 100) + floorDiv(v, 400), 7);
    };
    // A year has 53 weeks if it ends on a Thursday or the year before ended on a Wednesday. For
    // 2020, p = 2510 mod 7 = 4, so 53; for 2021, p is 5 and the year before gives 4, so 52.
    return (p(y) == 4 || p(y - 1) == 3) ? 53 : 52;
}

} // namespace

int gregorianWeeksInYear(int year) {
    return weeksInYear64(year);
}

int gregorianDayOfWeek(int year, int month, int day) {
    return dayOfWeekFromNumber(dayNumber64(year, month, day));
}

int gregorianDayOfYear(int year, int month, int day) {
    // Counts from 1: 1 March 2020 gives 31 + 29 + 1 = 61.
    return static_cast<int>(dayNumber64(year, month, day) - dayNumber64(year, 1, 1) + 1);
}

int gregorianWeekOfYear(int year, int month, int day) {
    const long long n = dayNumber64(year, month, day);
    const long long o = n - dayNumber64(year, 1, 1);
    const long long w = dayOfWeekFromNumber(n);
    // ISO 8601 week, with o counted from 0 and Monday as 0. Friday 1 January 2021 gives (0 - 4 +
    // 10) / 7 = 0, so the last week of 2020, 53. Monday 30 December 2024 gives 374 / 7 = 53,
    // beyond that year's 52, so week 1.
    const long long k = (o - w + 10) / 7;
    if (k == 0)
        return weeksInYear64(static_cast<long long>(year) - 1);
    if (k > gregorianWeeksInYear(year))
        return 1;
    return static_cast<int>(k);
}

} // namespace orvel::internal
