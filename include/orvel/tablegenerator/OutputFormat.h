#pragma once
// OutputFormat: how the date column of a table is written and how its rows are laid out.
//
// - date: the date key of the date column ("Iso8601", "JD", "YMDhms", ...), mandatory;
// - formatDate: the column's format string; absent, the key's default format; an empty
//   text means that the table has no date column;
// - skipEmptyLine: drop the row dates that no column gives a value for (false when absent);
// - roundDate: round the dates at their last printed field (true when absent).
// The table request exposes it as ConfigTableGenerator::OutputFormat.

#include <optional>
#include <string>

namespace orvel {
class ConfigReader;
class ConfigWriter;
} // namespace orvel

namespace orvel::tablegenerator {

struct OutputFormat {
    std::string date;
    std::optional<std::string> formatDate;
    std::optional<bool> skipEmptyLine;
    std::optional<bool> roundDate;
};

bool operator==(const OutputFormat& a, const OutputFormat& b);
bool operator!=(const OutputFormat& a, const OutputFormat& b);

/// Reads "date" (mandatory string), then the optional "formatDate", "skipEmptyLine" and
/// "roundDate"; an absent optional key leaves its field empty. Throws the reader's
/// missing-key and type errors.
ConfigReader& operator>>(ConfigReader& reader, OutputFormat& format);
/// Writes "date", then each optional field only when it is set.
ConfigWriter& operator<<(ConfigWriter& writer, const OutputFormat& format);

} // namespace orvel::tablegenerator
