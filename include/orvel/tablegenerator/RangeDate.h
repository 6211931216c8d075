#pragma once
// RangeDate: the dates of a table request given as a start, a step and an end.
//
// The end is either a number of dates ("countStep", alternative 0, a signed
// 32-bit integer) or the last date ("endDate", alternative 1). The keys sit at
// the top level of the request, beside its other keys.
// The table request exposes it as ConfigTableGenerator::RangeDate.

#include "orvel/tablegenerator/StartDate.h"
#include "orvel/tablegenerator/Step.h"

#include <cstdint>
#include <variant>

namespace orvel::tablegenerator {

struct RangeDate {
    /// The number of dates (alternative 0) or the end date (alternative 1).
    using End = std::variant<std::int32_t, StartDate>;

    Step step;
    StartDate startDate;
    End end;
};

bool operator==(const RangeDate& a, const RangeDate& b);
bool operator!=(const RangeDate& a, const RangeDate& b);

/// Reads "startDate" and "step" (mandatory objects), then "countStep" when some
/// layer has it (an integer), otherwise "endDate" (mandatory object): a request
/// holding both keeps the count. Throws "ConfigReader::get(): missing key
/// '<key>'", the reader's type errors, and the errors of the nested objects
/// with "-> in array: <key>" appended.
ConfigReader& operator>>(ConfigReader& reader, RangeDate& range);
/// Writes "startDate", "step", then "countStep" (an integer) or "endDate",
/// after the alternative held by end.
ConfigWriter& operator<<(ConfigWriter& writer, const RangeDate& range);

} // namespace orvel::tablegenerator
