// GeoJSON records: the builders on hand-made lines and outlines (exact
// pieces where the cut is worked out by hand, shapely's verdict on the
// RFC 7946 features when it is installed), the point writer and reader.
// Positions go through radians and back, so degrees are compared within
// 1e-9 deg (a few ulps of 180 deg after the round trip).

#include "orvel/format/GeoJson.h"
#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace orvel {
namespace {

using Surface = PosCelestiodetic<Radian, Radian, Km>;
// The number of radians in one degree, pi / 180 rounded to a double. The builders take radians, so
// each angle a test gives in degrees is multiplied by it on the way in.
constexpr double kRadPerDeg = 0.017453292519943295;
constexpr double kTolDeg = 1e-9;

// Makes the position a builder takes from degrees and kilometres. The longitude is passed on
// unwrapped, so at(190.0, ...) hands the builder 190 degrees in radians and leaves the wrapping to
// the code under test.
Surface at(double lonDeg, double latDeg, double heightKm = 0.0) {
    Surface p;
    p.lon() = lonDeg * kRadPerDeg;
    p.lat() = latDeg * kRadPerDeg;
    p.height() = heightKm;
    return p;
}

// Keeps the order of the pairs and puts each point at height 0. It adds no closing point, so a
// ring stays open unless the list itself repeats its first point.
std::vector<Surface> outlineOf(const std::vector<std::pair<double, double>>& lonLat) {
    std::vector<Surface> out;
    for (const auto& [lon, lat] : lonLat)
        out.push_back(at(lon, lat));
    return out;
}

// A ring of one latitude, `count` points, eastward (step > 0) or westward, `turns` times around.
std::vector<Surface> latitudeRing(double latDeg, int count, double stepDeg, int turns = 1) {
    std::vector<Surface> out;
    // The longitudes grow without wrapping. With 36 points and a step of 10 they run from -175 to
    // 175, and the closing segment makes up the last 10 degrees. A second turn carries on from 185
    // to 535.
    for (int i = 0; i < count * turns; ++i)
        out.push_back(at(-175.0 + i * stepDeg, latDeg));
    return out;
}

// Compares longitude and latitude only; heights are ignored. The size check must come first
// because the loop indexes both lists by the length of want. Its ASSERT leaves only this helper,
// so the calling test carries on with its next check.
void expectRing(const std::vector<GeoJsonPosition>& got, const std::vector<std::pair<double, double>>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("position " + std::to_string(i));
        EXPECT_NEAR(got[i][0], want[i].first, kTolDeg);
        EXPECT_NEAR(got[i][1], want[i].second, kTolDeg);
    }
}

TEST(GeoJson, PositionsInDegreesWrappedAndMetres) {
    // 190 degrees is outside the written range and comes back as 190 - 360 = -170, while the
    // height goes from 1.5 km to 1500 m.
    const GeoJsonPosition p = toGeoJsonPointCoordinates(at(190.0, 45.0, 1.5));
    EXPECT_NEAR(p[0], -170.0, kTolDeg);
    EXPECT_NEAR(p[1], 45.0, kTolDeg);
    EXPECT_DOUBLE_EQ(p[2], 1500.0);
    // The longitude range is half open, [-180, 180), so 180 itself is written as -180. The
    // comparison is exact because a result just below 180 would be on the wrong side of the map.
    EXPECT_EQ(toGeoJsonPointCoordinates(at(180.0, 0.0))[0], -180.0);
    Surface nan = at(0.0, 0.0);
    // A longitude that is not a number has to come out of the wrapping still not a number, rather
    // than as some ordinary longitude.
    nan.lon() = std::nan("");
    EXPECT_TRUE(std::isnan(toGeoJsonPointCoordinates(nan)[0]));
}

TEST(GeoJson, LinesSplitAtTheAntimeridian) {
    const std::map<std::string, std::string> props{{"name", "central line"}};
    // Three lines go in: one that crosses, one without points and one with a single point. Three
    // pieces come out, because the first is cut in two, the second gives none and the third is
    // kept as a line of one position.
    const auto lines = toGeoJsonMultiLineString(
        {outlineOf({{178.0, 10.0}, {179.0, 10.0}, {-179.0, 20.0}}), {}, outlineOf({{5.0, 5.0}})}, props);
    EXPECT_EQ(lines.properties, props);
    ASSERT_EQ(lines.coordinates.size(), 3u);
    // From 179 to -179 the short way is 2 degrees and the antimeridian lies halfway, so the cut
    // falls at latitude 10 + (20 - 10) / 2 = 15. This piece ends there at 180 and the next one
    // starts at the same place, written as -180.
    expectRing(lines.coordinates[0], {{178.0, 10.0}, {179.0, 10.0}, {180.0, 15.0}});
    expectRing(lines.coordinates[1], {{-180.0, 15.0}, {-179.0, 20.0}});
    expectRing(lines.coordinates[2], {{5.0, 5.0}}); // the empty line gave nothing
}

// A segment whose great-circle arc passes over a pole is cut there, each half on its own meridian;
// one that only comes near a pole, ends at it, or joins antipodal points is kept whole.
TEST(GeoJson, LinesCutWhereASegmentPassesOverAPole) {
    using Ring = std::vector<std::pair<double, double>>;
    // One input line and the pieces expected from it, in the order the builder returns them.
    struct Case {
        const char* name;
        Ring line;
        std::vector<Ring> want;
    };
    // A segment passes over a pole when its ends lie 180 degrees of longitude apart, as 10 and
    // -170 do: the first piece then ends at (10, 90) and the next begins at (-170, 90). Ends at 10
    // and -165 are only 175 apart, so that arc misses the pole. Between antipodal points no single
    // great circle is defined, hence no cut. An input longitude of 180 is expected as -180 because
    // positions are wrapped, which is why both cuts of the middle piece in "twice" are at -180.
    const Case cases[] = {
        {"over the north pole",
         {{10, 80}, {-170, 85}, {-160, 80}},
         {{{10, 80}, {10, 90}}, {{-170, 90}, {-170, 85}, {-160, 80}}}},
        {"over the south pole",
         {{-30, -70}, {150, -75}},
         {{{-30, -70}, {-30, -90}}, {{150, -90}, {150, -75}}}},
        {"over the pole from the antimeridian",
         {{179.5, 80}, {-0.5, 80}},
         {{{179.5, 80}, {179.5, 90}}, {{-0.5, 90}, {-0.5, 80}}}},
        {"twice",
         {{0, 80}, {180, 80}, {0, 85}},
         {{{0, 80}, {0, 90}}, {{-180, 90}, {-180, 80}, {-180, 90}}, {{0, 90}, {0, 85}}}},
        {"near the pole only", {{10, 89}, {-165, 89}}, {{{10, 89}, {-165, 89}}}},
        {"ending at the pole", {{10, 80}, {0, 90}, {-170, 80}}, {{{10, 80}, {0, 90}, {-170, 80}}}},
        {"antipodal ends", {{0, 10}, {180, -10}}, {{{0, 10}, {-180, -10}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto lines = toGeoJsonMultiLineString({outlineOf(c.line)}, {});
        // Stops the test at the first line with a wrong number of pieces, since the loop below
        // indexes the result by the expected count.
        ASSERT_EQ(lines.coordinates.size(), c.want.size());
        for (std::size_t i = 0; i < c.want.size(); ++i)
            expectRing(lines.coordinates[i], c.want[i]);
    }
}

TEST(GeoJson, PolygonsWithoutCrossing) {
    // An outline without points gives no polygon at all, not a polygon with an empty ring.
    EXPECT_TRUE(toGeoJsonMultiPolygon({}, {{"name", "x"}}).coordinates.empty());
    const auto one = toGeoJsonMultiPolygon({at(1.0, 2.0)}, {});
    ASSERT_EQ(one.coordinates.size(), 1u);
    // The first index picks the polygon, the second its ring, with the exterior one first. A
    // single point is kept as it is and is not repeated to close the ring.
    expectRing(one.coordinates[0][0], {{1.0, 2.0}});
    const auto closed = toGeoJsonMultiPolygon(outlineOf({{0, 0}, {10, 0}, {10, 10}}), {});
    ASSERT_EQ(closed.coordinates.size(), 1u);
    // Three points become four positions: the builder closes the ring by repeating the first one.
    expectRing(closed.coordinates[0][0], {{0, 0}, {10, 0}, {10, 10}, {0, 0}});
}

// Outlines joined from pieces can repeat a point or run back the way they came (a spike); such a ring
// crosses itself as a polygon though it encloses the same area, so those positions are left out, also
// across the joint of the ring's ends.
TEST(GeoJson, PolygonsLoseRepeatedPositionsAndSpikes) {
    using Ring = std::vector<std::pair<double, double>>;
    // The four corners with the first repeated, which is the ring most of the damaged outlines
    // below must reduce to.
    const Ring square{{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    // The removal has to repeat until nothing changes: in the spike of two points, dropping the
    // tip (14, -6) leaves (12, -3) twice, and dropping that leaves (10, 0) twice. Across the joint
    // the tip can be the starting point itself, as (-2, -3) is, and the ring then starts at (0, 0)
    // instead. The last row is one single spike; it keeps its three positions instead of shrinking
    // to nothing.
    const struct {
        const char* name;
        Ring outline;
        Ring want;
    } cases[] = {
        {"repeated point", {{0, 0}, {10, 0}, {10, 0}, {10, 10}, {0, 10}}, square},
        {"spike at a corner", {{0, 0}, {10, 0}, {12, -3}, {10, 0}, {10, 10}, {0, 10}}, square},
        {"spike of two points",
         {{0, 0}, {10, 0}, {12, -3}, {14, -6}, {12, -3}, {10, 0}, {10, 10}, {0, 10}},
         square},
        {"spike with a repeated tip",
         {{0, 0}, {10, 0}, {12, -3}, {12, -3}, {10, 0}, {10, 10}, {0, 10}},
         square},
        {"outline closed by its last point", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}, square},
        {"spike across the joint",
         {{-2, -3}, {0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}},
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}},
        {"outline starting on a spike's tip",
         {{0, 0}, {-2, -3}, {0, 0}, {10, 0}, {10, 10}, {0, 10}},
         {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}}},
        {"nothing left but a line", {{0, 0}, {10, 0}, {0, 0}}, {{0, 0}, {10, 0}, {0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto cut = toGeoJsonMultiPolygon(outlineOf(c.outline), {});
        ASSERT_EQ(cut.coordinates.size(), 1u);
        expectRing(cut.coordinates[0][0], c.want);
    }
}

TEST(GeoJson, SquareAcrossTheAntimeridianGivesTwoPieces) {
    // The sides from 170 to -170 are taken the short way, 20 degrees across the antimeridian, not
    // 340 degrees round the globe.
    const auto square = toGeoJsonMultiPolygon(outlineOf({{170, 10}, {-170, 10}, {-170, 20}, {170, 20}}), {});
    ASSERT_EQ(square.coordinates.size(), 2u);
    // The piece beyond the antimeridian comes first and the piece holding the starting point last.
    // Both are closed along the antimeridian, at -180 in one and at 180 in the other, and both
    // turn counterclockwise like the outline.
    expectRing(square.coordinates[0][0], {{-180, 10}, {-170, 10}, {-170, 20}, {-180, 20}, {-180, 10}});
    expectRing(square.coordinates[1][0], {{170, 10}, {180, 10}, {180, 20}, {170, 20}, {170, 10}});
}

TEST(GeoJson, PolarCapIsRoutedThroughThePole) {
    // 36 points at latitude 80, eastward from -175: one crossing, between 175 and -175.
    const auto cap = toGeoJsonMultiPolygon(latitudeRing(80.0, 36, 10.0), {});
    ASSERT_EQ(cap.coordinates.size(), 1u);
    const auto& ring = cap.coordinates[0][0];
    // 36 outline points and the closing one make 37. The other 4 are the detour over the pole: the
    // crossing at 180, the pole at 180, the pole at -180 and the crossing at -180.
    ASSERT_EQ(ring.size(), 37u + 4u);
    // Index 35 is the last outline point, at 175, and index 40 the closing one, at -175, so this
    // range shows the whole detour with its neighbours. The end iterator is one past the last
    // position.
    expectRing({ring.begin() + 35, ring.begin() + 41},
               {{175, 80}, {180, 80}, {180, 90}, {-180, 90}, {-180, 80}, {-175, 80}});
    // Westward round the south pole.
    const auto south = toGeoJsonMultiPolygon(latitudeRing(-80.0, 36, -10.0), {});
    ASSERT_EQ(south.coordinates.size(), 1u);
    const auto& s = south.coordinates[0][0];
    // Going west from -175 the first segment already crosses, so the detour takes up indices 1 to
    // 4. It runs along latitude -90 from -180 to 180, which keeps the ring counterclockwise on a
    // longitude and latitude plane.
    expectRing({s.begin() + 1, s.begin() + 5}, {{-180, -80}, {-180, -90}, {180, -90}, {180, -80}});
}

TEST(GeoJson, OutlineTwiceAroundAPoleIsRefused) {
    try {
        // Two turns of 36 points pass the antimeridian between 175 and 185, and again on the
        // segment that closes the ring.
        toGeoJsonMultiPolygon(latitudeRing(80.0, 36, 10.0, 2), {});
        FAIL() << "no exception";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(),
                     "Normal polygon cuts odd times the anti-meridian. It should be a multiple of 2.");
    }
}

// Two excursions beyond the antimeridian (four crossings), the outline starting east of it.
const std::vector<std::pair<double, double>> kComb = {{170, 0},  {-170, 0},  {-170, 5},  {175, 5},
                                                      {175, 10}, {-170, 10}, {-170, 15}, {170, 15}};
// The same comb, the outline starting inside the first excursion: the pairing starts at crossing 1.
const std::vector<std::pair<double, double>> kCombFromWest = {
    {-170, 2}, {-170, 5}, {175, 5}, {175, 10}, {-170, 10}, {-170, 15}, {170, 15}, {170, 0}, {-170, 0}};

TEST(GeoJson, FourCrossingsGiveOnePiecePerExcursion) {
    for (const auto* comb : {&kComb, &kCombFromWest}) {
        // Both outlines describe the same shape, so the trace names the one that failed by
        // comparing addresses.
        SCOPED_TRACE(comb == &kComb ? "from east" : "from west");
        const auto cut = toGeoJsonMultiPolygon(outlineOf(*comb), {});
        // The four crossings, at latitudes 0, 5, 10 and 15, pair up into two excursions, 0 to 5
        // and 10 to 15. Each becomes a polygon of its own, and what remains is the third.
        ASSERT_EQ(cut.coordinates.size(), 3u);
        // Every piece but the last lies west of the antimeridian (longitudes -180 to -170),
        // the remainder east of it.
        for (std::size_t i = 0; i < 3; ++i)
            for (const auto& p : cut.coordinates[i][0])
                EXPECT_TRUE(i < 2 ? (p[0] <= -170.0 + kTolDeg) : (p[0] >= 170.0 - kTolDeg))
                    << i << " " << p[0];
    }
}

TEST(GeoJson, FeaturesAreValidForShapely) {
    const char* python = "/usr/bin/python3";
    // The exit status is not 0 when the interpreter is missing as well as when the import fails,
    // so either way the test is reported as skipped and not as failed.
    if (std::system((std::string(python) + " -c 'import shapely' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "python3-shapely is not installed";
    std::vector<ConfigWriter> features;
    // Generic because polygons and lines are different record types. Each record gets a fresh
    // writer, so no keys carry over from the feature before.
    auto add = [&](const auto& record) {
        ConfigWriter w;
        w << record;
        features.push_back(w);
    };
    add(toGeoJsonMultiPolygon(outlineOf({{170, 10}, {-170, 10}, {-170, 20}, {170, 20}}),
                              {{"name", "square"}}));
    add(toGeoJsonMultiPolygon(latitudeRing(80.0, 36, 10.0), {{"name", "north cap"}}));
    // 72 points at 5 degrees are again exactly one turn, as 72 * 5 = 360.
    add(toGeoJsonMultiPolygon(latitudeRing(-80.0, 72, -5.0), {{"name", "south cap"}}));
    add(toGeoJsonMultiPolygon(outlineOf(kComb), {{"name", "comb"}}));
    add(toGeoJsonMultiPolygon(outlineOf(kCombFromWest), {{"name", "comb from west"}}));
    // Each of the three segments crosses the antimeridian, in alternating directions.
    add(toGeoJsonMultiLineString({outlineOf({{170, 0}, {-170, 5}, {170, 10}, {-170, 15}})},
                                 {{"name", "zigzag"}}));
    add(toGeoJsonMultiLineString({outlineOf({{10, 80}, {-170, 85}, {-160, 80}})},
                                 {{"name", "over the pole"}}));
    ConfigWriter collection;
    collection.set("type", "FeatureCollection");
    ConfigWriter array;
    array.set(features);
    collection.set("features", array);
    const std::string path = std::string(ORVEL_BUILD_DIR) + "/geojson_features.json";
    {
        // The inner block destroys the stream, which flushes and closes the file before the script
        // started below reads it.
        std::ofstream out(path);
        out << collection;
    }
    const std::string script = std::string(ORVEL_TEST_DIR) + "/ref/geojson_valid.py";
    EXPECT_EQ(std::system((std::string(python) + " " + script + " " + path).c_str()), 0);
    // The validator itself refuses an exterior ring that turns clockwise.
    const std::string clockwise = std::string(ORVEL_BUILD_DIR) + "/geojson_clockwise.json";
    {
        std::ofstream out(clockwise);
        out << R"({"type": "FeatureCollection", "features": [{"type": "Feature", "properties": {"name": "cw"},
            "geometry": {"type": "MultiPolygon", "coordinates": [[[[0, 0], [0, 10], [10, 10], [0, 0]]]]}}]})";
    }
    // The script's standard output is thrown away because a refusal is what this call expects.
    // Without this check a script that accepted everything would let the test pass.
    EXPECT_NE(std::system((std::string(python) + " " + script + " " + clockwise + " >/dev/null").c_str()), 0);
}

TEST(GeoJson, PointWriterWritesDegreesMetresAndTexts) {
    GeoJsonGeometryPoint point{{190.0, Unit::Id::Deg}, {-45.5, Unit::Id::Deg}, {1.5, Unit::Id::Km}};
    ConfigWriter w;
    w << point;
    std::ostringstream text;
    // The record goes through real JSON text and back, so the checks cover what a reader of the
    // file would get and not the writer's inner state.
    text << w;
    std::istringstream in(text.str());
    ConfigReader reader;
    in >> reader;
    std::vector<double> coordinates;
    reader.getConfigReader("geometry").get("coordinates", coordinates);
    // The numbers keep the longitude as given, 190, while the texts below wrap it to -170. The
    // height is in metres in both: 1.5 km is 1500.
    EXPECT_EQ(coordinates, (std::vector<double>{190.0, -45.5, 1500.0}));
    std::vector<std::string> dms;
    reader.getConfigReader("properties").get("coordinatesDMS", dms);
    EXPECT_EQ(dms, (std::vector<std::string>{"-170:00:00.0", "-45:30:00.0", "1500.0"}));
    std::string type;
    reader.get("type", type);
    EXPECT_EQ(type, "Feature");
}

TEST(GeoJson, PointReaderAcceptsTwoOrThreeNumbers) {
    struct Case {
        const char* json;
        double height;     // km, when accepted
        const char* error; // message, when refused
    };
    // The first two rows are accepted: without a third number the height is 0, and 1200 m becomes
    // 1.2 km. The others are refused for the count of numbers, for the outer type, for the
    // geometry's type, or for a missing key, whose message also names the enclosing object when
    // there is one.
    const Case cases[] = {
        {R"({"type":"Feature","geometry":{"type":"Point","coordinates":[10.0,45.0]}})", 0.0, nullptr},
        {R"({"type":"Feature","geometry":{"type":"Point","coordinates":[10.0,45.0,1200]}})", 1.2, nullptr},
        {R"({"type":"Feature","geometry":{"type":"Point","coordinates":[10.0]}})", 0,
         "The coordinates of the GeoJson data must contain only 2 or 3 coordinates"},
        {R"({"type":"Feature","geometry":{"type":"Point","coordinates":[1,2,3,4]}})", 0,
         "The coordinates of the GeoJson data must contain only 2 or 3 coordinates"},
        {R"({"type":"Point","geometry":{"type":"Point","coordinates":[1,2]}})", 0,
         R"(GeoJson data should be : {"type" : "Feature", "geometry" : {...} })"},
        {R"({"type":"Feature","geometry":{"type":"LineString","coordinates":[1,2]}})", 0,
         R"(GeoJson data should be a "Point")"},
        {R"({"type":"Feature","geometry":{"coordinates":[1,2]}})", 0,
         "ConfigReader::get(): missing key 'type'-> in array: geometry"},
        {R"({"type":"Feature"})", 0, "ConfigReader::get(): missing key 'geometry'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::istringstream in(c.json);
        ConfigReader reader;
        in >> reader;
        // The starting values 7, 8 and 9 occur in none of the texts, so a read that stored
        // something before refusing would show.
        GeoJsonGeometryPoint point{{7.0, 0}, {8.0, 0}, {9.0, 0}};
        if (c.error) {
            try {
                reader >> point;
                ADD_FAILURE() << "no exception";
            } catch (const std::runtime_error& e) {
                EXPECT_EQ(std::string(e.what()), c.error);
            }
            EXPECT_EQ(point.longitude.value, 7.0); // unchanged
            continue;
        }
        reader >> point;
        EXPECT_EQ(point.longitude.value, 10.0);
        EXPECT_EQ(point.longitude.unit, Unit::Id::Deg);
        EXPECT_EQ(point.latitude.value, 45.0);
        // Compared within a few ulps because the height is converted from metres to kilometres,
        // whereas the angles are stored as they were read.
        EXPECT_DOUBLE_EQ(point.height.value, c.height);
        EXPECT_EQ(point.height.unit, Unit::Id::Km);
    }
}

} // namespace
} // namespace orvel
