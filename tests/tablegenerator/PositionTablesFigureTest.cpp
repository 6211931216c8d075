// The figure tables: sub-points in their three coordinate kinds, the sizes of
// a body and of a ring along each axis, and the position angles of the
// sub-solar point and of the defect of illumination.

#include "PositionTablesSupport.h"

#include <erfa.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace orvel::test {
namespace {

constexpr double kPi = 3.141592653589793;

const std::string kModels = R"("Aberration-LightTime-Newton", "TimeScale-GeocentricTTmTDB-SOFA",
    "OrientationBody-Collection", "SubObserverPoint-Center", "SubSolarPoint-Center", "TimeScale-UT1mTT-noUT1mUTC")";
const std::string kRad2 = R"("unit": ["Rad", "Rad"], "format": ["%.17fN", "%.17fN"])";
const std::string kRad3 = R"("unit": ["Rad", "Rad", "Km"], "format": ["%.17fN", "%.17fN", "%.9fN"])";
const std::string kRad = R"("unit": ["Rad"], "format": ["%.17fN"])";

Json::Value monthly(int body, const std::string& start, int count, const std::string& outputs) {
    return table(
        R"({"defaultModels": [)" + kModels + R"(], "aliasModels": {},
        "startDate": {"value": ")" +
        start +
        R"(", "unit": "Iso8601", "timescale": "TT"}, "step": {"value": 31, "unit": "Day"}, "countStep": )" +
        std::to_string(count) + R"(, "outputFormat": {"date": "JD"}, "table": {"id": [)" +
        std::to_string(body) + R"(], "content": [{"frame": "GCRF", "observer": 399, "output": [)" + outputs +
        "]}]}}");
}

// The celestiodetic point of the sub-solar point lies on the planetocentric direction of the same point:
// ERFA's eraGd2gce on the body's ellipsoid (WGS84 for the Earth, pck00010's radii for Mars) takes it back to
// that longitude and geocentric latitude (1e-12 rad). Mars's planetographic longitudes grow westwards
// (minus the planetocentric one), the Earth's eastwards; both latitudes are the celestiodetic one.
TEST(PositionTablesFigure, SubPointsInTheirThreeKinds) {
    struct Body {
        int id;
        double a_km, f;
        bool westward;
    };
    const Body bodies[] = {{399, 6378.137, 1.0 / 298.257223563, false},
                           {499, 3396.19, (3396.19 - 3376.20) / 3396.19, true}};
    for (const Body& b : bodies) {
        SCOPED_TRACE(b.id);
        for (const char* point : {"SubSolarPoint", "SubObserverPoint"}) {
            if (b.id == 399 && std::string(point) == "SubObserverPoint")
                continue; // the observer stands at the Earth's centre
            const std::string p = point;
            const Json::Value t = monthly(b.id, "2024-01-01T00:00:00", 12,
                                          R"({"type": ")" + p + R"(Planetocentric", )" + kRad2 +
                                              R"(}, {"type": ")" + p + R"(Celestiodetic", )" + kRad3 +
                                              R"(}, {"type": ")" + p + R"(Planetographic", )" + kRad3 + "}");
            const std::vector<double> lon = column(t, p + "Planetocentric-Longitude"),
                                      lat = column(t, p + "Planetocentric-Latitude"),
                                      dLon = column(t, p + "Celestiodetic-Longitude"),
                                      dLat = column(t, p + "Celestiodetic-Latitude"),
                                      height = column(t, p + "Celestiodetic-Distance"),
                                      gLon = column(t, p + "Planetographic-Longitude"),
                                      gLat = column(t, p + "Planetographic-Latitude");
            for (std::size_t i = 0; i < lon.size(); ++i) {
                double xyz[3];
                ASSERT_EQ(eraGd2gce(b.a_km, b.f, dLon[i], dLat[i], height[i], xyz), 0);
                EXPECT_NEAR(eraAnpm(std::atan2(xyz[1], xyz[0]) - lon[i]), 0.0, 1e-12) << i;
                EXPECT_NEAR(std::atan2(xyz[2], std::hypot(xyz[0], xyz[1])), lat[i], 1e-12) << i;
                EXPECT_NEAR(eraAnpm(gLon[i] - (b.westward ? -lon[i] : lon[i])), 0.0, 1e-12) << i;
                EXPECT_EQ(gLat[i], dLat[i]) << i;
            }
        }
    }
}

// Saturn's A ring: the minor axis is the major axis times the sine of the sub-observer latitude, with its
// sign (the Earth north of the ring plane in 2024, south of it from 2025-05 on); every diameter is twice
// the radius; the polar radius of the flattened planet is below the equatorial one.
TEST(PositionTablesFigure, RingAndBodyAxes) {
    const std::string ring = R"("ring": "BODY699_RING_A_RADII", )";
    const auto sizes = [&](const char* start) {
        return monthly(699, start, 6,
                       R"({"type": "AngularRadius", "axis": "MajorEllipsis", )" + ring + kRad +
                           R"(}, {"type": "AngularDiameter", "axis": "MajorEllipsis", )" + ring + kRad +
                           R"(}, {"type": "SubObserverPointPlanetocentric", )" + kRad2 + "}");
    };
    for (const char* start : {"2024-01-01T00:00:00", "2026-01-01T00:00:00"}) {
        SCOPED_TRACE(start);
        const Json::Value major = sizes(start);
        const Json::Value minor =
            monthly(699, start, 6,
                    R"({"type": "AngularRadius", "axis": "MinorEllipsis", )" + ring + kRad +
                        R"(}, {"type": "AngularDiameter", "axis": "MinorEllipsis", )" + ring + kRad + "}");
        const std::vector<double> r = column(major, "AngularRadius"), d = column(major, "AngularDiameter"),
                                  b = column(major, "SubObserverPointPlanetocentric-Latitude"),
                                  rMinor = column(minor, "AngularRadius"),
                                  dMinor = column(minor, "AngularDiameter");
        for (std::size_t i = 0; i < r.size(); ++i) {
            EXPECT_NEAR(rMinor[i], r[i] * std::sin(b[i]), 1e-15) << i;
            EXPECT_EQ(std::string(start) == "2024-01-01T00:00:00", rMinor[i] > 0.0) << i;
            // Printed with 17 decimals: equal to the last printed digit.
            EXPECT_NEAR(d[i], 2.0 * r[i], 1.5e-17) << i;
            EXPECT_NEAR(dMinor[i], 2.0 * rMinor[i], 1.5e-17) << i;
        }
    }
    const Json::Value body = monthly(699, "2024-01-01T00:00:00", 3,
                                     R"({"type": "AngularRadius", )" + kRad +
                                         R"(}, {"type": "AngularDiameter", "axis": "Polar", )" + kRad + "}");
    const std::vector<double> equatorial = column(body, "AngularRadius"),
                              polar = column(body, "AngularDiameter");
    for (std::size_t i = 0; i < equatorial.size(); ++i) {
        EXPECT_LT(polar[i] / 2.0, equatorial[i]);
        EXPECT_GT(polar[i] / 2.0, equatorial[i] * (1.0 - 0.1)); // Saturn's flattening is 0.098
    }
}

// The defect of illumination is the sub-solar point's position angle turned by half a turn and not
// wrapped back: +pi from 0 or above (into [pi, 2 pi]), -pi below 0 (into [-2 pi, -pi)).
TEST(PositionTablesFigure, DefectOfIlluminationIsTheSubSolarAngleTurned) {
    const Json::Value t = monthly(499, "2024-01-01T00:00:00", 24,
                                  R"({"type": "SubSolarPointPositionAngle", )" + kRad +
                                      R"(}, {"type": "DefectIlluminationPositionAngle", )" + kRad + "}");
    const std::vector<double> s = column(t, "SubSolarPointPositionAngle"),
                              d = column(t, "DefectIlluminationPositionAngle");
    int negative = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        EXPECT_NEAR(d[i], s[i] >= 0.0 ? s[i] + kPi : s[i] - kPi, 2e-16 * 8) << i;
        EXPECT_TRUE(s[i] >= 0.0 ? d[i] >= kPi && d[i] <= 2 * kPi : d[i] >= -2 * kPi && d[i] < -kPi) << i;
        negative += s[i] < 0.0;
    }
    // Two years of Mars put the Sun on both sides of its disk's north.
    EXPECT_GT(negative, 0);
    EXPECT_LT(negative, 24);
}

} // namespace
} // namespace orvel::test
