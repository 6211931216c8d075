// The table of Carrington rotations: the fractional day and its rounding, the
// columns over canned rotations (formats, placement, the unrounded date
// column, no dates of events, the time scales refused), and rotation 2280 on
// DE405 (Meeus 1998, ch. 28: 2024-01-18.27 TT).

#include "orvel/tablegenerator/phenomena/OutputSolarSynodicRotationCarrington.h"

#include "PhenomenaTablesRows.h"

#include <gtest/gtest.h>

#include <cmath>

namespace orvel::test {
namespace {

using tablegenerator::fractionalDay;

// Checks the Carrington rotation table at three levels: the rounding of a fractional day, whole
// tables built from canned rotations, and one table from a real ephemeris search. The canned tests
// pass a CannedSearches object holding fixed dates and numbers, so row placement, formats and
// refused time scales can be compared exactly, without an ephemeris. Requests are JSON text put
// together from a date part, an output part and, where needed, a list of models. The last test
// alone depends on computed solar positions.
TEST(CarringtonTable, FractionalDayRoundsToHundredthsWithinItsDay) {
    struct Case {
        const char* what;
        double day, fraction; // TT
        const char* scale;
        double wanted;
    };
    const Case cases[] = {
        {"12:00 on the 9th", 2460318.5, 0.5, "TT", 9.50},
        {"23:59:59 stays on its day", 2460318.5, 86399.0 / 86400.0, "TT", 9.99},
        {"00:07:12 is half a hundredth, rounded up", 2460318.5, 432.0 / 86400.0, "TT", 9.01},
        {"00:07:11 rounds down", 2460318.5, 431.0 / 86400.0, "TT", 9.00},
        // 2016-12-31 23:59:60.5 UTC is 2017-01-01 00:01:08.684 TT.
        {"inside the leap second, UTC", 2457754.5, 68.684 / 86400.0, "UTC", 31.99},
        {"the same instant in TT", 2457754.5, 68.684 / 86400.0, "TT", 1.00},
        {"UTC is 69.184 s behind TT in 2024", 2460318.5, (43200.0 + 69.184) / 86400.0, "UTC", 9.50},
    };
    // The result is already rounded to hundredths, so 1e-12 leaves room for floating-point error
    // and nothing more. Half a hundredth goes up, 9 + 432 / 86400 = 9.005 to 9.01, but a value
    // that would round into the next day is held back: 9.99999 gives 9.99, not 10.00.
    for (const Case& c : cases)
        EXPECT_NEAR(fractionalDay(JulianDay<TT>(c.day, c.fraction), c.scale, timeScaleModels()), c.wanted,
                    1e-12)
            << c.what;
    EXPECT_EQ(anyErrorOf([] { fractionalDay(JulianDay<TT>(2460319.0, 0.0), "TAI", timeScaleModels()); }),
              "Unkown time scale in retrieveFractionalDay : TAI");
}

std::shared_ptr<CannedSearches> cannedRotations() {
    // Each call builds a new object, because a search also records its arguments in "last", and
    // sharing one would mix the tests' records.
    auto s = std::make_shared<CannedSearches>();
    // Row dates 2460310.5 + {0, 1, 2}: at the first, two between the first two, one after the last.
    s->carringtons = {{JulianDay<TT>(2460310.5, 0.0), 2279},
                      {JulianDay<TT>(2460310.5, 0.25), 2280},
                      {JulianDay<TT>(2460310.5, 0.75), 2281},
                      {JulianDay<TT>(2460310.5, 5.0), 2282}};
    return s;
}

const std::string kDates = rowDates({0.0, 1.0, 2.0});

// The closing brace is added last, so "extra" has to begin with a comma to keep the JSON valid.
std::string carrington(const std::string& extra = "") {
    return R"({"type": "SolarSynodicRotationCarrington", "timescale": "TT")" + extra + "}";
}

TEST(CarringtonTable, ColumnsOverCannedRotations) {
    const auto searches = cannedRotations();
    // The same searches object is kept in a variable so that the arguments of the search can be
    // read from it after the table is computed.
    const TableGeneratorResult result =
        computeCanned(phenomenaRequest(kDates, carrington(), "", ""), searches, R"({"date": "JD"})");
    EXPECT_EQ(searches->last.search, "carrington");
    EXPECT_DOUBLE_EQ(searches->last.precision_s, 0.001); // "%5.2fs": a thousandth of a second
    EXPECT_EQ(result.names, (std::vector<std::string>{"Date", "Date", "FractionalDay", "CarringtonNumber"}));
    EXPECT_EQ(result.units, (std::vector<std::string>{"JD", "YMDhms", "Scalar", "Integer"}));
    EXPECT_EQ(result.formats.at(1), (std::vector<std::string>{"%4dY %2dM %2dD %2dh %2dm %5.2fs "}));
    EXPECT_EQ(result.formats.at(2), (std::vector<std::string>{"%05.02fN"}));
    EXPECT_EQ(result.formats.at(3), (std::vector<std::string>{" %dN"}));
    EXPECT_EQ(result.roundFlags.at(1), 0) << "the date column is handed unrounded";

    const Json::Value t = printedTable(result);
    // Three row dates and four rotations give five rows. A rotation goes on the row of the last
    // date not after it, and further ones before the next date get rows of their own: 2280 and
    // 2281 add two. The second date has no rotation and stays blank, and 2282, on 6 January,
    // shares the row of the last date, 3 January.
    EXPECT_EQ(cellsOf(t, 1),
              (std::vector<std::string>{"2024  1  1  0  0  0.00 ", "2024  1  1  6  0  0.00 ",
                                        "2024  1  1 18  0  0.00 ", "", "2024  1  6  0  0  0.00 "}));
    // Day of the month plus fraction, padded with a zero to five characters: 0.25 day after 1
    // January 0h is "01.25".
    EXPECT_EQ(cellsOf(t, 2), (std::vector<std::string>{"01.00", "01.25", "01.75", "", "06.00"}));
    EXPECT_EQ(cellsOf(t, 3), (std::vector<std::string>{" 2279", " 2280", " 2281", "", " 2282"}));

    // A body target gives the same table.
    EXPECT_EQ(cannedTable(phenomenaRequest(kDates, carrington()), cannedRotations())["table"], t["table"]);
}

TEST(CarringtonTable, NoDatesOfEventsAndEmptyRows) {
    // An output computed "onDatesOfEvents" stays on the row dates: the rotations hand none.
    const std::string both = carrington() + R"(, {"type": "TimeTransformation", "outputTimescale": "TT",
        "unit": ["JD"], "format": ["%.2fT"], "onDatesOfEvents": true})";
    const Json::Value t = cannedTable(phenomenaRequest(kDates, both, "", ""), cannedRotations());
    // The two rows added for 2280 and 2281 are blank in this column, as they carry no date for
    // another output to use.
    EXPECT_EQ(cellsOf(t, 4), (std::vector<std::string>{"2460310.50", "", "", "2460311.50", "2460312.50"}));
    const auto none = std::make_shared<CannedSearches>();
    // Without rotations the row dates still make three lines; with "skipEmptyLine" these have
    // nothing to show and the table is empty.
    EXPECT_EQ(cannedTable(phenomenaRequest(kDates, carrington(), "", ""), none)["table"].size(), 3u);
    EXPECT_EQ(cannedTable(phenomenaRequest(kDates, carrington(), "", ""), none,
                          R"({"date": "JD", "skipEmptyLine": true})")["table"]
                  .size(),
              0u);
}

const std::string kCalendar = R"({"date": "YMDhms"})";
// Dates that any time scale reads (a Julian day is read in TT and UTC only).
const std::string kCalendarDates =
    R"("startDate": {"value": "2024-01-01T00:00:00", "unit": "Iso8601", "timescale": "TT"},
    "step": {"value": 1, "unit": "Day"}, "countStep": 3)";

TEST(CarringtonTable, TimeScalesOtherThanUTCAndTTRefusedAtTheFirstRotation) {
    // The date columns accept these scales.
    const std::string models = R"("TimeScale-TAImUTC-SOFA", "TimeScale-GeocentricTTmTDB-SOFA",
        "TimeScale-UT1mTT-noUT1mUTC")";
    for (const char* scale : {"TDB", "UT1"}) {
        // The models are listed so that the date column can convert to these scales; the error
        // then comes from the fractional day and not from a missing model.
        const std::string request = phenomenaRequest(
            kCalendarDates,
            R"({"type": "SolarSynodicRotationCarrington", "timescale": ")" + std::string(scale) + "\"}", "",
            "", models);
        EXPECT_EQ(anyErrorOf([&] { cannedTable(request, cannedRotations(), kCalendar); }),
                  std::string("Unkown time scale in retrieveFractionalDay : ") + scale);
        // With no rotation there is no fraction to work out, so the same request passes.
        EXPECT_EQ(anyErrorOf([&] { cannedTable(request, std::make_shared<CannedSearches>(), kCalendar); }),
                  "no exception");
    }
    // "UTC" converts with the request's time-scale models.
    const Json::Value utc = cannedTable(
        phenomenaRequest(kCalendarDates, carrington().replace(carrington().find("TT"), 2, "UTC"), "", ""),
        cannedRotations(), kCalendar);
    // TT is 69.184 s ahead, so the time of day is 86330.816 s and the value 31.9992. It would
    // round to 32.00 and is held at 31.99.
    EXPECT_EQ(cellsOf(utc, 2)[0], "31.99") << "0h TT is 23:58:51 UTC on the last day of 2023";
}

TEST(CarringtonTable, Rotation2280In2024) {
    const std::string models = R"("Aberration-LightTime-Newton", "Aberration-LightDeflection-Relativity1",
        "Aberration-ProperDirection-Relativity1", "TimeScale-GeocentricTTmTDB-SOFA", "TimeScale-TAImUTC-SOFA",
        "TimeScale-UT1mTT-noUT1mUTC", "OrientationBody-Collection", "SubObserverPoint-Center")";
    // The output format travels inside the date part. Skipping empty lines leaves out row dates
    // without a rotation, so the number of cells is the number of rotations.
    const std::string dates =
        R"("startDate": {"value": "2024-01-01T00:00:00", "unit": "Iso8601", "timescale": "TT"},
        "step": {"value": 30.5, "unit": "Day"}, "countStep": 13, "outputFormat": {"date": "JD", "skipEmptyLine": true})";
    const Json::Value t = table(phenomenaRequest(dates, carrington(), "", "", models));
    const std::vector<std::string> numbers = cellsOf(t, 3);
    // An assertion, because numbers[0] and the first cells of the other columns are read next.
    ASSERT_GE(numbers.size(), 13u) << t.toStyledString();
    EXPECT_EQ(numbers[0], " 2280");
    // The first ten characters cover year, month and day, leaving the hour to the fractional day
    // below.
    EXPECT_EQ(cellsOf(t, 1)[0].substr(0, 10), "2024  1 18");
    EXPECT_NEAR(numbersOf(t, 2)[0], 18.27, 0.01);
    // One rotation every 27.28 days: 2280 to 2292 start in 2024.
    EXPECT_EQ(numbers.size(), 13u);
    // 2292 starts 12 x 27.28 = 327.4 days after 18.27 January, about 10 December; one more
    // rotation would fall in January 2025.
    EXPECT_EQ(numbers.back(), " 2292");
}

} // namespace
} // namespace orvel::test
