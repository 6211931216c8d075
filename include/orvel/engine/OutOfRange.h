#pragma once
// OutOfRange: calendar fields and dates outside their ranges.
//
// A standard out-of-range error with a numeric code beside the message. The
// calendar conversions throw it; a handler of std::out_of_range catches it.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace orvel {

class OutOfRange : public std::out_of_range {
public:
    enum Code : std::int32_t {
        BadYearCal2jd = 0,         ///< year of a Gregorian date (calendar to Julian day)
        BadMonthCal2jd = 1,        ///< month of a Gregorian date
        BadDayCal2jd = 2,          ///< day of a Gregorian date
        BadHour = 3,               ///< hour of a Gregorian date
        BadMinute = 4,             ///< minute of a Gregorian date
        BadSecond = 5,             ///< second of a Gregorian date
        BadYearDaysInMonth = 6,    ///< year given to the Julian calendar's days-in-month
        // 7 is never thrown.
        BadJulianDay = 8,          ///< day of a Julian-calendar date
        BadJulianHour = 9,         ///< hour of a Julian-calendar date
        BadJulianMinute = 10,      ///< minute of a Julian-calendar date; also month in days-in-month
        BadJulianSecond = 11,      ///< second of a Julian-calendar date
        UnacceptableDate = 12,     ///< a Julian day the calendar routines refuse
    };

    OutOfRange(Code code, const std::string& message) : std::out_of_range(message), code_(code) {}

    Code code() const noexcept { return code_; }

private:
    Code code_;
};

} // namespace orvel
