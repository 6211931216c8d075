// The "EquinoxSolstice" table through whole requests (the desktop's road:
// the test driver, the shared DE405 library configuration), against
// Skyfield's almanac.seasons on the same file (tests/phenomena/ref/).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "PositionTablesSupport.h"
#include "TableTestSupport.h"

namespace orvel::test {
namespace {

const std::string kApparent = R"("Aberration-LightTime-Newton", "Aberration-LightDeflection-Relativity1",
    "Aberration-ProperDirection-Relativity1", "TimeScale-GeocentricTTmTDB-SOFA", "OrientationBody-Earth-IAU2006A",
    "TimeScale-UT1mTT-noUT1mUTC", "TimeScale-TAImUTC-SOFA")";

/// Monthly TT dates from 2024-01-01 (30.5 days apart, 13 of them: the year 2024 and its last day).
std::string months2024() {
    return R"("startDate": {"value": "2024-01-01T00:00:00", "unit": "Iso8601", "timescale": "TT"},
              "step": {"value": 30.5, "unit": "Day"}, "countStep": 13)";
}

/// A request for `target` (such as "\"id\": [399], "; none: no observer either), seen from the geocentre.
std::string seasonsRequest(const std::string& target, const std::string& outputs,
                           const std::string& models = kApparent, const std::string& dates = months2024()) {
    const std::string location = target.empty() ? "" : R"("frame": "GCRF", "observer": 399, )";
    return R"({"defaultModels": [)" + models + R"(], "aliasModels": {}, )" + dates +
           R"(, "outputFormat": {"date": "JD", "skipEmptyLine": true}, "table": {)" + target +
           R"("content": [{)" + location + R"("output": [)" + outputs + "]}]}}";
}

const std::string kMars = R"("Aberration-LightTime-Newton", "Aberration-LightDeflection-Relativity1",
    "Aberration-ProperDirection-Relativity1", "TimeScale-GeocentricTTmTDB-SOFA", "OrientationBody-Collection",
    "TimeScale-UT1mTT-noUT1mUTC", "TimeScale-TAImUTC-SOFA")";
const std::string kJdTT =
    R"({"type": "EquinoxSolstice", "timescale": "TT", "unit": ["JD", "String"], "format": ["%.10fT ", "%s"]})";

std::string earth(const std::string& outputs, const std::string& models = kApparent) {
    return seasonsRequest(R"("id": [399], )", outputs, models);
}

/// The seconds of the day of a "Y M D h m s" cell, counted from 0 h of its day.
double secondsOfDay(const std::string& cell) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0;
    double s = 0.0;
    std::sscanf(cell.c_str(), "%d %d %d %d %d %lf", &y, &mo, &d, &h, &mi, &s);
    return h * 3600.0 + mi * 60.0 + s;
}

// Skyfield's almanac.seasons for 2024 (tests/phenomena/ref/phenomena_skyfield.out): the TT Julian day and
// the UTC time of day. Within 1 s, the request's accuracy; both sides place the same apparent Sun.
// Each event stands on the row of the last monthly date before it, with its own date.
TEST(EquinoxSolsticeTable, Earth2024AsSkyfieldUnderTheDateBeforeEach) {
    struct Season {
        const char* text;
        double jd_tt;
        double utc_s; // of the event's UTC day
        double rowDate_jd;
    };
    const Season wanted[] = {
        {"VernalEquinox", 2460389.63024668, 3 * 3600 + 6 * 60 + 24.1, 2460310.5 + 2 * 30.5},
        {"SummerSolstice", 2460482.369548166, 20 * 3600 + 50 * 60 + 59.7, 2460310.5 + 5 * 30.5},
        {"AutumnalEquinox", 2460576.0311198565, 12 * 3600 + 43 * 60 + 39.5, 2460310.5 + 8 * 30.5},
        {"WinterSolstice", 2460665.890085191, 9 * 3600 + 20 * 60 + 34.1, 2460310.5 + 11 * 30.5},
    };
    const Json::Value tt = table(earth(kJdTT));
    const Json::Value utc = table(earth(R"({"type": "EquinoxSolstice", "timescale": "UTC"})"));
    ASSERT_EQ(tt["table"].size(), 4u);
    ASSERT_EQ(utc["table"].size(), 4u);
    for (Json::ArrayIndex i = 0; i < 4; ++i) {
        SCOPED_TRACE(wanted[i].text);
        const Json::Value& row = tt["table"][i];
        EXPECT_EQ(row["EquinoxSolstice-3"].asString(), wanted[i].text);
        EXPECT_EQ(std::strtod(row["Date-1"].asString().c_str(), nullptr), wanted[i].rowDate_jd);
        EXPECT_NEAR((std::strtod(row["Date-2"].asString().c_str(), nullptr) - wanted[i].jd_tt) * 86400.0, 0.0,
                    1.0);
        EXPECT_EQ(utc["table"][i]["EquinoxSolstice-3"].asString(), wanted[i].text);
        EXPECT_NEAR(secondsOfDay(utc["table"][i]["Date-2"].asString()), wanted[i].utc_s, 1.0);
    }
}

// The event dates are published: an output marked "onDatesOfEvents" is computed at each of them. For Mars
// (2024-2026, a Martian year and a half) the planetocentric longitude of the Sun then stands at the event's
// season angle, the vernal equinox falling on 2024-11-12 (the Mars Climate Database calendar).
TEST(EquinoxSolsticeTable, MarsSeasonsCarryTheirSeasonAngleToOtherOutputs) {
    const Json::Value t = table(
        seasonsRequest(R"("id": [499], )",
                       kJdTT + R"(, {"type": "PlanetocentricOrbitalLongitudeOfSun", "onDatesOfEvents": true,
                      "unit": ["Deg"], "format": ["%.8fN"]})",
                       kMars,
                       R"("startDate": {"value": "2024-01-01T00:00:00", "unit": "Iso8601", "timescale": "TT"},
           "step": {"value": 100, "unit": "Day"}, "countStep": 8)"));
    struct Event {
        const char* text;
        double angle_deg;
    };
    const Event wanted[] = {{"AutumnalEquinox", 180.0},
                            {"WinterSolstice", -90.0},
                            {"VernalEquinox", 0.0},
                            {"SummerSolstice", 90.0},
                            {"AutumnalEquinox", 180.0}};
    ASSERT_EQ(t["table"].size(), 5u);
    for (Json::ArrayIndex i = 0; i < 5; ++i) {
        const Json::Value& row = t["table"][i];
        EXPECT_EQ(row["EquinoxSolstice-3"].asString(), wanted[i].text) << i;
        double angle = std::strtod(row["PlanetocentricOrbitalLongitudeOfSun-4"].asString().c_str(), nullptr);
        if (wanted[i].angle_deg == 180.0 && angle < 0.0)
            angle += 360.0;
        // 1 s of the search is 6e-6 degrees of Ls.
        EXPECT_NEAR(angle, wanted[i].angle_deg, 1e-4) << i;
    }
    EXPECT_NEAR(std::strtod(t["table"][2]["Date-2"].asString().c_str(), nullptr), 2460626.5, 0.5);
}

TEST(EquinoxSolsticeTable, RefusedRequests) {
    const std::string noAberration = R"("Aberration-LightTime-Newton", "TimeScale-GeocentricTTmTDB-SOFA",
        "OrientationBody-Earth-IAU2006A", "TimeScale-UT1mTT-noUT1mUTC", "TimeScale-TAImUTC-SOFA")";
    struct Case {
        std::string request;
        std::string message;
    };
    const Case cases[] = {
        {seasonsRequest("", kJdTT), "type 'EquinoxSolstice' should be related to an observer"},
        {seasonsRequest(R"("starid": ["HIP-32349"], )", kJdTT),
         "type 'EquinoxSolstice' should be not have a star as target"},
        {seasonsRequest(R"("id": [301], )", kJdTT), "The target for the equinox/solstice should be a planet"},
        {seasonsRequest(R"("id": [4], )", kJdTT), "The target for the equinox/solstice should be a planet"},
        {earth(kJdTT, noAberration), "A model Aberration-ProperDirection-... should be provided for the "
                                     "computation of equinoxes and soltices"},
        {earth(kJdTT + R"(, {"type": "MoonPhase"})"),
         "Date of events are already produced by another content"},
    };
    for (const Case& c : cases) {
        const std::string error = anyErrorOf([&] { table(c.request); });
        EXPECT_EQ(error.substr(0, error.find("-> in array:")), c.message) << c.request;
    }
}

} // namespace
} // namespace orvel::test
