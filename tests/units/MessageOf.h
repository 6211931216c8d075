#pragma once
// The message of the std::runtime_error (or derived) a call throws, for tests
// that compare the full text of the units' messages.

#include <stdexcept>
#include <string>

namespace orvel::test {

/// The what() of the std::runtime_error thrown by f, or "<no exception>"
/// when f returns; any other exception passes through.
template <typename F> std::string messageOf(F&& f) {
    try {
        f();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "<no exception>";
}

} // namespace orvel::test
