#include "orvel/engine/Factory.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "orvel/engine/KeyList.h"

namespace orvel {
namespace {

using IntFactory = Factory<int, std::function<int(int)>, std::string>;

TEST(BuildStringFromKeysMap, ListsKeysInMapOrderBetweenQuotes) {
    EXPECT_EQ(buildStringFromKeysMap(std::map<std::string, int>{}), "[  ]");
    EXPECT_EQ(buildStringFromKeysMap(std::map<std::string, int>{{"b", 1}}), "[ 'b' ]");
    EXPECT_EQ(buildStringFromKeysMap(std::map<std::string, int>{{"b", 1}, {"a", 2}, {"c", 3}}),
              "[ 'a', 'b', 'c' ]");
}

TEST(Factory, FirstRegistrationOfAKeyWins) {
    IntFactory factory;
    EXPECT_TRUE(factory.add("x", [](int v) { return v + 1; }));
    EXPECT_FALSE(factory.add("x", [](int v) { return v + 100; }));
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
}

} // namespace
} // namespace orvel
