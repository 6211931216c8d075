// Every table kind computed through the library's vector forms gives the same
// text whatever the thread budget: sequential at budget 1, two blocks at budget
// 2 from 60 rows on (59 rows stay sequential, 61 make blocks of 31 and 30),
// eight blocks at budget 8. Built under TSan, this is also the race check of
// the position tables.

#include "PositionTablesSupport.h"

#include "execution/ScopedBudget.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace orvel::test {
namespace {

// Builds three JSON table requests from shared text fragments, computes each one at budget 1, and
// requires budgets 2 and 8 to reproduce that text character for character. The fragments are bare
// JSON members, so they only make sense spliced into an enclosing object. requestOf adds the part
// common to all requests: these models, the start date, the step and the row count.
const std::string kModels = R"("Aberration-LightTime-Newton", "Aberration-LightDeflection-Relativity1",
    "Aberration-ProperDirection-Relativity1", "TimeScale-GeocentricTTmTDB-SOFA", "OrientationBody-Collection",
    "TimeScale-UT1mTT-noUT1mUTC", "TimeScale-TAImUTC-SOFA", "EquationOfTime-Hughes1989", "SubObserverPoint-Center",
    "SubSolarPoint-Center", "AirMass-Pickering2002", "Refraction-Radau", "Magnitude-AstronomicalAlmanac-2013")";
const std::string kParis = R"("observer": {"body": 399, "longitude": "2.35", "latitude": "48.85",
    "altitude": "0.035", "celestiodeticFrame": "WGS84"})";
// At 17 decimals the printed step (1e-17) is finer than the spacing of doubles just below 1 rad
// (about 1.1e-16), so a last-bit difference there changes the text.
const std::string kRad = R"("unit": ["Rad"], "format": ["%.17fN"])";
const std::string kRad2 = R"("unit": ["Rad", "Rad"], "format": ["%.17fN", "%.17fN"])";

// A non-empty target must end with a comma, because the "content" key follows it directly; content
// is a comma-separated list of objects without the outer brackets. With the 7 h step, 250 rows
// span 249 * 7 = 1743 h, about 73 days.
std::string requestOf(int rows, const std::string& target, const std::string& content) {
    return R"({"defaultModels": [)" + kModels + R"(], "aliasModels": {},
        "startDate": {"value": "2024-01-01T00:00:00", "unit": "Iso8601", "timescale": "TT"},
        "step": {"value": 7, "unit": "Hour"}, "countStep": )" +
           std::to_string(rows) + R"(, "outputFormat": {"date": "JD"}, "table": {)" + target +
           R"("content": [)" + content + "]}}";
}

// Three requests at four row counts give 12 cases, each computed at three budgets: 36 tables in
// all.
TEST(PositionTablesBudget, SameTextAtEveryBudget) {
    // If the engine refused parallel work, the larger budgets could run sequentially too and the
    // equality would prove nothing, so the test stops here.
    ASSERT_TRUE(de405Engine().parallelAllowed) << "the DE405 provider should allow parallel evaluation";
    // Each raw piece after a spliced fragment starts with the brace that closes the output object
    // before it; keep that pairing when adding an output.
    const std::string geocentre =
        R"({"frame": "GCRF", "observer": 399, "output": [{"type": "PosLonLatDist", "unit": ["Rad", "Rad", "Km"],
              "format": ["%.17fN", "%.17fN", "%.9fN"]}, {"type": "PosCartesian"}, {"type": "PosLonLat", )" +
        kRad2 + R"(}, {"type": "PosPlaneCartesian", "reference": 10, )" + kRad2 +
        R"(}, {"type": "PosPlaneDistAz", "reference": 10, )" + kRad2 +
        R"(}, {"type": "PosDiffDeltaLonLat", "reference": 10, )" + kRad2 +
        R"(}, {"type": "Elongation", "reference": 10, )" + kRad +
        R"(}, {"type": "DirectionOfElongation", "reference": 10}, {"type": "Constellation"},
              {"type": "SubObserverPointCelestiodetic", "unit": ["Rad", "Rad", "Km"], "format": ["%.17fN", "%.17fN", "%.9fN"]},
              {"type": "SubSolarPointPlanetographic", "unit": ["Rad", "Rad", "Km"], "format": ["%.17fN", "%.17fN", "%.9fN"]},
              {"type": "AngularRadius", )" +
        kRad + R"(}, {"type": "AngularDiameter", "axis": "Polar", )" + kRad +
        R"(}, {"type": "EquatorialHorizontalParallax", )" + kRad +
        R"(}, {"type": "NorthPolePositionAngle", )" + kRad + R"(}, {"type": "SubSolarPointPositionAngle", )" +
        kRad + R"(}, {"type": "DefectIlluminationPositionAngle", )" + kRad + R"(}, {"type": "Phase", )" +
        kRad + R"(}, {"type": "IlluminatedFraction", "format": ["%.17fN"]},
              {"type": "Magnitude", "format": ["%.12fN"]}, {"type": "AngularDistanceFromCenterToTerminator", )" +
        kRad + R"(}, {"type": "AngularDistanceFromTerminatorToDarkLimb", )" + kRad +
        R"(}, {"type": "LightTime", "format": ["%.12fN"]}]})";
    // Three content objects, one per frame, joined without brackets so that they can follow the
    // geocentric block in the same request.
    const std::string paris =
        R"({"frame": "LocalCelestiodeticENU", )" + kParis + R"(, "output": [{"type": "PosAzEl", )" + kRad2 +
        R"(}, {"type": "ZenithDistance", )" + kRad + R"(}, {"type": "AirMass", "format": ["%.15fN"]}]},
        {"frame": "TrueOfDate", )" +
        kParis + R"(, "output": [{"type": "ParallacticAngle", )" + kRad +
        R"(}, {"type": "LocalApparentSiderealTime", )" + kRad + R"(}]},
        {"frame": "BodyFixed", )" +
        kParis + R"(, "output": [{"type": "PosHaDec", "origin": "LocalMeridian", )" + kRad2 + "}]}";
    // No frame or observer here: this request is paired with an empty target, so it has no "id"
    // key either.
    const std::string rotation = R"({"output": [{"type": "EarthRotationAngle", )" + kRad +
                                 R"(}, {"type": "GreenwichMeanSiderealTime", )" + kRad +
                                 R"(}, {"type": "GreenwichApparentSiderealTime", )" + kRad +
                                 R"(}, {"type": "EquationOfTheEquinoxes", )" + kRad +
                                 R"(}, {"type": "EquationOfTheOrigins", )" + kRad + "}]}";
    // Kept as a separate request because the "id" list applies to the whole table, and this one
    // needs body 10 rather than 499.
    const std::string sun =
        R"({"frame": "GCRF", "observer": 399, "output": [{"type": "EquationOfTime", )" + kRad + "}]}";
    const struct {
        const char* target;
        std::string content;
    } requests[] = {{R"("id": [499], )", geocentre + ", " + paris}, {"", rotation}, {R"("id": [10], )", sun}};
    for (const auto& r : requests)
        for (const int rows : {59, 60, 61, 250}) {
            SCOPED_TRACE(std::to_string(rows) + " rows, " + r.target);
            const std::string text = requestOf(rows, r.target, r.content);
            std::string sequential;
            {
                // The inner braces end this budget before the loop below sets its own, while the
                // text outlives them.
                const ScopedBudget one(1);
                sequential = tableText(text);
            }
            for (const int budget : {2, 8}) {
                // The guard needs a name: an unnamed temporary would be destroyed at the end of
                // its own statement, before the table is computed.
                const ScopedBudget b(budget);
                EXPECT_EQ(tableText(text), sequential) << "budget " << budget;
            }
        }
}

} // namespace
} // namespace orvel::test
