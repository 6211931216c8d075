#pragma once
// Helpers of the tests of the structured documents: strict parsing back,
// members and feature names, and the GeoJSON validator script
// tests/format/ref/geojson_valid.py run on a FeatureCollection.
#include <gtest/gtest.h>

#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace orvel::test {

/// The text parsed back with JsonCpp in strict mode (no comments, no NaN or Infinity, no duplicate keys,
/// one root value); fails the test when it does not parse.
inline Json::Value strictParse(const std::string& text) {
    Json::CharReaderBuilder builder;
    Json::CharReaderBuilder::strictMode(&builder.settings_);
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    EXPECT_TRUE(reader->parse(text.data(), text.data() + text.size(), &root, &errors)) << errors;
    return root;
}

/// Anything with an operator<< to a stream (a Json::Value, a ConfigWriter), printed and parsed back.
template <class Value> Json::Value printedAndParsed(const Value& value) {
    std::stringstream text;
    text << value;
    return strictParse(text.str());
}

inline std::set<std::string> membersOf(const Json::Value& object) {
    const std::vector<std::string> names = object.getMemberNames();
    return {names.begin(), names.end()};
}

inline std::vector<std::string> featureNames(const Json::Value& collection) {
    std::vector<std::string> names;
    for (const Json::Value& feature : collection["features"])
        names.push_back(feature["properties"]["name"].asString());
    return names;
}

/// Whether python3 with shapely, which the validator needs, is installed.
inline bool haveGeoJsonValidator() {
    static const bool have = std::system("/usr/bin/python3 -c 'import shapely' 2>/dev/null") == 0;
    return have;
}

/// The exit status of tests/format/ref/geojson_valid.py on the collection, written to the build folder
/// under `file` and the name of the running test (test cases run in parallel); its report goes to the
/// test's output.
inline int geoJsonValidatorStatus(const Json::Value& collection, const std::string& file) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string path = std::string(ORVEL_BUILD_DIR) + "/" + (test ? test->name() : "none") + "_" + file;
    {
        std::ofstream out(path);
        out << collection;
    }
    const std::string script = std::string(ORVEL_TEST_DIR) + "/../format/ref/geojson_valid.py";
    return std::system(("/usr/bin/python3 " + script + " " + path).c_str());
}

} // namespace orvel::test
