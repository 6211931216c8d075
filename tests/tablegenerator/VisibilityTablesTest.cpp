// The visibility tables: "VisibilityPhenomena" over canned crossings
// (columns, texts, placement, what the search is asked, the criterion's
// wrap), "Visibility" (its criteria and their refusals), then both at Paris on
// DE405 against the Skyfield references of the visibility rules
// (tests/photometry/ref/visibility_phenomena_reference.py and
// time_elongation_reference.py, whose outputs sit in tests/photometry/).

#include "orvel/config/ConfigWriter.h"
#include "orvel/tablegenerator/phenomena/OutputVisibility.h"

#include "PhenomenaTablesRows.h"
#include "config/ReaderOf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

namespace orvel::test {
namespace {

using tablegenerator::OutputVisibility;
using tablegenerator::OutputVisibilityPhenomena;

constexpr double kPi = 3.141592653589793;

// The kinds alternate, as the even indices start a visible spell and the odd ones an invisible
// spell. A fresh object is built on each call, so what one search recorded does not carry over to
// another table.
std::shared_ptr<CannedSearches> cannedCrossings() {
    auto s = std::make_shared<CannedSearches>();
    // Days after 2460310.5, picked for the edges of the placement: 0.0 and 1.0 fall exactly on row
    // dates, nothing lies in the second interval, and 3.5 comes after the last row date.
    const double offsets[] = {0.0, 0.25, 0.75, 1.0, 3.5};
    for (int i = 0; i < 5; ++i)
        s->visibilities.emplace_back(JulianDay<TT>(2460310.5, offsets[i]),
                                     i % 2 ? VisibilityPhenomena::StartBeingInvisible
                                           : VisibilityPhenomena::StartBeingVisible);
    return s;
}

const std::string kDates = rowDates({0.0, 1.0, 2.0});

// `extra` is pasted right after the number, so it must start with its own comma. The stream writes
// 370.0 as 370, which JSON accepts as a number.
std::string phenomena(double criterion_deg, const std::string& extra = "") {
    std::ostringstream text;
    text << R"({"type": "VisibilityPhenomena", "elongationCriterion": )" << criterion_deg << extra << "}";
    return text.str();
}

// The search is canned, so two things can be checked apart from any astronomy: what the table asks
// of the search, recorded in `last`, and how it lays out the crossings it gets back.
TEST(VisibilityTables, CrossingsPlacedWithTheirTexts) {
    const auto searches = cannedCrossings();
    const Json::Value t = cannedTable(phenomenaRequest(kDates, phenomena(370.0)), searches);
    EXPECT_EQ(searches->last.search, "visibility");
    EXPECT_EQ(searches->last.body, 499);
    EXPECT_EQ(searches->last.kinds, (std::vector<std::int32_t>{0, 1}));
    EXPECT_DOUBLE_EQ(searches->last.step_day, 0.1);
    EXPECT_NEAR(searches->last.criterion_rad, 10.0 * kPi / 180.0, 1e-15) << "370 degrees is 10";
    EXPECT_DOUBLE_EQ(searches->last.precision_s, 0.001);
    const std::vector<std::string> units{"JD", "YMDhms", "Integer", "String"};
    for (Json::ArrayIndex i = 0; i < units.size(); ++i)
        EXPECT_EQ(t["unit"][i].asString(), units[i]);
    // A crossing goes on the row whose date it follows, up to and including the next row date. The
    // first row therefore takes offsets 0.0, 0.25, 0.75 and 1.0, and its date is repeated four
    // times. The row at 2460311.5 has none and stays as an empty line, and the last row takes
    // offset 3.5 although it lies beyond it.
    EXPECT_EQ(numbersOf(t, 0),
              (std::vector<double>{2460310.5, 2460310.5, 2460310.5, 2460310.5, 2460311.5, 2460312.5}));
    EXPECT_EQ(cellsOf(t, 2), (std::vector<std::string>{"499 ", "499 ", "499 ", "499 ", "", "499 "}));
    EXPECT_EQ(cellsOf(t, 3),
              (std::vector<std::string>{"StartBeingVisible", "StartBeingInvisible", "StartBeingVisible",
                                        "StartBeingInvisible", "", "StartBeingVisible"}));
    // Of the six lines above, the empty one at 2460311.5 is dropped, which leaves five.
    EXPECT_EQ(cannedTable(phenomenaRequest(kDates, phenomena(10.0)), cannedCrossings(),
                          R"({"date": "JD", "skipEmptyLine": true})")["table"]
                  .size(),
              5u);
    // With no crossing at all every line is empty, so skipping them leaves a table without rows
    // rather than an error.
    EXPECT_EQ(cannedTable(phenomenaRequest(kDates, phenomena(10.0)), std::make_shared<CannedSearches>(),
                          R"({"date": "JD", "skipEmptyLine": true})")["table"]
                  .size(),
              0u);
    // "onDatesOfEvents" makes the second output write the crossing's date instead of the row's:
    // offset 0.25 gives 2460310.75 and 3.5 gives 2460314.00. On the line without a crossing its
    // cell is empty too.
    const std::string both = phenomena(10.0) + R"(, {"type": "TimeTransformation", "outputTimescale": "TT",
        "unit": ["JD"], "format": ["%.2fT"], "onDatesOfEvents": true})";
    EXPECT_EQ(
        cellsOf(cannedTable(phenomenaRequest(kDates, both), cannedCrossings()), 4),
        (std::vector<std::string>{"2460310.50", "2460310.75", "2460311.25", "2460311.50", "", "2460314.00"}));
}

// Both kinds of visibility output are given the same angles, so they have to agree on how an angle
// is brought into range.
TEST(VisibilityTables, CriteriaHeldInTheHalfTurnAndSaved) {
    struct Case {
        double given, held;
    };
    // The held range includes -180 and excludes 180, in whole turns: 370 - 360 = 10, -190 + 360 =
    // 170, and 180 becomes -180.
    for (const Case& c : {Case{370.0, 10.0}, Case{-190.0, 170.0}, Case{180.0, -180.0}, Case{15.0, 15.0}}) {
        OutputVisibilityPhenomena events;
        ConfigReader a = readerOf({phenomena(c.given).c_str()});
        events.loadConfig(a);
        EXPECT_DOUBLE_EQ(events.getElongationCriterion_deg(), c.held) << c.given;
        ConfigWriter saved;
        events.saveConfig(saved);
        // The held value is saved, not the one given, so loading the saved configuration again
        // leaves the criterion unchanged.
        EXPECT_DOUBLE_EQ(saved["elongationCriterion"].asDouble(), c.held);

        OutputVisibility perDate;
        std::ostringstream text;
        text << R"({"type": "Visibility", "elongationCriterion": )" << c.given << "}";
        ConfigReader b = readerOf({text.str().c_str()});
        perDate.loadConfig(b);
        EXPECT_DOUBLE_EQ(*perDate.getElongationCriterion_deg(), c.held);
    }
    // A table loaded with one criterion saves that one alone.
    OutputVisibility delay;
    ConfigReader reader = readerOf({R"({"type": "Visibility", "delayCriterion": 30})"});
    delay.loadConfig(reader);
    ConfigWriter saved;
    delay.saveConfig(saved);
    EXPECT_EQ(saved["delayCriterion"].asDouble(), 30.0);
    std::ostringstream savedText;
    savedText << saved;
    EXPECT_EQ(savedText.str().find("elongationCriterion"), std::string::npos) << savedText.str();
}

// ---- Paris, DE405 ------------------------------------------------------------------------------------

const std::string& parisLibraryText() {
    // Built once and then shared by the engine and the readers. Replacing zero characters at the
    // anchor inserts the model in front of it, and the inserted text ends with a comma to keep the
    // JSON valid. If the anchor were missing from the file, find would return npos and replace
    // would throw std::out_of_range.
    static const std::string text = [] {
        std::string t = readTextFile(std::string(ORVEL_TEST_DIR) + "/cases/library-de405-horizon.json");
        const std::string anchor = R"("RiseSet-FixedSize")";
        t.replace(
            t.find(anchor), 0,
            R"("Visibility-Time": {"accuracy": 0.016666666666666666, "delayCriterion": {}, "default": 15}, )");
        return t;
    }();
    return text;
}

// Built on the first call and reused, so all Paris tables share one engine instead of loading the
// ephemeris configuration again.
Orvel& parisEngine() {
    static const std::unique_ptr<Orvel> engine =
        makeEngine(makeRequestReader("{}", parisLibraryText(), sourceDir()));
    return *engine;
}

// The reader is given the same library text as the engine. Exceptions are left to pass through,
// because the refusal test reads their messages.
Json::Value parisTable(const std::string& request) {
    ConfigReader reader = makeRequestReader(request, parisLibraryText(), sourceDir());
    return parseJson(computeTableJson(parisEngine(), reader));
}

// The references' conventions: 34' of horizontal refraction, the Sun's upper limb 16' above its centre,
// UT1 = TT - 69.184 s, WGS84 site at Paris.
const std::string kParisModels = R"("Aberration-LightTime-Newton", "Aberration-LightDeflection-Relativity1",
    "Aberration-ProperDirection-Relativity1", "TimeScale-GeocentricTTmTDB-SOFA", "OrientationBody-Earth-IAU2006A",
    "TimeScale-UT1mTT-FixedDifference", "TimeScale-TAImUTC-SOFA", "Refraction-Nautical", "RiseSet-FixedSize")";
// Ends with a comma, since it is placed in front of other keys of the table part.
const std::string kParis =
    R"("frame": "LocalCelestiodeticENU", "observer": {"body": 399, "longitude": "2.3522",
    "latitude": "48.8566", "altitude": "0", "celestiodeticFrame": "WGS84"}, )";

// A file that cannot be opened gives an empty result and no error, so callers check the number of
// rows before they compare anything. An empty or non-numeric field makes std::stod throw.
std::vector<std::vector<double>> photometryCsv(const std::string& name) {
    std::ifstream in(std::string(ORVEL_TEST_DIR) + "/../photometry/" + name);
    std::string line;
    std::getline(in, line); // header
    std::vector<std::vector<double>> rows;
    while (std::getline(in, line)) {
        std::vector<double> row;
        std::istringstream fields(line);
        std::string field;
        while (std::getline(fields, field, ','))
            row.push_back(std::stod(field));
        rows.push_back(row);
    }
    return rows;
}

TEST(VisibilityTables, VenusCrossingTenDegreesIn2023AtParis) {
    // The two crossings of 2023 (the inferior conjunction of August) in Skyfield's reference, within 1 s.
    std::vector<std::pair<double, int>> wanted;
    // Column 0 is the body number, columns 1 and 2 add up to the Julian day, and column 3 is the
    // kind. The limits are the first days of 2023 and 2024, with the upper one excluded.
    for (const std::vector<double>& row : photometryCsv("visibility-phenomena.csv"))
        if (row[0] == 299 && row[1] + row[2] >= 2459945.5 && row[1] + row[2] < 2460310.5)
            wanted.emplace_back(row[1] + row[2], static_cast<int>(row[3]));
    ASSERT_EQ(wanted.size(), 2u);
    const std::string dates =
        R"("startDate": {"value": "2023-01-01T00:00:00", "unit": "Iso8601", "timescale": "TT"},
        "step": {"value": 30.5, "unit": "Day"}, "countStep": 12, "outputFormat": {"date": "JD", "skipEmptyLine": true})";
    // Eight decimals of a day are about 0.9 ms, far finer than the one second allowed. The three
    // units make column 1 the crossing's Julian day and column 3 its text, after the row date in
    // column 0.
    const Json::Value t = parisTable(phenomenaRequest(
        dates, phenomena(10.0, R"(, "unit": ["JD", "Integer", "String"], "format": ["%.8fT", "%dN", "%s"],
            "accuracy": 0.01)"),
        R"("id": [299], )", kParis, kParisModels));
    const std::vector<double> jd = numbersOf(t, 1);
    const std::vector<std::string> kinds = cellsOf(t, 3);
    ASSERT_EQ(jd.size(), wanted.size()) << t.toStyledString();
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        // The difference is turned from days into seconds first, so the tolerance reads directly
        // as 1 s.
        EXPECT_NEAR((jd[i] - wanted[i].first) * 86400.0, 0.0, 1.0) << i;
        EXPECT_EQ(kinds[i], wanted[i].second ? "StartBeingInvisible" : "StartBeingVisible") << i;
    }
}

TEST(VisibilityTables, VisibilityByEachCriterionAtParisIn2021) {
    // Every day of 2021 at 0h TT, Venus: the time-delay rule of 15 min, the elongation rule of 10 degrees,
    // and the "Visibility-Time" model of the library (default delay 15 min) against Skyfield; the days the
    // script leaves out (-1, within 0.01 degree of a limit) are not compared.
    std::vector<std::vector<double>> reference;
    // Filtering keeps the order of the file, and the cells are matched to it by index. The rows
    // must therefore run day by day from 1 January, as the request does.
    for (const std::vector<double>& row : photometryCsv("time-elongation-2021.csv"))
        if (row[0] == 299)
            reference.push_back(row);
    ASSERT_EQ(reference.size(), 365u);
    const std::string dates =
        R"("startDate": {"value": "2021-01-01T00:00:00", "unit": "Iso8601", "timescale": "TT"},
        "step": {"value": 1, "unit": "Day"}, "countStep": 365, "outputFormat": {"date": "JD"})";
    struct Case {
        const char* what;
        std::string output, models;
        // Columns 2 and 3 hold the verdicts of the delay rule and of the elongation rule: positive
        // for visible, 0 for not visible, negative for a day left out.
        std::size_t rule; // column of the reference
    };
    // The last case sets no criterion in the output, so the model decides. Its default delay
    // equals the 15 given in the first case, which is why both use column 2.
    const Case cases[] = {
        {"delayCriterion", R"({"type": "Visibility", "delayCriterion": 15})", kParisModels, 2},
        {"elongationCriterion", R"({"type": "Visibility", "elongationCriterion": 10})", kParisModels, 3},
        {"the Visibility model", R"({"type": "Visibility"})", kParisModels + R"(, "Visibility-Time")", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Json::Value t =
            parisTable(phenomenaRequest(dates, c.output, R"("id": [299], )", kParis, c.models));
        const std::vector<std::string> cells = cellsOf(t, 1);
        ASSERT_EQ(cells.size(), reference.size());
        int compared = 0;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (reference[i][c.rule] < 0)
                continue;
            ++compared;
            EXPECT_EQ(cells[i], reference[i][c.rule] > 0 ? "1" : "0") << i;
        }
        // Keeps the test from passing because nearly everything was skipped: at least 301 of the
        // 365 days must really be compared.
        EXPECT_GT(compared, 300);
    }
}

TEST(VisibilityTables, VisibilityRefusalsAndTargets) {
    const std::string dates =
        R"("startDate": {"value": "2021-11-15T17:00:00", "unit": "Iso8601", "timescale": "TT"},
        "step": {"value": 1, "unit": "Day"}, "countStep": 3, "outputFormat": {"date": "JD"})";
    struct Case {
        std::string request, message;
    };
    // The cases are, in order, two criteria at once, neither a criterion nor a model, no observer,
    // and a phenomena output without its criterion. The third passes empty texts where the others
    // give a target and the Paris site.
    const Case cases[] = {
        {phenomenaRequest(dates, R"({"type": "Visibility", "delayCriterion": 15, "elongationCriterion": 10})",
                          R"("id": [299], )", kParis, kParisModels),
         "Only one criterion in the visibility should be set : 'delayCriterion' or 'elongationCriterion' "},
        {phenomenaRequest(dates, R"({"type": "Visibility"})", R"("id": [299], )", kParis, kParisModels),
         "A Visibility model should be provided."},
        {phenomenaRequest(dates, R"({"type": "Visibility", "elongationCriterion": 10})", "", "",
                          kParisModels),
         "type 'Visibility' should be related to an observer"},
        {phenomenaRequest(dates, R"({"type": "VisibilityPhenomena"})", R"("id": [299], )", kParis,
                          kParisModels),
         "ConfigReader::get(): missing key 'elongationCriterion'"},
    };
    for (const Case& c : cases) {
        // The table itself is discarded. If nothing is thrown, anyErrorOf returns "no exception",
        // which matches none of the expected beginnings, so a request accepted by mistake fails
        // here.
        const std::string error = anyErrorOf([&] { parisTable(c.request); });
        // rfind with position 0 can match only at the start of the text, so the message may carry
        // more after the expected part.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.message << "\n" << error;
    }
    // One cell per row date, beside an output that hands dates of events (the Moon, 140 degrees from the Sun,
    // crosses no 10 degrees here).
    const Json::Value t = parisTable(phenomenaRequest(
        dates, R"({"type": "Visibility", "elongationCriterion": 10}, {"type": "VisibilityPhenomena",
            "elongationCriterion": 10})",
        R"("id": [301], )", kParis, kParisModels));
    // The Moon's elongation is far above the 10 degree criterion, hence "1" on each date. The
    // phenomena output finds no crossing, yet it neither removes nor repeats a row.
    EXPECT_EQ(cellsOf(t, 1), (std::vector<std::string>{"1", "1", "1"}));
    // A catalogue star reaches the rule: the table refuses no kind of target of its own.
    ConfigReader reader = makeRequestReader(
        phenomenaRequest(
            dates, R"({"type": "Visibility", "elongationCriterion": 10})", R"("starid": ["HIP-677"], )",
            R"("frame": "GCRF", "observer": 399, )",
            R"("Aberration-LightTime-Newton", "TimeScale-GeocentricTTmTDB-SOFA", "TimeScale-TAImUTC-SOFA",
                            "TimeScale-UT1mTT-noUT1mUTC", "OrientationBody-Earth-IAU2006A")"),
        starLibraryText(), sourceDir());
    // The star comes from another library, so the reader and the engine both have to be the star
    // ones; the Paris engine was not configured with it.
    EXPECT_EQ(cellsOf(parseJson(computeTableJson(starEngine(), reader)), 1),
              (std::vector<std::string>{"1", "1", "1"}));
}

} // namespace
} // namespace orvel::test
