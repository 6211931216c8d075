#pragma once
// SetDate: the dates of a table request given as a list of texts ("setDate").
//
// - value: the date texts, in the order of the rows;
// - unit: the kind of every text (as StartDate::unit);
// - timescale: the time scale of every text (as StartDate::timescale).
// The table request exposes it as ConfigTableGenerator::SetDate.

#include <string>
#include <vector>

namespace orvel {
class ConfigReader;
class ConfigWriter;
} // namespace orvel

namespace orvel::tablegenerator {

struct SetDate {
    std::vector<std::string> value;
    std::string unit;
    std::string timescale;
};

bool operator==(const SetDate& a, const SetDate& b);
bool operator!=(const SetDate& a, const SetDate& b);

/// Reads, from the "setDate" object, "value" (mandatory array of strings),
/// "timescale" and "unit" (mandatory strings), in this order.
ConfigReader& operator>>(ConfigReader& reader, SetDate& set);
/// Writes "value" (array of strings), "unit", "timescale": the "setDate" object.
ConfigWriter& operator<<(ConfigWriter& writer, const SetDate& set);

} // namespace orvel::tablegenerator
