#pragma once
// Reading of fixed-column catalogue lines, shared by the star catalogue readers.
//
// forEachCatalogLine reads `in` line by line into a buffer of maxChars + 1
// characters (maxChars, the line end not counted, then a terminating zero). A
// longer line makes the stream fail, which the file helpers report as the I/O
// error of the file. The CR of a CR LF line end is dropped. An empty line is skipped. A line shorter than
// minChars is refused with a std::runtime_error naming the line number (the file helpers add the file), so
// that no field is ever read past the end of its line. A last line without a line end is read like the
// others.
#include <cstddef>
#include <functional>
#include <iosfwd>

namespace orvel::internal {

/// Calls onLine(text, length) for each accepted line; `text` is zero-terminated and may be written to.
void forEachCatalogLine(std::istream& in, std::size_t maxChars, std::size_t minChars,
                        const std::function<void(char* text, std::size_t length)>& onLine);

/// The number written at the 1-based column of a zero-terminated line, read as atof reads it (leading
/// blanks skipped, reading stops at the first character that cannot continue the number, no number
/// reads 0).
double realAtColumn(const char* line, int column);

/// The same for an integer, read as atoi reads it.
int integerAtColumn(const char* line, int column);

} // namespace orvel::internal
