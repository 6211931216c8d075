// The date texts of a table request: pattern matching and field reading.

#include "orvel/tablegenerator/dates/DateTexts.h"

#include "orvel/format/Utf8Prefix.h"

#include <charconv>
#include <regex>
#include <stdexcept>

namespace orvel {

namespace {

const char kJulianDayPattern[] = R"(^\s*([0-9]{1,9})(\.[0-9]{0,40})?\s*$)";
const char kIso8601Pattern[] =
    R"(^\s*(-?[0-9]{4})-(1[0-2]|0[1-9])-(3[01]|0[1-9]|[12][0-9])T(2[0-3]|[01][0-9]):)"
    R"(([0-5][0-9]):([0-5][0-9]\.|[0-5][0-9]\.[0-9]+|[0-5][0-9])?\s*$)";

// The two patterns every request reads, compiled once on first use.
const std::regex& julianDayRegex() {
    static const std::regex pattern(kJulianDayPattern, std::regex::ECMAScript);
    return pattern;
}

const std::regex& iso8601Regex() {
    static const std::regex pattern(kIso8601Pattern, std::regex::ECMAScript);
    return pattern;
}

// The standard regex matcher recurses about once per character and ends the
// process on a text of some ten thousand blanks or digits; no date text comes
// near this bound, so a longer one is refused before it is matched.
constexpr std::size_t kMaxDateText = 256;

bool tooLong(const std::string& text) {
    return text.size() > kMaxDateText;
}

constexpr std::size_t kQuotedBytes = 64;

// The form's own message for a text too long to be a date: its start quoted,
// and its length against the bound.
[[noreturn]] void refuseLongText(const std::string& text, const std::string& message) {
    throw std::runtime_error("'" + utf8Quoted(text, kQuotedBytes) + "' " + message +
                             " (a date text holds at most " + std::to_string(kMaxDateText) +
                             " characters, this one " + std::to_string(text.size()) + ")");
}

// An exact decimal reading that does not depend on the C locale.
double readDecimal(const std::string& text) {
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

void parseWithRegex(const std::regex& pattern, const std::string& message, const std::string& text, int& year,
                    int& month, int& day, int& hour, int& minute, std::string& seconds) {
    if (tooLong(text))
        refuseLongText(text, message);
    std::smatch match;
    if (!std::regex_match(text, match, pattern))
        throw std::runtime_error("'" + utf8Quoted(text) + "' " + message);
    const int y = std::stoi(match[1].str());
    const int mo = std::stoi(match[2].str());
    const int d = std::stoi(match[3].str());
    const int h = std::stoi(match[4].str());
    const int mi = std::stoi(match[5].str());
    seconds = match[6].matched ? match[6].str() : std::string();
    year = y;
    month = mo;
    day = d;
    hour = h;
    minute = mi;
}

} // namespace

void parseJulianDay(const std::string& text, double& day, double& fraction) {
    const char* const message = " is not a valid julian day : JJJJJJJJ.JJJJJJJ";
    if (tooLong(text))
        refuseLongText(text, message);
    std::smatch match;
    if (!std::regex_match(text, match, julianDayRegex()))
        throw std::runtime_error("'" + utf8Quoted(text) + "' " + message);
    fraction = 0.0;
    day = readDecimal(match[1].str());
    fraction = readDecimal("0" + (match[2].matched ? match[2].str() : std::string()));
}

bool matchRegexJulianDay(const std::string& text) {
    return !tooLong(text) && std::regex_match(text, julianDayRegex());
}

bool matchRegexIso8601Date(const std::string& text) {
    return !tooLong(text) && std::regex_match(text, iso8601Regex());
}

void parseISO8601Date(const std::string& text, int& year, int& month, int& day, int& hour, int& minute,
                      std::string& seconds, std::string unit) { // NOLINT(performance-unnecessary-value-param)
    parseWithRegex(iso8601Regex(), " is not a valid date " + unit + " : YYYY-MM-DDThh:mm:ss.ssss", text, year,
                   month, day, hour, minute, seconds);
}

namespace internal {

void parseRegexGregorianCalendarDate(const std::regex& pattern, const std::string& message,
                                     const std::string& text, int& year, int& month, int& day, int& hour,
                                     int& minute, std::string& seconds) {
    parseWithRegex(pattern, message, text, year, month, day, hour, minute, seconds);
}

double readSeconds(const std::string& seconds) {
    return readDecimal(seconds);
}

} // namespace internal

} // namespace orvel
