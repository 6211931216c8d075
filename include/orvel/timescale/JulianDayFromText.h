#pragma once
// toJulianDay of three texts: a date written as in a table request.
//
// value is the date text, unit its representation ("JD", "GregorianDate",
// "GregorianCalendarDate", "Iso8601", "JulianCalendarDate") and timescale its
// scale ("TT", "TDB", "UT1", "UTC", "UTC+hh:mm", "LocalTime:<zone>"). The
// result is the JulianDay<TT> that a table whose start date reads the same
// texts gives to its first row; the time-scale models come from models.
// Every error of the table dates (an unknown representation or scale, a text
// that is not a valid date, a missing model) passes through unchanged.

#include "orvel/timescale/JulianDay.h"
#include "orvel/units/TimeScaleTag.h"

#include <string>

namespace orvel {

class AppliedModel;

JulianDay<TT> toJulianDay(const std::string& value, const std::string& unit, const std::string& timescale,
                          const AppliedModel& models);

} // namespace orvel
