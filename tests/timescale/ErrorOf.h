#pragma once
// The message of the exception a call throws, for tests that compare the full
// text of the time-scale messages.

#include <exception>
#include <string>

namespace orvel::test {

/// The what() of the std::exception thrown by f, or "<no error>" when f returns.
template <class F> std::string errorOf(F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "<no error>";
}

} // namespace orvel::test
