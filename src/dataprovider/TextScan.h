#pragma once
// Hand-written classifiers of the lines of the numeric text files.
//
// Each one decides exactly what its regular expression (ECMAScript grammar,
// the "C" character classes) decides, in one left-to-right pass: the standard
// library's regex matcher recurses once per character and overflows the stack
// on lines of some 30 000 characters, so the readers never run a regex on a
// line they read. White space is the "C" set (blank, \t, \n, \v, \f, \r).

#include <cstddef>
#include <string>
#include <string_view>

namespace orvel::internal {

/// The longest line, in characters (line feed excluded), that the numeric
/// text readers accept; the shipped files have lines of at most 200.
constexpr std::size_t kMaxTextLineLength = 4096;

bool isAsciiSpace(char c) noexcept;

/// The end of the number of [\+-]?\d+(\.\d+)?([Ee][\+-]?\d+)? that starts at
/// `at` (greedy, as the regex takes it), or std::string_view::npos.
std::size_t numberEnd(std::string_view line, std::size_t at) noexcept;

/// The number of non-overlapping matches of that number pattern, searched left to right.
int countNumbers(std::string_view line) noexcept;

/// Whether the whole line matches ^((^|\s+)<number>)+\s*$: one or more numbers,
/// each at the start of the line or after white space, optional white space at the end.
bool isNumberLine(std::string_view line) noexcept;

/// Whether the line is white space only (^\s*$).
bool isBlankLine(std::string_view line) noexcept;

/// The position after the white space that starts the line, when what follows
/// begins with `prefix` (ASCII letters compared without case); npos otherwise.
std::size_t afterSpacesAndPrefixNoCase(std::string_view line, std::string_view prefix) noexcept;

} // namespace orvel::internal
