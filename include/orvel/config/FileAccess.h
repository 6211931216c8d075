#pragma once
// File access helpers: every configuration and data file is opened, read and
// written through these functions, so that a file error has one of two forms.
//
// 1. A failure of the stream itself (the file cannot be opened, a read or a
//    write fails) is an internal::IORecusiveError whose message is
//    errorMsg("Open data" or "Write data", path, ...). A path to read that
//    names no regular file (a directory, a FIFO, a device) is refused before
//    it is opened: "Open data, of the file: '<path>', fails : not a regular
//    file (it is a FIFO)" (opening a FIFO would block for ever).
// 2. A std::runtime_error raised by the code that interprets the contents is
//    repeated as a plain std::runtime_error "In the file '<path>' : <message>".
// Every other exception (logic errors, out-of-range errors, an IORecusiveError
// of a file opened by the reading function) passes unchanged.

#include <filesystem>
#include <functional>
#include <ios>
#include <iosfwd>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "orvel/config/IORecusiveError.h"

namespace orvel {

namespace internal {

template <class T> struct NonDeduced { using type = T; };

/// Throws IORecusiveError "<action>, of the file: '<path>', fails : not a regular
/// file (it is <kind>)", the kind ("a directory", "a FIFO", ...) named after type.
[[noreturn]] void throwNotRegularFile(const std::string& path, const std::string& action,
                                      std::filesystem::file_type type);

/// The non-template core of openAndRead: opens path, calls read(stream) and
/// turns the failures into the two forms above.
void openAndReadStream(const std::string& path, const std::function<void(std::istream&)>& read,
                       std::optional<std::ios_base::openmode> mode);

} // namespace internal

/// Opens path for reading, only a regular file and the very file checked (the
/// mode, text or binary, reads alike on POSIX), with the stream's exceptions
/// enabled, and calls reader(stream, target). A read past the end of the file
/// ends the reading normally: the reading function needs no end-of-file test.
/// target keeps what was read before a failure.
/// Throws internal::IORecusiveError ("Open data") for a stream failure, a
/// std::runtime_error with the file prefix for a runtime error of the reader.
template <class T>
void openAndRead(const std::string& path,
                 const std::function<void(std::istream&, typename internal::NonDeduced<T>::type&)>& reader,
                 T& target, std::optional<std::ios_base::openmode> mode) {
    internal::openAndReadStream(
        path, [&reader, &target](std::istream& in) { reader(in, target); }, mode);
}

/// Creates or truncates path and calls writer(stream). A stream failure is an
/// internal::IORecusiveError ("Write data"); other exceptions pass unchanged.
/// A file partly written before a failure is left as it is.
void openAndWrite(const std::string& path, std::function<void(std::ostream&)> writer);

/// The message of an I/O error: action, ", of the file: '", path, "', fails : ",
/// the platform's text for errorNumber (empty when it gives none), " (", the
/// message of error's code, ")".
std::string errorMsg(const std::string& action, const std::string& path, const std::system_error& error,
                     int errorNumber);

/// The whole contents of a text file (an empty file gives an empty string).
std::string getDataFromFileAsString(const std::string& path);

/// The lines of a text file, in order, without their line feeds. A last line
/// without a line feed is kept; a final line feed adds no empty line.
std::vector<std::string> getDataFromFileAsVectorString(const std::string& path);

/// The same as getDataFromFileAsVectorString.
std::vector<std::string> getDataFromFile(const std::string& path);

} // namespace orvel
