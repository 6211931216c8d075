#pragma once
// Step: the step of a range of table dates.
//
// - value: the step in its unit (not checked here);
// - unit: a duration unit name ("Day", "Hour", "Minute", "Second"; "HMS" and
//   "HM" are names the sequences refuse);
// - resetEachMonth: when true, every month of a calendar range starts again
//   from the start's day and time of day.
// The table request exposes it as ConfigTableGenerator::Step.

#include <optional>
#include <string>

namespace orvel {
class ConfigReader;
class ConfigWriter;
} // namespace orvel

namespace orvel::tablegenerator {

struct Step {
    double value = 0.0;
    std::string unit;
    std::optional<bool> resetEachMonth;
};

/// Field by field; the values compare as doubles (NaN differs from itself).
bool operator==(const Step& a, const Step& b);
bool operator!=(const Step& a, const Step& b);

/// Reads "value" (mandatory number), "unit" (mandatory string), then
/// "resetEachMonth" (optional boolean; absent leaves it empty).
ConfigReader& operator>>(ConfigReader& reader, Step& step);
/// Writes "value", "unit", and "resetEachMonth" only when it is set.
ConfigWriter& operator<<(ConfigWriter& writer, const Step& step);

} // namespace orvel::tablegenerator
