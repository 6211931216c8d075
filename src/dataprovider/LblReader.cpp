/*
 * Reads a label file of "KEYWORD = value" lines and hands out values by keyword, with their units.
 * The constructor stores the raw text of each value; splitting off the unit and converting to a
 * number wait until a value is asked for. getAndCheck adds optional checks on top of the get
 * overloads.
 */
#include "orvel/dataprovider/LblReader.h"

#include <regex>
#include <sstream>
#include <stdexcept>

#include "orvel/config/FileAccess.h"

namespace orvel {

LblReader::LblReader(const std::string& path) : fileName(path) {
    // Keywords are capitals and underscores; other lines are skipped. The dot does not match a
    // carriage return, so one at the line end stays out of the value.
    static const std::regex pair(R"(^\s*([A-Z_]+)\s*=\s*(.+)\r?$)", std::regex_constants::ECMAScript);
    for (const std::string& line : getDataFromFileAsVectorString(fileName)) {
        std::smatch match;
        if (std::regex_search(line, match, pair))
            values.emplace(match[1].str(), match[2].str());
    }
}

// Splits "1737.4 <km>" into "1737.4" and "km"; without a bracketed unit the unit is an empty
// string. An unknown keyword leaves both arguments untouched, while a value of another shape, such
// as one with inner spaces, empties both.
void LblReader::get(const std::string& keyword, std::string& value, std::optional<std::string>& unit) const {
    static const std::regex split(R"(^([a-zA-Z0-9/._"'-]+)\s*(<(([a-z]+/)?[a-z]+)>)?\s*$)",
                                  std::regex_constants::ECMAScript);
    auto it = values.find(keyword);
    if (it == values.end())
        return;
    std::smatch match;
    if (std::regex_match(it->second, match, split)) {
        value = match[1].str();
        unit = match[3].str();
    } else {
        value.clear();
        unit = std::string();
    }
}

void LblReader::get(const std::string& keyword, int& value, std::optional<std::string>& unit) const {
    std::string text;
    get(keyword, text, unit);
    // An unknown keyword or a value that could not be split leaves the text empty, and std::stoi
    // then throws std::invalid_argument.
    value = std::stoi(text);
}

void LblReader::get(const std::string& keyword, double& value, std::optional<std::string>& unit) const {
    std::string text;
    get(keyword, text, unit);
    value = std::stod(text);
}

template <class T>
void LblReader::getAndCheck(const std::string& keyword, T& value, std::optional<std::string> expectedUnit,
                            std::optional<T> expectedValue) const {
    std::optional<std::string> unit;
    get(keyword, value, unit);
    if (expectedUnit) {
        // The unit is unset for an unknown keyword and empty for a value without one; both are
        // refused.
        if (!unit || unit->empty())
            throw std::runtime_error("LblReader::getAndCheck : no unit for " + keyword + ", expected: " +
                                     *expectedUnit);
        if (*unit != *expectedUnit)
            throw std::runtime_error("LblReader::getAndCheck : invalid unit for " + keyword + ": got: " + *unit +
                                     " but expected: " + *expectedUnit);
    }
    if (expectedValue && !(value == *expectedValue)) {
        std::ostringstream message;
        message << "LblReader::getAndCheck : invalid value for " << keyword << ": got:" << value
                << " but expected: " << *expectedValue;
        throw std::runtime_error(message.str());
    }
}

// The template body is in this source file, so the types used elsewhere must be instantiated here.
template void LblReader::getAndCheck<std::string>(const std::string&, std::string&, std::optional<std::string>,
                                                  std::optional<std::string>) const;
template void LblReader::getAndCheck<int>(const std::string&, int&, std::optional<std::string>,
                                          std::optional<int>) const;
template void LblReader::getAndCheck<double>(const std::string&, double&, std::optional<std::string>,
                                             std::optional<double>) const;

} // namespace orvel
