/*
 * Formats a value into text and stores that text in a ConfigWriter under a name, as a number when
 * it reads as one and as a string otherwise. Each typed specialization fills a string stream,
 * rounding first except in setWithoutRound, and then passes it to the non-template set, which
 * alone decides between number and string.
 */
#include "orvel/format/FormatStructuredData.h"

#include "orvel/config/ConfigWriter.h"
#include "orvel/format/FormatData.h"
#include "orvel/format/FormatField.h"
#include "orvel/format/PrintDateVariant.h"
#include "orvel/format/RoundDateVariant.h"
#include "orvel/format/RoundFormatData.h"

#include <locale>

namespace orvel {

namespace {

// The way a single number is printed: the first field list, its prefix, then every field,
// each of which must carry the key N.
void printPlainNumber(std::ostream& out, const FormatDataSpecifier& spec, double value, const char* unitName) {
    const std::vector<FormatFlag>& flags = spec.getFlags(0);
    if (flags.empty() || flags.front().isEmpty())
        return;
    // The keys are all checked before anything is written, so a bad one throws with the stream
    // untouched.
    for (const FormatFlag& flag : flags)
        if (flag.key != 'N')
            throwInvalidKey(unitName, flag);
    out << flags.front().prefix;
    // Every field prints the same value, so a format with two fields shows the number twice.
    for (const FormatFlag& flag : flags)
        printFormatDataValue(out, flag, value);
}

} // namespace

const std::regex& FormatStructuredData::regexFloatPattern() {
    // The whole text must be one decimal number, with blanks allowed around it. Texts like .5 and
    // -1.20e+3 match; 5. with no digit after the point, inf, and 12% do not. The static is built
    // on the first call and shared afterwards.
    static const std::regex pattern(R"(^\s*([-+]?[0-9]*\.?[0-9]+([eE][-+]?[0-9]+)?)\s*$)", std::regex::ECMAScript);
    return pattern;
}

void FormatStructuredData::set(ConfigWriter& writer, const FormatStructuredTextJsonOptions& options, const char* name,
                               const std::stringstream& text) {
    const std::string s = text.str();
    if (!options.stringify && std::regex_match(s, regexFloatPattern())) {
        std::istringstream in(s);
        // The classic locale makes the point the decimal mark whatever the global locale is, in
        // line with the pattern.
        in.imbue(std::locale::classic());
        double x = 0.0;
        in >> x;
        // The writer receives a double, not the text, so trailing zeros are lost: 1.50 is stored
        // as 1.5. The stringify option keeps the text exactly.
        writer.set(name, x);
        return;
    }
    writer.set(name, s);
}

template <>
void FormatStructuredData::set<double>(ConfigWriter& writer, const FormatStructuredTextJsonOptions& options,
                                       const char* name, const std::string& format, const double& value) {
    const FormatData<double> data = roundFormatData(format.c_str(), value);
    std::stringstream out;
    // The specifier is taken from the rounded data rather than parsed again from format. The last
    // argument only names the unit in the error for a wrong key.
    printPlainNumber(out, data.getSpecifier(), data.getValue(), "TFloat");
    set(writer, options, name, out);
}

template <>
void FormatStructuredData::set<ScalarQuantity<double, UnitSignedDistance>>(
    ConfigWriter& writer, const FormatStructuredTextJsonOptions& options, const char* name, const std::string& format,
    const ScalarQuantity<double, UnitSignedDistance>& value) {
    const FormatDataSpecifier spec(std::vector<std::string>{format});
    const auto data = roundFormatData(spec, value);
    std::stringstream out;
    // The quantity is printed as its bare number, under the same rule that every key must be N.
    printPlainNumber(out, data.getSpecifier(), data.getValue().data(), "ScalarQuantity");
    set(writer, options, name, out);
}

template <>
void FormatStructuredData::set<Date, AppliedModel>(ConfigWriter& writer, const FormatStructuredTextJsonOptions& options,
                                                   const char* name, const std::string& format, const Date& value,
                                                   const AppliedModel& models) {
    const FormatDataSpecifier spec(std::vector<std::string>{format});
    std::stringstream out;
    // The models are used by the rounding step. A date printed as digits alone, such as 2460000.5,
    // is still stored as a number by set.
    out << roundFormatData(spec, value, models);
    set(writer, options, name, out);
}

template <>
void FormatStructuredData::setWithoutRound<Date>(ConfigWriter& writer, const FormatStructuredTextJsonOptions& options,
                                                 const char* name, const std::string& format, const Date& value) {
    std::stringstream out;
    out << FormatData<Date>(FormatDataSpecifier(format.c_str()), value);
    set(writer, options, name, out);
}

} // namespace orvel
