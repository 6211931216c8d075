// The tables of extrema of distance, latitude and equation of time: requests
// over canned searches (columns, texts, units, row placement, missing cells,
// what the search is asked, refusals), then the 2024 perihelion and aphelion
// and the equation-of-time extrema on DE405.

#include "PhenomenaTablesRows.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

namespace orvel::test {
namespace {

constexpr double kPi = 3.141592653589793;

// Row dates 2460310.5 + {0, 1, 2}; events at the first row date, twice between the first two, on the
// second row date and after the last, so that the first row date holds four, the second none, the last one.
const std::vector<double> kEventOffsets{0.0, 0.25, 0.75, 1.0, 3.5};

std::shared_ptr<CannedSearches> cannedExtrema() {
    auto s = std::make_shared<CannedSearches>();
    for (std::size_t i = 0; i < kEventOffsets.size(); ++i) {
        const JulianDay<TT> t(2460310.5, kEventOffsets[i]);
        const bool minimal = i % 2 == 0;
        s->distances.emplace_back(t, minimal ? DistancePhenomena::Minimal : DistancePhenomena::Maximal,
                                  ScalarQuantity<double, Km>(1.495978707e8 * (1.0 + 0.01 * i)));
        s->latitudes.emplace_back(t, minimal ? LatitudePhenomena::Minimal : LatitudePhenomena::Maximal,
                                  ScalarQuantity<double, Radian>(-0.1 * i));
        // 60 s of time per unit of i (pi/43200 rad a second), negative for the minima.
        s->equationOfTimes.emplace_back(
            t, minimal ? EquationOfTimePhenomena::Minimal : EquationOfTimePhenomena::Maximal,
            ScalarQuantity<double, Radian>((minimal ? -60.0 : 60.0) * i * kPi / 43200.0));
    }
    return s;
}

const std::string kDates = rowDates({0.0, 1.0, 2.0});

struct TableCase {
    std::string key;
    std::vector<std::string> names, units;
    std::string minimal, maximal;
    std::string search;
    std::vector<double> values; // the value column at the five events, in its default unit
};

const TableCase kTables[] = {
    {"MinMaxDistance",
     {"Date", "Body", "Phenomena", "Distance"},
     {"JD", "Integer", "String", "Km"},
     "MinimalDistance",
     "MaximalDistance",
     "distance",
     {1.495978707e8, 1.495978707e8 * 1.01, 1.495978707e8 * 1.02, 1.495978707e8 * 1.03, 1.495978707e8 * 1.04}},
    {"MinMaxLatitude",
     {"Date", "Body", "Phenomena", "Latitude"},
     {"JD", "Integer", "String", "Deg180"},
     "MinimalLatitude",
     "MaximalLatitude",
     "latitude",
     {0.0, -0.1 * 180 / kPi, -0.2 * 180 / kPi, -0.3 * 180 / kPi, -0.4 * 180 / kPi}},
    {"MinMaxEquationOfTime",
     {"Date", "Phenomena", "EquationOfTime"},
     {"JD", "String", "Second"},
     "MinimalEquationOfTime",
     "MaximalEquationOfTime",
     "equationOfTime",
     {0.0, 60.0, -120.0, 180.0, -240.0}},
};

std::string output(const std::string& key, const std::string& extra = "") {
    return R"({"type": ")" + key + "\"" + extra + "}";
}

TEST(ExtremaTables, EventsPlacedWithTheirTextsAndValues) {
    for (const TableCase& c : kTables) {
        SCOPED_TRACE(c.key);
        const auto searches = cannedExtrema();
        const Json::Value t = cannedTable(phenomenaRequest(kDates, output(c.key)), searches);
        // The table's date column first, then the output's own columns with their default units.
        ASSERT_EQ(t["name"].size(), c.names.size() + 1);
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            EXPECT_EQ(t["name"][Json::ArrayIndex(i + 1)].asString(),
                      c.names[i] + "-" + std::to_string(i + 2));
            EXPECT_EQ(t["unit"][Json::ArrayIndex(i + 1)].asString(), i == 0 ? "YMDhms" : c.units[i]);
        }
        EXPECT_EQ(searches->last.search, c.search);
        EXPECT_EQ(searches->last.kinds, (std::vector<std::int32_t>{0, 1}));
        // "YMDhms" prints seconds with two decimals: the search is asked to a thousandth of a second.
        EXPECT_DOUBLE_EQ(searches->last.precision_s, 0.001);

        const std::vector<double> rows = numbersOf(t, 0);
        const std::vector<double> expectedRows{2460310.5, 2460310.5, 2460310.5,
                                               2460310.5, 2460311.5, 2460312.5};
        ASSERT_EQ(rows, expectedRows);
        const Json::ArrayIndex phenomena = c.names.size() == 4 ? 3 : 2;
        const Json::ArrayIndex value = phenomena + 1;
        EXPECT_EQ(cellsOf(t, phenomena),
                  (std::vector<std::string>{c.minimal, c.maximal, c.minimal, c.maximal, "", c.minimal}));
        const std::vector<double> values = numbersOf(t, value);
        const std::vector<std::size_t> eventOfRow{0, 1, 2, 3, 99, 4};
        for (std::size_t r = 0; r < values.size(); ++r) {
            if (eventOfRow[r] == 99) {
                EXPECT_TRUE(std::isnan(values[r])) << "the empty row's missing cell";
                continue;
            }
            EXPECT_NEAR(values[r], c.values[eventOfRow[r]], std::abs(c.values[eventOfRow[r]]) * 1e-12 + 1e-9)
                << r;
        }
        if (phenomena == 3) {
            EXPECT_EQ(cellsOf(t, 2), (std::vector<std::string>{"499 ", "499 ", "499 ", "499 ", "", "499 "}));
        }
        // The event's own date, the date column's missing cell on the empty row.
        const std::vector<std::string> eventDates = cellsOf(t, 1);
        EXPECT_EQ(eventDates[0].substr(0, 19), "2024  1  1  0  0  0");
        EXPECT_EQ(eventDates[3].substr(0, 19), "2024  1  2  0  0  0");
        EXPECT_EQ(eventDates[4], "");
        EXPECT_EQ(eventDates[5].substr(0, 19), "2024  1  4 12  0  0");
    }
}

TEST(ExtremaTables, EmptyRowsSkippedAndDatesOfEventsHanded) {
    for (const TableCase& c : kTables) {
        SCOPED_TRACE(c.key);
        const Json::Value skipped = cannedTable(phenomenaRequest(kDates, output(c.key)), cannedExtrema(),
                                                R"({"date": "JD", "skipEmptyLine": true})");
        EXPECT_EQ(skipped["table"].size(), 5u);
        const auto none = std::make_shared<CannedSearches>();
        EXPECT_EQ(cannedTable(phenomenaRequest(kDates, output(c.key)), none,
                              R"({"date": "JD", "skipEmptyLine": true})")["table"]
                      .size(),
                  0u);
        EXPECT_EQ(cannedTable(phenomenaRequest(kDates, output(c.key)), none)["table"].size(), 3u);

        // Another output computed on the dates of the events, beside them.
        const std::string both = output(c.key) + R"(, {"type": "TimeTransformation", "outputTimescale": "TT",
            "unit": ["JD"], "format": ["%.2fT"], "onDatesOfEvents": true})";
        const Json::Value t = cannedTable(phenomenaRequest(kDates, both), cannedExtrema());
        EXPECT_EQ(cellsOf(t, t["name"].size() - 1),
                  (std::vector<std::string>{"2460310.50", "2460310.75", "2460311.25", "2460311.50", "",
                                            "2460314.00"}));
        const std::string twice = output(c.key) + ", " + output(c.key);
        EXPECT_EQ(anyErrorOf([&] { cannedTable(phenomenaRequest(kDates, twice), cannedExtrema()); }),
                  "Date of events are already produced by another content");
    }
}

TEST(ExtremaTables, PrecisionFollowsTheDateColumn) {
    struct Case {
        std::string extra;
        double precision_s;
    };
    const Case cases[] = {
        {"", 0.001},
        {R"(, "unit": ["JD", "Integer", "String", "Km"])", 1.0},
        {R"(, "unit": ["JD", "Integer", "String", "Km"], "accuracy": 0.25)", 0.25},
        {R"(, "accuracy": 5)", 5.0},
        {R"(, "unit": ["YMDhm", "Integer", "String", "Km"])", 1.0},
    };
    for (const Case& c : cases) {
        const auto searches = cannedExtrema();
        cannedTable(phenomenaRequest(kDates, output("MinMaxDistance", c.extra)), searches);
        EXPECT_DOUBLE_EQ(searches->last.precision_s, c.precision_s) << c.extra;
    }
}

TEST(ExtremaTables, UnitOverrides) {
    struct Case {
        std::string key, unit;
        Json::ArrayIndex column;
        double second; // the value of the second event in that unit
    };
    const Case cases[] = {
        {"MinMaxDistance", "AU", 4, 1.01},
        {"MinMaxLatitude", "Deg", 4, -0.1 * 180 / kPi},
        {"MinMaxLatitude", "Rad", 4, -0.1},
        {"MinMaxEquationOfTime", "Hour", 3, 1.0 / 60.0},
        {"MinMaxEquationOfTime", "Rad", 3, 60.0 * kPi / 43200.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + " " + c.unit);
        const std::string units = c.column == 4 ? R"(["YMDhms", "Integer", "String", ")" + c.unit + "\"]"
                                                : R"(["YMDhms", "String", ")" + c.unit + "\"]";
        const Json::Value t =
            cannedTable(phenomenaRequest(kDates, output(c.key, R"(, "unit": )" + units)), cannedExtrema());
        EXPECT_NEAR(numbersOf(t, c.column)[1], c.second, std::abs(c.second) * 1e-12);
        EXPECT_EQ(t["unit"][c.column].asString(), c.unit);
    }
}

TEST(ExtremaTables, RefusedRequestsSayWhy) {
    struct Case {
        std::string request, message;
    };
    const std::string star = R"("starid": ["HIP-677"], )";
    const Case cases[] = {
        {phenomenaRequest(kDates, output("MinMaxDistance"), star),
         "type 'MinMaxDistance' should be not have a star as target"},
        {phenomenaRequest(kDates, output("MinMaxEquationOfTime"), "", ""),
         "type 'MinMaxEquationOfTime' should be related to an observer"},
        {phenomenaRequest(kDates, output("MinMaxLatitude", R"(, "unit": ["JD", "Integer"])")),
         "For output: MinMaxLatitude, unit must be an array of 4 elements"},
        {phenomenaRequest(kDates,
                          output("MinMaxDistance", R"(, "unit": ["JD", "Integer", "String", "Parsec"])")),
         "Unknown unit 'Parsec'. Possible values : "},
        {phenomenaRequest(kDates, output("MinMaxLatitude", R"(, "unit": ["JD", "Integer", "String", "Km"])")),
         "Unit Km is not in the list Rad, Deg, Deg360"},
        {phenomenaRequest(kDates, output("MinMaxEquationOfTime", R"(, "unit": ["JD", "String", "AU"])")),
         "Unit AU is not in the list Rad, Deg, Deg360"},
        {phenomenaRequest(kDates,
                          output("MinMaxDistance", R"(, "unit": ["JD", "Integer", "String", "Deg"])")),
         "Unit Deg is not in the list Km, AU, TenMm"},
    };
    for (const Case& c : cases) {
        const std::string error = anyErrorOf([&] { cannedTable(c.request, cannedExtrema()); });
        EXPECT_NE(error.find(c.message), std::string::npos) << c.message << "\n" << error;
    }
    // The unit is looked up before the search; a failing search passes its error unchanged.
    auto failing = cannedExtrema();
    failing->failure = "search failed";
    EXPECT_EQ(anyErrorOf([&] { cannedTable(phenomenaRequest(kDates, output("MinMaxLatitude")), failing); }),
              "search failed");
    failing->last = {};
    anyErrorOf([&] {
        cannedTable(phenomenaRequest(
                        kDates, output("MinMaxLatitude", R"(, "unit": ["JD", "Integer", "String", "X"])")),
                    failing);
    });
    EXPECT_EQ(failing->last.search, "");
}

TEST(ExtremaTables, EquationOfTimeIgnoresItsTarget) {
    const auto a = cannedExtrema();
    const auto b = cannedExtrema();
    const Json::Value mars = cannedTable(phenomenaRequest(kDates, output("MinMaxEquationOfTime")), a);
    const Json::Value moon =
        cannedTable(phenomenaRequest(kDates, output("MinMaxEquationOfTime"), R"("id": [301], )"), b);
    EXPECT_EQ(mars["table"], moon["table"]);
}

// ---- DE405 -------------------------------------------------------------------------------------------

const std::string kApparent = R"("Aberration-LightTime-Newton", "Aberration-LightDeflection-Relativity1",
    "Aberration-ProperDirection-Relativity1", "TimeScale-GeocentricTTmTDB-SOFA", "TimeScale-TAImUTC-SOFA",
    "TimeScale-UT1mTT-noUT1mUTC", "OrientationBody-Earth-IAU2006A", "EquationOfTime-Hughes1989")";

const std::string kYear2024 =
    R"("startDate": {"value": "2024-01-01T00:00:00", "unit": "Iso8601", "timescale": "UTC"},
    "step": {"value": 30.5, "unit": "Day"}, "countStep": 13, "outputFormat": {"date": "Iso8601", "skipEmptyLine": true})";

/// The second of the day of an Iso8601 text ("2024-01-03T00:38:41.123").
double secondOfDay(const std::string& iso) {
    return std::stoi(iso.substr(11, 2)) * 3600.0 + std::stoi(iso.substr(14, 2)) * 60.0 +
           std::stod(iso.substr(17));
}

TEST(ExtremaTables, PerihelionAndAphelionOf2024) {
    // The almanac's 2024 perihelion (01-03 00:39 UT) and aphelion (07-05 05:06 UT), the distance of the
    // Sun from the Earth's centre: within 1 min, a distance extremum being flat to seconds.
    const Json::Value t = table(phenomenaRequest(
        kYear2024,
        output("MinMaxDistance", R"(, "timescale": "UTC", "unit": ["Iso8601", "Integer", "String", "AU"])"),
        R"("id": [10], )", R"("frame": "GCRF", "observer": 399, )", kApparent));
    ASSERT_EQ(cellsOf(t, 3), (std::vector<std::string>{"MinimalDistance", "MaximalDistance"}))
        << t.toStyledString();
    EXPECT_EQ(cellsOf(t, 1)[0].substr(0, 11), "2024-01-03T");
    EXPECT_NEAR(secondOfDay(cellsOf(t, 1)[0]), 39 * 60.0, 60.0);
    EXPECT_EQ(cellsOf(t, 1)[1].substr(0, 11), "2024-07-05T");
    EXPECT_NEAR(secondOfDay(cellsOf(t, 1)[1]), 5 * 3600.0 + 6 * 60.0, 60.0);
    // 0.983307 and 1.016725 au (the almanac's values, to the last digit printed).
    EXPECT_NEAR(numbersOf(t, 4)[0], 0.983307, 2e-6);
    EXPECT_NEAR(numbersOf(t, 4)[1], 1.016725, 2e-6);
}

TEST(ExtremaTables, EquationOfTimeOf2024InSecondsWithTheModelsSign) {
    // Mean minus apparent solar time, Skyfield's rigorous form on DE405 (ref/equation_of_time_extrema.py):
    // positive in February. The extrema are flat: dates within half a day; values within 1 s, the
    // agreement of the model's series (Hughes et al. 1989) with the rigorous form.
    struct Extremum {
        std::string kind;
        double jd_tt, eot_s;
    };
    std::vector<Extremum> wanted;
    std::ifstream in(std::string(ORVEL_TEST_DIR) + "/ref/equation_of_time_extrema.out");
    Extremum e;
    while (in >> e.kind >> e.jd_tt >> e.eot_s)
        wanted.push_back(e);
    ASSERT_EQ(wanted.size(), 4u);
    const Json::Value t = table(phenomenaRequest(
        kYear2024,
        output("MinMaxEquationOfTime", R"(, "timescale": "TT", "unit": ["JD", "String", "Second"])"),
        R"("id": [10], )", R"("frame": "GCRF", "observer": 399, )", kApparent));
    const std::vector<std::string> kinds = cellsOf(t, 2);
    const std::vector<double> dates = numbersOf(t, 1);
    const std::vector<double> values = numbersOf(t, 3);
    ASSERT_EQ(kinds.size(), wanted.size()) << t.toStyledString();
    for (std::size_t i = 0; i < wanted.size(); ++i) {
        EXPECT_EQ(kinds[i], wanted[i].kind + "EquationOfTime") << i;
        EXPECT_NEAR(dates[i], wanted[i].jd_tt, 0.5) << i;
        EXPECT_NEAR(values[i], wanted[i].eot_s, 1.0) << i;
    }
}

} // namespace
} // namespace orvel::test
