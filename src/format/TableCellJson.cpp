// One cell of the JSON table: the number test of a column, the printing of a
// cell with or without a value, and the escaping of JSON strings.

#include "orvel/format/TableCellJson.h"

#include <cmath>

#include "orvel/format/FormatData.h"
#include "orvel/format/FormatField.h"
#include "orvel/format/PrintAngle.h"
#include "orvel/format/PrintDateVariant.h"
#include "orvel/format/PrintElapsedTime.h"
#include "orvel/format/PrintLuminance.h"
#include "orvel/format/PrintNumber.h"
#include "orvel/format/PrintPos.h"
#include "orvel/format/RoundDateVariant.h"
#include "orvel/format/RoundFormatData.h"

#include <algorithm>
#include <cctype>
#include <regex>
#include <sstream>
#include <type_traits>
#include <variant>

namespace orvel::tablegenerator {

// Escapes the characters JSON forbids inside a string; the surrounding quotes are added by
// quoted(). Bytes from 0x80 up are copied as they are, so UTF-8 text passes unchanged.
std::string escapeJson(const std::string& text) {
    static const char hex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() + 2);
    for (char ch : text) {
        // Where char is signed, bytes from 0x80 up would be negative, pass the test below 0x20 and
        // index hex with a negative number.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 0xF];
            } else {
                out += ch;
            }
        }
    }
    return out;
}

namespace {

std::string quoted(const std::string& text) {
    return "\"" + escapeJson(text) + "\"";
}

bool isJsonSpace(char c) noexcept {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}

// A JSON number (RFC 8259) with JSON white space around it:
// ws -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [-+]? [0-9]+)? ws, scanned once (it runs per printed value).
bool isJsonNumber(const std::string& text) noexcept {
    std::size_t i = 0;
    const std::size_t n = text.size();
    // Skips a run of digits and tells whether there was at least one; a point or an exponent
    // without digits is thereby rejected.
    auto digits = [&]() {
        const std::size_t start = i;
        while (i < n && isDigit(text[i]))
            ++i;
        return i > start;
    };
    while (i < n && isJsonSpace(text[i]))
        ++i;
    if (i < n && text[i] == '-')
        ++i;
    // A leading zero stands alone: for 01 the scan stops at the 1, and the final test for the end
    // of the text fails. Texts such as +1 and .5 are rejected here.
    if (i < n && text[i] == '0')
        ++i;
    else if (!(i < n && text[i] >= '1' && text[i] <= '9') || !digits())
        return false;
    if (i < n && text[i] == '.') {
        ++i;
        if (!digits())
            return false;
    }
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (!digits())
            return false;
    }
    while (i < n && isJsonSpace(text[i]))
        ++i;
    return i == n;
}

// "nan", "inf", "infinity" with an optional sign and blanks, in any case.
bool isNonFiniteText(const std::string& text) {
    std::string t;
    // The casts matter: std::isspace and std::tolower are undefined for negative values other than
    // EOF.
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c)))
            t += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!t.empty() && (t[0] == '+' || t[0] == '-'))
        t.erase(0, 1);
    return t == "nan" || t == "inf" || t == "infinity";
}

// The JSON text of one printed field: between quotes, or bare when the column's numbers go
// bare; a bare text that is no JSON number becomes null when it is not finite (a NaN
// printed as "nan"), a string otherwise, so that the document stays valid JSON.
std::string fieldJson(const std::string& printed, bool bare) {
    if (!bare)
        return quoted(printed);
    // The text itself is checked, because a format may add to the number: +1.5 is no JSON number
    // and comes out as a quoted string.
    if (isJsonNumber(printed))
        return printed;
    if (isNonFiniteText(printed))
        return "null";
    return quoted(printed);
}

// A string is a single value, so just the first flag counts: its prefix is written, then the text
// in its format. With no flag, or an empty first one, nothing is written.
void printText(std::ostream& out, const FormatDataSpecifier& spec, const std::string& text) {
    const std::vector<FormatFlag>& flags = spec.getFlags(0);
    if (flags.empty() || flags[0].isEmpty())
        return;
    out << flags[0].prefix;
    printFormatDataValue(out, flags[0], text);
}

// Prints the value, unrounded, with the specifier, by the printer of its kind.
template <class T> void printValue(std::ostream& out, const FormatDataSpecifier& spec, const T& value) {
    // The integer printers exist for int and long, so the fixed-width types are cast to select one
    // of them.
    if constexpr (std::is_same_v<T, std::string>)
        printText(out, spec, value);
    else if constexpr (std::is_same_v<T, std::int64_t>)
        out << FormatData<long>(spec, static_cast<long>(value));
    else if constexpr (std::is_same_v<T, std::int32_t>)
        out << FormatData<int>(spec, static_cast<int>(value));
    else
        out << FormatData<T>(spec, value);
}

// Types in this list need a roundFormatData that takes an AppliedModel. Other types, such as
// strings and integers, are printed as they are, even in a column marked for rounding.
template <class T> constexpr bool kRoundable =
    std::is_same_v<T, Date> || std::is_same_v<T, Pos> || std::is_same_v<T, Angle> ||
    std::is_same_v<T, ElapsedTime> || std::is_same_v<T, DiffLonLat> || std::is_same_v<T, Luminance>;

// Returns one JSON text per field, in field order. A value to be rounded is rounded once, at the
// format of the whole column, and then printed field by field, so that the fields show parts of
// the same value; rounding each field alone could lose a carry.
template <class T>
std::vector<std::string> fieldValues(const ColumnJsonFormat& format, const FormatTableTextJson& writer, const T& value,
                                     std::size_t column) {
    const TableGenerator::Result& result = writer.getResult();
    const bool round = result.roundFlags.at(column) != 0;
    std::vector<std::string> texts;
    texts.reserve(format.fields.size());
    auto printAll = [&](const T& v) {
        for (std::size_t j = 0; j < format.fields.size(); ++j) {
            std::ostringstream out;
            printValue(out, format.fieldFormats[j], v);
            texts.push_back(fieldJson(out.str(), format.bare[j]));
        }
    };
    if constexpr (kRoundable<T>) {
        if (round && !format.columnFormat.empty()) {
            printAll(roundFormatData(format.columnFormat.front(), value, result.appliedModel).getValue());
            return texts;
        }
    }
    printAll(value);
    return texts;
}

// The flag printedOne belongs to the caller and carries over between calls, so that a separator
// goes before each member but the first. Member names are written as they are and must already be
// JSON strings.
void writeMembers(std::ostream& out, const ColumnJsonFormat& format, const std::vector<std::string>& values,
                  bool& printedOne) {
    for (std::size_t j = 0; j < format.fields.size(); ++j) {
        if (printedOne)
            out << ", ";
        printedOne = true;
        out << format.memberNames[j] << " : " << values[j];
    }
}

} // namespace

// Tells for each format whether the cell, printed with it alone, reads as a number. Cells without
// a value and strings give false throughout, even a string such as 12.
std::vector<bool> isConvertibleToNumber(const std::vector<std::string>& formats, const ResultCell& cell) {
    // Accepts a decimal with optional sign and exponent, or the library's own text for NaN, with
    // blanks around either. Thus 12.5 and +3e4 match, 12h does not.
    const std::regex number(std::string(R"(^\s*(([-+]?[0-9]*\.?[0-9]+([eE][-+]?[0-9]+)?)|)") +
                                std::to_string(std::numeric_limits<double>::quiet_NaN()) + R"()\s*$)",
                            std::regex::ECMAScript);
    std::vector<bool> flags(formats.size(), false);
    if (std::holds_alternative<std::monostate>(cell) || std::holds_alternative<std::string>(cell))
        return flags;
    for (std::size_t k = 0; k < formats.size(); ++k) {
        // The list keeps its full length and the other entries stay empty, so that format k keeps
        // its position k and still meets component k of a position.
        std::vector<std::string> alone(formats.size());
        alone[k] = formats.at(k);
        const FormatDataSpecifier spec(alone);
        std::ostringstream out;
        std::visit(
            [&](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                // Monostate has been ruled out above, but the visitor is still compiled for it,
                // and no printer takes it.
                if constexpr (!std::is_same_v<T, std::monostate>)
                    printValue(out, spec, value);
            },
            cell);
        flags[k] = std::regex_match(out.str(), number);
    }
    return flags;
}

namespace {
/// The undefined date (NaN Julian-day parts; calendar fields 2147483647 and a NaN second) has no value:
/// printed, its fields would read "2147483647-...".
bool isDefinedDate(const Date& date) {
    // Both Julian day parts have to be finite. For calendar dates a non-finite second or the
    // undefined year is enough to reject the date.
    return std::visit(
        [](const auto& d) {
            if constexpr (std::is_same_v<decltype(d.data()), JulianDayRaw>)
                return std::isfinite(d.data()[0]) && std::isfinite(d.data()[1]);
            else
                return std::isfinite(d.data().second) && d.data().year != internal::kUndefinedCalendarField;
        },
        date.value());
}
} // namespace

// The type of the cell decides the test. An angle or elapsed time is checked in the form it is
// stored in, and types without a branch of their own count as valid.
bool isValidCell(const ResultCell& cell) {
    return std::visit(
        [](const auto& value) -> bool {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return false;
            else if constexpr (std::is_same_v<T, double>)
                return isFinite(value);
            else if constexpr (std::is_same_v<T, Angle> || std::is_same_v<T, ElapsedTime>)
                return std::visit([](const auto& v) { return isFinite(v); }, value.data());
            else if constexpr (std::is_same_v<T, Pos> || std::is_same_v<T, DiffLonLat>)
                return isFinite(value);
            else if constexpr (std::is_same_v<T, Date>)
                return isDefinedDate(value);
            else
                return true;
        },
        cell);
}

std::vector<std::string> printFieldValues(const ColumnJsonFormat& format, const FormatTableTextJson& writer,
                                          const ResultCell& cell, std::size_t column) {
    return std::visit(
        [&](const auto& value) -> std::vector<std::string> {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return {};
            else
                return fieldValues(format, writer, value, column);
        },
        cell);
}

template <class T>
void printValidDataAsEltTable(std::ostream& out, const ColumnJsonFormat& format, const FormatTableTextJson& writer,
                              const T& value, std::size_t column, bool& printedOne) {
    // The two at() calls check the column first, so a wrong index throws even when there are no
    // fields to print.
    const TableGenerator::Result& result = writer.getResult();
    (void)result.formats.at(column);
    (void)result.roundFlags.at(column);
    if (format.fields.empty())
        return;
    // Everything is printed before the first separator is written, so that a failing
    // cell leaves the stream as it was.
    const std::vector<std::string> values = fieldValues(format, writer, value, column);
    writeMembers(out, format, values, printedOne);
}

// Writes the same member names as a valid cell would, each with null or an empty JSON string, so
// the set of names does not depend on the data.
void printInvalidDataAsEltTable(std::ostream& out, const ColumnJsonFormat& format, const FormatTableTextJson& writer,
                                std::size_t column, bool& printedOne) {
    (void)writer.getResult().formats.at(column);
    const std::string null = writer.getOptions().invalidAsNullValue ? "null" : "\"\"";
    writeMembers(out, format, std::vector<std::string>(format.fields.size(), null), printedOne);
}

#define ORVEL_TABLE_CELL_PRINTER(T)                                                                          \
    template void printValidDataAsEltTable<T>(std::ostream&, const ColumnJsonFormat&, const FormatTableTextJson&, \
                                              const T&, std::size_t, bool&);
// The template is defined here, so a cell type must be in this list for other sources to link to
// its printer.
ORVEL_TABLE_FOR_EACH_CELL_TYPE(ORVEL_TABLE_CELL_PRINTER)
#undef ORVEL_TABLE_CELL_PRINTER

} // namespace orvel::tablegenerator
