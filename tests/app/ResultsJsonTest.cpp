// Reading the library's table JSON text into a Results record: the same
// columns, rows and error messages as the configuration reader gives for the
// whole document, which the program used before it read the rows one at a
// time.
#include "ResultsJson.h"

#include "orvel/config/ConfigReader.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

struct Read {
    std::vector<std::string> units, names;
    std::vector<std::map<std::string, std::string>> rows;
    std::string error;
};

Read withTheConfigurationReader(const std::string& text) {
    Read read;
    try {
        std::istringstream in(text);
        orvel::ConfigReader reader;
        in >> reader;
        reader.get("unit", read.units, "name", read.names, "table", read.rows);
    } catch (const std::exception& e) {
        read.error = e.what();
    }
    return read;
}

Read withReadResultsJson(const std::string& text) {
    Read read;
    Results results;
    try {
        readResultsJson(text, results);
        read.units = results.units;
        read.names = results.names;
        read.rows = results.rows.maps();
    } catch (const std::exception& e) {
        read.error = e.what();
    }
    return read;
}

TEST(ResultsJson, ReadsAsTheConfigurationReaderDoes) {
    const char* head = R"("unit" : [ "Iso8601", "DMS180" ], "name" : [ "Date-1", "Dec-2" ], )";
    const std::string cases[] = {
        std::string("{") + head +
            R"("table" : [ { "Date-1" : "2027-01-01T00:00:00.00", "Dec-2" : "- 13 49 29.6" },
            { "Date-1" : "2027-01-01T00:01:00.00", "Dec-2" : "+ 0° 1' \"2\"" } ] })",
        std::string("{") + head + R"("table" : [ ] })",
        std::string("{") + head + R"("table" : [ { "Date-1" : "x" }, { } ] })", // a row without every name
        // Texts that hold the document's own punctuation, escapes, blanks
        // and trailing commas, a comment, the table before the columns, the
        // table twice (the last one counts), an escaped key.
        std::string("{") + head + R"("table" : [ { "Date-1" : "a}\"],{[", "Dec-2" : "\u00b0 \\ \/" }, ] , })",
        std::string("{\n\t") + head + "\r\n\"table\":[{\"Date-1\":\"x\",\"Dec-2\":\"y\"}]}\n",
        std::string("{ // the writer's\n") + head + R"("table" : [ { "Date-1" : "x" /* none */ } ] })",
        R"({ "table" : [ { "Date-1" : "x" } ], "unit" : [ "Iso8601" ], "name" : [ "Date-1" ] })",
        std::string("{") + head + R"("table" : [ { "Date-1" : "x" } ], "table" : [ { "Date-1" : "y" } ] })",
        std::string("{") + head + R"("tab\u006ce" : [ { "Date-1" : "x" } ] })",
        // Rows of different members: one out of order with an empty text and
        // a name of its own, one with a name seen only there.
        std::string("{") + head +
            R"("table" : [ { "Dec-2" : "", "Date-1" : "x", "Other" : "o" }, { "Late" : "l", "Date-1" : "y" } ] })",
        // Failures: no table, a table that is not a list, a row that is not
        // an object, a cell that is not a text, no units, no valid JSON.
        std::string("{") + R"("unit" : [ "Iso8601" ], "name" : [ "Date-1" ] })",
        std::string("{") + head + R"("table" : { "Date-1" : "x" } })",
        std::string("{") + head + R"("table" : [ { "Date-1" : "x" }, [ "y" ] ] })",
        std::string("{") + head + R"("table" : [ { "Date-1" : "x", "Dec-2" : 12.5 } ] })",
        R"({ "name" : [ "Date-1" ], "table" : [ ] })",
        std::string("{") + head + R"("table" : [ { "Date-1" : "x" )",
        R"([ "unit", "name", "table" ])",
    };
    for (const std::string& text : cases) {
        const Read expected = withTheConfigurationReader(text);
        const Read read = withReadResultsJson(text);
        EXPECT_EQ(read.error, expected.error) << text;
        if (!expected.error.empty())
            continue; // what a failed reading left behind is nobody's
        EXPECT_EQ(read.units, expected.units) << text;
        EXPECT_EQ(read.names, expected.names) << text;
        EXPECT_EQ(read.rows, expected.rows) << text;
    }
    // The cases above reach every path: some read, some fail.
    EXPECT_EQ(withReadResultsJson(cases[0]).rows.size(), 2u);
    EXPECT_EQ(withReadResultsJson(cases[0]).rows[1].at("Dec-2"), "+ 0° 1' \"2\"");
    EXPECT_EQ(withReadResultsJson(cases[3]).rows.at(0).at("Date-1"), "a}\"],{[");
    EXPECT_EQ(withReadResultsJson(cases[7]).rows.at(0).at("Date-1"), "y");
    EXPECT_NE(withReadResultsJson(cases[12]).error.find("invalid type"), std::string::npos);
}

} // namespace
