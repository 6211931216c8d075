#pragma once
// Writing of one field, and of a value of several components, through the
// parsed fields of a format (the steps shared by every value printer).
//
// printFormatDataValue writes one component with one field: the conversion
// (d decimal base, e scientific, f fixed, c and others unchanged, s refused),
// the width, the precision, the 0 and + flags, the value and the field's
// suffix; the stream's flags, precision and fill are restored on return, also
// when it throws. It does not write the field's prefix.
//  - double: a precision is set only when given; conversion d without one
//    means fixed notation with 0 decimals; the 0 and + flags apply only to
//    finite values (NaN and infinities are written as the stream writes them).
//  - int, long: the precision is always set (it has no effect on integers);
//    the 0 and + flags always apply.
//  - text: the text and the suffix, with no width, fill or sign.
// Widths and precisions too large for the stream's own buffers are written
// piecewise, with the same text as the stream would give.
//
// printFormatData writes a whole value by the first field list of its format:
// nothing when the first field is the empty flag; otherwise the first field's
// prefix, for signed printing one sign for the whole value, then each field
// with the first component whose key is the field's key.
//
// Throws:
//  - std::runtime_error "Format '%s' is incompatible  with a floating-point
//    value" for the conversion s on a number (two blanks before "with");
//  - std::runtime_error "FormatData: For the unit '<unit>' with the format
//    '<formatText>', the key: '<key>' is invalid." for a key the value does not
//    offer (the key as its character when printable, else its decimal code);
//  - std::out_of_range when the specifier holds no field list.
// What was written before a failure stays on the stream.

#include "orvel/format/FormatDataSpecifier.h"

#include <array>
#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace orvel {

void printFormatDataValue(std::ostream& out, const FormatFlag& flag, double value);
void printFormatDataValue(std::ostream& out, const FormatFlag& flag, int value);
void printFormatDataValue(std::ostream& out, const FormatFlag& flag, long value);
void printFormatDataValue(std::ostream& out, const FormatFlag& flag, const std::string& text);

/// The key error of a field: "FormatData: For the unit '" ... "' is invalid.".
[[noreturn]] void throwInvalidKey(const char* unitName, const FormatFlag& flag);

/// One (key, component) pair of a value printed field by field.
struct FormatComponent {
    enum class Kind : unsigned char { Integer, Decimal, Text };

    char key;
    Kind kind;
    long integer;
    double decimal;
    std::string_view text;

    static constexpr FormatComponent integerOf(char key, long value) noexcept {
        return {key, Kind::Integer, value, 0.0, {}};
    }
    static constexpr FormatComponent decimalOf(char key, double value) noexcept {
        return {key, Kind::Decimal, 0, value, {}};
    }
    static constexpr FormatComponent textOf(char key, std::string_view value) noexcept {
        return {key, Kind::Text, 0, 0.0, value};
    }
};

/// True when some numeric component is below 0 (-0.0 and NaN are not; texts never are).
bool isNegative(const FormatComponent* components, std::size_t count) noexcept;

/// Writes the one sign of a value of several components and clears the + flag of
/// every field of `flags`: "-" when the value is negative, else "+" when some
/// field had the + flag, else nothing. When a sign is written and `signTakesWidth`
/// is set, the first field's width is lowered by one.
void printSign(std::ostream& out, bool signTakesWidth, std::vector<FormatFlag>& flags,
               const FormatComponent* components, std::size_t count);

/// Writes one field with the first component whose key is the field's key; the
/// key error naming `unitName` when none has it. Under `absolute`, integers are
/// written as their absolute value and decimals with their sign bit cleared.
void printValueMatchFlag(std::ostream& out, bool absolute, const FormatFlag& flag, const char* unitName,
                         const FormatComponent* components, std::size_t count);

/// Writes a whole value with one field list (the first of a specifier, or one
/// coordinate's list).
void printFormatData(std::ostream& out, const std::vector<FormatFlag>& flags,
                     const FormatComponent* components, std::size_t count, const char* unitName,
                     bool withSign, bool signTakesWidth);

/// Writes a whole value with the first field list of `specifier`.
inline void printFormatData(std::ostream& out, const FormatDataSpecifier& specifier,
                            const FormatComponent* components, std::size_t count, const char* unitName,
                            bool withSign, bool signTakesWidth) {
    printFormatData(out, specifier.getFlags(0), components, count, unitName, withSign, signTakesWidth);
}

template <std::size_t N>
void printFormatData(std::ostream& out, const std::vector<FormatFlag>& flags,
                     const std::array<FormatComponent, N>& components, const char* unitName, bool withSign,
                     bool signTakesWidth) {
    printFormatData(out, flags, components.data(), N, unitName, withSign, signTakesWidth);
}

template <std::size_t N>
void printFormatData(std::ostream& out, const FormatDataSpecifier& specifier,
                     const std::array<FormatComponent, N>& components, const char* unitName, bool withSign,
                     bool signTakesWidth) {
    printFormatData(out, specifier.getFlags(0), components.data(), N, unitName, withSign, signTakesWidth);
}

} // namespace orvel
