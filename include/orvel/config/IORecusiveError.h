#pragma once
// IORecusiveError: the failure of a file stream, already reported with its path.
//
// Thrown by the file helpers (FileAccess.h) when a file cannot be opened, read
// or written. Its type marks the error as final: a helper that meets it while
// reading another file lets it pass unchanged, so the caller learns which file
// of a nested read failed, without further prefixes.

#include <ios>
#include <string>
#include <system_error>

namespace orvel {
namespace internal {

class IORecusiveError : public std::ios_base::failure {
public:
    /// message: the text built by errorMsg; code: the code of the stream failure caught.
    IORecusiveError(const std::string& message, const std::error_code& code)
        : std::ios_base::failure(message, code) {}
};

} // namespace internal
} // namespace orvel
