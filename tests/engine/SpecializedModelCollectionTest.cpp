/*
 * Checks that a record of body numbers and a model name survives the way from JSON to the struct
 * and back, and that bad input is refused with a message naming the key. Each read builds a
 * ConfigReader from literal text and extracts the record from it. Writing goes through a
 * ConfigWriter, whose result is compared as parsed JSON and not as text.
 */
#include "orvel/engine/SpecializedModelCollection.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "EngineTestUtils.h"

namespace orvel {
namespace {

using test::parseJson;
using test::readerFrom;
using test::toJson;

TEST(SpecializedModelCollection, ReadsAndWritesBodiesAndModel) {
    ConfigReader reader = readerFrom(R"({"body": [301, 401], "model": "X"})");
    SpecializedModelCollection record;
    reader >> record;
    EXPECT_EQ(record.body, (std::vector<int>{301, 401}));
    EXPECT_EQ(record.model, "X");
    ConfigWriter writer;
    writer << record;
    EXPECT_EQ(toJson(writer), parseJson(R"({"body": [301, 401], "model": "X"})"));

    // An empty body list must still be written as [], because reading refuses a record whose body
    // key is missing.
    ConfigWriter empty;
    empty << SpecializedModelCollection{{}, "Y"};
    EXPECT_EQ(toJson(empty), parseJson(R"({"body": [], "model": "Y"})"));
}

TEST(SpecializedModelCollection, RefusesMissingOrMistypedMembers) {
    struct Case {
        const char* json;
        const char* messageStart;
    };
    const std::vector<Case> cases = {
        {R"({"model": "X"})", "ConfigReader::get(): missing key 'body'"},
        {R"({"body": []})", "ConfigReader::get(): missing key 'model'"},
        {R"({"body": 301, "model": "X"})",
         "invalid type in the Json (should be: json array)\n key = body, value = 301"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        ConfigReader reader = readerFrom(c.json);
        SpecializedModelCollection record;
        try {
            reader >> record;
            FAIL() << "no exception";
        } catch (const std::runtime_error& e) {
            // rfind with position 0 can match only at the start, so this is a prefix test and the
            // rest of the message stays free.
            EXPECT_EQ(std::string(e.what()).rfind(c.messageStart, 0), 0u) << e.what();
        }
    }
}

} // namespace
} // namespace orvel
