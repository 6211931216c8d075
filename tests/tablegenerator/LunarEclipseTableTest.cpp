// The lunar eclipse table through whole requests (the DE405 library of the horizon
// tables, UT1 - TT fixed at -69.184 s), against the Skyfield references of
// tests/astro/solareclipse/ref/ and ref/lunar_eclipse_paris_skyfield.py.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "PositionTablesSupport.h"
#include "TableTestSupport.h"

namespace orvel::test {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

const std::string& libraryText() {
    static const std::string text =
        readTextFile(std::string(ORVEL_TEST_DIR) + "/cases/library-de405-horizon.json");
    return text;
}

Orvel& lunarEngine() {
    static const std::unique_ptr<Orvel> engine =
        makeEngine(makeRequestReader("{}", libraryText(), sourceDir()));
    return *engine;
}

Json::Value lunarTable(const std::string& request) {
    ConfigReader reader = makeRequestReader(request, libraryText(), sourceDir());
    return parseJson(computeTableJson(lunarEngine(), reader));
}

/// The message without the context the request reader appends ("-> in array: ...").
std::string lunarError(const std::string& request) {
    const std::string text = anyErrorOf([&] { lunarTable(request); });
    return text.substr(0, text.find("-> in array:"));
}

const std::string kModels = R"("Aberration-LightTime-Newton", "Aberration-LightDeflection-Relativity1",
    "Aberration-ProperDirection-Relativity1", "TimeScale-GeocentricTTmTDB-SOFA", "OrientationBody-Earth-IAU2006A",
    "TimeScale-UT1mTT-FixedDifference", "TimeScale-TAImUTC-SOFA", "Refraction-Nautical", "RiseSet-SearchZero")";

const std::string kParisTrueOfDate =
    R"("frame": "TrueOfDate", "observer": {"body": 399, "longitude": "2.3522", "latitude": "48.8566",
       "altitude": "0", "celestiodeticFrame": "WGS84"}, )";

/// The 22 default units with `replace` (index, unit) applied, as a JSON array.
std::string unitList(const std::vector<std::pair<int, std::string>>& replace) {
    std::vector<std::string> units{"String",  "Scalar", "Deg",     "Deg",    "Minute",  "Minute",
                                   "Minute",  "JD",     "Integer", "JD",     "Integer", "JD",
                                   "Integer", "JD",     "Integer", "JD",     "Integer", "JD",
                                   "Integer", "JD",     "Integer", "Integer"};
    for (const auto& [i, unit] : replace)
        units[i] = unit;
    std::string text;
    for (const std::string& u : units)
        text += (text.empty() ? "\"" : ", \"") + u + "\"";
    return "[" + text + "]";
}

/// Monthly TT row dates from `start`; the eclipses of the span, one row each (empty rows skipped).
std::string lunarRequest(const std::string& start, int months, const std::string& units, int target = 301,
                         const std::string& location = kParisTrueOfDate) {
    return R"({"defaultModels": [)" + kModels + R"(], "aliasModels": {},
        "startDate": {"value": ")" +
           start + R"(", "unit": "Iso8601", "timescale": "TT"},
        "step": {"value": 30, "unit": "Day"}, "countStep": )" +
           std::to_string(months) +
           R"(, "outputFormat": {"date": "JD", "skipEmptyLine": true},
        "table": {"id": [)" +
           std::to_string(target) + R"(], "content": [{)" + location +
           R"("output": [{"type": "LunarEclipse", "timescale": "TT", "unit": )" + units + "}]}]}}";
}

std::vector<double> numbers(const Json::Value& t, const std::string& name) {
    std::vector<double> out;
    for (const std::string& text : columnTexts(t, name))
        out.push_back(text == "null" || text.empty() || text.find("...") != std::string::npos
                          ? kNaN
                          : std::strtod(text.c_str(), nullptr));
    return out;
}

struct ParisCase {
    double greatest_jd;
    double elevation_deg[7]; // P1, U1, U2, greatest, U3, U4, P2; NaN when absent
    double highest_deg;      // largest elevation between P1 and P2
};

// 2021-2025 from Paris: types and greatest eclipses as the search's own reference (within 1 s),
// each event's visibility flag as the sign of Skyfield's airless elevation of the Moon's centre
// (every reference elevation is at least 0.9 deg from 0, where a second moves it by 0.004 deg),
// and the whole-eclipse flag as whether the Moon stands above the horizon at some time between P1
// and P2 (the largest reference elevations lie at least 1.3 deg from 0, beyond the refraction of
// the rise and set search).
TEST(LunarEclipseTable, EclipsesOf2021To2025FromParis) {
    const ParisCase cases[] = {
#include "ref/lunar_eclipse_paris_skyfield.out"
    };
    const char* const types[] = {"TotalEclipse",     "PartialEclipse", "TotalEclipse",     "TotalEclipse",
                                 "PenumbralEclipse", "PartialEclipse", "PenumbralEclipse", "PartialEclipse",
                                 "TotalEclipse",     "TotalEclipse"};
    const Json::Value t = lunarTable(lunarRequest("2021-01-01T00:00:00", 62, unitList({})));
    const std::vector<std::string> type = columnTexts(t, "Type");
    ASSERT_EQ(type.size(), std::size(cases));
    const std::vector<double> greatest = numbers(t, "Greatest-Date");
    const std::vector<double> visibility = numbers(t, "Visibility");
    const char* const events[] = {"P1", "U1", "U2", "Greatest", "U3", "U4", "P2"};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const ParisCase& c = cases[i];
        const std::string label = "eclipse at " + std::to_string(c.greatest_jd);
        EXPECT_EQ(type[i], types[i]) << label;
        EXPECT_NEAR((greatest[i] - c.greatest_jd) * 86400.0, 0.0, 1.0) << label;
        for (int e = 0; e < 7; ++e) {
            const double date = numbers(t, std::string(events[e]) + "-Date")[i];
            const double flag = numbers(t, std::string(events[e]) + "-Visibility")[i];
            if (std::isnan(c.elevation_deg[e])) {
                EXPECT_TRUE(std::isnan(date)) << label << " " << events[e];
                EXPECT_EQ(flag, 0.0) << label << " " << events[e];
            } else {
                EXPECT_FALSE(std::isnan(date)) << label << " " << events[e];
                EXPECT_EQ(flag, c.elevation_deg[e] >= 0.0 ? 1.0 : 0.0) << label << " " << events[e];
            }
        }
        EXPECT_EQ(visibility[i], c.highest_deg > 0.0 ? 1.0 : 0.0) << label;
    }
    // Durations: NaN for the phases a partial or penumbral eclipse lacks.
    const std::vector<double> total = numbers(t, "Total-PhaseDuration");
    const std::vector<double> partial = numbers(t, "Partial-PhaseDuration");
    EXPECT_TRUE(std::isnan(total[1]));
    EXPECT_FALSE(std::isnan(partial[1]));
    EXPECT_TRUE(std::isnan(partial[4]));
    EXPECT_NEAR(total[0], (2459360.9772480824 - 2459360.9670203947) * 1440.0, 2.0 / 60.0);
}

TEST(LunarEclipseTable, RadiusUnitsAndRefusals) {
    // The radius columns in the unit asked: the radii of 2022-11-08 in arcminutes and degrees.
    const Json::Value arcmin = lunarTable(lunarRequest("2022-11-01T00:00:00", 2, unitList({{2, "Arcmin"}})));
    const Json::Value deg = lunarTable(lunarRequest("2022-11-01T00:00:00", 2, unitList({})));
    ASSERT_EQ(numbers(arcmin, "Penumbral-Radius").size(), 1u);
    EXPECT_NEAR(numbers(arcmin, "Penumbral-Radius")[0], 60.0 * numbers(deg, "Penumbral-Radius")[0], 1e-6);
    EXPECT_EQ(numbers(arcmin, "Umbral-Radius"), numbers(deg, "Umbral-Radius"));
    EXPECT_GT(numbers(deg, "Penumbral-Radius")[0], numbers(deg, "Umbral-Radius")[0]);

    const std::string enu =
        R"("frame": "LocalCelestiodeticENU", "observer": {"body": 399, "longitude": "2.3522",
        "latitude": "48.8566", "altitude": "0", "celestiodeticFrame": "WGS84"}, )";
    struct Case {
        std::string what, request, message;
    };
    const Case cases[] = {
        {"a duration in hours, before the target check",
         lunarRequest("2022-11-01T00:00:00", 2, unitList({{6, "Hour"}}), 10),
         "Unit for the duration of the phases of the eclipse should be expressed in minutes"},
        {"the Sun as target", lunarRequest("2022-11-01T00:00:00", 2, unitList({}), 10),
         "The target must be located the Moon"},
        {"an observer in its local frame", lunarRequest("2022-11-01T00:00:00", 2, unitList({}), 301, enu),
         "The frame of the observer should not be 'LocalCelestiodeticENU'"},
        {"an observer on Mars",
         lunarRequest("2022-11-01T00:00:00", 2, unitList({}), 301,
                      R"("frame": "TrueOfDate", "observer": 499, )"),
         "The observer should be related to the Earth."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lunarError(c.request), c.message) << c.what;
    // A radius in a unit that is no angle fails in the conversion of the angle.
    EXPECT_NE(lunarError(lunarRequest("2022-11-01T00:00:00", 2, unitList({{3, "Minute"}})))
                  .find("is not in the list"),
              std::string::npos);
}

} // namespace
} // namespace orvel::test
