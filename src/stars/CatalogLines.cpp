// Fixed-column catalogue lines.
#include "stars/CatalogLines.h"

#include <cstdlib>
#include <istream>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvel::internal {

void forEachCatalogLine(std::istream& in, std::size_t maxChars, std::size_t minChars,
                        const std::function<void(char* text, std::size_t length)>& onLine) {
    std::vector<char> buffer(maxChars + 1);
    for (long lineNumber = 1;; ++lineNumber) {
        // The stream's exceptions are on: the read past the last line ends the loop, and a line longer than
        // maxChars fails the stream.
        in.getline(buffer.data(), static_cast<std::streamsize>(buffer.size()));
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

} // namespace orvel::internal
