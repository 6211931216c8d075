#pragma once
// Helpers for tests that compare the full text of an exception.

#include <exception>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include <gtest/gtest.h>

namespace orvel::test {

/// The message of the exception of type E (or derived) thrown by f; a test
/// failure when f throws nothing.
template <class E, class F> std::string messageOf(F&& f) {
    try {
        f();
    } catch (const E& error) {
        return error.what();
    }
    ADD_FAILURE() << "no exception thrown";
    return {};
}

/// The message of the std::runtime_error thrown by f, which must be of that
/// very type, not a derived one (a test failure otherwise, or when f throws
/// nothing).
template <class F> std::string plainRuntimeErrorOf(F&& f) {
    try {
        f();
    } catch (const std::runtime_error& error) {
        EXPECT_EQ(typeid(error), typeid(std::runtime_error)) << error.what();
        return error.what();
    }
    ADD_FAILURE() << "no exception thrown";
    return {};
}

/// The dynamic type of the exception thrown by f, or typeid(void) when none.
template <class F> const std::type_info& thrownType(F&& f) {
    try {
        f();
    } catch (const std::exception& error) {
        return typeid(error);
    } catch (...) {
        return typeid(int);
    }
    return typeid(void);
}

} // namespace orvel::test
