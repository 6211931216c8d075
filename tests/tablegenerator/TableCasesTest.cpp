// End-to-end cases: a request file and the shared DE405 library configuration
// through the desktop's road (two-layer reader, engine from "library",
// TableGenerator::compute, JSON text with every value a string).
//
// The two small cases, and the desktop's event listings over millions of row
// dates, are compared byte for byte with their expected.json.
// Their values were checked against the references of ref/calendar_tables.py:
// 1999-12-31 is weekday 4 and day 365, 2000-01-01 weekday 5 and day 1,
// 2000-01-01 12h TT is Julian day 2451545; the UTC range of date-column steps
// over the leap second of 2016-12-31 (a UTC-dated range never lands on :60).

#include "TableRequestDriver.h"

#include <gtest/gtest.h>

#include <string>

namespace orvel::test {
namespace {

const std::string kCases = std::string(ORVEL_TEST_DIR) + "/cases/";
const std::string kSource = std::string(ORVEL_TEST_DIR) + "/../..";

std::string computeCase(const std::string& name) {
    return computeTableJsonFromFiles(kCases + name + "/request.json", kCases + "library-de405.json", kSource);
}

TEST(TableCases, SmallCasesByteForByte) {
    for (const char* name : {"date-column", "calendar-tables"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(computeCase(name), readTextFile(kCases + name + "/expected.json"));
    }
}

TEST(TableCases, LeapDayInUtcValueByValue) {
    // Daily rows at 12:00 UTC over 29 February 2020 (ref/calendar_tables.py, section 6: Python's weekday and
    // tm_yday, eraCal2jd + 0.5). 12:00 UTC is 12:01:09.184 TT, within the 200 s that JulianDayInteger allows.
    struct Row {
        const char* date;
        long dayOfWeek, dayOfYear, julianDay;
    };
    const Row expected[] = {
        {"2020  2 27 12  0  0.00 ", 3, 58, 2458907}, {"2020  2 28 12  0  0.00 ", 4, 59, 2458908},
        {"2020  2 29 12  0  0.00 ", 5, 60, 2458909}, {"2020  3  1 12  0  0.00 ", 6, 61, 2458910},
        {"2020  3  2 12  0  0.00 ", 0, 62, 2458911},
    };
    const TableRows table = readTableRows(computeCase("leap-day-utc"));
    EXPECT_EQ(table.units, (std::vector<std::string>{"YMDhms", "DayOfWeek", "DayOfYear", "JD"}));
    ASSERT_EQ(table.rows.size(), std::size(expected));
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        SCOPED_TRACE(i);
        const auto& row = table.rows[i];
        EXPECT_EQ(row.at("Date-1"), expected[i].date);
        EXPECT_EQ(std::stol(row.at("DayOfWeek-2")), expected[i].dayOfWeek);
        EXPECT_EQ(std::stol(row.at("DayOfYear-3")), expected[i].dayOfYear);
        EXPECT_EQ(std::stol(row.at("JulianDayInteger-4")), expected[i].julianDay);
    }
}

// The desktop's event listings over its whole epoch (1963 to 2027) at steps that give 569,761 to
// 3,418,561 row dates, each table a few hundred rows: byte for byte the tables of the release that
// computed them before the bound of 5,000,000 cells counted row dates times columns
// (ref/event_listings.py made the requests and, with that release's tablerequest, the tables).
class EventListings : public ::testing::TestWithParam<const char*> {};

TEST_P(EventListings, ComputeTheTablesOfThePreviousReleaseByteForByte) {
    const std::string name = GetParam();
    EXPECT_EQ(computeCase(name), readTextFile(kCases + name + "/expected.json"));
}

INSTANTIATE_TEST_SUITE_P(DesktopEpoch, EventListings,
                         ::testing::Values("listing-solar-eclipses", "listing-lunar-eclipses",
                                           "listing-seasons", "listing-mercury-conjunctions"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             name.erase(0, name.find('-') + 1);
                             for (char& c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

} // namespace
} // namespace orvel::test
