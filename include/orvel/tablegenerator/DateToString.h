#pragma once
// Dates as text in a chosen date key, time scale and format, as the date column writes them.
//
// Inputs: a format string of the value format language, a date key of the date
// column ("Iso8601", "JD", "YMDhms", "HM", ...), a time-scale text ("TT",
// "UTC", "UTC+01:00", ...), TT Julian days and the models in force.
// toString prints the date as converted; roundToString first rounds it at the
// least significant field the format prints, with the carry into the higher
// fields and the leap seconds of UTC (23:59:60.996 UTC to two decimals is
// 00:00:00.00 of the next day; inside the leap second 23:59:60.25 stays).
// An undefined date prints as its fields, unrounded.
//
// Throws the errors of the date column (unknown key or time scale, "JD" in
// UTC, missing models), of the format parser and of rounding.

#include "orvel/engine/AppliedModel.h"
#include "orvel/timescale/JulianDay.h"

#include <string>
#include <vector>

namespace orvel {

std::string toString(const std::string& format, const std::string& dateKey, const std::string& timescale,
                     const JulianDay<TT>& date, const AppliedModel& models);
std::string roundToString(const std::string& format, const std::string& dateKey, const std::string& timescale,
                          const JulianDay<TT>& date, const AppliedModel& models);
/// One text per date, in order.
std::vector<std::string> roundToString(const std::string& format, const std::string& dateKey,
                                       const std::string& timescale, const std::vector<JulianDay<TT>>& dates,
                                       const AppliedModel& models);

} // namespace orvel
