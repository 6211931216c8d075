// The least-elongation table: requests over canned searches (columns, row
// placement, missing cells, the search step and its refusals, star targets,
// unit overrides, the structured output), then the Moon's least elongations
// from the Sun in 2024 on DE405 against Skyfield
// (ref/moon_sun_min_elongation.py).

#include "orvel/config/ConfigReader.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/tablegenerator/phenomena/OutputMinElongation.h"

#include "PhenomenaTablesRows.h"
#include "config/ReaderOf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace orvel::test {
namespace {

using tablegenerator::OutputMinElongation;
using tablegenerator::StructuredWriter;
using tablegenerator::VectorResultComputation;

// Row dates 2460310.5 + {0, 1, 2}; minima at the first row date, twice between the first two, on the
// second row date and after the last.
std::shared_ptr<CannedSearches> cannedMinima() {
    // One shared search object feeds a test. Besides returning these minima, it records the
    // arguments of the latest search in `last`, which the tests read back after computing a table.
    auto s = std::make_shared<CannedSearches>();
    const double offsets[] = {0.0, 0.25, 0.75, 1.0, 3.5};
    // The angle encodes the index, 0.5 + i degrees, so a cell can be traced to its minimum: 1.5
    // belongs to the one at offset 0.25, 4.5 to the one at 3.5.
    for (int i = 0; i < 5; ++i)
        s->elongations.emplace_back(JulianDay<TT>(2460310.5, offsets[i]), ElongationPhenomena::Minimal,
                                    ScalarQuantity<double, DegreeRaw<7>>(0.5 + i));
    return s;
}

// The offsets in cannedMinima() count from the first of these dates, so changing one without the
// other moves minima to other rows.
const std::string kDates = rowDates({0.0, 1.0, 2.0});

// `extra` is pasted straight after the reference number, so it has to bring its own leading comma:
// `, "stepSearch": 0.5` with reference 599 gives {"type": "MinElongation", "reference": 599,
// "stepSearch": 0.5}.
std::string minElongation(const std::string& extra = "", int reference = 10) {
    return R"({"type": "MinElongation", "reference": )" + std::to_string(reference) + extra + "}";
}

TEST(MinElongationTable, MinimaPlacedWithTheirCells) {
    const auto searches = cannedMinima();
    const Json::Value t = cannedTable(phenomenaRequest(kDates, minElongation()), searches);
    // These check what the table asked of the search, apart from what it printed. The body 499
    // comes from the default target of phenomenaRequest, the reference 10 from minElongation().
    EXPECT_EQ(searches->last.search, "elongation");
    EXPECT_EQ(searches->last.kinds, (std::vector<std::int32_t>{0}));
    EXPECT_EQ(searches->last.body, 499);
    EXPECT_EQ(searches->last.reference, 10);
    EXPECT_DOUBLE_EQ(searches->last.precision_s, 0.001);
    // Column 0 is the row date, so the output's own columns start at 1. That is why the "unit"
    // lists given to the output in the tests below hold four entries, not five.
    const std::vector<std::string> units{"JD", "YMDhms", "Integer", "String", "Deg"};
    for (Json::ArrayIndex i = 0; i < units.size(); ++i)
        EXPECT_EQ(t["unit"][i].asString(), units[i]);
    // A minimum falling exactly on the second row date (offset 1.0) is listed under the first row,
    // together with those at 0.0, 0.25 and 0.75. Row 2460311.5 then has none and keeps a single
    // line of empty cells, and the minimum at 3.5, past the last date, goes under the last row.
    EXPECT_EQ(numbersOf(t, 0),
              (std::vector<double>{2460310.5, 2460310.5, 2460310.5, 2460310.5, 2460311.5, 2460312.5}));
    EXPECT_EQ(cellsOf(t, 2), (std::vector<std::string>{"499 ", "499 ", "499 ", "499 ", "", "499 "}));
    EXPECT_EQ(cellsOf(t, 3),
              (std::vector<std::string>{"MinimalElongation", "MinimalElongation", "MinimalElongation",
                                        "MinimalElongation", "", "MinimalElongation"}));
    const std::vector<double> angles = numbersOf(t, 4);
    const std::vector<double> wanted{0.5, 1.5, 2.5, 3.5, std::nan(""), 4.5};
    // NaN is not equal to itself, so comparing the whole vectors would fail on the missing cell;
    // it is tested apart.
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        if (std::isnan(wanted[i]))
            EXPECT_TRUE(std::isnan(angles[i])) << i;
        else
            EXPECT_NEAR(angles[i], wanted[i], 1e-12) << i;
    }
    EXPECT_EQ(cellsOf(t, 1)[4], "") << "the date column's missing cell";

    // Empty rows skipped; the minima's dates handed to the outputs computed on them.
    EXPECT_EQ(cannedTable(phenomenaRequest(kDates, minElongation()), cannedMinima(),
                          R"({"date": "JD", "skipEmptyLine": true})")["table"]
                  .size(),
              5u);
    const std::string both = minElongation() + R"(, {"type": "TimeTransformation", "outputTimescale": "TT",
        "unit": ["JD"], "format": ["%.2fT"], "onDatesOfEvents": true})";
    // Column 5 is the first one after the five of the elongation table. It holds the date of each
    // minimum rather than the row date (2460310.5 + 3.5 = 2460314.00), and stays empty where the
    // row has no minimum.
    EXPECT_EQ(
        cellsOf(cannedTable(phenomenaRequest(kDates, both), cannedMinima()), 5),
        (std::vector<std::string>{"2460310.50", "2460310.75", "2460311.25", "2460311.50", "", "2460314.00"}));
    // A search that finds nothing still leaves one line for each of the three row dates, as empty
    // lines are not skipped here.
    EXPECT_EQ(
        cannedTable(phenomenaRequest(kDates, minElongation()), std::make_shared<CannedSearches>())["table"]
            .size(),
        3u);
}

TEST(MinElongationTable, SearchStep) {
    struct Case {
        const char* what;
        std::string target, extra;
        int reference;
        double step_day;
    };
    // The short step applies when both bodies belong to one planet's system, whichever is the
    // target: 501, 502 and 599 share Jupiter, while 606 orbits Saturn. Io circles Jupiter in about
    // 1.77 days, so a step of one day would span more than half an orbit. A step in the request
    // replaces either value.
    const Case cases[] = {
        {"Io from Jupiter", R"("id": [501], )", "", 599, 0.05},
        {"Jupiter from Io", R"("id": [599], )", "", 501, 0.05},
        {"Io from Europa, two satellites of one planet", R"("id": [501], )", "", 502, 0.05},
        {"Io from Titan", R"("id": [501], )", "", 606, 1.0},
        {"Mars from the Sun", R"("id": [499], )", "", 10, 1.0},
        {"the request's step", R"("id": [501], )", R"(, "stepSearch": 0.5)", 599, 0.5},
    };
    for (const Case& c : cases) {
        // The search returns no minima because only the step it receives matters.
        const auto searches = std::make_shared<CannedSearches>();
        cannedTable(phenomenaRequest(kDates, minElongation(c.extra, c.reference), c.target), searches);
        EXPECT_DOUBLE_EQ(searches->last.step_day, c.step_day) << c.what;
    }
}

TEST(MinElongationTable, RefusedRequestsSayWhy) {
    struct Case {
        std::string request, message;
    };
    // The step must be a strictly positive JSON number: zero, a negative value and the string "1"
    // are each refused. In the last case Km stands in the fourth place, that of the angle.
    const Case cases[] = {
        {phenomenaRequest(kDates, R"({"type": "MinElongation"})"),
         "ConfigReader::get(): missing key 'reference'"},
        {phenomenaRequest(kDates, minElongation(R"(, "stepSearch": 0)")),
         "The key 'stepSearch' of 'MinElongation' should be a positive number of days, not 0"},
        {phenomenaRequest(kDates, minElongation(R"(, "stepSearch": -0.5)")),
         "The key 'stepSearch' of 'MinElongation' should be a positive number of days, not -0.5"},
        {phenomenaRequest(kDates, minElongation(R"(, "stepSearch": "1")")), "invalid type in the Json"},
        {phenomenaRequest(kDates, minElongation(), "", ""),
         "type 'MinElongation' should be related to an observer"},
        {phenomenaRequest(kDates, minElongation(R"(, "unit": ["JD", "Integer", "String", "Km"])")),
         "Unit Km is not in the list Rad, Deg, Deg360"},
    };
    for (const Case& c : cases) {
        const std::string error = anyErrorOf([&] { cannedTable(c.request, cannedMinima()); });
        // rfind with position 0 tests for a prefix, so text that follows the message does not
        // break the comparison.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.message << "\n" << error;
    }
}

TEST(MinElongationTable, ElongationUnitOverridden) {
    for (const auto& [unit, second] :
         std::vector<std::pair<std::string, double>>{{"Rad", 1.5 * M_PI / 180.0}, {"Arcmin", 90.0}}) {
        const Json::Value t =
            cannedTable(phenomenaRequest(kDates, minElongation(R"(, "unit": ["JD", "Integer", "String", ")" +
                                                               unit + "\"]")),
                        cannedMinima());
        // Row 1 holds the 1.5 degree minimum: about 0.02618 rad, or 90 arcminutes. Row 4 is the
        // empty one, and its cell must remain missing after the conversion.
        EXPECT_NEAR(numbersOf(t, 4)[1], second, 1e-12) << unit;
        EXPECT_TRUE(std::isnan(numbersOf(t, 4)[4])) << unit;
    }
    const Json::Value dms = cannedTable(
        phenomenaRequest(kDates, minElongation(R"(, "unit": ["JD", "Integer", "String", "DMS360"])")),
        cannedMinima());
    // 1.5 degrees is 1 degree 30 minutes 0.00 seconds; this unit gives text, hence the search for
    // a substring.
    EXPECT_NE(cellsOf(dms, 4)[1].find("1 30  0.00"), std::string::npos) << cellsOf(dms, 4)[1];
}

TEST(MinElongationTable, CatalogueStarTargetNamedInOneWord) {
    // A named star by its name, another by its identifier; the step is 1 day for a star.
    for (const auto& [star, text] : std::vector<std::pair<std::string, std::string>>{
             {"HIP-8198", "Torcular "}, {"HIP-145", "HIP-145 "}}) {
        const auto searches = cannedMinima();
        NullOstream none;
        // The star needs the engine of starEngine(), so the table is computed directly here
        // instead of through cannedTable.
        const Json::Value t = printedTable(
            TableGenerator::compute(starEngine(),
                                    cannedRequest(phenomenaRequest(kDates, minElongation("", 301),
                                                                   R"("starid": [")" + star + "\"], "),
                                                  searches),
                                    none));
        EXPECT_EQ(cellsOf(t, 2), (std::vector<std::string>{text, text, text, text, "", text})) << star;
        EXPECT_DOUBLE_EQ(searches->last.step_day, 1.0);
    }
}

TEST(MinElongationTable, StructuredOutputKeepsTheAutomaticStep) {
    OutputMinElongation output;
    ConfigReader reader = readerOf({R"({"type": "MinElongation", "reference": 599, "stepSearch": 0.5})"});
    output.loadConfig(reader);
    const auto searches = cannedMinima();
    // Keeps the minima at offsets 0.0 and 0.25, both inside the ten-day span passed below.
    searches->elongations.resize(2);
    output.setSearches(searches);
    StructuredWriter writer;
    output.setTimeScaleInForce("TT");
    output.generateobsStructured(
        timeScaleEngine(), {}, {JulianDay<TT>(2460310.5, 0.0), JulianDay<TT>(2460320.5, 0.0)},
        Place(NaifIdBody(501)), Observer(NaifIdBody(399), Frame(GCRF{})), timeScaleModels(), writer);
    // The request's 0.5 is not used on this path: 501 and 599 form a planet and satellite pair,
    // which gives 0.05.
    EXPECT_DOUBLE_EQ(searches->last.step_day, 0.05);
    const Json::Value& list = writer.document["elongation"];
    ASSERT_EQ(list.size(), 2u) << writer.document.toStyledString();
    EXPECT_EQ(list[0]["secondBody"].asInt(), 501);
    EXPECT_EQ(list[0]["firstBody"].asInt(), 599);
    // JD 2460310.5 is 2024-01-01T00:00:00, and 0.25 day later is 06:00. The first 19 characters
    // stop at the whole second.
    EXPECT_EQ(list[1]["date"].asString().substr(0, 19), "2024-01-01T06:00:00");
    EXPECT_NEAR(list[1]["angle"].asDouble(), 1.5, 1e-9);
    // The table itself takes the request's step.
    VectorResultComputation result;
    // This call reuses the same output and search object, overwriting `last`, so the structured
    // step has to be checked before it.
    output.vcomputeobs(timeScaleEngine(), {JulianDay<TT>(2460310.5, 0.0)},
                       {JulianDay<TT>(2460310.5, 0.0), JulianDay<TT>(2460320.5, 0.0)}, Place(NaifIdBody(501)),
                       Observer(NaifIdBody(399), Frame(GCRF{})), timeScaleModels(), result);
    EXPECT_DOUBLE_EQ(searches->last.step_day, 0.5);
}

TEST(MinElongationTable, MoonFromTheSunIn2024AsSkyfield) {
    // Apparent places from the Earth's centre; within 1 s in date (the Moon moves 0.5"/s from the Sun)
    // and 0.1" in elongation.
    std::vector<std::pair<double, double>> wanted;
    std::ifstream in(std::string(ORVEL_TEST_DIR) + "/ref/moon_sun_min_elongation.out");
    double jd = 0.0, deg = 0.0;
    while (in >> jd >> deg)
        wanted.emplace_back(jd, deg);
    // An unreadable reference file leaves `wanted` empty, and this stops the test instead of
    // letting the loop below pass without comparing anything. 2024 has thirteen new moons.
    ASSERT_EQ(wanted.size(), 13u);
    const std::string models = R"("Aberration-LightTime-Newton", "Aberration-LightDeflection-Relativity1",
        "Aberration-ProperDirection-Relativity1", "TimeScale-GeocentricTTmTDB-SOFA", "TimeScale-TAImUTC-SOFA",
        "TimeScale-UT1mTT-noUT1mUTC", "OrientationBody-Earth-IAU2006A")";
    // Twelve steps of 30.5 days make 366 days, the length of 2024. Skipping empty lines keeps
    // dates without a minimum out of the columns, which are matched to the references by index.
    const std::string dates =
        R"("startDate": {"value": "2024-01-01T00:00:00", "unit": "Iso8601", "timescale": "TT"},
        "step": {"value": 30.5, "unit": "Day"}, "countStep": 13, "outputFormat": {"date": "JD", "skipEmptyLine": true})";
    // Eight decimals resolve about 0.001 s in the date and 0.00004" in the angle, far below the
    // tolerances.
    const Json::Value t = table(phenomenaRequest(
        dates,
        minElongation(
            R"(, "unit": ["JD", "Integer", "String", "Deg"], "format": ["%.8fT", "%dN", "%s", "%.8fN"],
            "accuracy": 0.01)",
            10),
        R"("id": [301], )", R"("frame": "GCRF", "observer": 399, )", models));
    const std::vector<double> dateCells = numbersOf(t, 1), angles = numbersOf(t, 4);
    ASSERT_EQ(dateCells.size(), wanted.size()) << t.toStyledString();
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        // Days become seconds of time here, and degrees become arcseconds in the next check.
        EXPECT_NEAR((dateCells[i] - wanted[i].first) * 86400.0, 0.0, 1.0) << i;
        EXPECT_NEAR((angles[i] - wanted[i].second) * 3600.0, 0.0, 0.1) << i;
    }
}

} // namespace
} // namespace orvel::test
