#pragma once
// LblReader: the keyword = value pairs of a PDS label file.
//
// A line carries a pair when "^\s*([A-Z_]+)\s*=\s*(.+)\r?$" finds a match:
// upper-case keywords only; comments, continuation lines and OBJECT nesting
// are ignored (every pair lands in one flat multimap). A raw value is split,
// when read, into the value proper (letters, digits and / . _ - " ') and an
// optional lower-case unit between angle brackets ("4 <pix/deg>"); a value
// that does not fit this form (a quoted text with a blank, a list) reads as
// an empty value with an empty unit.

#include <optional>
#include <string>
#include <unordered_map>

namespace orvel {

class LblReader {
public:
    /// Reads the label; file errors are those of getDataFromFileAsVectorString.
    explicit LblReader(const std::string& fileName);

    /// Absent keyword: value and unit untouched. Present: the value proper
    /// and the unit text (empty when the raw value has none or does not fit).
    void get(const std::string& keyword, std::string& value, std::optional<std::string>& unit) const;
    /// The text converted like std::stoi / std::stod (an absent keyword
    /// converts an empty text: std::invalid_argument "stoi" / "stod").
    void get(const std::string& keyword, int& value, std::optional<std::string>& unit) const;
    void get(const std::string& keyword, double& value, std::optional<std::string>& unit) const;

    /// get, then the checks (std::runtime_error):
    /// "LblReader::getAndCheck : no unit for <k>, expected: <u>";
    /// "LblReader::getAndCheck : invalid unit for <k>: got: <unit> but expected: <u>";
    /// "LblReader::getAndCheck : invalid value for <k>: got:<v> but expected: <e>"
    /// (values with the default stream formatting; NaN never equals).
    template <class T>
    void getAndCheck(const std::string& keyword, T& value, std::optional<std::string> expectedUnit,
                     std::optional<T> expectedValue) const;

    std::string fileName;
    std::unordered_multimap<std::string, std::string> values;
};

extern template void LblReader::getAndCheck<std::string>(const std::string&, std::string&,
                                                         std::optional<std::string>,
                                                         std::optional<std::string>) const;
extern template void LblReader::getAndCheck<int>(const std::string&, int&, std::optional<std::string>,
                                                 std::optional<int>) const;
extern template void LblReader::getAndCheck<double>(const std::string&, double&, std::optional<std::string>,
                                                    std::optional<double>) const;

} // namespace orvel
