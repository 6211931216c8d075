#pragma once
// FormatDataSpecifier: the parsed form of the format strings of one value.
//
// A value of one component (a number, an angle, a duration, a date) takes one
// format string; a value of several coordinates (a position, a pair of angle
// differences) takes one string per coordinate. Each string is parsed once
// into its list of FormatFlag and its list of (key, precision) pairs, one pair
// per field, the precision being the field's own or, when it gives none, 0 for
// the conversion d and 6 for the others.
//
// Grammar of a field (ECMAScript):
//     ([^%]*)%(\+?)(0?)(\d*)(?:\.(\d+))?([defc])(.)([^%]*)
// groups: prefix, '+' flag, '0' flag, width, precision, conversion, key, suffix.
// A string is a row of fields when it matches ^(?:field)+$ as a whole.
// The grammar leaves no choice to backtracking, so the parser scans the string
// left to right and finds exactly the groups and the verdict of the patterns,
// on strings of any length (the standard library's matcher recurses once per
// character and overflows the stack on strings of some 100 000 characters).
// The patterns themselves are offered for callers that test texts with them.
//
// A flag quotes at most 256 characters of its tail (then "..."), so memory
// stays linear in the length of a string of many fields.
//
// Throws (nothing of a failed specifier survives):
//  - std::runtime_error "FormatData: invalid format string: '<s>'" for a
//    non-empty string that is not a row of fields, when the first string of
//    the list holds no "%s";
//  - std::runtime_error "The format of FormatData for a string should contain
//    only one element" for a text format in a list of several strings;
//  - std::out_of_range "FormatData: the width <digits> (<n> digits) of field
//    <k> is larger than 2147483647 in the format string '<s>'" ("precision"
//    likewise) for a width or precision beyond a 32-bit int; a long number
//    shows its first 20 digits and "...", the string is quoted as a flag's.
//
// Values only: a copy holds the same lists (they are immutable once parsed, so
// copies share them); the two patterns are built on first use and only read
// afterwards, so specifiers may be used and copied on any thread.

#include "orvel/format/FormatFlag.h"

#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace orvel {

using FormatKeyPrecisions = std::vector<std::pair<char, int>>;

class FormatDataSpecifier {
public:
    /// Parses every string of the list, in order.
    explicit FormatDataSpecifier(const std::vector<std::string>& formats);

    /// Parses the one-string list holding `format`; a null pointer is refused as
    /// std::string refuses it (std::logic_error).
    FormatDataSpecifier(const char* format);

    /// A specifier holding exactly one copy of `flags` and no key list (what a printer
    /// uses to print one component of a larger value with that component's own fields).
    static FormatDataSpecifier fromFlags(const std::vector<FormatFlag>& flags);

    /// The flag list of format string i; std::out_of_range when there is none.
    const std::vector<FormatFlag>& getFlags(int i) const;

    /// The (key, precision) list of format string i; std::out_of_range when there is none.
    const FormatKeyPrecisions& getKeyPrecisions(int i) const;

    /// All flag lists and all key lists, one per format string.
    const std::vector<std::vector<FormatFlag>>& flags() const noexcept { return lists_->flags; }
    const std::vector<FormatKeyPrecisions>& keyPrecisions() const noexcept { return lists_->keyPrecisions; }

    /// The number of format strings (flag lists).
    std::size_t size() const noexcept { return lists_->flags.size(); }

    /// The field pattern; built once, on first use.
    static const std::regex& singleFormat();
    /// The whole-string pattern: ^(?: field )+$; built once, on first use.
    static const std::regex& isValidFormat();

private:
    struct Lists {
        std::vector<std::vector<FormatFlag>> flags;
        std::vector<FormatKeyPrecisions> keyPrecisions;
    };
    explicit FormatDataSpecifier(std::shared_ptr<const Lists> lists) : lists_(std::move(lists)) {}

    // The parsed lists never change after parsing, so copies share them: copying a
    // specifier (each FormatData holds one) costs no allocation.
    std::shared_ptr<const Lists> lists_;
};

/// The rounding target of one component: (most significant printed key, least
/// significant printed key, precision of the field that prints the latter).
using UnitPrecision = std::tuple<char, char, int>;

/// Finds the rounding target of a component. `priority` lists the keys that can
/// print the component, from the most to the least significant (a round priority
/// such as "dims"); `keys` is one (key, precision) list of a specifier.
/// The least significant key is the last letter of the priority carried by some
/// pair, with the precision of the first pair that carries it; the most
/// significant key is the first such letter. Returns nothing when no letter of
/// the priority is carried (also for an empty priority or key list). Never throws.
std::optional<UnitPrecision> getUnitPrecision(const std::vector<char>& priority,
                                              const FormatKeyPrecisions& keys);

} // namespace orvel
