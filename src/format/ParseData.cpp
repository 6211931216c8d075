/*
 * Turns the text of an angle into a typed quantity, or into a general Angle when the kind is given
 * by name. A named kind is looked up in a table whose entries call the typed parsers. Kinds
 * written as one number are read as a double and, where the kind is bounded, checked against its
 * range. Kinds written as whole units, minutes and perhaps seconds are split by a hand-written
 * scan, checked field by field, and given one common sign before the quantity is built. Text that
 * does not fit ends in an exception, not in a partial value. The regular-expression search is a
 * separate helper that these parsers do not use.
 */
#include "orvel/format/ParseData.h"

#include "orvel/units/ConvertUnit.h"
#include "orvel/units/SexagesimalQuantity.h"

#include <functional>
#include <locale>
#include <optional>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <unordered_map>

namespace orvel {

namespace internal::stringnumbers {

// True only for one or more ASCII digits: "42" passes, while an empty text, "-4" and "4.0" do not.
bool isDigit(const std::string& text) noexcept {
    if (text.empty())
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// The classic locale keeps the decimal point and avoids digit grouping whatever the global locale
// is. Fixed notation makes the precision count decimals, so 2.5 with precision 3 gives "2.500".
std::string toString(double value, int precision) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.setf(std::ios::fixed, std::ios::floatfield);
    out.precision(precision);
    out << value;
    return out.str();
}

} // namespace internal::stringnumbers

std::string eraseAll(const std::string& text, char c) {
    std::string out;
    out.reserve(text.size());
    for (char x : text)
        if (x != c)
            out += x;
    return out;
}

namespace {

// A plain comparison does not depend on the locale and, unlike std::isdigit, is well defined for a
// negative char.
bool isAsciiDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}

// The white-space class of the ECMAScript \s in the classic locale.
bool isWhite(char c) noexcept {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// A comma between two digits is a decimal comma: reading the number up to it would
// silently give its whole part, so it is refused with a message saying why.
void refuseDecimalComma(const std::string& text) {
    // The bounds guarantee a neighbour on both sides of i, and i + 1 < size also holds for an
    // empty text without wrapping below zero. "12,5" is refused here; "12, 5" gets through and
    // fails in the parsers that follow.
    for (std::size_t i = 1; i + 1 < text.size(); ++i)
        if (text[i] == ',' && isAsciiDigit(text[i - 1]) && isAsciiDigit(text[i + 1]))
            throw std::runtime_error("The angle " + text +
                                     " uses a decimal comma: write the decimal part after a point");
}

// Matches ^([+-]?\s*?\d+)\s(\d+)\s([0-9]+\.?[0-9]*)$ (three groups) or
// ^([+-]?\s*?\d+)\s([0-9]+\.?[0-9]*)$ (two groups) by one left-to-right scan:
// the character classes that follow each other are disjoint, so the scan finds
// the one match the pattern can have, whatever the length of the text (the
// library's regex matcher recurses once per character).
std::optional<std::vector<std::string>> matchSexagesimal(const std::string& s, int groups) {
    // With three groups, "-12 30 45.5" gives "-12", "30" and "45.5". The index i only moves
    // forward, and each step either consumes what the pattern allows or gives up with nullopt.
    std::size_t i = 0;
    const std::size_t n = s.size();
    auto digits = [&]() {
        const std::size_t start = i;
        while (i < n && isAsciiDigit(s[i]))
            ++i;
        return i > start;
    };
    std::vector<std::string> out;
    if (i < n && (s[i] == '+' || s[i] == '-'))
        ++i;
    // White space is taken after the optional sign, so "- 12" is accepted but " -12" is not.
    while (i < n && isWhite(s[i]))
        ++i;
    if (!digits())
        return std::nullopt;
    // The group runs from the start of the text, sign included; removing the spaces turns "- 12"
    // into "-12", which std::stoi can read.
    out.push_back(eraseAll(s.substr(0, i), ' '));
    for (int g = 1; g < groups; ++g) {
        // Exactly one white-space character separates two fields. With a second one, the digits
        // expected next are missing and the match fails.
        if (i >= n || !isWhite(s[i]))
            return std::nullopt;
        ++i;
        const std::size_t start = i;
        if (!digits())
            return std::nullopt;
        // Only the last field may have a decimal part. The result of the second digits() call is
        // ignored on purpose, because "45." is valid, whereas ".5" has already failed for want of
        // a leading digit.
        if (g == groups - 1) {
            if (i < n && s[i] == '.') {
                ++i;
                digits();
            }
        }
        out.push_back(s.substr(start, i - start));
    }
    // Anything left after the last field refuses the whole text, as the $ of the pattern would.
    if (i != n)
        return std::nullopt;
    return out;
}

// Sign and absolute whole part of the first group. The whole part is taken in 64 bits:
// the absolute value of the smallest int does not fit in an int.
std::pair<int, long long> signAndWhole(const std::string& group) {
    // The sign is read from the character because the number loses it for zero: "-0 30 0" gives
    // sign -1 and whole part 0. std::stoi throws std::out_of_range when the whole part does not
    // fit in an int.
    const int sign = (!group.empty() && group[0] == '-') ? -1 : 1;
    const long long whole = std::stoi(group);
    return {sign, whole < 0 ? -whole : whole};
}

// Tells whether the whole part sits on the limit on its own side of zero, where no minutes or
// seconds may follow. With limits -180 and 180, sign -1 and whole 180 are at the bound.
bool atBound(int sign, long long whole, int low, int high) noexcept {
    return (sign > 0 && whole == high) || (sign < 0 && -whole == low);
}

std::string rangeMessageIID(const std::string& text, int low, int high) {
    return "The angle (" + text + ") should be in a limited set ([" + std::to_string(low) + ", " +
           std::to_string(high) + "[, [0, 60[, [0, 60[)";
}

std::string rangeMessageID(const std::string& text, int low, int high) {
    return "The angle (" + text + ") should be in a limited set ([" + std::to_string(low) + ", " +
           std::to_string(high) + "[0, 60[)";
}

// Both limits are accepted. The test is written as a negated "inside" so that a NaN, which
// std::stod reads from "nan", fails it; testing x < low || x > high would let it pass.
double checkedRange(const std::string& text, double low, double high, const std::string& message) {
    const double x = ParseData::parseTFloat<double, 0>(text);
    if (!(low <= x && x <= high))
        throw std::runtime_error(message);
    return x;
}

using AngleParser = std::function<Angle(const std::string&)>;

// The table is built on the first call and kept for the rest of the program, so the returned
// reference stays valid. Each entry converts its parser's own quantity type to Angle, which gives
// all of them one signature. A new kind needs an entry here to be reachable by name.
const std::unordered_map<std::string, AngleParser>& angleKinds() {
    static const std::unordered_map<std::string, AngleParser> kinds = {
        {"Degree", [](const std::string& t) { return Angle(ParseData::parseDegree(t)); }},
        {"Deg360", [](const std::string& t) { return Angle(ParseData::parseDegree360(t)); }},
        {"Deg180", [](const std::string& t) { return Angle(ParseData::parseDegree180(t)); }},
        {"Arcminute", [](const std::string& t) { return Angle(ParseData::parseArcminute(t)); }},
        {"Arcsecond", [](const std::string& t) { return Angle(ParseData::parseArcsecond(t)); }},
        {"DMS360", [](const std::string& t) { return Angle(ParseData::parseDMS360(t)); }},
        {"DMS180", [](const std::string& t) { return Angle(ParseData::parseDMS180(t)); }},
        {"DM360", [](const std::string& t) { return Angle(ParseData::parseDM360(t)); }},
        {"DM180", [](const std::string& t) { return Angle(ParseData::parseDM180(t)); }},
        {"HMS", [](const std::string& t) { return Angle(ParseData::parseHMS(t)); }},
        {"HMS12", [](const std::string& t) { return Angle(ParseData::parseHMS12(t)); }},
        {"HMS24", [](const std::string& t) { return Angle(ParseData::parseHMS24(t)); }},
        {"HM", [](const std::string& t) { return Angle(ParseData::parseHM(t)); }},
        {"HM12", [](const std::string& t) { return Angle(ParseData::parseHM12(t)); }},
        {"HM24", [](const std::string& t) { return Angle(ParseData::parseHM24(t)); }},
        {"Hour", [](const std::string& t) { return Angle(ParseData::parseHour(t)); }},
        {"Hour24", [](const std::string& t) { return Angle(ParseData::parseHour24(t)); }},
    };
    return kinds;
}

void checkMatchLength(const char* what, const std::string& value, std::size_t bound) {
    if (value.size() > bound)
        throw std::length_error("ParseData::find : the " + std::string(what) + " holds " +
                                std::to_string(value.size()) + " characters, more than the " +
                                std::to_string(bound) + " it may hold");
}

// The smallest int is written as a subtraction because 2147483648 itself does not fit in an int.
// The two limits serve the hour kinds that have no range of their own.
constexpr int kIntMin = -2147483647 - 1;
constexpr int kIntMax = 2147483647;

} // namespace

// std::stod stops quietly at the first character it cannot use, so the count of characters read is
// compared with the length: for "12.5x" it is 4 against 5, and the text is refused. Trailing
// blanks are refused too, leading ones are not. std::stod itself throws when there is no number at
// all or when it is out of range.
template <> double ParseData::parseTFloat<double, 0>(const std::string& text) {
    refuseDecimalComma(text);
    std::size_t used = 0;
    const double x = std::stod(text, &used);
    if (used != text.size())
        throw std::runtime_error("The angle " + text + " should be a floating-point number");
    return x;
}

// Returns the capture groups of all matches in one flat list, match after match, with spaces
// removed. The whole match is not included, so a pattern without groups gives an empty list. An
// invalid pattern throws std::regex_error.
std::vector<std::string> ParseData::find(const std::string& text, const std::string& pattern) {
    // The standard matcher recurses about once per character of the text (and
    // per alternative of the pattern) and ends the process when the stack is
    // gone: tens of thousands of digits do it, a few thousand characters under
    // a repeated group. An angle text is a few dozen characters and its
    // patterns are shorter still, so both are bounded far below that.
    checkMatchLength("text", text, kMaxFindLength);
    checkMatchLength("pattern", pattern, kMaxFindLength);
    const std::regex re(pattern, std::regex::ECMAScript);
    std::vector<std::string> out;
    // A group that took no part in a match adds an empty string, so each match adds the same
    // number of entries and a caller can step through the list by the group count.
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
        for (std::size_t g = 1; g < it->size(); ++g)
            out.push_back(eraseAll((*it)[g].matched ? (*it)[g].str() : std::string(), ' '));
    return out;
}

// The sign is returned apart from the absolute whole part, so that it is not lost when that part
// is 0: "-12 30 45.5" gives {-1, 12, 30, 45.5}.
ParseData::IntIntDouble ParseData::parseIntIntDouble(const std::string& text) {
    // This comes before the match, which would also refuse the comma but only with the general
    // format message.
    refuseDecimalComma(text);
    const auto groups = matchSexagesimal(text, 3);
    if (!groups)
        throw std::runtime_error("The angle " + text + " int,int,double " + text + " is not in a valid format");
    const auto [sign, whole] = signAndWhole((*groups)[0]);
    return {sign, whole, std::stoi((*groups)[1]), std::stod((*groups)[2])};
}

ParseData::IntDouble ParseData::parseIntDouble(const std::string& text) {
    refuseDecimalComma(text);
    const auto groups = matchSexagesimal(text, 2);
    if (!groups)
        throw std::runtime_error("The angle " + text + " int,double is not in a valid format");
    const auto [sign, whole] = signAndWhole((*groups)[0]);
    return {sign, whole, std::stod((*groups)[1])};
}

// Checks the fields and then gives all of them the sign of the angle, so "-12 30 45.5" returns
// (-12, -30, -45.5).
std::tuple<int, int, double> ParseData::parseIntIntDoubleWithCheck(const std::string& text, int low, int high) {
    const auto [sign, whole, minutes, seconds] = parseIntIntDouble(text);
    const long long signedWhole = sign * whole;
    // With a lower limit of 0, a minus sign is refused outright, since "-0 10 0" has a signed
    // whole part of 0 and would pass the comparison. At a limit the other fields must be zero: for
    // 0 to 360, "360 0 0" passes and "360 0 1" does not.
    const bool ok = low <= signedWhole && signedWhole <= high && minutes <= 60 && seconds >= 0.0 &&
                    seconds <= 60.0 && !(low == 0 && sign < 0) &&
                    !(atBound(sign, whole, low, high) && (minutes != 0 || seconds != 0.0));
    if (!ok)
        throw std::runtime_error(rangeMessageIID(text, low, high));
    if (sign > 0)
        return {static_cast<int>(whole), minutes, seconds};
    // Negating the smaller fields too keeps the sign when the whole part is 0: "-0 30 0" returns 0
    // and -30. The cast cannot overflow, because the signed whole part lies between two int
    // limits.
    return {static_cast<int>(-whole), -minutes, -seconds};
}

// Follows the same rules as the three-field check, with minutes as the last and only fractional
// field: "-12 30.5" returns (-12, -30.5).
std::tuple<int, double> ParseData::parseIntDoubleWithCheck(const std::string& text, int low, int high) {
    const auto [sign, whole, minutes] = parseIntDouble(text);
    const long long signedWhole = sign * whole;
    const bool ok = low <= signedWhole && signedWhole <= high && minutes >= 0.0 && minutes <= 60.0 &&
                    !(low == 0 && sign < 0) && !(atBound(sign, whole, low, high) && minutes != 0.0);
    if (!ok)
        throw std::runtime_error(rangeMessageID(text, low, high));
    if (sign > 0)
        return {static_cast<int>(whole), minutes};
    return {static_cast<int>(-whole), -minutes};
}

// No range is checked here, so 400 and -400 are both passed on as read.
ScalarQuantity<double, DegreeRaw<7>> ParseData::parseDegree(const std::string& text) {
    return ScalarQuantity<double, DegreeRaw<7>>(parseTFloat<double, 0>(text));
}

ScalarQuantity<double, Arcminute> ParseData::parseArcminute(const std::string& text) {
    return ScalarQuantity<double, Arcminute>(parseTFloat<double, 0>(text));
}

ScalarQuantity<double, Arcsecond> ParseData::parseArcsecond(const std::string& text) {
    return ScalarQuantity<double, Arcsecond>(parseTFloat<double, 0>(text));
}

ScalarQuantity<double, HourRaw<24>> ParseData::parseHour(const std::string& text) {
    return ScalarQuantity<double, HourRaw<24>>(parseTFloat<double, 0>(text));
}

ScalarQuantity<double, DegreeRaw<8>> ParseData::parseDegree360(const std::string& text) {
    // The Deg360 storage wraps 360 to 0.
    return ScalarQuantity<double, DegreeRaw<8>>(
        checkedRange(text, 0.0, 360.0, "The angle " + text + " should be in a limited set [0, 360["));
}

ScalarQuantity<double, DegreeRaw<9>> ParseData::parseDegree180(const std::string& text) {
    // The Deg180 storage wraps 180 to -180.
    return ScalarQuantity<double, DegreeRaw<9>>(
        checkedRange(text, -180.0, 180.0, "The angle " + text + " should be in a limited set [-180, 180["));
}

ScalarQuantity<double, HourRaw<22>> ParseData::parseHour24(const std::string& text) {
    return ScalarQuantity<double, HourRaw<22>>(
        checkedRange(text, 0.0, 24.0, "The angle (" + text + ") should be in a limited set ([0, 24])"));
}

ScalarQuantity<AngleXMSRaw, DMS360> ParseData::parseDMS360(const std::string& text) {
    const auto [d, m, s] = parseIntIntDoubleWithCheck(text, 0, 360);
    const ScalarQuantity<AngleXMSRaw, DMS180> value(AngleXMSRaw(d, m, s));
    return ScalarQuantity<AngleXMSRaw, DMS360>(value);
}

ScalarQuantity<AngleXMSRaw, DMS180> ParseData::parseDMS180(const std::string& text) {
    const auto [d, m, s] = parseIntIntDoubleWithCheck(text, -180, 180);
    return ScalarQuantity<AngleXMSRaw, DMS180>(AngleXMSRaw(d, m, s));
}

// The int limits leave the hours practically free and let negative values through, unlike the 12
// and 24 hour kinds below.
ScalarQuantity<AngleXMSRaw, HMSRaw<16>> ParseData::parseHMS(const std::string& text) {
    const auto [h, m, s] = parseIntIntDoubleWithCheck(text, kIntMin, kIntMax);
    return makeAngleHMS(h, m, s);
}

// "12 0 0" is accepted as the upper limit, while "12 0 1" and texts with a minus sign are refused.
ScalarQuantity<AngleXMSRaw, HMSRaw<17>> ParseData::parseHMS12(const std::string& text) {
    const auto [h, m, s] = parseIntIntDoubleWithCheck(text, 0, 12);
    return makeAngleHMS12(h, m, s);
}

ScalarQuantity<AngleXMSRaw, HMSRaw<18>> ParseData::parseHMS24(const std::string& text) {
    const auto [h, m, s] = parseIntIntDoubleWithCheck(text, 0, 24);
    return makeAngleHMS24(h, m, s);
}

ScalarQuantity<AngleXMRaw, DM360> ParseData::parseDM360(const std::string& text) {
    const auto [d, m] = parseIntDoubleWithCheck(text, 0, 360);
    return ScalarQuantity<AngleXMRaw, DM360>(AngleXMRaw(d, m));
}

ScalarQuantity<AngleXMRaw, DM180> ParseData::parseDM180(const std::string& text) {
    const auto [d, m] = parseIntDoubleWithCheck(text, -180, 180);
    return ScalarQuantity<AngleXMRaw, DM180>(AngleXMRaw(d, m));
}

ScalarQuantity<AngleXMRaw, HMRaw<19>> ParseData::parseHM(const std::string& text) {
    const auto [h, m] = parseIntDoubleWithCheck(text, kIntMin, kIntMax);
    return ScalarQuantity<AngleXMRaw, HMRaw<19>>(AngleXMRaw(h, m));
}

ScalarQuantity<AngleXMRaw, HMRaw<20>> ParseData::parseHM12(const std::string& text) {
    const auto [h, m] = parseIntDoubleWithCheck(text, 0, 12);
    return ScalarQuantity<AngleXMRaw, HMRaw<20>>(AngleXMRaw(h, m));
}

ScalarQuantity<AngleXMRaw, HMRaw<21>> ParseData::parseHM24(const std::string& text) {
    const auto [h, m] = parseIntDoubleWithCheck(text, 0, 24);
    return ScalarQuantity<AngleXMRaw, HMRaw<21>>(AngleXMRaw(h, m));
}

// The kind must match a table key exactly, including case. The angle is assigned only after the
// parser has returned, so an unknown kind or a bad text leaves it unchanged.
void ParseData::parseData(const std::string& kind, const std::string& text, Angle& angle) {
    const auto& kinds = angleKinds();
    const auto it = kinds.find(kind);
    if (it == kinds.end())
        throw std::runtime_error("ParseData : Unkown type " + kind);
    angle = it->second(text);
}

Angle ParseData::parseDataAngle(const std::string& kind, const std::string& text) {
    Angle angle;
    parseData(kind, text, angle);
    return angle;
}

} // namespace orvel
