// The solar eclipse tables through whole requests (the desktop's road, the
// DE405 library with UT1 - TT fixed at -69.184 s): the eclipses of 2022-2025
// from the geocentre and from Dallas, and their visibility from places.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "PositionTablesSupport.h"
#include "TableTestSupport.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/tablegenerator/eclipses/OutputSolarEclipse.h"
#include "orvel/tablegenerator/eclipses/OutputVisibilitySolarEclipse.h"

namespace orvel::test {
namespace {

using tablegenerator::OutputSolarEclipse;
using tablegenerator::OutputVisibilitySolarEclipse;

// The file is read on the first call and kept for the rest of the process. The engine and each
// request's reader take this same text, so a request can't be read against another library than
// the one the engine was built from.
const std::string& libraryText() {
    static const std::string text =
        readTextFile(std::string(ORVEL_TEST_DIR) + "/cases/library-de405-horizon.json");
    return text;
}

// One engine serves all the tests of this file: it is built on first use from an empty request, so
// nothing of a single test's request goes into it. The reference is not const although the pointer
// is, so a change made to the engine in one test would be seen by the next ones.
Orvel& eclipseEngine() {
    static const std::unique_ptr<Orvel> engine =
        makeEngine(makeRequestReader("{}", libraryText(), sourceDir()));
    return *engine;
}

// Each request gets its own reader, and only the engine is shared. Errors are not caught here,
// which is what lets eclipseError() catch them.
Json::Value eclipseTable(const std::string& request) {
    ConfigReader reader = makeRequestReader(request, libraryText(), sourceDir());
    return parseJson(computeTableJson(eclipseEngine(), reader));
}

std::string eclipseError(const std::string& request) {
    const std::string text = anyErrorOf([&] { eclipseTable(request); });
    // Keeps what stands before the "-> in array:" marker. Without the marker, find() gives npos
    // and substr() keeps the whole text.
    return text.substr(0, text.find("-> in array:"));
}

// The names carry no brackets because eclipseRequest() puts them inside the "defaultModels" array.
// EclipseBeforeTheFirstRowGoesToTheFirstRow spells out the same eight names for its direct call,
// so a change here has to be repeated there.
const std::string kModels = R"("Aberration-LightTime-Newton", "Aberration-LightDeflection-Relativity1",
    "Aberration-ProperDirection-Relativity1", "TimeScale-GeocentricTTmTDB-SOFA", "OrientationBody-Earth-IAU2006A",
    "TimeScale-UT1mTT-FixedDifference", "TimeScale-TAImUTC-SOFA", "SolarEclipse-VEXA2021-CenterOfMass")";
// A fragment and not a whole object: eclipseRequest() sets it just before "output", so the
// trailing comma is needed for valid JSON. The same holds for kDallas.
const std::string kGeocentre = R"("frame": "TrueOfDate", "observer": 399, )";
const std::string kDallas = R"("frame": "TrueOfDate", "observer": {"body": 399, "longitude": "-96.80",
    "latitude": "32.78", "altitude": "0.15", "celestiodeticFrame": "WGS84"}, )";
// The same place as kDallas, but as a complete object without a trailing comma, since it becomes
// an element of a "locations" array.
const std::string kDallasLocation =
    R"({"body": 399, "longitude": "-96.80", "latitude": "32.78", "altitude": "0.15", "celestiodeticFrame": "WGS84"})";
const std::string kParisLocation =
    R"({"body": 399, "longitude": "2.35", "latitude": "48.85", "altitude": "0", "celestiodeticFrame": "WGS84"})";

// Rows every 30 days from `start` (TT), `count` steps; only the rows holding an eclipse are kept.
std::string eclipseRequest(const std::string& start, int count, int target, const std::string& location,
                           const std::string& output) {
    // The window is 30 days times `count`: 48 steps from 2022-01-01 reach into December 2025, past
    // the last eclipse expected (JD 2460940.3), and 12 steps cover about 360 days of 2024.
    // "skipEmptyLine" is what makes one table row stand for one eclipse, so the tests can index
    // rows by eclipse.
    return R"({"defaultModels": [)" + kModels + R"(], "aliasModels": {},
        "startDate": {"value": ")" +
           start + R"(", "unit": "Iso8601", "timescale": "TT"},
        "step": {"value": 30, "unit": "Day"}, "countStep": )" +
           std::to_string(count) +
           R"(, "outputFormat": {"date": "JD", "skipEmptyLine": true}, "table": {"id": [)" +
           std::to_string(target) + R"(], "content": [{)" + location + R"("output": [)" + output + "]}]}}";
}

// Nine units for nine columns: the type, the magnitude, then seven dates. Julian days let the
// tests compare the dates as plain numbers.
const std::string kSolarEclipse =
    R"({"type": "SolarEclipse", "unit": ["String", "Scalar", "JD", "JD", "JD", "JD",
    "JD", "JD", "JD"]})";

// The eight eclipses of 2022-2025 from the geocentre, one row each, with the canon's types; partial
// eclipses have no umbral contacts.
TEST(EclipseTables, SolarEclipsesOf2022To2025FromTheGeocentre) {
    const Json::Value t =
        eclipseTable(eclipseRequest("2022-01-01T00:00:00", 48, 10, kGeocentre, kSolarEclipse));
    const std::vector<std::string> types = columnTexts(t, "Type");
    const std::vector<std::string> expected{"NonCentralPartialEclipse", "NonCentralPartialEclipse",
                                            "CentralHybridEclipse",     "CentralAnnularEclipse",
                                            "CentralTotalEclipse",      "CentralAnnularEclipse",
                                            "NonCentralPartialEclipse", "NonCentralPartialEclipse"};
    EXPECT_EQ(types, expected);
    const std::vector<double> greatest = column(t, "Greatest-Date");
    // Approximate Julian days, good enough to tell which eclipse a row holds: neighbours are about
    // half a year apart, against a tolerance of 0.2 day.
    const double days[] = {2459700.4, 2459878.0, 2460054.7, 2460232.2,
                           2460409.3, 2460586.3, 2460764.0, 2460940.3};
    // Has to stop the test on a mismatch, because the loops below index `days`, `p1` and `p4` by
    // the size of `greatest`, and the U1 checks read rows 0 and 4.
    ASSERT_EQ(greatest.size(), std::size(days));
    for (std::size_t i = 0; i < greatest.size(); ++i)
        EXPECT_NEAR(greatest[i], days[i], 0.2) << i;
    const std::vector<std::string> u1 = columnTexts(t, "U1-Date");
    EXPECT_EQ(u1[0], ""); // a partial eclipse has no U1
    EXPECT_NE(u1[4], "");
    // Unlike the umbral contacts, P1 and P4 are expected for all eight eclipses, the partial ones
    // included, and must enclose the greatest eclipse.
    const std::vector<double> p1 = column(t, "P1-Date"), p4 = column(t, "P4-Date");
    for (std::size_t i = 0; i < greatest.size(); ++i) {
        EXPECT_LT(p1[i], greatest[i]);
        EXPECT_GT(p4[i], greatest[i]);
    }
}

// Dallas in 2024: the total eclipse of 2024-04-08 only (the annular one of 2024-10-02 is not seen there).
TEST(EclipseTables, SolarEclipseFromDallasIsTotal) {
    const Json::Value t = eclipseTable(eclipseRequest("2024-01-01T00:00:00", 12, 10, kDallas, kSolarEclipse));
    // Comparing the whole column also checks the number of rows: a row for the October eclipse
    // would make the vectors differ.
    EXPECT_EQ(columnTexts(t, "Type"), std::vector<std::string>{"ObserverTotalEclipse"});
    const std::vector<double> magnitude = column(t, "Magnitude");
    ASSERT_EQ(magnitude.size(), 1u);
    EXPECT_NEAR(magnitude[0], 1.0563, 0.001);
    // The tolerance of 0.001 day is about 86 s.
    EXPECT_NEAR(column(t, "Greatest-Date")[0], 2460409.2804, 0.001);
    EXPECT_NE(columnTexts(t, "U4-Date")[0], "");
}

// The greatest eclipse of 2026-08-12 falls at 17:45:59.8 with these models: printed to the whole second it
// reads 17:46:00; unrounded, the seconds printed as an impossible "60".
TEST(EclipseTables, ContactTimesCarryTheirRoundingIntoTheMinute) {
    // The quotes belong to the value, as it is inserted as a JSON string. The letter after each
    // conversion picks the field and is not printed, hence "12 17:46:00" for day, hour, minute and
    // second.
    const std::string date = R"("%02dD %02dh:%02dm:%02.0fs")";
    std::string output = R"({"type": "SolarEclipse", "timescale": "UTC", "unit": ["String", "Scalar")";
    // Seven date units, and below seven date formats, complete the nine columns after the type and
    // the magnitude.
    for (int i = 0; i < 7; ++i)
        output += R"(, "YMDhms")";
    output += R"(], "format": ["%s", "%6.4fN")";
    for (int i = 0; i < 7; ++i)
        output += ", " + date;
    output += "]}";
    const Json::Value t = eclipseTable(eclipseRequest("2026-08-01T00:00:00", 2, 10, kGeocentre, output));
    const std::vector<std::string> greatest = columnTexts(t, "Greatest-Date");
    ASSERT_EQ(greatest.size(), 1u);
    EXPECT_EQ(greatest[0], "12 17:46:00");
}

TEST(EclipseTables, RequestErrors) {
    struct Case {
        std::string request, message;
    };
    // The empty "locations" keeps the key present, so that the observer and target cases fail for
    // their own reason and not for the missing key, which the last case tests.
    const std::string visibility = R"({"type": "VisibilitySolarEclipse", "locations": []})";
    // Both outputs want the Sun (10) as target, but their observers differ: SolarEclipse accepts a
    // place on the Earth such as Dallas and refuses 499, while VisibilitySolarEclipse refuses even
    // Dallas and wants the Earth's centre.
    const Case cases[] = {
        {eclipseRequest("2024-01-01T00:00:00", 2, 301, kGeocentre, kSolarEclipse),
         "The target must be located the Sun"},
        {eclipseRequest("2024-01-01T00:00:00", 2, 10, R"("frame": "TrueOfDate", "observer": 499, )",
                        kSolarEclipse),
         "The observer should be related to the Earth."},
        {eclipseRequest("2024-01-01T00:00:00", 2, 10, kDallas, visibility),
         "The observer must be located at the center of Earth"},
        {eclipseRequest("2024-01-01T00:00:00", 2, 301, kGeocentre, visibility),
         "The target must be located the Sun"},
        {eclipseRequest("2024-01-01T00:00:00", 2, 10, kGeocentre, R"({"type": "VisibilitySolarEclipse"})"),
         "ConfigReader::get(): missing key 'locations'"},
    };
    for (const Case& c : cases)
        EXPECT_NE(eclipseError(c.request).find(c.message), std::string::npos)
            << c.message << "\n  got: " << eclipseError(c.request);
}

// 2024 from Dallas and Paris: 2024-04-08 is seen (from Dallas), 2024-10-02 from neither; without places
// nothing is seen. The greatest eclipses become the dates of events.
TEST(EclipseTables, VisibilityFromAListOfPlaces) {
    struct Case {
        std::string locations;
        std::vector<std::string> flags;
    };
    // One flag per eclipse, in date order. A single place that sees the eclipse is enough for "1",
    // even when it is not the first of the list.
    const Case cases[] = {
        {kParisLocation + ", " + kDallasLocation, {"1", "0"}},
        {kParisLocation, {"0", "0"}},
        {"", {"0", "0"}},
    };
    for (const Case& c : cases) {
        const std::string output = R"({"type": "VisibilitySolarEclipse", "unit": ["JD", "Integer"],
            "locations": [)" + c.locations +
                                   "]}";
        const Json::Value t = eclipseTable(eclipseRequest("2024-01-01T00:00:00", 12, 10, kGeocentre, output));
        std::vector<std::string> flags;
        // Only the text before the first space of the cell is the flag.
        for (const std::string& text : columnTexts(t, "Visibility"))
            flags.push_back(text.substr(0, text.find(' ')));
        EXPECT_EQ(flags, c.flags) << c.locations;
        const std::vector<double> dates = column(t, "Date");
        // Two rows in each case: an eclipse seen from nowhere keeps its row with the flag "0", and
        // "skipEmptyLine" does not drop it.
        ASSERT_EQ(dates.size(), 2u);
        // The date is that of the geocentre, whatever the places: the greatest eclipse at Dallas,
        // 2460409.2804, lies 0.02 day later, outside this tolerance.
        EXPECT_NEAR(dates[0], 2460409.26, 0.01);
        EXPECT_NEAR(dates[1], 2460586.28, 0.01);
    }
}

// An eclipse not later than the first row date goes to the first row instead of failing the table.
TEST(EclipseTables, EclipseBeforeTheFirstRowGoesToTheFirstRow) {
    // The output is called directly, without a request, so the time scale, the models, the row
    // dates and the search dates are given by hand.
    OutputSolarEclipse output;
    output.setTimeScaleInForce("TT");
    const AppliedModel models(eclipseEngine().getModels(
        {"Aberration-LightTime-Newton", "Aberration-LightDeflection-Relativity1",
         "Aberration-ProperDirection-Relativity1", "TimeScale-GeocentricTTmTDB-SOFA",
         "OrientationBody-Earth-IAU2006A", "TimeScale-UT1mTT-FixedDifference", "TimeScale-TAImUTC-SOFA",
         "SolarEclipse-VEXA2021-CenterOfMass"}));
    tablegenerator::VectorResultComputation result;
    // The eclipse of 2024-04-08, near JD 2460409.26, lies within the dates 2460405 to 2460412
    // passed below but before the first row at 2460410, so no row date precedes it.
    const tablegenerator::OutputDates rows{JulianDay<TT>(2460410.0, 0.0), JulianDay<TT>(2460440.0, 0.0)};
    output.vcomputeobs(eclipseEngine(), rows, {JulianDay<TT>(2460405.0, 0.0), JulianDay<TT>(2460412.0, 0.0)},
                       NaifIdBody(10), Observer(NaifIdBody(399), Frame(TrueOfDate{})), models, result);
    ASSERT_EQ(result.results.size(), 9u);
    for (const auto& column : result.results) {
        // Checked with ASSERT because the next line dereferences the optional. All nine columns
        // must point to row 0, or the cells of one eclipse would be spread over different rows.
        ASSERT_TRUE(column.indices.has_value());
        EXPECT_EQ(*column.indices, tablegenerator::RowIndices{0});
    }
}

// "stepLine": 1 degree by default, 0.5 kept and written back; a step that would make the line search
// endless (below 0.01 degree, zero, negative) is refused.
TEST(EclipseTables, StepLineIsReadWrittenAndBounded) {
    // Reads a fresh output from JSON text. A refusal by loadConfig() leaves the lambda as an
    // error, which the last loop relies on.
    const auto load = [](const std::string& json) {
        OutputSolarEclipse output;
        std::istringstream in(json);
        ConfigReader reader;
        in >> reader;
        output.loadConfig(reader);
        return output;
    };
    EXPECT_EQ(load(R"({"type": "SolarEclipse"})").getStepLine(), 1.0);
    const OutputSolarEclipse half = load(R"({"type": "SolarEclipse", "stepLine": 0.5})");
    EXPECT_EQ(half.getStepLine(), 0.5);
    ConfigWriter writer;
    half.saveConfig(writer);
    std::ostringstream text;
    text << writer;
    // Loading the written text again checks the value and also that saveConfig() produces
    // something loadConfig() accepts, without fixing its layout.
    EXPECT_EQ(load(text.str()).getStepLine(), 0.5);
    for (const char* bad : {"0", "-1", "0.001"})
        EXPECT_NE(anyErrorOf([&] {
                      load(std::string(R"({"type": "SolarEclipse", "stepLine": )") + bad + "}");
                  }).find("\"stepLine\" must be a number of degrees not below 0.01"),
                  std::string::npos)
            << bad;
}

} // namespace
} // namespace orvel::test
