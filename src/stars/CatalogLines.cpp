// Fixed-column catalogue lines.
#include "stars/CatalogLines.h"

#include "orvel/config/IORecusiveError.h"

#include <cstdlib>
#include <cstring>
#include <ios>
#include <istream>
#include <stdexcept>
#include <vector>

namespace orvel::internal {

namespace {

std::size_t nulByteColumn(const char* text, std::size_t length) {
    const void* nul = std::memchr(text, '\0', length);
    return nul == nullptr ? 0 : static_cast<std::size_t>(static_cast<const char*>(nul) - text) + 1;
}

std::string nulByteMessage(std::size_t lineNumber, std::size_t column) {
    return "line " + std::to_string(lineNumber) + " holds a NUL byte at column " + std::to_string(column) +
           "; a catalogue line is text";
}

// A line that did not fit the buffer: getline has stored maxChars characters and failed the stream without
// reaching a line end or the end of the file.
bool isTooLong(const std::istream& in, std::size_t maxChars) {
    return !in.eof() && static_cast<std::size_t>(in.gcount()) == maxChars;
}

void refuseNul(const char* text, std::size_t length, long lineNumber) {
    if (const std::size_t column = nulByteColumn(text, length))
        throw std::runtime_error(nulByteMessage(static_cast<std::size_t>(lineNumber), column));
}

} // namespace

void refuseNulByte(const std::string& path, const std::string& line, std::size_t lineNumber) {
    if (const std::size_t column = nulByteColumn(line.data(), line.size()))
        throw std::runtime_error("In the file '" + path + "' : " + nulByteMessage(lineNumber, column));
}

void forEachCatalogLine(std::istream& in, const std::string& path, std::size_t maxChars, std::size_t minChars,
                        const std::function<void(char* text, std::size_t length)>& onLine) {
    std::vector<char> buffer(maxChars + 1);
    for (long lineNumber = 1;; ++lineNumber) {
        // The stream's exceptions are on: the read past the last line ends the loop (the file helpers take
        // an end-of-file failure as the normal end), and a line longer than maxChars fails the stream.
        try {
            in.getline(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        } catch (const std::ios_base::failure& failure) {
            if (!isTooLong(in, maxChars))
                throw;
            refuseNul(buffer.data(), maxChars, lineNumber); // a binary file says more by its NUL byte
            throw IORecusiveError("Open data, of the file: '" + path + "', fails : line " +
                                      std::to_string(lineNumber) + " is longer than " +
                                      std::to_string(maxChars) + " characters (" + failure.code().message() +
                                      ")",
                                  failure.code());
        }
        std::size_t length = static_cast<std::size_t>(in.gcount());
        if (length > 0 && !in.eof())
            --length; // the line end was extracted and counted
        if (length > 0 && buffer[length - 1] == '\r')
            --length; // the CR of a CR LF line end
        buffer[length] = '\0';
        if (length == 0) {
            if (in.eof())
                return;
            continue;
        }
        refuseNul(buffer.data(), length, lineNumber);
        if (length < minChars)
            throw std::runtime_error("line " + std::to_string(lineNumber) + " has " + std::to_string(length) +
                                     " characters, fewer than the " + std::to_string(minChars) +
                                     " that its fields need");
        onLine(buffer.data(), length);
        if (in.eof())
            return;
    }
}

double realAtColumn(const char* line, int column) {
    return std::strtod(line + column - 1, nullptr);
}

int integerAtColumn(const char* line, int column) {
    return static_cast<int>(std::strtol(line + column - 1, nullptr, 10));
}

std::string inFileAtLine(const std::string& path, std::size_t lineNumber, const char* message) {
    return "In the file '" + path + "' : line " + std::to_string(lineNumber) + ": " + message;
}

} // namespace orvel::internal
