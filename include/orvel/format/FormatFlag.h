#pragma once
// FormatFlag: one parsed field of a value format string.
//
// A format string is a row of fields such as "%3dd %2dm %5.2fs "; each field
// writes one component of a value, chosen by the key letter that follows the
// conversion letter ("%5.2fs": conversion f, key s, the seconds). A FormatFlag
// holds one such field; printers work on copies of it.
//
// The empty flag (conversion 0) is the parse of an empty format string: it
// prints nothing. A text format (one that holds "%s") gives one flag whose key
// and conversion are both 's'.

#include <string>

namespace orvel {

struct FormatFlag {
    /// The format text from the start of this field to the end of its string; quoted in messages.
    /// A tail longer than 256 characters keeps its first 256 followed by "..." (memory stays
    /// linear in the length of strings of many fields).
    std::string formatText;
    /// Literal text before the field's '%' (only the first field of a string can have one).
    std::string prefix;
    /// Literal text after the key letter, up to the next '%' or the end of the string.
    std::string suffix;
    /// Minimum width of the written value; -1 when none is given.
    int width = -1;
    /// Decimals after the point for e and f, significant digits for c; -1 when none is given.
    int precision = -1;
    /// The component written: N number, T Julian day, d h m i s sexagesimal, Y M D h m s z Z dates.
    char key = 0;
    /// d, e, f or c; s in a text format; 0 in the empty flag.
    char conversion = 0;
    /// The field has the 0 flag: zeros between the sign and the digits.
    bool zeroPad = false;
    /// The field has the + flag: a '+' before non-negative values.
    bool plusSign = false;

    /// True for the empty flag, which prints nothing.
    bool isEmpty() const noexcept { return conversion == 0; }
};

} // namespace orvel
