// The structured document of the solar eclipse table ("solareclipse") with its
// GeoJSON maps, on the DE405 library of the horizon tables (UT1 - TT fixed at
// -69.184 s): the eclipses of the whole Earth from the geocentre, those seen
// from Dallas, the choice of the written lines, and the validity of every map
// (tests/format/ref/geojson_valid.py, when python3-shapely is installed).
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "PositionTablesSupport.h"
#include "StructuredDocumentSupport.h"
#include "TableTestSupport.h"
#include "orvel/coordinates/CelestiodeticConversion.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/tablegenerator/eclipses/OutputSolarEclipse.h"

namespace orvel::test {
namespace {

using tablegenerator::OutputSolarEclipse;
using S = EclipseShadow;
using L = EclipseLineType;
constexpr double kRadPerDeg = 0.017453292519943295;

Orvel& engine() {
    static const std::unique_ptr<Orvel> instance = makeEngine(makeRequestReader(
        "{}", readTextFile(std::string(ORVEL_TEST_DIR) + "/cases/library-de405-horizon.json"), sourceDir()));
    return *instance;
}

const AppliedModel& models() {
    static const AppliedModel m(
        engine().getModels({"Aberration-LightTime-Newton", "Aberration-LightDeflection-Relativity1",
                            "Aberration-ProperDirection-Relativity1", "TimeScale-GeocentricTTmTDB-SOFA",
                            "OrientationBody-Earth-IAU2006A", "TimeScale-UT1mTT-FixedDifference",
                            "TimeScale-TAImUTC-SOFA", "SolarEclipse-VEXA2021-CenterOfMass"}));
    return m;
}

OutputSolarEclipse loadedOutput(const std::string& element = R"({"type": "SolarEclipse"})") {
    OutputSolarEclipse output;
    ConfigReader reader = readerOf({element.c_str()});
    output.loadConfig(reader);
    output.setTimeScaleInForce("TT");
    return output;
}

const Observer kGeocentre(Place(NaifIdBody(399)), Frame(TrueOfDate{}));

Observer dallas() {
    const Pos pos(PosCelestiodetic<Radian, Radian, Km>(
        PosCelestiodeticRaw<Radian, Radian, Km>(-96.80 * kRadPerDeg, 32.78 * kRadPerDeg, 0.15),
        makeCelestiodeticFramePropertyWGS84()));
    Place place;
    place.value = std::get<Pos::Celestiodetic>(pos.coordinates);
    return Observer(place, Frame(TrueOfDate{}));
}

JulianDay<TT> tt(double jd) {
    return JulianDay<TT>(std::floor(jd), jd - std::floor(jd));
}

/// The document of [t0, t1] (TT Julian days), written and parsed back strictly.
Json::Value documentOf(double t0, double t1, const Observer& observer = kGeocentre,
                       const OutputSolarEclipse& output = loadedOutput()) {
    tablegenerator::StructuredWriter writer;
    output.generateobsStructured(engine(), {}, {tt(t0), tt(t1)}, NaifIdBody(10), observer, models(), writer);
    return printedAndParsed(writer.document);
}

const std::set<std::string> kWrittenNames{"central",       "beginSunRise", "beginSunSet",
                                          "endSunRise",    "endSunSet",    "maximumSunRise",
                                          "maximumSunSet", "limitNorth",   "limitSouth"};

/// The checks every eclipse object of the whole Earth passes: no obscuration, a Point at every contact
/// and no angles of an observer, maps present exactly when the line search found an area of a shadow,
/// only the nine line names, MultiPolygons named by the shadows, each collection valid.
void expectGlobalEclipse(const Json::Value& eclipse, const std::string& label) {
    SCOPED_TRACE(label);
    EXPECT_EQ(membersOf(eclipse),
              (std::set<std::string>{"type", "magnitude", "obscuration", "duration", "physicalData", "events",
                                     "calendarDate", "visibilityPaths", "visibilityLines"}));
    EXPECT_TRUE(eclipse["obscuration"].isNull());
    for (const std::string& name : eclipse["events"].getMemberNames()) {
        const Json::Value& event = eclipse["events"][name];
        EXPECT_EQ(membersOf(event),
                  (std::set<std::string>{"date", "location", "UT1-TT", "p", "zenith", "Sun", "Moon"}))
            << name;
        EXPECT_EQ(event["location"]["geometry"]["type"].asString(), "Point") << name;
        EXPECT_TRUE(event["p"].isNull() && event["zenith"].isNull()) << name;
    }
    const Json::Value& paths = eclipse["visibilityPaths"];
    const Json::Value& lines = eclipse["visibilityLines"];
    EXPECT_EQ(paths.isNull(), lines.isNull());
    if (paths.isNull())
        return;
    for (const std::string& name : featureNames(paths))
        EXPECT_TRUE(name == "umbra" || name == "penumbra") << name;
    for (const Json::Value& f : paths["features"])
        EXPECT_EQ(f["geometry"]["type"].asString(), "MultiPolygon");
    for (const std::string& name : featureNames(lines))
        EXPECT_EQ(kWrittenNames.count(name), 1u) << name;
    for (const Json::Value& f : lines["features"])
        EXPECT_EQ(f["geometry"]["type"].asString(), "MultiLineString");
    if (haveGeoJsonValidator()) {
        EXPECT_EQ(geoJsonValidatorStatus(paths, "solareclipse_paths.json"), 0);
        EXPECT_EQ(geoJsonValidatorStatus(lines, "solareclipse_lines.json"), 0);
    }
}

// 2024-04-08 from the geocentre: the members, the units of the default maps, the greatest eclipse at the
// published place and date (25 deg 17.4' N, 104 deg 08.3' W at 18:18:29 TD, magnitude 1.0566: the canon,
// within 0.05 deg, the minute and 0.001), the constants of the search (the Earth's radius of pck00010 as
// the unit of the fundamental plane, WGS84's flattening) and the maps.
TEST(SolarEclipseDocument, TotalEclipseOf2024FromTheGeocentre) {
    const Json::Value document = documentOf(2460400.5, 2460420.5);
    EXPECT_EQ(membersOf(document), std::set<std::string>{"solareclipse"});
    ASSERT_EQ(document["solareclipse"].size(), 1u);
    const Json::Value& eclipse = document["solareclipse"][0];
    expectGlobalEclipse(eclipse, "2024-04-08");
    EXPECT_EQ(eclipse["type"].asString(), "CentralTotalEclipse");
    EXPECT_NEAR(eclipse["magnitude"].asDouble(), 1.0566, 1e-3);
    EXPECT_EQ(membersOf(eclipse["duration"]), (std::set<std::string>{"umbral", "penumbral"}));
    EXPECT_TRUE(eclipse["duration"]["umbral"].isDouble());
    // P1 15:42 to P4 20:52 UT: about 310 minutes.
    EXPECT_NEAR(eclipse["duration"]["penumbral"].asDouble(), 310.0, 2.0);
    const Json::Value& physical = eclipse["physicalData"];
    EXPECT_EQ(membersOf(physical), (std::set<std::string>{"Earth", "Moon", "Sun"}));
    EXPECT_NEAR(physical["Earth"]["radius"].asDouble(), 6378.1366, 1e-9);
    EXPECT_NEAR(physical["Earth"]["inverseFlattening"].asDouble(), 298.257223563, 1e-6);
    EXPECT_NEAR(physical["Moon"]["radius"].asDouble(), 1737.4, 1.0);
    EXPECT_NEAR(physical["Sun"]["radius"].asDouble(), 696000.0, 1000.0);

    const Json::Value& events = eclipse["events"];
    for (const char* name : {"P1", "U1", "C1", "greatest", "C2", "U4", "P4"})
        EXPECT_TRUE(events.isMember(name)) << name;
    const Json::Value& greatest = events["greatest"];
    EXPECT_EQ(greatest["date"].asString().substr(0, 16), "2024-04-08T18:18");
    const Json::Value& where = greatest["location"]["geometry"]["coordinates"];
    EXPECT_NEAR(where[0].asDouble(), -(104.0 + 8.3 / 60.0), 0.05);
    EXPECT_NEAR(where[1].asDouble(), 25.0 + 17.4 / 60.0, 0.05);
    EXPECT_NEAR(greatest["UT1-TT"].asDouble(), -69.184, 1e-9);
    for (const char* body : {"Sun", "Moon"}) {
        SCOPED_TRACE(body);
        const Json::Value& b = greatest[body];
        for (const char* member : {"RA", "DEC", "azimuth", "elevation", "radius", "parallax"})
            EXPECT_TRUE(b.isMember(member)) << member;
        // "HMS" and "DMS" print texts; the Sun is 69.8 deg high at greatest.
        EXPECT_EQ(b["RA"].asString().substr(0, 6), " 1 11 ");
        EXPECT_TRUE(b["DEC"].isString());
        EXPECT_NEAR(b["elevation"].asDouble(), 69.8, 0.3);
    }
    EXPECT_GT(greatest["Moon"]["radius"].asDouble(), greatest["Sun"]["radius"].asDouble());
    EXPECT_EQ(eclipse["calendarDate"].asString().substr(0, 16), "2024-04-08T18:18");
    if (!eclipse["visibilityLines"].isNull()) {
        EXPECT_EQ(featureNames(eclipse["visibilityLines"]).front(), "central");
    }
}

// The same request from Dallas: the eclipse seen there (total), the obscuration in percent, contacts with
// their position and zenith angles and no place, and no maps.
TEST(SolarEclipseDocument, TotalEclipseOf2024FromDallas) {
    const Json::Value document = documentOf(2460400.5, 2460420.5, dallas());
    ASSERT_EQ(document["solareclipse"].size(), 1u);
    const Json::Value& eclipse = document["solareclipse"][0];
    EXPECT_EQ(eclipse["type"].asString(), "ObserverTotalEclipse");
    EXPECT_DOUBLE_EQ(eclipse["obscuration"].asDouble(), 100.0);
    EXPECT_TRUE(eclipse["visibilityPaths"].isNull());
    EXPECT_TRUE(eclipse["visibilityLines"].isNull());
    EXPECT_TRUE(eclipse["duration"]["umbral"].isDouble());
    ASSERT_TRUE(eclipse["events"].isMember("greatest"));
    for (const std::string& name : eclipse["events"].getMemberNames()) {
        SCOPED_TRACE(name);
        const Json::Value& event = eclipse["events"][name];
        EXPECT_TRUE(event["location"].isNull());
        for (const char* angle : {"p", "zenith"}) {
            ASSERT_TRUE(event[angle].isDouble()) << angle;
            EXPECT_GE(event[angle].asDouble(), 0.0);
            EXPECT_LT(event[angle].asDouble(), 360.0);
        }
    }
    // Dallas saw totality from 18:40 to 18:44 UT, 18:41 to 18:46 TT: its inner contacts U1 and U4.
    for (const char* inner : {"U1", "U4"})
        EXPECT_EQ(eclipse["events"][inner]["date"].asString().substr(0, 15), "2024-04-08T18:4") << inner;
}

// A partial eclipse (2022-10-25) has no umbral duration; a span without an eclipse gives an empty array;
// "mapUnit" changes the unit of one kind of value only (the Sun's apparent right ascension and semi-diameter
// at greatest of 2024-04-08 are the almanac's 1h 11.5m and 15' 58.3").
TEST(SolarEclipseDocument, PartialEclipseEmptySpanAndUnits) {
    const Json::Value partial = documentOf(2459870.5, 2459890.5);
    ASSERT_EQ(partial["solareclipse"].size(), 1u);
    expectGlobalEclipse(partial["solareclipse"][0], "2022-10-25");
    EXPECT_EQ(partial["solareclipse"][0]["type"].asString(), "NonCentralPartialEclipse");
    EXPECT_TRUE(partial["solareclipse"][0]["duration"]["umbral"].isNull());
    EXPECT_TRUE(partial["solareclipse"][0]["duration"]["penumbral"].isDouble());
    EXPECT_FALSE(partial["solareclipse"][0]["events"].isMember("C1"));

    const Json::Value none = documentOf(2460420.5, 2460440.5);
    ASSERT_TRUE(none["solareclipse"].isArray());
    EXPECT_EQ(none["solareclipse"].size(), 0u);

    const Json::Value degrees =
        documentOf(2460400.5, 2460420.5, kGeocentre,
                   loadedOutput(R"({"type": "SolarEclipse", "mapUnit": {"type": "String",
        "magnitude": "Scalar", "obscuration": "Scalar", "date": "JD", "zenith": "Deg360", "p": "Deg360",
        "calendarDate": "Iso8601", "UT1-TT": "Second", "apparentRadius": "Arcsec", "RA": "Deg",
        "DEC": "DMS180", "parallax": "DMS360", "deltaRA": "Arcsec", "deltaDEC": "Arcsec", "azimuth": "Deg360",
        "elevation": "Deg180", "duration": "Minute", "physicalRadius": "Km", "inverseFlattening": "Scalar"}})"));
    const Json::Value& greatest = degrees["solareclipse"][0]["events"]["greatest"];
    ASSERT_TRUE(greatest["Sun"]["RA"].isDouble());
    EXPECT_NEAR(greatest["Sun"]["RA"].asDouble(), 17.88, 0.05);
    EXPECT_NEAR(greatest["date"].asDouble(), 2460409.262, 1e-3);
    EXPECT_NEAR(greatest["Sun"]["radius"].asDouble(), 958.3, 0.3);
    EXPECT_TRUE(greatest["Sun"]["DEC"].isString());
}

TEST(SolarEclipseDocument, TargetAndObserverAreCheckedFirst) {
    const auto failure = [](NaifIdBody target, const Observer& observer) {
        tablegenerator::StructuredWriter writer;
        return anyErrorOf([&] {
            loadedOutput().generateobsStructured(engine(), {}, {tt(2460400.5), tt(2460420.5)}, target,
                                                 observer, models(), writer);
        });
    };
    EXPECT_EQ(failure(NaifIdBody(301), kGeocentre), "The target must be located the Sun");
    EXPECT_EQ(failure(NaifIdBody(10), Observer(Place(NaifIdBody(499)), Frame(TrueOfDate{}))),
              "The observer should be related to the Earth.");
}

EclipsePolyline polyline(const std::vector<std::pair<double, double>>& lonLatDeg) {
    EclipsePolyline out;
    for (const auto& [lon, lat] : lonLatDeg)
        out.emplace_back(PosCelestiodeticRaw<Radian, Radian, Km>(lon * kRadPerDeg, lat * kRadPerDeg, 0.0),
                         makeCelestiodeticFramePropertyWGS84());
    return out;
}

// Only the nine written pairs with at least one polyline become features, in the map's order, named by
// their kind; the umbra's other lines, the kinds 5 and 6 and the penumbra's "central" never appear.
TEST(SolarEclipseDocument, OnlyTheNineWrittenLinesBecomeFeatures) {
    const std::list<EclipsePolyline> one{polyline({{0, 0}, {1, 1}})};
    std::map<EclipseLineKey, std::list<EclipsePolyline>> lines{
        {{S::Umbra, L::central}, one},
        {{S::Umbra, L::limitNorth}, one},
        {{S::Umbra, L::beginSunRise}, one},
        {{S::Penumbra, L::central}, one},
        {{S::Penumbra, L::beginSunRiseSet}, one},
        {{S::Penumbra, L::endSunRiseSet}, one},
        {{S::Penumbra, L::limitSouth}, {}},
        {{S::Penumbra, L::maximumSunSet}, one},
        {{S::Penumbra, L::beginSunRise}, one},
        {{S::Penumbra, L::limitNorth}, one},
    };
    const Json::Value written = printedAndParsed(OutputSolarEclipse::generateJsonLines(lines));
    EXPECT_EQ(written["type"].asString(), "FeatureCollection");
    EXPECT_EQ(featureNames(written),
              (std::vector<std::string>{"central", "beginSunRise", "maximumSunSet", "limitNorth"}));
    for (const Json::Value& f : written["features"])
        EXPECT_EQ(membersOf(f["properties"]), std::set<std::string>{"name"});

    const EclipsePolyline square = polyline({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    EXPECT_EQ(featureNames(printedAndParsed(
                  OutputSolarEclipse::generateJsonPath({{S::Penumbra, square}, {S::Umbra, square}}))),
              (std::vector<std::string>{"umbra", "penumbra"}));
    EXPECT_EQ(featureNames(printedAndParsed(OutputSolarEclipse::generateJsonPath({{S::Penumbra, square}}))),
              std::vector<std::string>{"penumbra"});
    EXPECT_TRUE(printedAndParsed(OutputSolarEclipse::generateJsonPath({}))["features"].empty());
}

// The lines the search draws today on real eclipses, and the outlines of the shadows at a few dates, as
// the document writes them: valid GeoJSON. The cases cross the antimeridian (2016-03-09), run near and
// across it by the pole (2021-06-10) and end at the North Pole (2015-03-20).
TEST(SolarEclipseDocument, LinesAndOutlinesOfRealEclipsesAreValidGeoJson) {
    if (!haveGeoJsonValidator())
        GTEST_SKIP() << "python3-shapely is not installed";
    const ScalarQuantity<double, Radian> step(kRadPerDeg);
    const CelestiodeticFrameProperty wgs84 = makeCelestiodeticFramePropertyWGS84();
    for (double jd : {2457456.5, 2459375.5, 2457101.5, 2457986.5, 2460408.5}) {
        SCOPED_TRACE(std::to_string(jd));
        const auto found = engine().getSolarEclipse(
            tt(jd), tt(jd + 1.0), wgs84, ScalarQuantity<double, Second>(1.0), Frame(TrueOfDate{}), models());
        ASSERT_EQ(found.size(), 1u);
        const SolarEclipseGlobal& e = found.front();
        const EclipseLines lines =
            engine().getSolarEclipseVisibilityLimit(e, step, wgs84, Frame(TrueOfDate{}), models());
        const Json::Value written = printedAndParsed(OutputSolarEclipse::generateJsonLines(lines.lines));
        EXPECT_EQ(featureNames(written).front(), "central");
        EXPECT_EQ(geoJsonValidatorStatus(written, "solareclipse_real_lines.json"), 0);
        const double p1 = static_cast<double>(std::get<0>(e.events.at(EclipseEvent::P1)));
        const double p4 = static_cast<double>(std::get<0>(e.events.at(EclipseEvent::P4)));
        for (double f : {0.25, 0.5, 0.75}) {
            const auto outlines = engine().getSolarEclipseShadowOutline(tt(p1 + f * (p4 - p1)), e, step,
                                                                        wgs84, Frame(TrueOfDate{}), models());
            EXPECT_EQ(geoJsonValidatorStatus(printedAndParsed(OutputSolarEclipse::generateJsonPath(outlines)),
                                             "solareclipse_real_outlines.json"),
                      0)
                << f;
        }
    }
}

// Every eclipse of 2015 to 2025 from the geocentre: the document builds, and each eclipse object passes
// the checks of the whole Earth, its maps the validator.
TEST(SolarEclipseDocument, EveryEclipseOf2015To2025) {
    const Json::Value document = documentOf(2457023.5, 2461041.5);
    const Json::Value& eclipses = document["solareclipse"];
    // 24 eclipses: two a year, and 2018 and 2019 with three.
    EXPECT_EQ(eclipses.size(), 24u);
    for (const Json::Value& eclipse : eclipses)
        expectGlobalEclipse(eclipse, eclipse["calendarDate"].asString());
}

// The documents that ref/plot_solar_eclipse_maps.py draws, written to the build folder as
// solareclipse_map_<date>.json.
TEST(SolarEclipseDocument, DISABLED_WriteDocumentsOfTheMaps) {
    for (const auto& [date, jd] : std::vector<std::pair<std::string, double>>{{"2017-08-21", 2457986.5},
                                                                              {"2024-04-08", 2460408.5},
                                                                              {"2021-06-10", 2459375.5},
                                                                              {"2022-10-25", 2459877.5}}) {
        std::ofstream out(std::string(ORVEL_BUILD_DIR) + "/solareclipse_map_" + date + ".json");
        out << documentOf(jd, jd + 1.0);
    }
}

} // namespace
} // namespace orvel::test
