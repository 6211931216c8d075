// End-to-end cases: a request file and the shared DE405 library configuration
// through the desktop's road (two-layer reader, engine from "library",
// TableGenerator::compute, JSON text with every value a string).
//
// The two small cases are compared byte for byte with their expected.json.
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

} // namespace
} // namespace orvel::test
