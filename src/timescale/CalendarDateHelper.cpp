/*
 * Steps calendar dates by one day, compares them and prints them, for Gregorian and Julian dates
 * alike. The stepping holds no leap year rule of its own: the caller passes a daysInMonth
 * function, and the month lengths it returns decide where a month ends. The results are new
 * values; the input date is not changed.
 */
#include "orvel/timescale/CalendarDateHelper.h"

#include <limits>
#include <ostream>
#include <stdexcept>

namespace orvel {

namespace {

template <class Raw> std::ostream& printRaw(std::ostream& os, const char* calendar, const Raw& r) {
    return os << calendar << " [ " << r.year << ", " << r.month << ", " << r.day << ", " << r.hour << ", "
              << r.minute << ", " << r.second << " ]";
}

} // namespace

std::ostream& operator<<(std::ostream& os, const GregorianCalendarDateRaw& r) {
    return printRaw(os, "Gregorian calendar", r);
}

std::ostream& operator<<(std::ostream& os, const JulianCalendarDateRaw& r) {
    return printRaw(os, "Julian calendar", r);
}

namespace internal {

template <class Raw> Raw CalendarDateHelper<Raw>::getNextDay(const Raw& r, const DaysInMonth& daysInMonth) {
    // The month length is asked first so that a bad month (the undefined
    // date above all) fails before any field is incremented.
    const int length = daysInMonth(r.year, r.month);
    Raw out = r;
    // A day at or past the month's length rolls over, so 31 in a 30-day month also leads to the
    // 1st of the next. 2023-12-31 resets both day and month and gives 2024-01-01.
    if (r.day >= length) {
        out.day = 1;
        if (r.month >= 12) {
            // Adding 1 to the largest int would be undefined behaviour, so the step is refused
            // instead.
            if (r.year == std::numeric_limits<int>::max())
                throw std::out_of_range("src/timescale/calendardatehelper: year out of range (getNextDay): " +
                                        std::to_string(r.year));
            out.month = 1;
            out.year = r.year + 1;
        } else {
            out.month = r.month + 1;
        }
    } else {
        out.day = r.day + 1;
    }
    // The time of day is dropped: the result is the start of the new day, whatever hour the input
    // had.
    out.hour = 0;
    out.minute = 0;
    out.second = 0.0;
    return out;
}

template <class Raw>
Raw CalendarDateHelper<Raw>::getPreviousDay(const Raw& r, const DaysInMonth& daysInMonth) {
    Raw out = r;
    // Away from the 1st, the day just drops by one and daysInMonth is not asked, so a bad month
    // passes through unnoticed.
    if (r.day != 1) {
        if (r.day == std::numeric_limits<int>::min())
            throw std::out_of_range("src/timescale/calendardatehelper: day out of range (getPreviousDay): " +
                                    std::to_string(r.day));
        out.day = r.day - 1;
    } else {
        if (r.month == 1) {
            if (r.year == std::numeric_limits<int>::min())
                throw std::out_of_range(
                    "src/timescale/calendardatehelper: year out of range (getPreviousDay): " +
                    std::to_string(r.year));
            out.year = r.year - 1;
            out.month = 12;
        } else {
            // A bad month fails in daysInMonth; avoid forming month - 1 of
            // the smallest int before that.
            out.month = r.month == std::numeric_limits<int>::min() ? r.month : r.month - 1;
        }
        // The length is asked for the year and month already stepped back: from Gregorian
        // 2024-03-01 it is that of February 2024, which gives 2024-02-29.
        out.day = daysInMonth(out.year, out.month);
    }
    out.hour = 0;
    out.minute = 0;
    out.second = 0.0;
    return out;
}

// February's length alone decides, so the same code follows the leap year rule of whichever
// calendar supplied daysInMonth.
template <class Raw> int CalendarDateHelper<Raw>::getDaysInYear(int year, const DaysInMonth& daysInMonth) {
    return daysInMonth(year, 2) == 29 ? 366 : 365;
}

// Seconds are compared exactly, with no tolerance for rounding.
template <class Raw> bool CalendarDateHelper<Raw>::cmpeq(const Raw& a, const Raw& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
           a.minute == b.minute && a.second == b.second;
}

template <class Raw> bool CalendarDateHelper<Raw>::cmpne(const Raw& a, const Raw& b) {
    return !cmpeq(a, b);
}

// The first field that differs, from year down to second, decides. Equal dates give false, as a
// strict ordering for sorting requires.
template <class Raw> bool CalendarDateHelper<Raw>::cmplt(const Raw& a, const Raw& b) {
    if (a.year != b.year)
        return a.year < b.year;
    if (a.month != b.month)
        return a.month < b.month;
    if (a.day != b.day)
        return a.day < b.day;
    if (a.hour != b.hour)
        return a.hour < b.hour;
    if (a.minute != b.minute)
        return a.minute < b.minute;
    return a.second < b.second;
}

// The member bodies are visible only in this source file, so another raw type needs its own
// instantiation here to link.
template struct CalendarDateHelper<GregorianCalendarDateRaw>;
template struct CalendarDateHelper<JulianCalendarDateRaw>;

} // namespace internal
} // namespace orvel
