// The "HeliacalRiseSet" table through whole requests (the test driver, the
// DE405 library of the horizon tables): Venus at Paris with the elongation
// criterion (10 degrees, Bennett refraction) against the skyfield events of
// tests/photometry/heliacal-elongation.csv, filed by the grab windows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "PositionTablesSupport.h"
#include "TableTestSupport.h"
#include "orvel/coordinates/CelestiodeticConversion.h"
#include "orvel/photometry/Visibility.h"
#include "orvel/tablegenerator/horizon/OutputHeliacalRiseSet.h"

namespace orvel::test {
namespace {

constexpr double kDegToRad = 0.017453292519943295;

const std::string& libraryText() {
    static const std::string text =
        readTextFile(std::string(ORVEL_TEST_DIR) + "/cases/library-de405-horizon.json");
    return text;
}

Orvel& horizonEngine() {
    static const std::unique_ptr<Orvel> engine =
        makeEngine(makeRequestReader("{}", libraryText(), sourceDir()));
    return *engine;
}

Json::Value heliacalTable(const std::string& request) {
    ConfigReader reader = makeRequestReader(request, libraryText(), sourceDir());
    return parseJson(computeTableJson(horizonEngine(), reader));
}

const std::string kModels = R"("Aberration-LightTime-Newton", "Aberration-LightDeflection-Relativity1",
    "Aberration-ProperDirection-Relativity1", "TimeScale-GeocentricTTmTDB-SOFA", "OrientationBody-Earth-IAU2006A",
    "TimeScale-UT1mTT-FixedDifference", "TimeScale-TAImUTC-SOFA", "Refraction-Bennett-G", "RiseSet-SearchZero",
    "Visibility-Elongation", "HeliacalRiseSet-Gadre2008")";
const std::string kParis =
    R"("frame": "LocalCelestiodeticENU", "observer": {"body": 399, "longitude": "2.3522",
    "latitude": "48.8566", "altitude": "0", "celestiodeticFrame": "WGS84"}, )";

std::string heliacalRequest(const std::string& dates, int target, const std::string& element,
                            const std::string& models = kModels) {
    return R"({"defaultModels": [)" + models + R"(], "aliasModels": {}, )" + dates +
           R"(, "outputFormat": {"date": "JD", "skipEmptyLine": false}, "table": {"id": [)" +
           std::to_string(target) + R"(], "content": [{)" + kParis +
           R"("output": [{"type": "HeliacalRiseSet", "unit": ["JD", "JD", "JD", "JD"])" + element + "}]}]}}";
}

struct Event {
    int kind;
    double jd_tt;
};

/// The skyfield events of Venus, 2020-2025 (tests/photometry/ref/heliacal_reference.py).
std::vector<Event> venusReference() {
    std::ifstream in(sourceDir() + "/tests/photometry/heliacal-elongation.csv");
    std::string line;
    std::getline(in, line);
    std::vector<Event> events;
    while (std::getline(in, line)) {
        std::replace(line.begin(), line.end(), ',', ' ');
        std::istringstream fields(line);
        int body = 0, kind = 0;
        double whole = 0.0, fraction = 0.0;
        fields >> body >> kind >> whole >> fraction;
        if (body == 299)
            events.push_back({kind, whole + fraction});
    }
    return events;
}

// Column of each kind: morning before evening.
const char* const kColumnOfKind[] = {"Heliacal-Apparent-Morning-Rising", "Heliacal-Apparent-Evening-Rising",
                                     "Heliacal-Apparent-Morning-Setting",
                                     "Heliacal-Apparent-Evening-Setting"};

std::vector<double> cells(const Json::Value& t, const std::string& name) {
    std::vector<double> out;
    for (const std::string& text : columnTexts(t, name))
        out.push_back(text.empty() || text == "null" ? std::nan("") : std::strtod(text.c_str(), nullptr));
    return out;
}

/// Each date's rows hold exactly the wanted events of its window (dates[i], dates[i + 1]] in each column,
/// within 62 s (the engine's tolerance against the reference), and the date has as many rows as its
/// largest column.
void expectRows(const Json::Value& t, const std::vector<double>& dates, const std::vector<Event>& wanted) {
    const std::vector<double> rowDates = cells(t, "Date");
    for (std::size_t i = 0; i < dates.size(); ++i) {
        const double end = i + 1 < dates.size() ? dates[i + 1] : 1e9;
        std::size_t rows = 0;
        for (double d : rowDates)
            rows += d == dates[i] ? 1 : 0;
        std::size_t largest = 1;
        for (int kind = 0; kind < 4; ++kind) {
            SCOPED_TRACE(std::string(kColumnOfKind[kind]) + " date " + std::to_string(dates[i]));
            std::vector<double> want, got;
            for (const Event& e : wanted)
                if (e.kind == kind && e.jd_tt > dates[i] && e.jd_tt <= end)
                    want.push_back(e.jd_tt);
            const std::vector<double> column = cells(t, kColumnOfKind[kind]);
            for (std::size_t r = 0; r < rowDates.size(); ++r)
                if (rowDates[r] == dates[i] && !std::isnan(column[r]))
                    got.push_back(column[r]);
            largest = std::max(largest, want.size());
            ASSERT_EQ(got.size(), want.size());
            for (std::size_t k = 0; k < got.size(); ++k)
                EXPECT_NEAR((got[k] - want[k]) * 86400.0, 0.0, 62.0);
        }
        EXPECT_EQ(rows, largest) << "rows of " << dates[i];
    }
}

const std::vector<double> kYears{2458849.5, 2459215.5, 2459580.5, 2459945.5,
                                 2460310.5, 2460676.5, 2461041.5}; // 1 January 2020 .. 2026, 0h TT

std::string yearDates() {
    std::vector<std::pair<double, double>> dates;
    for (double d : kYears)
        dates.emplace_back(d, 0.0);
    return setDatesTT(dates);
}

} // namespace

// Yearly dates: each row lists the phenomena of its year, the morning setting
// (kind 2) in column 1 and the evening rising (kind 1) in column 2; 2025 has
// two morning risings (either side of the inferior conjunction of 23 March)
// and gets a second row. "firstOnly" changes nothing: the table passes
// ordinal 0 for every event.
TEST(HeliacalTable, VenusYearlyRowsAgainstSkyfield) {
    const std::vector<Event> reference = venusReference();
    ASSERT_FALSE(reference.empty());
    for (const std::string grab : {"", R"(, "grabEvent": {"firstOnly": true})"}) {
        SCOPED_TRACE(grab);
        const Json::Value t = heliacalTable(heliacalRequest(yearDates(), 299, grab));
        ASSERT_EQ(t["table"].size(), kYears.size() + 1);
        expectRows(t, kYears, reference);
    }
}

// "step" 30: only the phenomena within 30 days after each date (2022-01-02
// and 2022-01-14).
TEST(HeliacalTable, StepKeepsTheFirstDaysOfEachWindow) {
    std::vector<Event> within;
    for (const Event& e : venusReference())
        for (double d : kYears)
            if (e.jd_tt > d && e.jd_tt - d <= 30.0)
                within.push_back(e);
    ASSERT_EQ(within.size(), 2u);
    const Json::Value t = heliacalTable(heliacalRequest(yearDates(), 299, R"(, "grabEvent": {"step": 30})"));
    expectRows(t, kYears, within);
}

// The search runs to the request's end date, which may lie after the last
// window (a "step" shorter than the request): an event after the last window
// is dropped rather than filed under the end bound, which has no row. A
// criterion nothing meets leaves every cell missing.
TEST(HeliacalTable, EventsAfterTheLastWindowAreDropped) {
    Orvel& engine = horizonEngine();
    std::vector<Model> list;
    for (const char* name :
         {"Aberration-LightTime-Newton", "Aberration-LightDeflection-Relativity1",
          "Aberration-ProperDirection-Relativity1", "TimeScale-GeocentricTTmTDB-SOFA",
          "OrientationBody-Earth-IAU2006A", "TimeScale-UT1mTT-FixedDifference", "TimeScale-TAImUTC-SOFA",
          "Refraction-Bennett-G", "RiseSet-SearchZero", "Visibility-Elongation", "HeliacalRiseSet-Gadre2008"})
        list.push_back(engine.getModel(name));
    const AppliedModel models(list);
    const Pos site(PosCelestiodetic<Radian, Radian, Km>(
        PosCelestiodeticRaw<Radian, Radian, Km>(2.3522 * kDegToRad, 48.8566 * kDegToRad, 0.0),
        makeCelestiodeticFramePropertyWGS84()));
    Place place;
    place.value = std::get<Pos::Celestiodetic>(site.coordinates);
    const Observer paris(place, Frame(LocalCelestiodeticENU{}));
    const auto compute = [&](const AppliedModel& m) {
        tablegenerator::OutputHeliacalRiseSet table;
        ConfigReader reader = readerOf({R"({"type": "HeliacalRiseSet", "unit": ["JD", "JD", "JD", "JD"],
            "grabEvent": {"step": 10}})"});
        table.loadConfig(reader);
        table.setTimeScaleInForce("TT");
        // 2021-12-01 and 2021-12-27, the last window ending 2022-01-06; the search runs to 2023-02-05.
        const tablegenerator::OutputDates dates{JulianDay<TT>(2459549.5, 0.0), JulianDay<TT>(2459575.5, 0.0)};
        const tablegenerator::OutputSpan span{dates.front(), JulianDay<TT>(2459980.5, 0.0)};
        tablegenerator::VectorResultComputation result;
        table.vcomputeobs(engine, dates, span, Place(NaifIdBody(299)), paris, m, result);
        return result;
    };
    const tablegenerator::VectorResultComputation kept = compute(models);
    ASSERT_EQ(kept.results.size(), 4u);
    // The evening setting of 2022-01-02 on the second date's row; the morning rising of 2022-01-14 lies
    // 8 days after the last window, within "step" of its end bound, and is dropped.
    ASSERT_TRUE(kept.results[3].indices.has_value());
    EXPECT_EQ(*kept.results[3].indices, tablegenerator::RowIndices{1});
    for (std::size_t c : {0u, 1u, 2u})
        EXPECT_TRUE(kept.results[c].values.empty()) << c;

    AppliedModel never = models;
    auto blind = std::make_shared<VisibilityElongation>();
    ConfigReader config = readerOf({R"({"elongationCriterion": {}, "default": 179, "minimalElevation": 0})"});
    blind->loadConfig(config);
    never.visibility = blind;
    for (const auto& column : compute(never).results)
        EXPECT_TRUE(column.values.empty());
}

// A "JD" unit for column 0 makes and prints the dates of all four columns in
// JD, whatever the units of columns 1 to 3.
TEST(HeliacalTable, DateUnitOfTheFirstColumnForAll) {
    std::string request = heliacalRequest(setDatesTT({{2459945.5, 0.0}, {2460310.5, 0.0}}), 299, "");
    const std::string allJd = R"("unit": ["JD", "JD", "JD", "JD"])";
    const Json::Value jd = heliacalTable(request);
    request.replace(request.find(allJd), allJd.size(), R"("unit": ["JD", "YMDhms", "Deg", "YMDhms"])");
    const Json::Value mixed = heliacalTable(request);
    EXPECT_EQ(mixed["table"], jd["table"]);
    std::size_t shown = 0;
    for (const char* name : kColumnOfKind)
        for (double v : cells(mixed, name))
            shown += std::isnan(v) ? 0 : 1;
    EXPECT_EQ(shown, 2u); // the search ends at the last date: the evening setting and morning rising of 2023
}

TEST(HeliacalTable, MissingHeliacalModel) {
    const std::string models = kModels.substr(0, kModels.find(R"(, "HeliacalRiseSet-Gadre2008")"));
    EXPECT_NE(anyErrorOf([&] {
                  heliacalTable(heliacalRequest(yearDates(), 299, "", models));
              }).find("A HeliacalRiseSet model should be provided."),
              std::string::npos);
}

// The heliacal search finds the target's conjunctions with the Sun first: a target those would refuse is
// refused in the heliacal search's name.
TEST(HeliacalTable, TargetsSeenFromTheObserversSystemOrAsTheSunAreRefused) {
    const std::string events = " the observer of the heliacal risings and settings should be on ";
    const std::pair<int, std::string> cases[] = {
        {399, "The body '399' cannot be seen from itself:" + events + "another body"},
        {3, "The body '3' cannot be seen from within its system:" + events + "a body of another system"},
        {10, "The body '10' cannot be seen against itself: the reference body of the heliacal risings and "
             "settings should be another body"},
    };
    for (const auto& [target, message] : cases) {
        const std::string error =
            anyErrorOf([&] { heliacalTable(heliacalRequest(yearDates(), target, "")); });
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

} // namespace orvel::test
