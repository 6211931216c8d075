/*
 * Exercises a string-keyed factory with int-to-int lambdas as products. add reports whether the
 * key was new, and checkAndCreate either calls the stored creator with the remaining argument or
 * throws a runtime_error built from the caller's context, the quoted key and the known keys. Each
 * test builds its own factory, so no registration carries over.
 */
#include "orvel/engine/Factory.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace orvel {
namespace {

using IntFactory = Factory<int, std::function<int(int)>, std::string>;

TEST(Factory, FirstRegistrationOfAKeyWins) {
    IntFactory factory;
    EXPECT_TRUE(factory.add("x", [](int v) { return v + 1; }));
    EXPECT_FALSE(factory.add("x", [](int v) { return v + 100; }));
    // Calling with 1 tells the creators apart: the kept one gives 2, the refused one would give
    // 101.
    EXPECT_EQ(factory.checkAndCreate("ctx", "x", 1), 2);
    EXPECT_EQ(factory.getCreators().size(), 1u);
}

TEST(Factory, UnknownKeyNamesContextKeyAndRegisteredKeys) {
    IntFactory factory;
    factory.add("beta", [](int v) { return v; });
    factory.add("alpha", [](int v) { return v; });
    try {
        factory.checkAndCreate("In Something::create :", "Alpha", 0);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "In Something::create : 'Alpha'. Possible values : [ 'alpha', 'beta' ]");
    }
    // A key that is no valid UTF-8 is quoted with U+FFFD for each byte that begins no character.
    try {
        factory.checkAndCreate("ctx",
                               "a\xC3"
                               "b\x80",
                               0);
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "ctx 'a\xEF\xBF\xBD"
                               "b\xEF\xBF\xBD'. Possible values : [ 'alpha', 'beta' ]");
    }
}

} // namespace
} // namespace orvel
