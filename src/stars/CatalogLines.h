#pragma once
// Reading of fixed-column catalogue lines, shared by the star catalogue readers.
//
// forEachCatalogLine reads `in`, the open stream of the file `path`, line by
// line into a buffer of maxChars + 1 characters (maxChars, the line end not
// counted, then a terminating zero). The CR of a CR LF line end is dropped. An
// empty line is skipped. A last line without a line end is read like the
// others. Lines that the fields cannot be read from end the reading, each with
// its line number:
// - a line longer than maxChars: the I/O error of the file,
//   internal::IORecusiveError "Open data, of the file: '<path>', fails : line
//   <n> is longer than <maxChars> characters (<the stream's failure>)";
// - a line holding a NUL byte (a binary file, or a damaged one): std::runtime_error
//   "line <n> holds a NUL byte at column <c>; a catalogue line is text" (the
//   fields are read as C strings and would end at that byte);
// - a line shorter than minChars: std::runtime_error "line <n> has <length>
//   characters, fewer than the <minChars> that its fields need", so that no
//   field is ever read past the end of its line.
// The file helpers put "In the file '<path>' : " before the runtime errors.
//
// The star-name lists are read whole and cut into fields as strings; their
// readers refuse a NUL byte with refuseNulByte, with the same message.
#include <cstddef>
#include <functional>
#include <iosfwd>
#include <string>

namespace orvel::internal {

/// Calls onLine(text, length) for each accepted line; `text` is zero-terminated and may be written to.
void forEachCatalogLine(std::istream& in, const std::string& path, std::size_t maxChars, std::size_t minChars,
                        const std::function<void(char* text, std::size_t length)>& onLine);

/// The number written at the 1-based column of a zero-terminated line, read as atof reads it (leading
/// blanks skipped, reading stops at the first character that cannot continue the number, no number
/// reads 0).
double realAtColumn(const char* line, int column);

/// The same for an integer, read as atoi reads it.
int integerAtColumn(const char* line, int column);

/// For the readers of whole files of lines: a std::runtime_error "In the file '<path>' : line <lineNumber>
/// holds a NUL byte at column <c>; a catalogue line is text" when `line` holds one.
void refuseNulByte(const std::string& path, const std::string& line, std::size_t lineNumber);

/// "In the file '<path>' : line <lineNumber>: <message>": a decoding error of a line read as a whole file,
/// placed in its file.
std::string inFileAtLine(const std::string& path, std::size_t lineNumber, const char* message);

} // namespace orvel::internal
