// The date part of a table request: which of a set and a range a layered
// request holds, which end a range keeps, the errors of missing keys, the
// time-scale accessors, and that writing then reading gives the same dates.

#include "orvel/tablegenerator/ConfigDate.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"

#include "config/ReaderOf.h"
#include "config/ThrowMessage.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace orvel::tablegenerator {
namespace {

using test::readerOf;

ConfigDate readDates(ConfigReader reader) {
    ConfigDate dates;
    reader >> dates;
    return dates;
}

ConfigDate roundTrip(const ConfigDate& dates) {
    ConfigWriter writer;
    writer << dates;
    std::ostringstream text;
    text << writer;
    return readDates(readerOf({text.str().c_str()}));
}

const char* const kRange =
    R"({"startDate": {"value": "2024-01-01T00:00:00", "unit": "Iso8601", "timescale": "UTC"},
    "step": {"value": 1.5, "unit": "Hour"},
    "endDate": {"value": "2024-01-02T00:00:00", "unit": "Iso8601", "timescale": "TT"}})";

TEST(DateRequest, SetInAnyLayerWinsOverRangeKeys) {
    // The set sits in the lowest layer, the range keys in the highest: still a set.
    const ConfigDate dates = readDates(readerOf(
        {R"({"setDate": {"value": ["2451545.0", "2451544.5"], "unit": "JD", "timescale": "TT"}})", kRange}));
    ASSERT_EQ(dates.index(), 0u);
    const SetDate& set = std::get<SetDate>(dates);
    EXPECT_EQ(set.value, (std::vector<std::string>{"2451545.0", "2451544.5"}));
    EXPECT_EQ(set.unit, "JD");
    EXPECT_EQ(set.timescale, "TT");
}

TEST(DateRequest, RangeKeepsCountOverEndDate) {
    const ConfigDate withEnd = readDates(readerOf({kRange}));
    ASSERT_EQ(withEnd.index(), 1u);
    const RangeDate& range = std::get<RangeDate>(withEnd);
    EXPECT_EQ(range.startDate, (StartDate{"2024-01-01T00:00:00", "Iso8601", "UTC"}));
    EXPECT_EQ(range.step, (Step{1.5, "Hour", std::nullopt}));
    EXPECT_EQ(range.end, RangeDate::End(StartDate{"2024-01-02T00:00:00", "Iso8601", "TT"}));

    // "countStep" in another layer than "endDate" still wins, and an "endDate"
    // that would not even read is never looked at.
    const ConfigDate withCount = readDates(readerOf({R"({"countStep": -3, "endDate": 12})", kRange}));
    EXPECT_EQ(std::get<RangeDate>(withCount).end, RangeDate::End(std::int32_t{-3}));
}

TEST(DateRequest, MissingAndMistypedKeys) {
    struct Case {
        const char* request;
        const char* message;
    };
    const Case cases[] = {
        {R"({"startDate": {"value": "0", "unit": "JD", "timescale": "TT"}, "step": {"value": 1, "unit": "Day"}})",
         "ConfigReader::get(): missing key 'endDate'"},
        {R"({"step": {"value": 1, "unit": "Day"}, "countStep": 2})",
         "ConfigReader::get(): missing key 'startDate'"},
        {R"({"startDate": {"value": "0", "unit": "JD", "timescale": "TT"}, "countStep": 2})",
         "ConfigReader::get(): missing key 'step'"},
        {R"({"startDate": {"value": "0", "timescale": "TT"}, "step": {"value": 1, "unit": "Day"}, "countStep": 2})",
         "ConfigReader::get(): missing key 'unit'-> in array: startDate"},
        {R"({"startDate": {"value": "0", "unit": "JD", "timescale": "TT"}, "step": {"unit": "Day"}, "countStep": 2})",
         "ConfigReader::get(): missing key 'value'-> in array: step"},
        {R"({"setDate": {"value": ["0"], "unit": "JD"}})",
         "ConfigReader::get(): missing key 'timescale'-> in array: setDate"},
        {R"({"setDate": {"timescale": "TT", "unit": "JD"}})",
         "ConfigReader::get(): missing key 'value'-> in array: setDate"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(test::messageOf<std::runtime_error>([&] { readDates(readerOf({c.request})); }), c.message)
            << c.request;

    // A count that is not an integer is the reader's type error, naming the key.
    const std::string message = test::messageOf<std::runtime_error>([] {
        readDates(readerOf({R"({"startDate": {"value": "0", "unit": "JD", "timescale": "TT"},
                                "step": {"value": 1, "unit": "Day"}, "countStep": 2.5})"}));
    });
    EXPECT_NE(message.find("key = countStep"), std::string::npos) << message;
}

TEST(DateRequest, WriteThenReadGivesTheSameDates) {
    const ConfigDate cases[] = {
        SetDate{{"2024 1 1 0 0 30", "2023 12 31 12 0 0"}, "GregorianDate", "UTC+01:00"},
        SetDate{{}, "JD", "TDB"},
        RangeDate{Step{0.25, "Second", true}, StartDate{"2016-12-31T23:59:58", "Iso8601", "UTC"}, 4},
        RangeDate{Step{10.0, "Day", false}, StartDate{"2451545.0", "JD", "TT"},
                  StartDate{"2451645.0", "JD", "TT"}},
        RangeDate{Step{1.0, "Day", std::nullopt},
                  StartDate{"1582-10-05T00:00:00", "JulianCalendarDate", "UT1"}, std::int32_t{2147483647}},
    };
    for (const ConfigDate& dates : cases)
        EXPECT_EQ(roundTrip(dates), dates) << "alternative " << dates.index();
}

TEST(DateRequest, WrittenKeys) {
    // A range writes its keys at the top level, "resetEachMonth" only when set.
    ConfigWriter writer;
    writer << ConfigDate(RangeDate{Step{2.0, "Minute", std::nullopt}, StartDate{"0", "JD", "TT"}, 3});
    std::ostringstream text;
    text << writer;
    const ConfigReader back = readerOf({text.str().c_str()});
    EXPECT_EQ(back.getKeyNames(), (std::vector<std::string>{"countStep", "startDate", "step"}));
    EXPECT_FALSE(back.getConfigReader("step").contains("resetEachMonth"));
}

TEST(DateRequest, TimeScaleIsTheSetsOrTheStartDates) {
    ConfigDate set = SetDate{{"0"}, "JD", "TT"};
    EXPECT_EQ(set.getTimeScale(), "TT");
    set.setTimeScale("UT1");
    EXPECT_EQ(std::get<SetDate>(set).timescale, "UT1");

    ConfigDate range =
        RangeDate{Step{1.0, "Day", std::nullopt}, StartDate{"0", "JD", "TT"}, StartDate{"1", "JD", "TDB"}};
    EXPECT_EQ(range.getTimeScale(), "TT");
    range.setTimeScale("UTC");
    EXPECT_EQ(range.getTimeScale(), "UTC");
    EXPECT_EQ(std::get<StartDate>(std::get<RangeDate>(range).end).timescale, "TDB"); // the end is not touched
}

} // namespace
} // namespace orvel::tablegenerator
