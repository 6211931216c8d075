// Typed access by key: layer priority, mandatory and optional keys, several
// pairs in one call, presence tests and whole maps.

#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <json/value.h>

#include "config/ReaderOf.h"
#include "config/ThrowMessage.h"
#include "orvel/config/ConfigReader.h"

namespace orvel {

// A record whose reader requires "m", to see refusals from inside a record.
struct WithM {
    // Stays 0 unless the reader below succeeds; "m" must be a JSON number, so true is refused as
    // "should be: double".
    double m = 0;
};

// Declared in WithM's own namespace so that argument-dependent lookup finds it from the
// ConfigReader templates, which are included before it.
ConfigReader& operator>>(ConfigReader& reader, WithM& record) {
    reader.get("m", record.m);
    return reader;
}

namespace {

using test::messageOf;

using test::readerOf;

// readerOf takes the layers from lowest to highest. The search goes from the highest down and
// stops at the first layer that has the key.
TEST(TypedAccess, HighestLayerHavingTheKeyWins) {
    struct Case {
        const char* low;
        const char* high;
        int expected;
    };
    // The second and third cases fall through to the lower layer: {"b": 2} lacks "a", and a null
    // document counts as having no members. In the last, 3.0 decodes as the int 3 because it has
    // no fraction.
    const Case cases[] = {
        {R"({"a": 1})", R"({"a": 2})", 2},
        {R"({"a": 1})", R"({"b": 2})", 1},
        {R"({"a": 1})", "null", 1},
        // The higher layer is never merged: its member is taken whole, even
        // when the lower one would have decoded.
        {R"({"a": 1})", R"({"a": 3.0})", 3},
    };
    for (const Case& c : cases) {
        int value = 0;
        readerOf({c.low, c.high}).get("a", value);
        EXPECT_EQ(value, c.expected) << c.low << " then " << c.high;
    }
    // A higher layer of the wrong type hides a valid lower one.
    int value = 0;
    // The search has already settled on the string "1" when decoding fails, and it does not go
    // back to the lower 1.
    EXPECT_THROW(readerOf({R"({"a": 1})", R"({"a": "1"})"}).get("a", value), std::runtime_error);
}

// The pairs are handled from left to right, each written before the next is looked up, so a failed
// call can leave some destinations changed.
TEST(TypedAccess, SeveralPairsStopAtTheFirstFailure) {
    const ConfigReader reader = readerOf({R"({"a": 1, "c": 3})"});
    // The starting values differ from those in the document, so an untouched variable can be told
    // from a decoded one.
    int a = 0, b = 5, c = 0;
    EXPECT_EQ(messageOf<std::runtime_error>([&] { reader.get("a", a, "b", b, "c", c); }),
              "ConfigReader::get(): missing key 'b'");
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 5);
    // "c" is present with 3, but the missing "b" threw before its turn came.
    EXPECT_EQ(c, 0);

    std::optional<std::string> name;
    // Holds a value beforehand to show that an absent key neither resets an optional nor stops the
    // pairs.
    std::optional<double> accuracy = 2.5;
    bool flag = false;
    readerOf({R"({"flag": true})"}).get("flag", flag, "name", name, "accuracy", accuracy);
    EXPECT_TRUE(flag);
    EXPECT_FALSE(name.has_value());
    EXPECT_EQ(accuracy, 2.5);
}

TEST(TypedAccess, RefusalMessages) {
    // The upper layer holds just "i", so the other keys are found by passing through it to the
    // lower one.
    const ConfigReader reader =
        readerOf({R"({"n": null, "s": "text", "r": {}, "l": [{"m": 1}, {"m": true}]})", R"({"i": 1.5})"});
    struct Case {
        const char* what;
        std::function<void()> call;
        std::string message;
    };
    const Case cases[] = {
        {"missing key",
         [&] {
             int v;
             reader.get("absent", v);
         },
         "ConfigReader::get(): missing key 'absent'"},
        {"missing key with no layer",
         [] {
             std::string v;
             ConfigReader().get("absent", v);
         },
         "ConfigReader::get(): missing key 'absent'"},
        {"wrong type in the highest layer",
         [&] {
             int v;
             reader.get("i", v);
         },
         "invalid type in the Json (should be: int)\n key = i, value = 1.5\n"},
        {"null into an optional",
         [&] {
             // An optional allows the key to be absent, not null. The message names the contained
             // type, bool.
             std::optional<bool> v;
             reader.get("n", v);
         },
         "invalid type in the Json (should be: bool)\n key = n, value = null\n"},
        {"null through getSingle",
         [&] {
             // getSingle reports a missing key by its return value, yet a present value of the
             // wrong type throws just as in get.
             double v = 0;
             reader.getSingle("n", v);
         },
         "invalid type in the Json (should be: double)\n key = n, value = null\n"},
        {"text as a list",
         [&] {
             std::vector<std::string> v;
             reader.get("s", v);
         },
         "invalid type in the Json (should be: json array)\n key = s, value = \"text\"\n"},
        {"record missing its member",
         [&] {
             // The text is built in two steps: the record's own get throws "missing key 'm'", then
             // the decoding of "r" appends its suffix. The suffix says "array" even though r is an
             // object.
             WithM v;
             reader.get("r", v);
         },
         "ConfigReader::get(): missing key 'm'-> in array: r"},
        {"second element of a list of records",
         [&] {
             // The first element decodes and the second fails on true. The suffix names the list's
             // key once and gives no index; it starts a new line because the inner message ends
             // with one.
             std::vector<WithM> v;
             reader.get("l", v);
         },
         "invalid type in the Json (should be: double)\n key = m, value = true\n-> in array: l"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(messageOf<std::runtime_error>(c.call), c.message) << c.what;
}

// An absent key leaves an optional as it was, whether full or empty; a present one overwrites it.
TEST(TypedAccess, OptionalDestinations) {
    const ConfigReader reader = readerOf({R"({"x": 1.5, "n": null})"});
    std::optional<double> held = 3.5, empty;
    reader.get("absent", held);
    reader.get("absent", empty);
    EXPECT_EQ(held, 3.5);
    EXPECT_FALSE(empty.has_value());
    reader.get("x", held);
    EXPECT_EQ(held, 1.5);

    // Null is a present member, refused like any other wrong type.
    std::optional<std::string> text;
    EXPECT_EQ(messageOf<std::runtime_error>([&] { reader.get("n", text); }),
              "invalid type in the Json (should be: string)\n key = n, value = null\n");
    // The refusal came before anything was stored, so the optional is still empty.
    EXPECT_FALSE(text.has_value());
}

// The result tells whether the destination is settled: false for an absent key with a plain
// destination, which keeps its value, and true for an optional one even when the key is absent.
TEST(TypedAccess, GetSingle) {
    const ConfigReader reader = readerOf({R"({"a": 4})"});
    int value = 7;
    EXPECT_FALSE(reader.getSingle("absent", value));
    EXPECT_EQ(value, 7);
    EXPECT_TRUE(reader.getSingle("a", value));
    EXPECT_EQ(value, 4);

    std::optional<bool> flag;
    EXPECT_TRUE(reader.getSingle("absent", flag));
    EXPECT_FALSE(flag.has_value());
    std::optional<int> number = 1;
    EXPECT_TRUE(reader.getSingle("a", number));
    EXPECT_EQ(number, 4);

    std::vector<std::string> list{"kept"};
    // A reader without layers behaves as if the key were missing, and the list is not emptied
    // first.
    EXPECT_FALSE(ConfigReader().getSingle("a", list));
    EXPECT_EQ(list, std::vector<std::string>{"kept"});
}

// Presence depends on the key alone, so a null member counts. Layers that are not objects are
// passed over here, whereas get throws Json::LogicError on an array layer.
TEST(TypedAccess, Contains) {
    EXPECT_TRUE(readerOf({"[1, 2]", R"({"a": 0})"}).contains("a"));
    EXPECT_FALSE(readerOf({"[1, 2]"}).contains("a"));
    EXPECT_TRUE(readerOf({R"({"a": null})"}).contains("a"));
    EXPECT_TRUE(readerOf({R"({"a": 0})", "\"text\""}).contains(std::string("a")));
    EXPECT_FALSE(ConfigReader().contains("a"));
}

TEST(TypedAccess, ContainsPath) {
    struct Case {
        std::vector<const char*> layers;
        bool expected;
    };
    // A path ending in null is present, and a step into a number such as 5 gives false rather than
    // an exception.
    const Case cases[] = {
        {{R"({"a": {"b": null}})"}, true},
        {{R"({"a": 5})"}, false},
        {{R"({"a": {"c": 1}})"}, false},
        {{R"({"a": {"c": 1}})", R"({"a": {"b": 1}})"}, true},
        {{R"({"a": {"c": 1}})", R"({"b": 1})"}, false},
        {{"[1]", R"({"a": {"b": 1}})"}, true},
        {{}, false},
    };
    for (const Case& c : cases) {
        // Documents are streamed in one by one, each becoming the new highest layer; an empty list
        // leaves the reader with no layer.
        ConfigReader reader;
        for (const char* document : c.layers) {
            std::istringstream in(document);
            in >> reader;
        }
        EXPECT_EQ(reader.containsPath({"a", "b"}), c.expected)
            << (c.layers.empty() ? "no layer" : c.layers[0]);
    }
    EXPECT_TRUE(readerOf({R"({"a": 1})"}).containsPath({"a"}));
    // An empty path throws once there is a layer to search. Without layers the answer is false
    // before the path is looked at, as the next check shows.
    EXPECT_THROW(readerOf({"{}"}).containsPath({}), std::out_of_range);
    EXPECT_FALSE(ConfigReader().containsPath({}));
}

TEST(TypedAccess, MapReceivesEveryTopLevelMember) {
    // "x" is in both layers and must arrive as "3", from the higher one.
    ConfigReader reader = readerOf({R"({"x": "1"})", R"({"y": "2", "x": "3"})"});
    std::map<std::string, std::string> map{{"z", "kept"}};
    // Members are added to the map or replace equal keys; the map is not cleared, so "z" survives.
    reader >> map;
    EXPECT_EQ(map, (std::map<std::string, std::string>{{"x", "3"}, {"y", "2"}, {"z", "kept"}}));
}

TEST(TypedAccess, ListIsEmptiedBeforeTheElementsAreAdded) {
    // Longer than the document's list, so an element left over from before would show up.
    std::vector<double> values{9, 9, 9};
    readerOf({R"({"v": [1, 2.5]})"}).get("v", values);
    EXPECT_EQ(values, (std::vector<double>{1, 2.5}));
}

// The array is the higher layer, so it is met before the object holding "a". JsonCpp throws its
// own LogicError when an array is asked for a named member, and that type is not a
// std::runtime_error.
TEST(TypedAccess, NonObjectLayerMetDuringTheSearchIsALogicError) {
    int value = 0;
    EXPECT_THROW(readerOf({R"({"a": 1})", "[1]"}).get("a", value), Json::LogicError);
}

} // namespace
} // namespace orvel
