#include "orvel/timescale/JulianCalendar.h"

#include "orvel/engine/OutOfRange.h"
#include "orvel/timescale/GregorianCalendar.h"
#include "timescale/TimescaleMessages.h"

#include <cmath>
#include <string>

namespace orvel::internal {

namespace {

constexpr const char* kPath = "src/timescale/juliandate";
constexpr int kMonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// Past this Julian day the Julian-calendar year leaves the 32-bit range.
constexpr double kLastJulianDay = 7.8e11;

[[noreturn]] void fail(OutOfRange::Code code, int line, const std::string& text) {
    throw OutOfRange(code, located(kPath, line, text));
}

// D + C of the day-number formula, in doubles so that no int overflows.
double julianDayBeforeDay(int year, int month) {
    double y = year;
    double m = month;
    if (month <= 2) {
        y -= 1.0;
        m += 12.0;
    }
    const double c = y >= 0.0 ? std::floor(365.25 * y) : std::ceil(365.25 * y - 0.75);
    const double d = std::trunc(30.6001 * (m + 1.0));
    return d + c;
}

} // namespace

bool julianIsLeapYear(int year) {
    return year % 4 == 0;
}

int julianDaysInYear(int year) {
    return julianIsLeapYear(year) ? 366 : 365;
}

int julianDaysInMonth(int year, int month) {
    if (month < 1 || month > 12)
        fail(OutOfRange::BadJulianMinute, 48, ": bad  month (getDaysInMonth): " + std::to_string(month));
    if (year < -4712)
        fail(OutOfRange::BadYearDaysInMonth, 51, ": bad  year (getDaysInMonth): " + std::to_string(year));
    if (month == 2 && julianIsLeapYear(year))
        return 29;
    return kMonthLengths[month - 1];
}

std::array<int, 3> julianDayToJulianYMD(const JulianDayRaw& jd) {
    const double s = jd[0] + jd[1];
    if (!(s >= 0.0 && s < kLastJulianDay))
        fail(OutOfRange::UnacceptableDate, 149,
             ": unacceptable date (julian day to julian YMD): " + fixed6(jd[0]) + "," + fixed6(jd[1]));
    const double z = std::trunc(s + 0.5);
    const double b = z + 1524.0;
    const double c = std::trunc((b - 122.1) / 365.25);
    const double d = std::trunc(365.25 * c);
    const double e = std::trunc((b - d) / 30.6001);
    const double day = b - d - std::trunc(30.6001 * e);
    const double month = e < 14.0 ? e - 1.0 : e - 13.0;
    const double year = month > 2.0 ? c - 4716.0 : c - 4715.0;
    return {static_cast<int>(year), static_cast<int>(month), static_cast<int>(day)};
}

JulianDayRaw julianYMDToJulianDay(const std::array<int, 3>& ymd) {
    return {julianDayBeforeDay(ymd[0], ymd[1]) + ymd[2] + 1720994.0, 0.5};
}

int julianDayOfWeek(int year, int month, int day) {
    // j is the Julian day at 0h, always a half day; the day number is that of
    // the following noon. Rounding halves away from zero would take the noon
    // before for j < 0 (Julian day -0.5, 1 January -4712), hence floor.
    const double j = julianDayBeforeDay(year, month) + day + 1720994.0 + 0.5;
    const double n = std::floor(j + 0.5);
    double r = std::fmod(n - 2451540.0, 7.0);
    if (r < 0.0)
        r += 7.0;
    return static_cast<int>(r);
}

JulianCalendarDateRaw gregorianToJulian(const GregorianCalendarDateRaw& g) {
    // The undefined date (month 2147483647) is refused by eraCal2jd as a bad
    // month, which it checks before any arithmetic.
    GregorianCalendarDateRaw noon;
    noon.year = g.year;
    noon.month = g.month;
    noon.day = g.day;
    noon.hour = 12;
    noon.minute = 0;
    noon.second = 0.0;
    const std::array<int, 3> ymd = julianDayToJulianYMD(gregorianToJulianDayRaw(noon));
    JulianCalendarDateRaw j;
    j.year = ymd[0];
    j.month = ymd[1];
    j.day = ymd[2];
    j.hour = g.hour;
    j.minute = g.minute;
    j.second = g.second;
    return j;
}

GregorianCalendarDateRaw julianToGregorian(const JulianCalendarDateRaw& j) {
    // Checked before any arithmetic: the undefined date fails as a bad hour.
    if (j.hour < 0 || j.hour > 23)
        fail(OutOfRange::BadJulianHour, 209, ": bad hour: " + std::to_string(j.hour));
    if (j.minute < 0 || j.minute > 59)
        fail(OutOfRange::BadJulianMinute, 212, ": bad minute: " + std::to_string(j.minute));
    if (j.second < 0.0 || j.second >= 61.0)
        fail(OutOfRange::BadJulianSecond, 215, ": bad second: " + fixed6(j.second));
    if (j.day < 1)
        fail(OutOfRange::BadJulianDay, 218, ": bad day: " + std::to_string(j.day));
    if (j.day > julianDaysInMonth(j.year, j.month))
        fail(OutOfRange::BadJulianDay, 218, ": bad day: " + std::to_string(j.day));
    const GregorianCalendarDateRaw ymd =
        julianDayRawToGregorian(julianYMDToJulianDay({j.year, j.month, j.day}));
    GregorianCalendarDateRaw g;
    g.year = ymd.year;
    g.month = ymd.month;
    g.day = ymd.day;
    g.hour = j.hour;
    g.minute = j.minute;
    g.second = j.second;
    return g;
}

} // namespace orvel::internal
