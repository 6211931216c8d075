#pragma once
// StartDate: one date of a table request, as the request typed it.
//
// Used for both "startDate" and "endDate" of a range. The three texts are kept
// as given; the date sequences interpret them:
// - value: the date text ("2451545.0", "2024-01-01T00:00:00", "2024 1 1 0 0 0");
// - unit: the kind of date text ("JD", "GregorianDate", "GregorianCalendarDate",
//   "Iso8601" or "JulianCalendarDate");
// - timescale: "TT", "TDB", "UT1", "UTC", "UTC+hh:mm", "UTC-hh:mm" or
//   "LocalTime:<zone>".
// The table request exposes it as ConfigTableGenerator::StartDate.

#include <string>

namespace orvel {
class ConfigReader;
class ConfigWriter;
} // namespace orvel

namespace orvel::tablegenerator {

struct StartDate {
    std::string value;
    std::string unit;
    std::string timescale;
};

bool operator==(const StartDate& a, const StartDate& b);
bool operator!=(const StartDate& a, const StartDate& b);

/// Reads the mandatory strings "value", "unit", "timescale", in this order.
/// Throws "ConfigReader::get(): missing key '<key>'" or the reader's type error.
ConfigReader& operator>>(ConfigReader& reader, StartDate& date);
/// Writes "value", "unit", "timescale".
ConfigWriter& operator<<(ConfigWriter& writer, const StartDate& date);

} // namespace orvel::tablegenerator
