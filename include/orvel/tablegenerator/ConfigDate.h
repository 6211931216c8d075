#pragma once
// ConfigDate: the date part of a table request, a set (alternative 0) or a
// range (alternative 1) of dates.
//
// Read at the top level of the request: a request some layer of which holds
// "setDate" is a set read from that key (whatever range keys it also holds);
// any other request is a range read from its top-level keys.
// The table request exposes it as ConfigTableGenerator::ConfigDate.

#include "orvel/tablegenerator/RangeDate.h"
#include "orvel/tablegenerator/SetDate.h"

#include <string>
#include <variant>

namespace orvel::tablegenerator {

class ConfigDate : public std::variant<SetDate, RangeDate> {
public:
    using std::variant<SetDate, RangeDate>::variant;
    using std::variant<SetDate, RangeDate>::operator=;

    /// The time scale of the dates: the set's, or the range's start date's
    /// (never its end date's). A valueless variant: std::bad_variant_access.
    const std::string& getTimeScale() const;
    /// Replaces the text getTimeScale gives (a range's end date is unchanged).
    void setTimeScale(const std::string& timescale);

    /// The variant itself, for std::visit and the comparisons.
    const std::variant<SetDate, RangeDate>& asVariant() const { return *this; }
    std::variant<SetDate, RangeDate>& asVariant() { return *this; }
};

bool operator==(const ConfigDate& a, const ConfigDate& b);
bool operator!=(const ConfigDate& a, const ConfigDate& b);

/// Reads a SetDate from "setDate" when some layer has it, otherwise a RangeDate
/// from the reader's own keys.
ConfigReader& operator>>(ConfigReader& reader, ConfigDate& dates);
/// A set as "setDate": {"value", "unit", "timescale"}; a range as its
/// top-level keys (RangeDate's writer). A valueless variant:
/// std::bad_variant_access.
ConfigWriter& operator<<(ConfigWriter& writer, const ConfigDate& dates);

} // namespace orvel::tablegenerator
