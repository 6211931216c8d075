// Typed decoding of one JSON value: accepted values and type names of every
// kind, records through their own readers, and the chain of "-> in array: ".

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <json/reader.h>

#include "config/ThrowMessage.h"
#include "orvel/config/ConfigReader.h"
#include "orvel/coordinates/NaifIdBody.h"
#include "orvel/coordinates/VectorND.h"
#include "orvel/engine/OutOfRange.h"
#include "orvel/engine/RuntimeError.h"

namespace orvel {

// Records used to exercise the object path.
struct Named {
    std::string name;
    int count = -1; // a default that getSingle overrides
};

// "name" is mandatory and its absence throws. The result of getSingle is ignored on purpose:
// without "count" the record keeps the value it had.
ConfigReader& operator>>(ConfigReader& reader, Named& record) {
    reader.get("name", record.name);
    reader.getSingle("count", record.count);
    return reader;
}

// Nests records two deep, so an error inside a Named passes through both the list and this record.
struct Outer {
    std::vector<Named> list;
};

ConfigReader& operator>>(ConfigReader& reader, Outer& record) {
    reader.get("list", record.list);
    return reader;
}

// A record whose reader raises one of the library's exception kinds.
struct Refusing {
    bool runtime = false;
};

// The flag itself must decode first; it then selects which exception leaves the reader, and no
// path returns normally.
ConfigReader& operator>>(ConfigReader& reader, Refusing& record) {
    reader.get("runtime", record.runtime);
    if (record.runtime)
        throw RuntimeError(RuntimeError::Code::UnknownObservatoryCode, "unknown code");
    throw OutOfRange(OutOfRange::BadHour, "hour out of range");
}

namespace {

using test::messageOf;

Json::Value json(const char* text) {
    Json::Value value;
    std::istringstream in(text);
    // EXPECT rather than ASSERT, since ASSERT can be used only in functions returning void. A bad
    // document marks the test as failed and the function still returns.
    EXPECT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), in, &value, nullptr)) << text;
    return value;
}

// Returns the message of a refused decoding; T is given explicitly and the target defaults to an
// empty T. If decoding succeeds, messageOf records a test failure and returns an empty string.
template <class T> std::string failure(const char* text, T target = T{}) {
    return messageOf<std::runtime_error>([&] { ConfigReader::decode(json(text), target, "k"); });
}

// The key is fixed to "k", so the decoding under test must use that key. valueText must include
// the line break that ends the printed value.
std::string typeError(const std::string& type, const std::string& valueText) {
    return "invalid type in the Json (should be: " + type + ")\n key = k, value = " + valueText;
}

TEST(TypedDecoding, ScalarsAccepted) {
    int i = 0;
    unsigned int u = 0;
    double d = 0;
    bool b = false;
    std::string s;
    // Numbers are judged by value, not by spelling: 3.0 here and 3e2 below are whole and fit an
    // int.
    ConfigReader::decode(json("3.0"), i, "k");
    EXPECT_EQ(i, 3);
    ConfigReader::decode(json("-2147483648"), i, "k");
    // Written as a subtraction because 2147483648 does not fit in an int, so the plain literal
    // would have a wider type.
    EXPECT_EQ(i, -2147483647 - 1);
    ConfigReader::decode(json("3e2"), i, "k");
    EXPECT_EQ(i, 300);
    ConfigReader::decode(json("4294967295"), u, "k");
    EXPECT_EQ(u, 4294967295u);
    ConfigReader::decode(json("4.0"), u, "k");
    EXPECT_EQ(u, 4u);
    ConfigReader::decode(json("3"), d, "k");
    EXPECT_EQ(d, 3.0);
    // The largest 64-bit unsigned number, 2^64 - 1, has no exact double; both sides round to 2^64.
    ConfigReader::decode(json("18446744073709551615"), d, "k");
    EXPECT_EQ(d, 18446744073709551615.0);
    ConfigReader::decode(json("false"), b, "k");
    EXPECT_FALSE(b);
    // Quoted digits stay text, and in the refusals below a string is not turned into a number
    // either.
    ConfigReader::decode(json("\"1\""), s, "k");
    EXPECT_EQ(s, "1");
}

TEST(TypedDecoding, ScalarsRefusedWithTheirTypeName) {
    struct Case {
        std::string message;
        std::string expected;
    };
    // The messages are produced while the table is built. 2147483648 and 4294967296 are one past
    // the largest int and unsigned int. Arrays and objects are printed over several lines with
    // tabs, and fixed-size targets state their size. NaifIdBody reports "int" because it is read
    // from a bare integer.
    const Case cases[] = {
        {failure<int>("3.5"), typeError("int", "3.5\n")},
        {failure<int>("2147483648"), typeError("int", "2147483648\n")},
        {failure<int>("true"), typeError("int", "true\n")},
        {failure<unsigned int>("-1"), typeError("unsigned int", "-1\n")},
        {failure<unsigned int>("4294967296"), typeError("unsigned int", "4294967296\n")},
        {failure<bool>("1"), typeError("bool", "1\n")},
        {failure<double>("\"1\""), typeError("double", "\"1\"\n")},
        {failure<double>("null"), typeError("double", "null\n")},
        {failure<std::string>("null"), typeError("string", "null\n")},
        {failure<std::string>("12"), typeError("string", "12\n")},
        {failure<std::vector<int>>(R"({"a": 1})"), typeError("json array", "{\n\t\"a\" : 1\n}\n")},
        {failure<std::array<double, 3>>("[1, 2]"), typeError("json array of size 3", "[\n\t1,\n\t2\n]\n")},
        {failure<std::array<std::string, 2>>("\"ab\""), typeError("json array of size 2", "\"ab\"\n")},
        {failure<Named>("[]"), typeError("json object", "[]\n")},
        {failure<std::map<std::string, double>>("null"), typeError("json object", "null\n")},
        {failure<NaifIdBody>("399.5"), typeError("int", "399.5\n")},
        {failure<VectorND<double, 3>>("[1, 2, 3, 4]"),
         typeError("json array of size 3", "[\n\t1,\n\t2,\n\t3,\n\t4\n]\n")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.message, c.expected);
}

// The kind of the value is checked before the target is touched, so even a vector keeps its old
// elements when the value is no array at all.
TEST(TypedDecoding, ScalarTargetUnchangedOnFailure) {
    int i = 42;
    EXPECT_THROW(ConfigReader::decode(json("3.5"), i, "k"), std::runtime_error);
    EXPECT_EQ(i, 42);
    std::vector<int> v{1, 2};
    EXPECT_THROW(ConfigReader::decode(json("{}"), v, "k"), std::runtime_error);
    EXPECT_EQ(v, (std::vector<int>{1, 2}));
}

TEST(TypedDecoding, Containers) {
    // Starts with elements, so that the empty JSON list has to clear them.
    std::vector<int> v{7, 8};
    ConfigReader::decode(json("[]"), v, "k");
    EXPECT_TRUE(v.empty());

    std::array<double, 3> a{};
    ConfigReader::decode(json("[1, 2, 3.5]"), a, "k");
    EXPECT_EQ(a, (std::array<double, 3>{1, 2, 3.5}));

    // The empty inner list must remain as an element of its own, giving three lists rather than
    // two.
    std::vector<std::vector<std::string>> nested;
    ConfigReader::decode(json(R"([["a"], [], ["b", "c"]])"), nested, "k");
    EXPECT_EQ(nested, (std::vector<std::vector<std::string>>{{"a"}, {}, {"b", "c"}}));

    // Elements decoded before a failing one stay; the key is the array's.
    std::vector<int> partial{9};
    EXPECT_EQ(
        messageOf<std::runtime_error>([&] { ConfigReader::decode(json("[1, \"x\", 3]"), partial, "k"); }),
        typeError("int", "\"x\"\n"));
    // The old 9 was cleared and 1 was added, then "x" threw before 3 was reached. Unlike a value
    // of the wrong kind, a bad element therefore leaves the target changed.
    EXPECT_EQ(partial, std::vector<int>{1});

    std::vector<std::map<std::string, std::string>> texts;
    ConfigReader::decode(json(R"([{"b": "2", "a": "1"}, {}])"), texts, "k");
    // ASSERT stops the test here, since the indexing below would be out of bounds on a shorter
    // vector.
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], (std::map<std::string, std::string>{{"a", "1"}, {"b", "2"}}));
    EXPECT_TRUE(texts[1].empty());
}

TEST(TypedDecoding, CoordinateValues) {
    NaifIdBody body;
    // Negative identifiers are accepted; the sign is kept.
    ConfigReader::decode(json("-399"), body, "k");
    EXPECT_EQ(body.id, -399);
    VectorND<double, 3> vector;
    // Integer, negative and exponent forms may be mixed: 3e3 becomes 3000.
    ConfigReader::decode(json("[1.5, -2, 3e3]"), vector, "k");
    EXPECT_EQ(vector, (VectorND<double, 3>{1.5, -2.0, 3000.0}));

    std::vector<NaifIdBody> bodies;
    ConfigReader(json(R"({"bodies": [10, 301]})")).get("bodies", bodies);
    ASSERT_EQ(bodies.size(), 2u);
    EXPECT_EQ(bodies[1].id, 301);
}

// Decoding merges into the map: "a" and "b" are added and "c", absent from the document, stays.
TEST(TypedDecoding, MapIntoAnExistingMap) {
    std::map<std::string, double> map{{"c", 3}};
    ConfigReader::decode(json(R"({"b": 2, "a": 1})"), map, "k");
    EXPECT_EQ(map, (std::map<std::string, double>{{"a", 1}, {"b", 2}, {"c", 3}}));
    using Map = std::map<std::string, double>;
    // A map reports the failing member by its own key, "b", and adds the map's key as a suffix; a
    // list of plain values reports the list's key without a suffix.
    EXPECT_EQ(failure<Map>(R"({"a": 1, "b": "x"})"),
              "invalid type in the Json (should be: double)\n key = b, value = \"x\"\n-> in array: k");
}

TEST(TypedDecoding, RecordKeepsItsDefaultsButVectorElementsStartFresh) {
    // The count of 5 differs from the default of -1, so the test can tell a kept value from a
    // reset one.
    Named record{"old", 5};
    ConfigReader::decode(json(R"({"name": "n"})"), record, "k");
    EXPECT_EQ(record.name, "n");
    EXPECT_EQ(record.count, 5);

    std::vector<Named> list;
    ConfigReader::decode(json(R"([{"name": "a", "count": 2}, {"name": "b"}])"), list, "k");
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].count, 2);
    // The second element has no "count" and gets the default -1, not the 2 of the element before
    // it.
    EXPECT_EQ(list[1].count, -1);
}

// Each enclosing key is appended as the exception travels outwards, so the chain reads from the
// innermost to the outermost.
TEST(TypedDecoding, ErrorChainNamesEnclosingRecordsInnermostFirst) {
    struct Case {
        const char* what;
        std::function<void()> call;
        std::string expected;
    };
    const Json::Value list = json(R"({"list": [{"name": "a"}, {"name": 5}]})");
    const Json::Value outer = json(R"({"outer": {"list": [{"name": "a"}, {"name": 5}]}})");
    const Case cases[] = {
        {"element of a list",
         [&] {
             // The int 5 is refused under "name", then get("list") appends "list", and this call
             // appends its own key, "top".
             Outer record;
             ConfigReader::decode(list, record, "top");
         },
         "invalid type in the Json (should be: string)\n key = name, value = 5\n-> in array: list-> in "
         "array: top"},
        {"record inside a record",
         [&] {
             // Here the outer key comes from the document: each top-level member becomes a map
             // entry, and its name, "outer", closes the chain.
             std::map<std::string, Outer> records;
             ConfigReader reader(outer);
             reader >> records;
         },
         "invalid type in the Json (should be: string)\n key = name, value = 5\n"
         "-> in array: list-> in array: outer"},
        {"missing member",
         [] {
             Named record;
             ConfigReader::decode(json("{}"), record, "k");
         },
         "ConfigReader::get(): missing key 'name'-> in array: k"},
        {"through get",
         [&] {
             Outer record;
             ConfigReader reader(list);
             // Streaming straight into a record has no key of its own, so the chain ends at
             // "list".
             reader >> record;
         },
         "invalid type in the Json (should be: string)\n key = name, value = 5\n-> in array: list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Also checks that the type is exactly std::runtime_error, however many levels added a
        // suffix.
        EXPECT_EQ(test::plainRuntimeErrorOf(c.call), c.expected);
    }
}

TEST(TypedDecoding, OnlyRuntimeErrorsGetTheSuffix) {
    Refusing refusing;
    // The library's RuntimeError becomes a plain runtime error with the suffix.
    EXPECT_EQ(
        test::plainRuntimeErrorOf([&] { ConfigReader::decode(json(R"({"runtime": true})"), refusing, "k"); }),
        "unknown code-> in array: k");
    // An out-of-range error passes unchanged, type and message.
    EXPECT_EQ(test::thrownType([&] { ConfigReader::decode(json(R"({"runtime": false})"), refusing, "k"); }),
              typeid(OutOfRange));
    // std::out_of_range derives from std::logic_error, not std::runtime_error, so the step that
    // adds the suffix does not apply and the key "k" is missing from the text.
    EXPECT_EQ(messageOf<std::out_of_range>(
                  [&] { ConfigReader::decode(json(R"({"runtime": false})"), refusing, "k"); }),
              "hour out of range");
}

} // namespace
} // namespace orvel
