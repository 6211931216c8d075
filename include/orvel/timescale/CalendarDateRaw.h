#pragma once
// GregorianCalendarDateRaw, JulianCalendarDateRaw: the six fields of a
// calendar date without a time scale.
//
// Year in astronomical numbering (0 is 1 BC), month 1..12, day from 1, hour
// 0..23, minute 0..59, second from 0 (in a UTC minute that ends with a leap
// second it reaches 60 and more). A record may hold any values: dates are
// checked where they are converted, not where they are built. The default
// record is the undefined date: 2147483647 in the five integer fields and a
// NaN second.

#include <iosfwd>
#include <limits>

namespace orvel {

namespace internal {
constexpr int kUndefinedCalendarField = std::numeric_limits<int>::max();
}

struct GregorianCalendarDateRaw {
    int year = internal::kUndefinedCalendarField;
    int month = internal::kUndefinedCalendarField;
    int day = internal::kUndefinedCalendarField;
    int hour = internal::kUndefinedCalendarField;
    int minute = internal::kUndefinedCalendarField;
    double second = std::numeric_limits<double>::quiet_NaN();
};

struct JulianCalendarDateRaw {
    int year = internal::kUndefinedCalendarField;
    int month = internal::kUndefinedCalendarField;
    int day = internal::kUndefinedCalendarField;
    int hour = internal::kUndefinedCalendarField;
    int minute = internal::kUndefinedCalendarField;
    double second = std::numeric_limits<double>::quiet_NaN();
};

/// True for the undefined date: the five integer fields 2147483647 and a NaN
/// second. Conversions pass such a date through as undefined at once.
template <class Raw> bool isUndefinedDate(const Raw& r) {
    return r.year == internal::kUndefinedCalendarField && r.month == internal::kUndefinedCalendarField &&
           r.day == internal::kUndefinedCalendarField && r.hour == internal::kUndefinedCalendarField &&
           r.minute == internal::kUndefinedCalendarField && r.second != r.second;
}

/// "Gregorian calendar [ y, m, d, h, mi, " second " ]", the second with the
/// stream's floating format.
std::ostream& operator<<(std::ostream& os, const GregorianCalendarDateRaw& r);
/// The same with "Julian calendar [ ".
std::ostream& operator<<(std::ostream& os, const JulianCalendarDateRaw& r);

} // namespace orvel
