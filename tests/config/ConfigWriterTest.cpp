// The writer: printed layout, member order, numbers, escapes, nested values,
// whole-value replacements, the bridges to the reader, and round trips.

#include "orvel/config/ConfigWriter.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "config/ThrowMessage.h"
#include "orvel/config/ConfigReader.h"
#include "orvel/config/IORecusiveError.h"
#include "orvel/coordinates/NaifIdBody.h"

namespace orvel {

// A record written and read back by its own operators.
struct Station {
    std::string name;
    double height_km = 0;
    std::vector<int> bodies;
    // An empty value here leads to no "active" member in the text at all, rather than a null one.
    std::optional<bool> active;
};

// One set call takes names and values in alternation. The order given here does not reach the
// text, since members print sorted by name: active, bodies, height, name.
ConfigWriter& operator<<(ConfigWriter& writer, const Station& station) {
    writer.set("name", station.name, "height", station.height_km, "bodies", station.bodies, "active",
               station.active);
    return writer;
}

// The names must match those of the writing operator. A text without "active" is accepted and
// leaves the optional empty, which the round trip below depends on.
ConfigReader& operator>>(ConfigReader& reader, Station& station) {
    reader.get("name", station.name, "height", station.height_km, "bodies", station.bodies, "active",
               station.active);
    return reader;
}

// Its operator sets nothing, so a nested Silent shows what a value that writes no member becomes:
// an empty object.
struct Silent {};
ConfigWriter& operator<<(ConfigWriter& writer, const Silent&) {
    return writer;
}

namespace {

using test::messageOf;

// The result includes the line feed that ends the printed text, so each expected string closes
// with one.
std::string text(const ConfigWriter& writer) {
    std::ostringstream out;
    out << writer;
    return out.str();
}

// Extracting one document gives the reader a single layer; a further extraction into the same
// reader would add a second.
ConfigReader readerOf(const std::string& document) {
    ConfigReader reader;
    std::istringstream in(document);
    in >> reader;
    return reader;
}

TEST(ConfigWriter, Layout) {
    EXPECT_EQ(text(ConfigWriter()), "{}\n");

    // A container with elements starts on its own line, which leaves a space after the colon
    // before the line feed. Empty ones stay on the line of their name as {} or [].
    ConfigWriter vector;
    vector.set("v", std::vector<int>{1, 2});
    EXPECT_EQ(text(vector), "{\n  \"v\" : \n  [\n    1,\n    2\n  ]\n}\n");

    ConfigWriter inner;
    inner.set("x", 1);
    ConfigWriter outer;
    outer.set("b", inner, "a", ConfigWriter(), "c", std::vector<std::string>{});
    EXPECT_EQ(text(outer), "{\n  \"a\" : {},\n  \"b\" : \n  {\n    \"x\" : 1\n  },\n  \"c\" : []\n}\n");
}

TEST(ConfigWriter, MembersAreOrderedByNameAndReplaced) {
    ConfigWriter writer;
    writer.set("b", 1);
    writer.set("a", 1);
    // Setting an existing name replaces its value even when the kind changes, here from a number
    // to a string.
    writer.set("a", std::string("second"));
    // Names compare by byte, so "B" (0x42) comes before "a" (0x61).
    writer.set("B", true);
    EXPECT_EQ(text(writer), "{\n  \"B\" : true,\n  \"a\" : \"second\",\n  \"b\" : 1\n}\n");
}

TEST(ConfigWriter, Numbers) {
    struct Case {
        double value;
        const char* text;
    };
    // Reals print with up to 17 significant digits, enough to read back the same double, hence the
    // long form of 0.1. A whole real keeps ".0", which tells it from an integer. JSON has no NaN
    // or infinity: NaN becomes null, and an infinity becomes a number too large for a double.
    const Case reals[] = {
        {0.1, "0.10000000000000001"},
        {2.0, "2.0"},
        {-0.0, "-0.0"},
        {1e300, "1.0000000000000001e+300"},
        {std::nan(""), "null"},
        {std::numeric_limits<double>::infinity(), "1e+9999"},
        {-std::numeric_limits<double>::infinity(), "-1e+9999"},
    };
    for (const Case& c : reals) {
        ConfigWriter writer;
        writer.set("x", c.value);
        EXPECT_EQ(text(writer), std::string("{\n  \"x\" : ") + c.text + "\n}\n") << c.text;
    }
    ConfigWriter integers;
    // 4294967295 does not fit a 32-bit int, so it shows that unsigned values keep their sign and
    // range. The body is written as its plain integer.
    integers.set("i", 2, "u", 4294967295u, "n", -7, "body", NaifIdBody(399));
    EXPECT_EQ(text(integers), "{\n  \"body\" : 399,\n  \"i\" : 2,\n  \"n\" : -7,\n  \"u\" : 4294967295\n}\n");
}

TEST(ConfigWriter, StringsAreEscapedToAscii) {
    ConfigWriter writer;
    // The two-byte character is U+00E9, one escape. The four-byte one is U+1D11E, beyond 16 bits,
    // so it takes a surrogate pair: less 0x10000 it is 0xD11E, whose upper bits give d834 and
    // lower ten bits dd1e.
    writer.set("s", "\xc3\xa9 \xf0\x9d\x84\x9e \"q\"\\\n");
    EXPECT_EQ(text(writer), "{\n  \"s\" : \"\\u00e9 \\ud834\\udd1e \\\"q\\\"\\\\\\n\"\n}\n");
}

TEST(ConfigWriter, DirectJsonValues) {
    ConfigWriter writer;
    writer["direct"] = 1.5;
    writer["direct"] = Json::Value(Json::arrayValue); // replaces
    Json::Value object(Json::objectValue);
    object["k"] = "v";
    writer.set("json", object);
    writer.set("list", std::vector<Json::Value>{object, Json::Value(true)});
    EXPECT_EQ(text(writer), "{\n  \"direct\" : [],\n  \"json\" : \n  {\n    \"k\" : \"v\"\n  },\n"
                            "  \"list\" : \n  [\n    {\n      \"k\" : \"v\"\n    },\n    true\n  ]\n}\n");
}

TEST(ConfigWriter, OptionalNullAndRemove) {
    ConfigWriter writer;
    writer.set("kept", 1);
    // An empty optional is skipped: it neither erases the 1 already stored nor turns it into null,
    // and for a new name it creates no member. A null has to be asked for with setNull.
    writer.set("kept", std::optional<int>());
    writer.set("absent", std::optional<std::string>());
    writer.set("given", std::optional<double>(1.5));
    writer.setNull("n");
    // Removing a name that is not there changes nothing and does not throw.
    writer.remove("missing");
    EXPECT_EQ(text(writer), "{\n  \"given\" : 1.5,\n  \"kept\" : 1,\n  \"n\" : null\n}\n");
    writer.remove("kept");
    writer.remove("n");
    EXPECT_EQ(text(writer), "{\n  \"given\" : 1.5\n}\n");
}

TEST(ConfigWriter, NestedValues) {
    ConfigWriter writer;
    // Each vector element goes through the Station operator into an object of its own, and a map
    // with string keys becomes an object rather than an array of pairs.
    writer.set("records", std::vector<Station>{{"s", 1, {}, std::nullopt}}, "map",
               std::map<std::string, std::string>{{"z", "1"}, {"a", "2"}}, "silent", Silent{}, "pair",
               std::array<std::string, 2>{"x", "y"});
    const std::string expected =
        "{\n"
        "  \"map\" : \n  {\n    \"a\" : \"2\",\n    \"z\" : \"1\"\n  },\n"
        "  \"pair\" : \n  [\n    \"x\",\n    \"y\"\n  ],\n"
        "  \"records\" : \n  [\n    {\n      \"bodies\" : [],\n      \"height\" : 1.0,\n"
        "      \"name\" : \"s\"\n    }\n  ],\n"
        "  \"silent\" : {}\n}\n";
    EXPECT_EQ(text(writer), expected);

    // Line strings of three-number positions: arrays of arrays of arrays.
    ConfigWriter lines;
    // Two lines: the first holds one position, the second is empty and must still appear as [].
    lines.set("coordinates", std::vector<std::vector<std::array<double, 3>>>{{{1, 2, 3}}, {}});
    EXPECT_EQ(text(lines), "{\n  \"coordinates\" : \n  [\n    [\n      [\n        1.0,\n        2.0,\n"
                           "        3.0\n      ]\n    ],\n    []\n  ]\n}\n");
}

TEST(ConfigWriter, WholeValueReplacements) {
    ConfigWriter a, b;
    a.set("a", 1);
    b.set("b", 2);
    ConfigWriter list;
    list.set("gone", 1);
    // Without a name, set replaces the whole value, so "gone" disappears and the root becomes an
    // array. An array has no named members, which is why the named set and the remove after it
    // throw.
    list.set(std::vector<ConfigWriter>{a, b});
    EXPECT_EQ(text(list), "[\n  {\n    \"a\" : 1\n  },\n  {\n    \"b\" : 2\n  }\n]\n");
    EXPECT_THROW(list.set("c", 3), Json::LogicError);
    EXPECT_THROW(list.remove("a"), Json::LogicError);

    ConfigWriter none;
    none.set(std::vector<ConfigWriter>{});
    EXPECT_EQ(text(none), "[]\n");

    ConfigWriter unnamed;
    unnamed.set("gone", 1);
    unnamed.set(nullptr, std::vector<double>{0.5});
    EXPECT_EQ(text(unnamed), "[\n  0.5\n]\n");

    // Every set form given a null name replaces the whole value.
    ConfigWriter nested;
    nested.set(nullptr, a);
    EXPECT_EQ(text(nested), "{\n  \"a\" : 1\n}\n");
    nested.set(nullptr, std::string("text"));
    EXPECT_EQ(text(nested), "\"text\"\n");
    nested.set(nullptr, 2.5);
    EXPECT_EQ(text(nested), "2.5\n");

    ConfigWriter pair;
    pair << std::array<std::string, 2>{"first", "second"};
    EXPECT_EQ(text(pair), "[\n  \"first\",\n  \"second\"\n]\n");
}

TEST(ConfigWriter, CopyingAReader) {
    ConfigWriter writer;
    writer.set("old", 1);
    // Copying a reader replaces the whole value instead of merging, so "old" is lost.
    writer << readerOf(R"({"b": [1], "a": "x"})");
    EXPECT_EQ(text(writer), "{\n  \"a\" : \"x\",\n  \"b\" : \n  [\n    1\n  ]\n}\n");

    // The second extraction adds a layer, and a reader with two layers has no single value to
    // copy. The refusal must leave the writer as it was, which the next text check confirms.
    ConfigReader two = readerOf(R"({"a": 1})");
    std::istringstream second(R"({"a": 2})");
    second >> two;
    EXPECT_EQ(messageOf<std::runtime_error>([&] { writer << two; }),
              "ConfigReader contains several Json values");
    EXPECT_EQ(text(writer), "{\n  \"a\" : \"x\",\n  \"b\" : \n  [\n    1\n  ]\n}\n");

    // A reader with no layer empties the writer but keeps its kind: an object becomes {}, an array
    // []. A number has no empty form, so the scalar case below throws.
    writer << ConfigReader();
    EXPECT_EQ(text(writer), "{}\n");
    ConfigWriter array;
    array.set(std::vector<ConfigWriter>{ConfigWriter()});
    array << ConfigReader();
    EXPECT_EQ(text(array), "[]\n");

    ConfigWriter scalar;
    scalar << readerOf("12");
    EXPECT_THROW(scalar << ConfigReader(), Json::LogicError);
}

TEST(ConfigWriter, PushedOntoAReaderWins) {
    ConfigReader reader = readerOf(R"({"a": 1, "b": 1})");
    ConfigWriter writer;
    writer.set("a", 2);
    // The writer's value becomes the newest layer: "a" is found there as 2, while "b", absent from
    // it, still comes from the older document.
    writer >> reader;
    writer.set("a", 3); // the reader holds a copy
    int a = 0, b = 0;
    reader.get("a", a, "b", b);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 1);
}

TEST(ConfigWriter, RoundTripGivesTheSameValuesAndTheSameText) {
    Station station{"Pic du Midi \xc3\xa9", 2.877, {399, 301}, true};
    ConfigWriter inner;
    inner << station;
    ConfigWriter writer;
    // Values that expose lost precision or range: 0.1 + 0.2 is not the double 0.3, 5e-324 is the
    // smallest positive double, and 2147483647 is the largest 32-bit int.
    writer.set("station", inner, "sum", 0.1 + 0.2, "third", 1.0 / 3.0, "tiny", 5e-324, "big", 2147483647,
               "flag", false, "nested", std::vector<std::vector<double>>{{0.1}, {}}, "list",
               std::vector<Station>{station, {"b", -0.0, {}, std::nullopt}});
    const std::string first = text(writer);

    ConfigReader reader = readerOf(first);
    Station back;
    double sum = 0, third = 0, tiny = 0;
    int big = 0;
    // Starts as the opposite of the written value, so a read that left it untouched would fail the
    // check.
    bool flag = true;
    std::vector<std::vector<double>> nested;
    std::vector<Station> list;
    reader.get("station", back, "sum", sum, "third", third, "tiny", tiny, "big", big, "flag", flag, "nested",
               nested, "list", list);
    EXPECT_EQ(back.name, station.name);
    EXPECT_EQ(back.height_km, station.height_km);
    EXPECT_EQ(back.bodies, station.bodies);
    EXPECT_EQ(back.active, station.active);
    EXPECT_EQ(sum, 0.1 + 0.2);
    EXPECT_NE(sum, 0.3);
    EXPECT_EQ(third, 1.0 / 3.0);
    EXPECT_EQ(tiny, 5e-324);
    EXPECT_EQ(big, 2147483647);
    EXPECT_FALSE(flag);
    EXPECT_EQ(nested, (std::vector<std::vector<double>>{{0.1}, {}}));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_FALSE(list[1].active.has_value());
    // Needs the sign bit, because -0.0 == 0.0 holds and an equality check would miss a lost sign.
    EXPECT_TRUE(std::signbit(list[1].height_km));

    ConfigWriter again;
    again << reader;
    // Equal text also proves that number kinds survive: a real read back as an integer would print
    // without its ".0".
    EXPECT_EQ(text(again), first);
}

TEST(ConfigWriter, SaveToFile) {
    const std::string path = std::string(ORVEL_BUILD_DIR) + "/writer-saved.json";
    ConfigWriter writer;
    writer.set("a", 0.5);
    writer.saveToFile(path);
    ConfigReader reader;
    reader.loadFromFile(path);
    ConfigWriter back;
    back << reader;
    EXPECT_EQ(text(back), text(writer));
    std::remove(path.c_str());

    const std::string missing = std::string(ORVEL_BUILD_DIR) + "/no-such-folder/x.json";
    // The folder does not exist, so the file cannot be created. Just the fixed start of the
    // message is compared, as the reason that follows it is left open.
    const std::string message = messageOf<internal::IORecusiveError>([&] { writer.saveToFile(missing); });
    const std::string prefix = "Write data, of the file: '" + missing + "', fails : ";
    EXPECT_EQ(message.substr(0, prefix.size()), prefix) << message;
}

} // namespace
} // namespace orvel
