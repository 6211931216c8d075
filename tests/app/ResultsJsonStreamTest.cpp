// Reading the library's table JSON text as it is written: the same columns
// and rows as reading the whole text, and a failure where it fails (a row read
// alone is placed at its own line 1 in the parser's message), whatever pieces
// the text comes in, for the writer's own layout and for any other text.
#include "Interface.h"
#include "ResultsJson.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/engine/Orvel.h"

#include <gtest/gtest.h>
#include <ostream>
#include <sstream>

namespace {

struct Read {
    std::vector<std::string> units, names;
    std::vector<std::map<std::string, std::string>> rows;
    std::string error;
};

template <class F> Read readWith(F read) {
    Read out;
    Results results;
    try {
        read(results);
        out.units = results.units;
        out.names = results.names;
        out.rows = results.rows.maps();
    } catch (const std::exception& e) {
        out.error = e.what();
    }
    return out;
}

Read whole(const std::string& text) {
    return readWith([&](Results& results) { readResultsJson(text, results); });
}

// The text written in pieces of `piece` bytes (0: at once), through an ostream as the library writes.
Read streamed(const std::string& text, std::size_t piece) {
    return readWith([&](Results& results) {
        ResultsJsonStream reading;
        std::ostream out(&reading);
        if (piece == 0)
            out << text;
        for (std::size_t at = 0; piece != 0 && at < text.size(); at += piece)
            out << text.substr(at, piece);
        out.flush();
        reading.finish(results);
    });
}

const std::string kHead =
    "{ \n  \"timescale\" : \"UTC\",\n  \"types\" : [ \"Iso8601\", \"PosLonLat\" ],\n"
    "  \"unit\" : [ \"Iso8601\", \"DMS180\" ],\n  \"name\" : [ \"Date-1\", \"Dec-2\" ],\n"
    "  \"table\" : [\n";

TEST(ResultsJsonStream, ReadsAsTheWholeTextIsRead) {
    const std::string cases[] = {
        // The writer's layout: rows with punctuation, escapes and non-ASCII texts; no row at all.
        kHead + "    { \"Date-1\" : \"2027-01-01T00:00:00.00 \", \"Dec-2\" : \"- 13 49 29.6\"  }, \n" +
            "    { \"Date-1\" : \"a}\\\"],{[\", \"Dec-2\" : \"+ 0\u00b0 1' \\\\ \\n\"  }, \n" +
            "    { \"Date-1\" : \"\", \"Dec-2\" : \"\"  }\n  ]\n}\n",
        kHead + "  ]\n}\n",
        // Failures in that layout: a cell that is not a text, a row that is not JSON, no units, a text
        // cut short, a document that goes on after its end.
        kHead + "    { \"Date-1\" : \"x\", \"Dec-2\" : 12.5  }\n  ]\n}\n",
        kHead + "    { \"Date-1\" : \"x\", \"Dec-2\"  }\n  ]\n}\n",
        "{ \n  \"name\" : [ \"Date-1\" ],\n  \"table\" : [\n    { \"Date-1\" : \"x\"  }\n  ]\n}\n",
        kHead + "    { \"Date-1\" : \"x\", \"Dec-2\" : \"y\"  }, \n",
        kHead + "  ]\n}\n{ }\n",
        // Other layouts are read whole.
        R"({"unit" : [ "Iso8601" ], "name" : [ "Date-1" ], "table" : [ { "Date-1" : "x" } ] })",
        "{ \n  \"unit\" : [ \"Iso8601\" ], \"name\" : [ \"Date-1\" ], \"table\" : [ { \"Date-1\" : \"x\" } ] "
        "}",
        R"([ "unit", "name", "table" ])",
        "",
    };
    for (const std::string& text : cases) {
        const Read expected = whole(text);
        for (std::size_t piece : {0, 1, 7, 64}) {
            const Read read = streamed(text, piece);
            EXPECT_EQ(read.error.empty(), expected.error.empty()) << piece << ": " << text << read.error;
            if (!expected.error.empty())
                continue;
            EXPECT_EQ(read.units, expected.units) << piece << ": " << text;
            EXPECT_EQ(read.names, expected.names) << piece << ": " << text;
            EXPECT_EQ(read.rows, expected.rows) << piece << ": " << text;
        }
    }
    // The cases reach every path.
    EXPECT_EQ(streamed(cases[0], 1).rows.at(1).at("Dec-2"), "+ 0\u00b0 1' \\ \n");
    EXPECT_EQ(streamed(cases[2], 0).error, whole(cases[2]).error);
    EXPECT_NE(streamed(cases[3], 0).error.find("invalid JSON format"), std::string::npos);
}

TEST(ResultsJsonStream, LibraryTableReadAsWrittenIsTheTableReadWhole) {
    // A calendar table of 70000 rows: written by the library in two pieces.
    orvel::ConfigReader request;
    std::istringstream text(R"({"defaultModels": ["TimeScale-TAImUTC-SOFA"], "aliasModels": {},
        "startDate": {"value": "2024-01-01T00:00:00", "unit": "Iso8601", "timescale": "UTC"},
        "step": {"value": 1, "unit": "Minute"}, "countStep": 70000, "outputFormat": {"date": "Iso8601"},
        "table": {"content": [{"output": [{"type": "DayOfWeek"}, {"type": "DayOfYear"}]}]}})");
    text >> request;
    std::istringstream library(R"({"library": {"data": {}, "use": "2022.0"}})");
    library >> request;
    orvel::Orvel engine;
    engine.loadConfig(request.getConfigReader("library"));

    orvel::ConfigReader again = request;
    const Read expected = whole(Interface::computeTableJson(engine, again));
    const Read read = readWith([&](Results& results) {
        ResultsJsonStream reading;
        std::ostream out(&reading);
        Interface::writeTableJson(engine, request, out);
        reading.finish(results);
    });
    ASSERT_EQ(expected.error, "");
    EXPECT_EQ(read.error, "");
    EXPECT_EQ(read.units, expected.units);
    EXPECT_EQ(read.names, expected.names);
    ASSERT_EQ(read.rows.size(), 70000u);
    EXPECT_EQ(read.rows, expected.rows);
}

} // namespace
