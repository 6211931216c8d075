/*
 * Turns numbers and keyed components into text on a stream, one field per format flag. A value
 * made of several components goes through printFormatData, which writes the prefix, settles one
 * sign for the whole value if asked, and then looks up the component for each flag by key. Numbers
 * end in writeNumber, which leaves ordinary sizes to the stream and builds very wide or very
 * precise ones by hand. The sign has to be settled before the fields, because it removes their own
 * signs and can narrow the first one.
 */
#include "orvel/format/FormatField.h"

#include "orvel/format/StateSaver.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iomanip>
#include <sstream>
#include <stdexcept>

namespace orvel {

namespace {

// The stream's own number output pads and converts in a stack buffer as large as
// the width and, for doubles, the precision; beyond these the text is built here.
constexpr std::streamsize kMaxStreamWidth = 4096;
// Every digit of a double beyond 1100 decimals (fixed) or significant digits
// (scientific) is a zero: the exact expansion of a double is never longer.
constexpr std::streamsize kMaxStreamPrecision = 1100;

// Sends the run in blocks of at most 256 characters, so a huge width needs no buffer of its own
// size: 600 characters go out as 256, 256 and 88. A zero or negative count writes nothing, and a
// stream that fails ends the loop early.
void writeRepeated(std::ostream& out, char c, std::streamsize count) {
    char block[256];
    std::fill(std::begin(block), std::end(block), c);
    while (count > 0 && out) {
        const std::streamsize n = std::min<std::streamsize>(count, sizeof block);
        out.write(block, n);
        count -= n;
    }
}

// Writes `value` as the stream would with its current flags, width, precision and
// fill, without asking the stream for buffers of the width's or precision's size.
template <typename Number>
void writeLargeField(std::ostream& out, Number value) {
    const std::ios::fmtflags flags = out.flags();
    // Reading the width also resets it to 0, as the stream's own number output does, so text
    // written after the number is not padded.
    const std::streamsize width = out.width(0);
    const std::streamsize precision = out.precision();
    std::ostringstream body;
    body.imbue(out.getloc());
    // The alignment bits are dropped and the width of body stays 0, so text holds the bare number
    // and the padding is added below.
    body.flags(flags & ~std::ios::adjustfield);
    body.precision(std::min(precision, kMaxStreamPrecision));
    body << value;
    std::string text = body.str();

    // Zeros the capped precision left out, and where they go.
    std::streamsize zeros = 0;
    std::size_t zerosAt = text.size();
    const std::ios::fmtflags floatField = flags & std::ios::floatfield;
    // Zeros are owed only where the precision counts digits after the point, in fixed and
    // scientific form. Infinity and NaN have no digits to extend. With fixed and precision 1105,
    // body prints 1100 decimals and zeros becomes 5.
    if (std::is_floating_point<Number>::value && precision > kMaxStreamPrecision &&
        std::isfinite(static_cast<double>(value)) &&
        (floatField == std::ios::fixed || floatField == std::ios::scientific)) {
        zeros = precision - kMaxStreamPrecision;
        // In scientific form the missing zeros belong to the mantissa, so they go in just before
        // the exponent letter; appended at the end they would change the exponent.
        if (floatField == std::ios::scientific)
            zerosAt = text.find_first_of("eE");
    }
    const std::streamsize length = static_cast<std::streamsize>(text.size()) + zeros;
    const std::streamsize pad = width > length ? width - length : 0;
    const std::ios::fmtflags adjust = flags & std::ios::adjustfield;
    std::size_t head = 0; // characters written before internal padding
    // Internal alignment pads between sign and digits. For -5 in width 5000, head is 1: the minus
    // goes out, then 4998 fill characters, then the 5.
    if (adjust == std::ios::internal && !text.empty() && (text[0] == '+' || text[0] == '-'))
        head = 1;
    // Right alignment is the stream's default when no adjust bit is set, so it is recognised as
    // neither left nor internal.
    if (adjust != std::ios::left && adjust != std::ios::internal)
        writeRepeated(out, out.fill(), pad);
    out.write(text.data(), static_cast<std::streamsize>(head));
    if (adjust == std::ios::internal)
        writeRepeated(out, out.fill(), pad);
    out.write(text.data() + head, static_cast<std::streamsize>(zerosAt - head));
    writeRepeated(out, '0', zeros);
    out.write(text.data() + zerosAt, static_cast<std::streamsize>(text.size() - zerosAt));
    if (adjust == std::ios::left)
        writeRepeated(out, out.fill(), pad);
}

// Chooses between the stream and writeLargeField. Both limits are inclusive for the stream: width
// 4096 still goes to it, 4097 does not. Precision counts only for floating-point types, since it
// does not affect how an integer prints.
template <typename Number>
void writeNumber(std::ostream& out, Number value) {
    if (out.width() > kMaxStreamWidth ||
        (std::is_floating_point<Number>::value && out.precision() > kMaxStreamPrecision))
        writeLargeField(out, value);
    else
        out << value;
}

// Sets the number base or floating-point notation for the conversion letter. An unlisted letter
// leaves the stream's present notation in force, and 's' throws before the field is written.
void applyConversion(std::ostream& out, char conversion) {
    switch (conversion) {
    case 'd':
        out << std::dec;
        break;
    case 'e':
        out << std::scientific;
        break;
    case 'f':
        out << std::fixed;
        break;
    case 's':
        throw std::runtime_error("Format '%s' is incompatible  with a floating-point value");
    default:
        break;
    }
}

template <typename Integer>
void printIntegerField(std::ostream& out, const FormatFlag& flag, int width, bool plus, Integer value) {
    StateSaver saver(out);
    applyConversion(out, flag.conversion);
    // A negative width leaves the stream's current width in place, which is not the same as a
    // width of 0.
    if (width >= 0)
        out.width(width);
    out.precision(flag.precision);
    if (flag.zeroPad) {
        // Internal alignment keeps the zeros behind the sign, so -7 in width 4 gives -007 rather
        // than 00-7.
        out.setf(std::ios::internal, std::ios::adjustfield);
        out.fill('0');
    }
    if (plus)
        out.setf(std::ios::showpos);
    writeNumber(out, value);
    // The number has used up the width by now, so the suffix follows directly and is not counted
    // in the column.
    if (!flag.suffix.empty())
        out << flag.suffix;
}

void printDecimalField(std::ostream& out, const FormatFlag& flag, int width, bool plus, double value) {
    StateSaver saver(out);
    applyConversion(out, flag.conversion);
    if (width >= 0)
        out.width(width);
    // A precision that is given wins. Without one, 'd' means a whole number, so fixed notation
    // with no decimals rounds the value: 2.7 prints as 3. For other letters a negative precision
    // leaves the stream's own precision alone.
    if (flag.precision >= 0) {
        out.precision(flag.precision);
    } else if (flag.conversion == 'd') {
        out.setf(std::ios::fixed, std::ios::floatfield);
        out.precision(0);
    }
    // Zero padding and the plus sign apply to finite values only; infinity would otherwise come
    // out with zeros in front of it. It still gets the width, padded with the current fill.
    if (std::isfinite(value)) {
        if (flag.zeroPad) {
            out.setf(std::ios::internal, std::ios::adjustfield);
            out.fill('0');
        }
        if (plus)
            out.setf(std::ios::showpos);
    }
    writeNumber(out, value);
    if (!flag.suffix.empty())
        out << flag.suffix;
}

// Writes one field with the first component carrying its key, with the width
// and + flag given (the sign step of a several-component value changes both).
void printMatching(std::ostream& out, bool absolute, const FormatFlag& flag, int width, bool plus,
                   const char* unitName, const FormatComponent* components, std::size_t count) {
    // The search stops at the first component whose key matches, so a later one with the same key
    // is ignored. If none matches, including when count is 0, the call ends in throwInvalidKey.
    for (std::size_t i = 0; i < count; ++i) {
        const FormatComponent& c = components[i];
        if (c.key != flag.key)
            continue;
        switch (c.kind) {
        case FormatComponent::Kind::Integer:
            printIntegerField(out, flag, width, plus, absolute && c.integer < 0 ? -c.integer : c.integer);
            return;
        case FormatComponent::Kind::Decimal:
            printDecimalField(out, flag, width, plus, absolute ? std::fabs(c.decimal) : c.decimal);
            return;
        case FormatComponent::Kind::Text:
            // Text is written as it stands: the flag's width, precision, zero padding and sign do
            // not apply to it.
            out << c.text;
            if (!flag.suffix.empty())
                out << flag.suffix;
            return;
        }
    }
    throwInvalidKey(unitName, flag);
}

} // namespace

void printFormatDataValue(std::ostream& out, const FormatFlag& flag, double value) {
    printDecimalField(out, flag, flag.width, flag.plusSign, value);
}

void printFormatDataValue(std::ostream& out, const FormatFlag& flag, int value) {
    printIntegerField(out, flag, flag.width, flag.plusSign, value);
}

void printFormatDataValue(std::ostream& out, const FormatFlag& flag, long value) {
    printIntegerField(out, flag, flag.width, flag.plusSign, value);
}

// Only the suffix of the flag is used for text.
void printFormatDataValue(std::ostream& out, const FormatFlag& flag, const std::string& text) {
    out << text;
    if (!flag.suffix.empty())
        out << flag.suffix;
}

void throwInvalidKey(const char* unitName, const FormatFlag& flag) {
    std::string key;
    // The cast is needed because isprint is undefined for negative char values. A key that cannot
    // be printed appears in the message as its number, so a tab is shown as 9.
    if (std::isprint(static_cast<unsigned char>(flag.key)))
        key.assign(1, flag.key);
    else
        key = std::to_string(static_cast<int>(flag.key));
    throw std::runtime_error(std::string("FormatData: For the unit '") + unitName + "' with the format '" +
                             flag.formatText + "', the key: '" + key + "' is invalid.");
}

// One negative number among the components makes the whole value negative, even if no flag prints
// that component. Text is ignored, and -0.0 and NaN do not count as negative.
bool isNegative(const FormatComponent* components, std::size_t count) noexcept {
    for (std::size_t i = 0; i < count; ++i) {
        const FormatComponent& c = components[i];
        if ((c.kind == FormatComponent::Kind::Integer && c.integer < 0) ||
            (c.kind == FormatComponent::Kind::Decimal && c.decimal < 0.0))
            return true;
    }
    return false;
}

// Writes the common sign and changes the flags to match, so the fields must be printed afterwards
// and with absolute set, or the minus would appear twice. A plus on any flag asks for one on the
// whole value, zero included.
void printSign(std::ostream& out, bool signTakesWidth, std::vector<FormatFlag>& flags,
               const FormatComponent* components, std::size_t count) {
    bool plus = false;
    for (FormatFlag& flag : flags) {
        plus = plus || flag.plusSign;
        flag.plusSign = false;
    }
    bool written = false;
    if (isNegative(components, count)) {
        out << '-';
        written = true;
    } else if (plus) {
        out << '+';
        written = true;
    }
    // The sign uses up one column of the first field: -3 in a zero-padded width of 5 becomes a
    // minus and then 0003 in width 4.
    if (written && signTakesWidth && !flags.empty())
        flags.front().width -= 1;
}

void printValueMatchFlag(std::ostream& out, bool absolute, const FormatFlag& flag, const char* unitName,
                         const FormatComponent* components, std::size_t count) {
    printMatching(out, absolute, flag, flag.width, flag.plusSign, unitName, components, count);
}

void printFormatData(std::ostream& out, const std::vector<FormatFlag>& flags,
                     const FormatComponent* components, std::size_t count, const char* unitName,
                     bool withSign, bool signTakesWidth) {
    // The first flag decides for the whole list: if it is empty, nothing is printed, not even the
    // prefix.
    if (flags.empty() || flags.front().isEmpty())
        return;
    if (!flags.front().prefix.empty())
        out << flags.front().prefix;
    if (!withSign) {
        // Here each field keeps its own sign and plus flag, and its full width.
        for (const FormatFlag& flag : flags)
            printMatching(out, false, flag, flag.width, flag.plusSign, unitName, components, count);
        return;
    }
    // One sign for the whole value (printSign's steps, without copying the fields):
    // no field writes its own, and the sign may take a column of the first width.
    bool plus = false;
    for (const FormatFlag& flag : flags)
        plus = plus || flag.plusSign;
    bool written = true;
    if (isNegative(components, count))
        out << '-';
    else if (plus)
        out << '+';
    else
        written = false;
    // With components -1 and -30, a first width of 2 and a first suffix of a colon, the minus goes
    // out first, the width drops to 1, and the fields add 1: and 30, giving -1:30. Only the local
    // width changes, so the caller's flags can be used again.
    for (std::size_t i = 0; i < flags.size(); ++i) {
        const int width = (i == 0 && written && signTakesWidth) ? flags[i].width - 1 : flags[i].width;
        printMatching(out, true, flags[i], width, false, unitName, components, count);
    }
}

} // namespace orvel
