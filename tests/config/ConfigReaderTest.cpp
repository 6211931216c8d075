// The layered reader: parsing, files, layer order, sub-readers, key names,
// raw access and printing.

#include "orvel/config/ConfigReader.h"

#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <json/value.h>

#include "config/ReaderOf.h"
#include "config/ThrowMessage.h"
#include "orvel/config/IORecusiveError.h"

namespace orvel {
namespace {

using test::messageOf;

// Checks a reader that keeps JSON documents as a stack of layers: index 0 is the lowest, and when
// a key is in several layers get takes the value of the last one. The tests fill the stack from
// fixture files, from streams or with readerOf, where the first text is the lowest layer, then
// look at values, layer counts and error texts. Look-ups by index or by path are the exception,
// since they start from the lowest layer. The fixture path also goes into the expected messages,
// so it must be spelled exactly as it is passed to loadFromFile.
const std::string fixtures = std::string(ORVEL_TEST_DIR) + "/fixtures/";

using test::readerOf;

// The value starts at 0 and every expectation built on this helper is non-zero, so a get that left
// it untouched would fail the test.
int intAt(const ConfigReader& reader, const char* key) {
    int value = 0;
    reader.get(key, value);
    return value;
}

TEST(ConfigReaderFiles, LayeredFilesWithCommentsTrailingCommasAndDuplicatedNames) {
    ConfigReader reader;
    // loadFromFile replaces all layers, so a second load on the same reader would drop the
    // overrides. The base file is therefore loaded into a temporary reader and pushed underneath.
    reader.loadFromFile(fixtures + "override.json");
    reader.pushFront(ConfigReader().loadFromFile(fixtures + "base.json"));
    ASSERT_EQ(reader.getLayers().size(), 2u);

    double tolerance = 0;
    reader.get("tolerance", tolerance);
    EXPECT_EQ(tolerance, 0.25); // the later duplicate of the higher layer
    std::string use;
    reader.get("use", use);
    EXPECT_EQ(use, "2019.0"); // only in the lower layer
    std::vector<int> list;
    reader.get("list", list);
    EXPECT_EQ(list, (std::vector<int>{1, 2, 3}));

    // The "data" section stays layered through the sub-reader.
    ConfigReader data = reader.getConfigReader("data");
    // The names follow the layers, lowest first: eopprovider comes from the base file,
    // calcephprovider from the override. One sort over both layers would give the opposite order.
    EXPECT_EQ(data.getKeyNames(), (std::vector<std::string>{"eopprovider", "calcephprovider"}));
    std::vector<std::string> files;
    data.getConfigReader("calcephprovider").get("files", files);
    EXPECT_EQ(files, (std::vector<std::string>{"a.bsp", "b.bsp"}));
    EXPECT_EQ(intAt(data.getConfigReader("eopprovider"), "interpolationPoints"), 4);
}

// The mark stands before the first JSON character, so it has to be passed over before parsing
// starts.
TEST(ConfigReaderFiles, ByteOrderMarkIsSkipped) {
    ConfigReader reader;
    reader.loadFromFile(fixtures + "bom.json");
    bool bom = false;
    reader.get("bom", bom);
    EXPECT_TRUE(bom);
}

// A file that opens but does not parse empties the reader: the "kept" layer is gone afterwards.
// Compare the missing file in the next test, where the old layers stay.
TEST(ConfigReaderFiles, SyntaxErrorCarriesTheFilePrefixAndLeavesNoLayer) {
    ConfigReader reader = readerOf({R"({"kept": 1})"});
    const std::string path = fixtures + "syntax-error.json";
    const std::string message = test::plainRuntimeErrorOf([&] { reader.loadFromFile(path); });
    const std::string prefix = "In the file '" + path + "' : invalid JSON format: * Line 3, Column 3";
    // Only the start of the message is compared, up to the position of the error; a message
    // shorter than the prefix fails too, since substr then returns all of it.
    EXPECT_EQ(message.substr(0, prefix.size()), prefix) << message;
    EXPECT_TRUE(reader.getLayers().empty());
}

// A failed opening is reported before the layers are touched, so "kept" still reads 1. What
// follows "fails : " is not compared.
TEST(ConfigReaderFiles, MissingFileKeepsTheLayers) {
    ConfigReader reader = readerOf({R"({"kept": 1})"});
    const std::string path = fixtures + "does-not-exist.json";
    const std::string message = messageOf<internal::IORecusiveError>([&] { reader.loadFromFile(path); });
    const std::string prefix = "Open data, of the file: '" + path + "', fails : ";
    EXPECT_EQ(message.substr(0, prefix.size()), prefix) << message;
    EXPECT_EQ(intAt(reader, "kept"), 1);
}

// Two layers become one. "other" was in the higher layer, so its absence shows that the load did
// not merely replace the lowest one.
TEST(ConfigReaderFiles, LoadFromFileReplacesEveryLayer) {
    ConfigReader reader = readerOf({R"({"bom": 5})", R"({"other": 1})"});
    reader.loadFromFile(fixtures + "bom.json");
    ASSERT_EQ(reader.getLayers().size(), 1u);
    EXPECT_FALSE(reader.contains("other"));
}

TEST(ConfigReaderFiles, LoadConfigFromFileReadsAFlatMap) {
    std::map<std::string, std::string> texts{{"kept", "old"}};
    ConfigReader reader;
    loadConfigFromFile(fixtures + "texts.json", texts, reader);
    // The file's entries are merged into the map the caller passes: "kept" was there before the
    // call and survives it. The escapes are the UTF-8 bytes of "é", so the expectation does not
    // depend on the encoding of this source.
    EXPECT_EQ(texts, (std::map<std::string, std::string>{
                         {"Compute Ephemerides", "Calculer les \xc3\xa9ph\xc3\xa9m\xc3\xa9rides"},
                         {"Quit", "Quitter"},
                         {"kept", "old"}}));
    // The reader given as third argument ends up holding the file's layer; the call below leaves
    // that argument out.
    EXPECT_EQ(reader.getLayers().size(), 1u);
    // A member of another type is refused, naming the member; no file prefix
    // since the file itself was read.
    std::map<std::string, bool> flags;
    EXPECT_EQ(
        messageOf<std::runtime_error>([&] { loadConfigFromFile(fixtures + "base.json", flags); }),
        "invalid type in the Json (should be: bool)\n key = data, value = {\n\t\"eopprovider\" : \n\t{\n"
        "\t\t\"interpolationPoints\" : 4\n\t}\n}\n");
}

// The wrappers only refer to the streams, which must outlive the read. Each stream adds a layer
// above the previous one: "a" is in both and gives the second's 2, "b" is only in the first and
// gives 1.
TEST(ConfigReaderParsing, StreamsStackInOrder) {
    std::istringstream first(R"({"a": 1, "b": 1})");
    std::istringstream second(R"({"a": 2})");
    std::vector<std::reference_wrapper<std::istream>> streams{first, second};
    ConfigReader reader;
    streams >> reader;
    EXPECT_EQ(reader.getLayers().size(), 2u);
    EXPECT_EQ(intAt(reader, "a"), 2);
    EXPECT_EQ(intAt(reader, "b"), 1);
}

TEST(ConfigReaderParsing, AcceptedAndRefusedSyntax) {
    struct Case {
        const char* text;
        bool accepted;
    };
    // The root may be any JSON value, one trailing comma is allowed, and text after the first
    // complete value is ignored. Two commas in a row, single quotes, unquoted keys, NaN, Infinity,
    // an empty input and a truncated one are refused.
    const Case cases[] = {
        {"null", true},      {"[1, 2,]", true}, {"\"text\"", true},      {"{\"a\": 1} trailing text", true},
        {"{'a': 1}", false}, {"{1: 1}", false}, {"{\"a\": NaN}", false}, {"{\"a\": Infinity}", false},
        {"[1,,2]", false},   {"", false},       {"{\"a\": ", false},
    };
    for (const Case& c : cases) {
        ConfigReader reader;
        std::istringstream in(c.text);
        if (c.accepted) {
            EXPECT_NO_THROW(in >> reader) << c.text;
            EXPECT_EQ(reader.getLayers().size(), 1u) << c.text;
        } else {
            const std::string message = messageOf<std::runtime_error>([&] { in >> reader; });
            EXPECT_EQ(message.rfind("invalid JSON format: * Line 1, Column ", 0), 0u)
                << c.text << ": " << message;
            EXPECT_TRUE(reader.getLayers().empty()) << c.text;
        }
    }
}

// 1001 nested arrays are refused and 900 are read; the exact limit between them is not fixed here.
// This message carries no line or column, unlike the other syntax errors.
TEST(ConfigReaderParsing, NestingDeeperThanTheLimitIsRefused) {
    ConfigReader reader;
    std::istringstream deep(std::string(1001, '[') + std::string(1001, ']'));
    // The parser itself throws its own exception type here; it must come out
    // as the reader's runtime error like every other syntax error.
    EXPECT_EQ(messageOf<std::runtime_error>([&] { deep >> reader; }),
              "invalid JSON format: Exceeded stackLimit in readValue().");
    EXPECT_TRUE(reader.getLayers().empty());
    std::istringstream fine(std::string(900, '[') + std::string(900, ']'));
    EXPECT_NO_THROW(fine >> reader);
}

// A null root acts as an object without members: listing and look-up give nothing instead of
// throwing, as an array root does for getKeyNames.
TEST(ConfigReaderParsing, NullDocumentHasNoMember) {
    ConfigReader reader = readerOf({"null"});
    EXPECT_TRUE(reader.getKeyNames().empty());
    EXPECT_FALSE(reader.contains("a"));
    int value = 7;
    EXPECT_FALSE(reader.getSingle("a", value));
}

// The same key in all three layers makes the order visible: the pushed layers keep their own
// order, A then B, and both go under C.
TEST(ConfigReaderLayers, PushFrontPutsTheOtherLayersBelow) {
    ConfigReader reader = readerOf({R"({"k": "C"})"});
    reader.pushFront(readerOf({R"({"k": "A", "a": 0})", R"({"k": "B", "b": 0})"}));
    ASSERT_EQ(reader.getLayers().size(), 3u);
    EXPECT_EQ(reader.getLayers()[0]["k"].asString(), "A");
    EXPECT_EQ(reader.getLayers()[1]["k"].asString(), "B");
    EXPECT_EQ(reader.getLayers()[2]["k"].asString(), "C");
}

TEST(ConfigReaderLayers, SubReaderIsLayeredAndIndependent) {
    ConfigReader reader = readerOf({R"({"a": 1, "b": {"x": 1}})", R"({"b": {"y": 2}, "c": 3})"});
    // "b" is in both layers but is listed once, at the place of its first appearance.
    EXPECT_EQ(reader.getKeyNames(), (std::vector<std::string>{"a", "b", "c"}));

    // Each layer's "b" becomes a layer of the sub-reader, so x from the lower and y from the
    // higher are both found.
    ConfigReader b = reader.getConfigReader("b");
    ASSERT_EQ(b.getLayers().size(), 2u);
    EXPECT_EQ(intAt(b, "x"), 1);
    EXPECT_EQ(intAt(b, "y"), 2);
    EXPECT_EQ(intAt(reader["b"], "y"), 2);

    // Read whole with get, "b" comes from the highest layer only.
    std::map<std::string, int> whole;
    reader.get("b", whole);
    EXPECT_EQ(whole, (std::map<std::string, int>{{"y", 2}}));

    // Changing the reader does not reach the sub-reader.
    reader.pushFront(readerOf({R"({"b": {"x": 9}})"}));
    EXPECT_EQ(intAt(b, "x"), 1);
}

// "z" stays ahead of "a" because its layer is lower, while "b" and "a" of the second layer are put
// in order.
TEST(ConfigReaderLayers, KeyNamesAreSortedWithinEachLayerOnly) {
    EXPECT_EQ(readerOf({R"({"z": 0})", R"({"b": 0, "a": 0})"}).getKeyNames(),
              (std::vector<std::string>{"z", "a", "b"}));
    EXPECT_TRUE(ConfigReader().getKeyNames().empty());
}

// An index does not look at higher layers: element 1 is 20 from the first array, not 40 from the
// second, and the result has a single layer.
TEST(ConfigReaderLayers, ElementsComeFromTheFirstLayer) {
    ConfigReader reader = readerOf({"[10, 20]", "[30, 40, 50]"});
    ConfigReader second = reader.getConfigReader(1u);
    ASSERT_EQ(second.getLayers().size(), 1u);
    EXPECT_EQ(second.getLayers()[0].asInt(), 20);
    EXPECT_EQ(reader[0].getLayers()[0].asInt(), 10); // a plain 0 picks the index, not a name
    EXPECT_EQ(reader.getConfigReader(0).getLayers()[0].asInt(), 10);
}

// The head of the path selects the lowest layer that has it, and the rest is followed in that
// layer alone. In the second reader the first layer has no "a", so the walk takes the next one and
// reaches 2.
TEST(ConfigReaderLayers, PathWalkStaysInTheFirstLayerHavingTheHead) {
    ConfigReader reader = readerOf({R"({"a": {"b": 1}})", R"({"a": {"c": {"d": 2}}})"});
    EXPECT_EQ(reader.getConfigReaderPath({"a", "b"}).getLayers()[0].asInt(), 1);
    ConfigReader found =
        readerOf({R"({"x": 0})", R"({"a": {"c": {"d": 2}}})"}).getConfigReaderPath({"a", "c", "d"});
    EXPECT_EQ(found.getLayers()[0].asInt(), 2);
}

TEST(ConfigReaderLayers, RawTextAndFirstLayerAccess) {
    ConfigReader reader = readerOf({R"({"s": "s", "n": 1.5, "o": {"k": [1]}})"});
    // The raw text is JSON, so a string keeps its quotes; it is indented with tabs and ends with a
    // newline.
    EXPECT_EQ(reader.getAnyValueAsString("s"), "\"s\"\n");
    EXPECT_EQ(reader.getAnyValueAsString("n"), "1.5\n");
    EXPECT_EQ(reader.getAnyValueAsString("o"), "{\n\t\"k\" : \n\t[\n\t\t1\n\t]\n}\n");
    EXPECT_TRUE(reader.isObject());
    EXPECT_FALSE(readerOf({"[1]"}).isObject());

    struct Case {
        const char* document;
        const char* text;
    };
    // asString gives the root of the first layer as plain text instead: a string without quotes,
    // null as an empty text.
    const Case cases[] = {{"\"UTC\"", "UTC"}, {"null", ""}, {"12", "12"}, {"true", "true"}};
    for (const Case& c : cases)
        EXPECT_EQ(readerOf({c.document}).asString(), c.text) << c.document;
}

TEST(ConfigReaderLayers, Printing) {
    std::ostringstream out;
    out << readerOf({R"({"b": [1], "a": "x"})", "{}"});
    // Layers are printed from the lowest up, each under its own heading and closed by a blank
    // line, with members sorted by name. An empty object still prints its heading, whereas a
    // reader without layers prints nothing.
    EXPECT_EQ(out.str(), "Json::Value:\na : \"x\"\nb : [\n\t1\n]\n\nJson::Value:\n\n");
    std::ostringstream empty;
    empty << ConfigReader();
    EXPECT_EQ(empty.str(), "");
}

TEST(ConfigReaderLayers, RefusalMessages) {
    const ConfigReader reader = readerOf({R"({"a": {"b": 1}})", R"({"a": {"c": 2}})"});
    const ConfigReader array = readerOf({"[10, 20]"});
    struct Case {
        const char* what;
        std::function<void()> call;
        std::string message;
    };
    // The lambdas hold reader and array by reference, so both must live until the loop ends. The
    // path a, c fails although the second layer has it, because the first layer already has "a".
    // Stepping into the number at a, b is reported as a missing key. Index 2 is one past the end
    // of the array.
    const Case cases[] = {
        {"sub-reader", [&] { reader.getConfigReader("k"); }, "getConfigReader(): missing key 'k'"},
        {"sub-reader, no layer", [] { ConfigReader().getConfigReader("k"); },
         "getConfigReader(): missing key 'k'"},
        {"path, later layer",
         [&] {
             reader.getConfigReaderPath({"a", "c"});
         },
         "getConfigReaderPath(): missing key 'c'"},
        {"path, head", [&] { reader.getConfigReaderPath({"z"}); }, "getConfigReaderPath(): missing key 'z'"},
        {"path through a number",
         [&] {
             reader.getConfigReaderPath({"a", "b", "c"});
         },
         "getConfigReaderPath(): missing key 'c'"},
        {"index", [&] { array.getConfigReader(2u); }, "invalid index for the JSON array"},
        {"index in an object layer", [&] { reader.getConfigReader(1u); }, "invalid index for the JSON array"},
        {"raw text", [&] { reader.getAnyValueAsString("k"); }, "Missing key 'k' in the Json content"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(test::plainRuntimeErrorOf(c.call), c.message);
    }
}

// std::out_of_range derives from std::logic_error, so a handler for std::runtime_error does not
// catch it. It is thrown when there is no first layer to read, or no head in the path. A missing
// key in a reader without layers is still a runtime error, as tested above.
TEST(ConfigReaderLayers, CallerErrorsAreNotRuntimeErrors) {
    const ConfigReader none;
    EXPECT_THROW(none.getConfigReader(0u), std::out_of_range);
    EXPECT_THROW(none.asString(), std::out_of_range);
    EXPECT_THROW(none.isObject(), std::out_of_range);
    EXPECT_THROW(readerOf({"{}"}).getConfigReaderPath({}), std::out_of_range);

    // A look-up by name in an array layer is the JSON library's logic error.
    const ConfigReader array = readerOf({"[1, 2]"});
    EXPECT_THROW(array.getConfigReader("a"), Json::LogicError);
    EXPECT_THROW(array.getKeyNames(), Json::LogicError);
    // The object has one member, so index 0 is within its size and the JSON library refuses the
    // access by index. Index 1 on such an object gives the reader's own "invalid index" message.
    EXPECT_THROW(readerOf({R"({"a": 1})"}).getConfigReader(0u), Json::LogicError);
    std::ostringstream out;
    // Printing goes through member names, so an array layer fails here as it does in getKeyNames.
    EXPECT_THROW(out << array, Json::LogicError);
}

} // namespace
} // namespace orvel
