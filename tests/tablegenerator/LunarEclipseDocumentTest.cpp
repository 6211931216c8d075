// The structured document of the lunar eclipse table ("lunareclipse") with its
// GeoJSON maps, on the DE405 library of the horizon tables (UT1 - TT fixed at
// -69.184 s), against ref/lunar_limb_skyfield.py (the apparent Moon in the
// Earth-fixed frame and its geodetic zenith point at the Skyfield contacts of
// 2022-11-08).
#include <gtest/gtest.h>

#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>

#include <cmath>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "PositionTablesSupport.h"
#include "StructuredDocumentSupport.h"
#include "TableTestSupport.h"
#include "orvel/astro/solareclipse/LunarEclipseEventData.h"
#include "orvel/tablegenerator/eclipses/LunarEclipseLines.h"
#include "orvel/tablegenerator/eclipses/OutputLunarEclipse.h"

namespace orvel::test {
namespace {

using tablegenerator::OutputLunarEclipse;
using E = LunarEclipseEvent;

struct SkyfieldEvent {
    double jd;
    double directionLon, directionLat; // the apparent Moon in the Earth-fixed frame (rad)
    double zenithLon, zenithLat;       // WGS84 geodetic point with the Moon at its zenith (rad)
};

const SkyfieldEvent kSkyfield[] = {
#include "ref/lunar_limb_skyfield.out"
};

const char* const kEventMembers[] = {"P1", "U1", "U2", "greatest", "U3", "U4", "P2"};
const char* const kFeatureNames[] = {"beginPenumbralEclipse", "beginPartialEclipse", "beginTotalEclipse",
                                     "maximumEclipse",        "endTotalEclipse",     "endPartialEclipse",
                                     "endPenumbralEclipse"};

JulianDay<TT> ttFromJd(double jd) {
    return JulianDay<TT>(std::floor(jd), jd - std::floor(jd));
}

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
                            "TimeScale-TAImUTC-SOFA", "Refraction-Nautical", "RiseSet-SearchZero"}));
    return m;
}

OutputLunarEclipse loadedOutput(const std::string& element = R"({"type": "LunarEclipse"})") {
    OutputLunarEclipse output;
    ConfigReader reader = readerOf({element.c_str()});
    output.loadConfig(reader);
    output.setTimeScaleInForce("TT");
    return output;
}

const Observer kGeocentre(Place(NaifIdBody(399)), Frame(TrueOfDate{}));

std::string printed(const Json::Value& value) {
    std::stringstream text;
    text << value;
    return text.str();
}

/// The document of the span [t0, t1] seen from the geocentre, written and parsed back strictly.
Json::Value documentOf(double t0, double t1, const OutputLunarEclipse& output = loadedOutput()) {
    tablegenerator::StructuredWriter writer;
    output.generateobsStructured(engine(), {}, {ttFromJd(t0), ttFromJd(t1)}, NaifIdBody(301), kGeocentre,
                                 models(), writer);
    return strictParse(printed(writer.document));
}

/// An eclipse record built from the event circumstances at the given TT dates (the greatest eclipse is
/// required), as the search would return it.
LunarEclipse<JulianDay<TT>> recordAt(LunarEclipseType type, const std::vector<std::pair<E, double>>& events) {
    LunarEclipse<JulianDay<TT>> eclipse;
    eclipse.type = type;
    eclipse.characteristics.magnitude = 1.25;
    const AppliedModel airless = models().selectAirlessModels();
    for (const auto& [event, jd] : events)
        eclipse.events.emplace(
            event, std::make_tuple(ttFromJd(jd), getLunarEclipseEventData(engine(), {ttFromJd(jd), event},
                                                                          Frame(TrueOfDate{}), airless)));
    const auto phase = [&](LunarEclipsePhase p, E from, E to) {
        if (eclipse.events.count(from) && eclipse.events.count(to))
            eclipse.phaseDurations.emplace(
                p,
                (std::get<0>(eclipse.events.at(to)) - std::get<0>(eclipse.events.at(from))).data() * 1440.0);
    };
    phase(LunarEclipsePhase::penumbral, E::beginPenumbralEclipse, E::endPenumbralEclipse);
    phase(LunarEclipsePhase::partial, E::beginPartialEclipse, E::endPartialEclipse);
    phase(LunarEclipsePhase::total, E::beginTotalEclipse, E::endTotalEclipse);
    return eclipse;
}

/// 2022-11-08 with all seven events at the Skyfield contacts.
LunarEclipse<JulianDay<TT>> skyfieldRecord() {
    std::vector<std::pair<E, double>> events;
    for (int e = 0; e < 7; ++e)
        events.emplace_back(static_cast<E>(e), kSkyfield[e].jd);
    return recordAt(LunarEclipseType::TotalEclipse, events);
}

const ScalarQuantity<double, Radian> kStep(1.0 * 0.017453292519943295);

Json::Value eclipseObject(const OutputLunarEclipse& output, const LunarEclipse<JulianDay<TT>>& eclipse) {
    const tablegenerator::LunarEclipseLines lines =
        tablegenerator::computeLunarEclipseLines(engine(), eclipse, kStep);
    const ConfigWriter object =
        output.generateJsonEclipse(FormatStructuredTextJsonOptions{}, eclipse, lines, engine(), models());
    std::stringstream text;
    text << object;
    return strictParse(text.str());
}

std::array<double, 3> unitVector(double lon, double lat) {
    return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
}

double dot(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

/// Great-circle distance (km, sphere of 6371 km) between two points given in degrees.
double distance_km(double lon1_deg, double lat1_deg, double lon2_deg, double lat2_deg) {
    const double d = M_PI / 180.0;
    const double c = dot(unitVector(lon1_deg * d, lat1_deg * d), unitVector(lon2_deg * d, lat2_deg * d));
    return 6371.0 * std::acos(std::min(1.0, c));
}

/// Whether (lon, lat) lies inside a planar ring of [lon, lat, ...] positions (even-odd rule).
bool insideRing(const Json::Value& ring, double lon, double lat) {
    bool inside = false;
    for (Json::ArrayIndex i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const double xi = ring[i][0].asDouble(), yi = ring[i][1].asDouble();
        const double xj = ring[j][0].asDouble(), yj = ring[j][1].asDouble();
        if ((yi > lat) != (yj > lat) && lon < (xj - xi) * (lat - yi) / (yj - yi) + xi)
            inside = !inside;
    }
    return inside;
}

bool insideMultiPolygon(const Json::Value& geometry, double lon, double lat) {
    for (const Json::Value& polygon : geometry["coordinates"])
        if (insideRing(polygon[0], lon, lat))
            return true;
    return false;
}

/// Twice the signed planar area of a ring: positive when it winds counter-clockwise.
double signedArea(const Json::Value& ring) {
    double sum = 0.0;
    for (Json::ArrayIndex i = 0; i + 1 < ring.size(); ++i)
        sum += ring[i][0].asDouble() * ring[i + 1][1].asDouble() -
               ring[i + 1][0].asDouble() * ring[i][1].asDouble();
    return sum;
}

// Checked with the full script over the document of 2022-11-01 to 2023-05-10 written by this
// test during development (the two eclipses of EventsPhasesAndFeaturesFollowTheRecord):
// tests/format/ref/geojson_valid.py printed "7 features checked, 0 faults" for both collections
// of 2022-11-08 and "3 features checked, 0 faults" for both of 2023-05-05; with shapely, every
// polygon contained its event's zenith point and not the antipode (each half the plate carree
// map, 32400 square degrees).

/// The rules of tests/format/ref/geojson_valid.py that need no geometry library, and the
/// right-hand rule: positions in range, no segment across the antimeridian (except along a pole),
/// rings closed with at least four positions and wound counter-clockwise. Returns the faults.
std::vector<std::string> geoJsonFaults(const Json::Value& collection) {
    std::vector<std::string> faults;
    if (collection["type"].asString() != "FeatureCollection")
        faults.push_back("not a FeatureCollection");
    for (const Json::Value& feature : collection["features"]) {
        const std::string name = feature["properties"]["name"].asString();
        if (feature["type"].asString() != "Feature")
            faults.push_back(name + ": not a Feature");
        const Json::Value& geometry = feature["geometry"];
        const bool polygons = geometry["type"].asString() == "MultiPolygon";
        std::vector<const Json::Value*> parts;
        for (const Json::Value& part : geometry["coordinates"])
            parts.push_back(polygons ? &part[0] : &part);
        for (const Json::Value* part : parts) {
            const Json::Value& positions = *part;
            for (Json::ArrayIndex i = 0; i < positions.size(); ++i) {
                const double lon = positions[i][0].asDouble(), lat = positions[i][1].asDouble();
                if (!(lon >= -180.0 && lon <= 180.0 && lat >= -90.0 && lat <= 90.0))
                    faults.push_back(name + ": position out of range");
                if (i > 0) {
                    const double prevLon = positions[i - 1][0].asDouble();
                    const double prevLat = positions[i - 1][1].asDouble();
                    const bool alongPole = prevLat == lat && std::abs(lat) == 90.0;
                    if (std::abs(prevLon - lon) > 180.0 && !alongPole)
                        faults.push_back(name + ": segment crosses the antimeridian");
                }
            }
            if (polygons) {
                if (positions.size() < 4 || positions[0] != positions[positions.size() - 1])
                    faults.push_back(name + ": ring not closed or shorter than 4 positions");
                if (signedArea(positions) <= 0.0)
                    faults.push_back(name + ": ring not counter-clockwise");
            }
        }
    }
    return faults;
}

// The eclipse of 2022-11-08 found by the search: the document's members, units and maps. The
// magnitude and the greatest eclipse against lunar_danjon_skyfield.out (Skyfield contacts and
// magnitude of the search's own reference; the search agrees within 1 s and 1e-3).
TEST(LunarEclipseDocument, TotalEclipseOf2022_11_08) {
    const Json::Value document = documentOf(2459885.5, 2459899.5);
    EXPECT_EQ(membersOf(document), std::set<std::string>{"lunareclipse"});
    ASSERT_EQ(document["lunareclipse"].size(), 1u);
    const Json::Value& eclipse = document["lunareclipse"][0];
    EXPECT_EQ(membersOf(eclipse),
              (std::set<std::string>{"type", "magnitude", "radius", "events", "duration", "calendarDate",
                                     "visibilityPaths", "visibilityLines"}));
    EXPECT_EQ(eclipse["type"].asString(), "TotalEclipse");
    ASSERT_TRUE(eclipse["magnitude"].isDouble());
    EXPECT_NEAR(eclipse["magnitude"].asDouble(), 1.3592900950254487, 1e-3);
    EXPECT_EQ(membersOf(eclipse["radius"]), (std::set<std::string>{"penumbra", "umbra"}));
    // Radii in degrees (default "Deg"): the umbra near 0.7 deg, the penumbra near 1.25 deg.
    EXPECT_NEAR(eclipse["radius"]["umbra"].asDouble(), 0.7, 0.05);
    EXPECT_NEAR(eclipse["radius"]["penumbra"].asDouble(), 1.25, 0.05);

    ASSERT_EQ(eclipse["events"].size(), 7u);
    for (int e = 0; e < 7; ++e) {
        SCOPED_TRACE(kEventMembers[e]);
        const Json::Value& event = eclipse["events"][kEventMembers[e]];
        EXPECT_EQ(membersOf(event),
                  (std::set<std::string>{"date", "axis", "p", "Sun", "Moon", "zenith", "UT1-TT"}));
        // "date" in Iso8601 (a text), the body angles in HMS and DMS180 texts, "parallax" in DMS360.
        EXPECT_EQ(event["date"].asString().substr(0, 11), "2022-11-08T");
        for (const char* body : {"Sun", "Moon"})
            EXPECT_EQ(membersOf(event[body]), (std::set<std::string>{"RA", "DEC", "radius", "parallax"}));
        EXPECT_TRUE(event["Moon"]["RA"].isString());
        EXPECT_TRUE(event["Moon"]["DEC"].isString());
        EXPECT_TRUE(event["Moon"]["parallax"].isString());
        EXPECT_NEAR(event["UT1-TT"].asDouble(), -69.184, 1e-9);
        EXPECT_EQ(event["zenith"]["type"].asString(), "Feature");
        EXPECT_EQ(event["zenith"]["geometry"]["type"].asString(), "Point");
        // "p" is a position angle in [0, 360); "axis" below the penumbral radius plus the Moon's.
        EXPECT_GE(event["p"].asDouble(), 0.0);
        EXPECT_LT(event["p"].asDouble(), 360.0);
        EXPECT_LT(event["axis"].asDouble(), 1.6);
    }
    EXPECT_EQ(membersOf(eclipse["duration"]), (std::set<std::string>{"penumbral", "partial", "total"}));
    // The phases in minutes, against the Skyfield contacts within 2 s.
    EXPECT_NEAR(eclipse["duration"]["total"].asDouble(), (kSkyfield[4].jd - kSkyfield[2].jd) * 1440.0,
                2.0 / 60.0);
    EXPECT_NEAR(eclipse["duration"]["penumbral"].asDouble(), (kSkyfield[6].jd - kSkyfield[0].jd) * 1440.0,
                2.0 / 60.0);
    EXPECT_EQ(eclipse["calendarDate"].asString().substr(0, 13), "2022-11-08T11");

    const std::vector<std::string> all(std::begin(kFeatureNames), std::end(kFeatureNames));
    EXPECT_EQ(featureNames(eclipse["visibilityPaths"]), all);
    EXPECT_EQ(featureNames(eclipse["visibilityLines"]), all);
    for (const Json::Value& f : eclipse["visibilityPaths"]["features"])
        EXPECT_EQ(f["geometry"]["type"].asString(), "MultiPolygon");
    for (const Json::Value& f : eclipse["visibilityLines"]["features"])
        EXPECT_EQ(f["geometry"]["type"].asString(), "MultiLineString");
    EXPECT_EQ(geoJsonFaults(eclipse["visibilityPaths"]), std::vector<std::string>{});
    EXPECT_EQ(geoJsonFaults(eclipse["visibilityLines"]), std::vector<std::string>{});
}

// Each event's curve: 360 points of the surface whose ellipsoid normal is perpendicular to the
// Moon's body-fixed direction (1e-9 rad: the limb is solved in closed form), that direction
// within 1" of Skyfield's apparent Moon in the Earth-fixed frame (IAU 2006A here, 2000A there:
// some mas; neither side applies polar motion), and each curve wound counter-clockwise around
// the zenith point, the first point not repeated.
TEST(LunarEclipseDocument, LimbCurvesAgainstSkyfield) {
    const LunarEclipse<JulianDay<TT>> eclipse = skyfieldRecord();
    const tablegenerator::LunarEclipseLines lines =
        tablegenerator::computeLunarEclipseLines(engine(), eclipse, kStep);
    ASSERT_EQ(lines.paths.size(), 7u);
    ASSERT_EQ(lines.lines.size(), 7u);
    const double arcsec = M_PI / 180.0 / 3600.0;
    for (int e = 0; e < 7; ++e) {
        SCOPED_TRACE(kEventMembers[e]);
        const E event = static_cast<E>(e);
        const LunarEclipseEventData& data = std::get<1>(eclipse.events.at(event));
        const auto direction =
            unitVector(data.moon.directionBodyFixed.lon(), data.moon.directionBodyFixed.lat());
        const auto skyfield = unitVector(kSkyfield[e].directionLon, kSkyfield[e].directionLat);
        EXPECT_LT(std::acos(std::min(1.0, dot(direction, skyfield))), 1.0 * arcsec);

        const tablegenerator::LunarEclipseCurve& curve = lines.paths.at(event);
        ASSERT_EQ(curve.size(), 360u);
        EXPECT_NE(curve.front().lon(), curve.back().lon());
        double turning = 0.0;
        for (std::size_t i = 0; i < curve.size(); ++i) {
            EXPECT_LT(std::abs(dot(unitVector(curve[i].lon(), curve[i].lat()), direction)), 1e-9) << i;
            EXPECT_EQ(curve[i].height(), 0.0);
            const auto a = unitVector(curve[i].lon(), curve[i].lat());
            const auto b = unitVector(curve[(i + 1) % 360].lon(), curve[(i + 1) % 360].lat());
            turning += dot(direction,
                           {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]});
        }
        EXPECT_GT(turning, 0.0) << "clockwise around the zenith";
        ASSERT_EQ(lines.lines.at(event).size(), 1u);
        EXPECT_EQ(lines.lines.at(event).front().size(), 360u);
    }
}

// The maps written from the record at the Skyfield contacts: each event's "zenith" within 1 km of
// Skyfield's sub-lunar geodetic point (the two agree to 1e-7 rad, 0.6 km; the document prints it
// unrounded), and each polygon holding the zenith point and not its antipode: the area where the
// Moon is up, on the left of its outline. A request "mapUnit" naming "Deg" for "RA" writes the
// right ascension as a number of degrees.
TEST(LunarEclipseDocument, ZenithPointsAndSidesOfThePolygons) {
    const Json::Value eclipse = eclipseObject(loadedOutput(), skyfieldRecord());
    const Json::Value& paths = eclipse["visibilityPaths"]["features"];
    ASSERT_EQ(paths.size(), 7u);
    for (int e = 0; e < 7; ++e) {
        SCOPED_TRACE(kEventMembers[e]);
        const Json::Value& point = eclipse["events"][kEventMembers[e]]["zenith"]["geometry"]["coordinates"];
        const double lon = point[0].asDouble(), lat = point[1].asDouble();
        EXPECT_GE(lon, -180.0);
        EXPECT_LT(lon, 180.0);
        EXPECT_LT(distance_km(lon, lat, kSkyfield[e].zenithLon * 180.0 / M_PI,
                              kSkyfield[e].zenithLat * 180.0 / M_PI),
                  1.0);
        const Json::Value& geometry = paths[e]["geometry"];
        EXPECT_TRUE(insideMultiPolygon(geometry, lon, lat));
        const double antipodeLon = lon >= 0.0 ? lon - 180.0 : lon + 180.0;
        EXPECT_FALSE(insideMultiPolygon(geometry, antipodeLon, -lat));
    }
    EXPECT_EQ(geoJsonFaults(eclipse["visibilityPaths"]), std::vector<std::string>{});

    const std::string keys = R"("type": "String", "magnitude": "Scalar", "radius": "Deg", "date": "Iso8601",
        "DEC": "DMS180", "parallax": "DMS360", "duration": "Minute", "axis": "Deg360", "p": "Deg360",
        "calendarDate": "Iso8601", "UT1-TT": "Second")";
    const Json::Value inDegrees =
        eclipseObject(loadedOutput(R"({"type": "LunarEclipse", "mapUnit": {"RA": "Deg", )" + keys + "}}"),
                      skyfieldRecord());
    // tests/astro/solareclipse/ref/lunar_event_places_skyfield.out: the Moon at 0.7583557219547808
    // rad, the Sun at 3.9016248816963626 rad (given in [0, 360) deg, not as -136 deg). 1e-5 deg:
    // the two agree to 5e-8 rad.
    const Json::Value& moonRa = inDegrees["events"]["greatest"]["Moon"]["RA"];
    const Json::Value& sunRa = inDegrees["events"]["greatest"]["Sun"]["RA"];
    ASSERT_TRUE(moonRa.isDouble()) << moonRa;
    EXPECT_NEAR(moonRa.asDouble(), 0.7583557219547808 * 180.0 / M_PI, 1e-5);
    EXPECT_NEAR(sunRa.asDouble(), 3.9016248816963626 * 180.0 / M_PI, 1e-5);
}

// Eclipses that lack events: only the events, phases and features they have; the lines of one
// eclipse never carry those of the one before. Found by the search over 2022-11 to 2023-05
// (2022-11-08 total, 2023-05-05 penumbral), and from a record without any event but the greatest.
TEST(LunarEclipseDocument, EventsPhasesAndFeaturesFollowTheRecord) {
    const Json::Value document = documentOf(2459885.5, 2460075.5);
    ASSERT_EQ(document["lunareclipse"].size(), 2u);
    const Json::Value& penumbral = document["lunareclipse"][1];
    EXPECT_EQ(penumbral["type"].asString(), "PenumbralEclipse");
    EXPECT_EQ(membersOf(penumbral["events"]), (std::set<std::string>{"P1", "greatest", "P2"}));
    EXPECT_EQ(membersOf(penumbral["duration"]), std::set<std::string>{"penumbral"});
    const std::vector<std::string> three{"beginPenumbralEclipse", "maximumEclipse", "endPenumbralEclipse"};
    EXPECT_EQ(featureNames(penumbral["visibilityPaths"]), three);
    EXPECT_EQ(featureNames(penumbral["visibilityLines"]), three);
    EXPECT_EQ(featureNames(document["lunareclipse"][0]["visibilityLines"]).size(), 7u);
    EXPECT_EQ(geoJsonFaults(penumbral["visibilityPaths"]), std::vector<std::string>{});

    // A record with the greatest eclipse alone: one feature each, no phase.
    const Json::Value alone = eclipseObject(
        loadedOutput(), recordAt(LunarEclipseType::PenumbralEclipse, {{E::maximumEclipse, kSkyfield[3].jd}}));
    EXPECT_EQ(alone["type"].asString(), "PenumbralEclipse");
    EXPECT_EQ(membersOf(alone["duration"]), std::set<std::string>{});
    EXPECT_EQ(featureNames(alone["visibilityPaths"]), std::vector<std::string>{"maximumEclipse"});
}

// A span without an eclipse gives an empty array; the refusals leave the document untouched.
TEST(LunarEclipseDocument, EmptySpanAndRefusals) {
    const Json::Value empty = documentOf(2459900.5, 2459920.5);
    ASSERT_TRUE(empty["lunareclipse"].isArray());
    EXPECT_EQ(empty["lunareclipse"].size(), 0u);

    struct Case {
        const char* what;
        NaifIdBody target;
        Observer observer;
        std::string message;
    };
    const Case cases[] = {
        {"the Sun as target", NaifIdBody(10), kGeocentre, "The target must be located the Moon"},
        {"an observer on Mars", NaifIdBody(301), Observer(Place(NaifIdBody(499)), Frame(TrueOfDate{})),
         "The observer should be related to the Earth."},
        {"a local frame", NaifIdBody(301), Observer(Place(NaifIdBody(399)), Frame(LocalCelestiodeticENU{})),
         "The frame of the observer should not be 'LocalCelestiodeticENU'"},
    };
    const OutputLunarEclipse output = loadedOutput();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        tablegenerator::StructuredWriter writer;
        const std::string message = anyErrorOf([&] {
            output.generateobsStructured(engine(), {}, {ttFromJd(2459885.5), ttFromJd(2459899.5)}, c.target,
                                         c.observer, models(), writer);
        });
        EXPECT_EQ(message, c.message);
        EXPECT_FALSE(writer.document.isMember("lunareclipse"));
    }
}

// The winding of a curve around a point: a small square around (0, 0) in either direction comes
// out counter-clockwise seen from outside; fewer than three points are left alone.
TEST(LunarEclipseDocument, CurvesAreWoundCounterClockwise) {
    const auto at = [](double lon_deg, double lat_deg) {
        PosCelestiodetic<Radian, Radian, Km> p;
        p.lon() = lon_deg * M_PI / 180.0;
        p.lat() = lat_deg * M_PI / 180.0;
        return p;
    };
    const tablegenerator::LunarEclipseCurve ccw{at(1, -1), at(1, 1), at(-1, 1), at(-1, -1)};
    tablegenerator::LunarEclipseCurve cw(ccw.rbegin(), ccw.rend());
    for (tablegenerator::LunarEclipseCurve curve : {ccw, cw}) {
        tablegenerator::internal::windCounterClockwiseAround(curve, at(0, 0));
        EXPECT_EQ(curve.front().lon(), ccw.front().lon());
        EXPECT_EQ(curve[1].lat(), 1.0 * M_PI / 180.0);
        EXPECT_EQ(curve[1].lon(), 1.0 * M_PI / 180.0);
    }
    tablegenerator::LunarEclipseCurve two{at(1, 0), at(0, 1)};
    tablegenerator::internal::windCounterClockwiseAround(two, at(0, 0));
    EXPECT_EQ(two.front().lon(), 1.0 * M_PI / 180.0);
}

} // namespace
} // namespace orvel::test
