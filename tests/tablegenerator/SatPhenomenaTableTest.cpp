// The satellite-planet phenomena table on the synthetic planetary system of
// the phenomena tests: four satellites on circular equatorial orbits about a
// spherical planet at the origin, the Sun along +x and the observer 80 degrees
// from it, both in the orbital plane. Expected instants come from the circles:
// a satellite at orbital angle u is eclipsed while the line from the (point)
// Sun through it passes within the planet's radius a of the centre beyond it,
//   D r |sin u| / sqrt(D^2 + r^2 - 2 D r cos u) = a,
// and occulted likewise on the observer's line (u measured from the observer's
// direction). Eclipses are seen |satellite - observer| / c after the instant
// at the satellite, occultations with the satellite taken at the time its light
// leaves it. Tolerance 0.1 s, the search's precision (TT - TDB, about 1.6 ms
// here, is below it).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "PositionTablesSupport.h"
#include "StructuredDocumentSupport.h"
#include "TableTestSupport.h"
#include "config/ReaderOf.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/tablegenerator/eclipses/OutputSatPlanetPhenomenaPrediction.h"
#include "phenomena/support/SatelliteScene.h"
#include <json/writer.h>

namespace orvel::test {
namespace {

using tablegenerator::OutputSatPlanetPhenomenaPrediction;
using tablegenerator::VectorResultComputation;

constexpr double kEpoch = 2460000.5;
constexpr double kDay = 86400.0;
constexpr double kObserverAngle = 80.0 * M_PI / 180.0;
constexpr double kSunDistance_km = 7.8e8;
constexpr double kObserverDistance_km = 6.3e8;

SatelliteScene& scene() {
    static SatelliteScene s = [] {
        SatelliteSceneSpec spec;
        spec.satellites = galileanLikeSatellites();
        spec.sun_km = {kSunDistance_km, 0.0, 0.0};
        spec.earth_km = {kObserverDistance_km * std::cos(kObserverAngle),
                         kObserverDistance_km * std::sin(kObserverAngle), 0.0};
        spec.days = 14.0;
        return SatelliteScene(spec);
    }();
    return s;
}

/// One phenomenon as the table shows it.
struct Row {
    double jd;
    int satellite;
    std::string code;
};

/// The hiding phenomena (ECD, ECR, OCD, OCR) of satellite `index` seen in [t0, t1], from the circles.
std::vector<Row> expectedHidings(std::size_t index, double t0, double t1) {
    const CircularSatellite& sat = scene().spec().satellites[index];
    const double a = scene().spec().equatorialRadius_km;
    const double r = sat.radius_km;
    const double period_d = sat.period_s / kDay;
    const Vec3 observer = scene().spec().earth_km;
    const auto lightTime_d = [&](double tdb) {
        return norm(sub(scene().satelliteFromPlanet(index, tdb), observer)) / SatelliteScene::kClight / kDay;
    };
    std::vector<Row> rows;
    struct Line {
        double distance_km, direction_rad;
        const char* in;
        const char* out;
    };
    for (const Line& line : {Line{kSunDistance_km, 0.0, "ECD", "ECR"},
                             Line{kObserverDistance_km, kObserverAngle, "OCD", "OCR"}}) {
        const double d = line.distance_km;
        const auto margin = [&](double v) {
            return d * r * std::fabs(std::sin(v)) / std::sqrt(d * d + r * r - 2.0 * d * r * std::cos(v)) - a;
        };
        // v from the line's direction: entering before the far side (v = pi), leaving after it.
        const double vIn = bisectRoot(margin, M_PI / 2 + 1e-3, M_PI);
        const double vOut = bisectRoot(margin, M_PI, 3 * M_PI / 2 - 1e-3);
        for (const auto& [v, code] : {std::pair{vIn, line.in}, std::pair{vOut, line.out}}) {
            const double u = v + line.direction_rad;
            double first = kEpoch + std::remainder(u - sat.phase_rad, 2 * M_PI) / (2 * M_PI) * period_d;
            for (double at = first - 10 * period_d; at < t1 + period_d; at += period_d) {
                // Eclipses: `at` is the instant at the satellite. Occultations: the instant the
                // light leaves it, seen one light time later too.
                const double seen = at + lightTime_d(at);
                if (seen > t0 && seen < t1)
                    rows.push_back({seen, sat.id, code});
            }
        }
    }
    return rows;
}

const std::string kModels = R"("Aberration-LightTime-Newton", "TimeScale-GeocentricTTmTDB-SOFA",
    "OrientationBody-Collection", "TimeScale-UT1mTT-FixedDifference", "TimeScale-TAImUTC-SOFA",
    "Magnitude-Calcephprovider")";

/// Daily TT rows from 2023-02-26 (the scene's epoch plus one day), the output given by `keys`.
std::string satRequest(int days, const std::string& keys, const std::string& target = "599",
                       const std::string& location = R"("frame": "GCRF", "observer": 399, )") {
    return R"({"defaultModels": [)" + kModels + R"(], "aliasModels": {},
        "startDate": {"value": "2023-02-26T00:00:00", "unit": "Iso8601", "timescale": "TT"},
        "step": {"value": 1, "unit": "Day"}, "countStep": )" +
           std::to_string(days) + R"(, "outputFormat": {"date": "JD", "skipEmptyLine": true},
        "table": {"id": [)" +
           target + R"(], "content": [{)" + location +
           R"("output": [{"type": "SatPhenomenaPrediction", "timescale": "TT", )" + keys + "}]}]}}";
}

Json::Value satTable(const std::string& request) {
    ConfigReader reader = makeRequestReader(request, "{}", sourceDir());
    return parseJson(computeTableJson(scene().engine(), reader));
}

std::vector<Row> tableRows(const Json::Value& t) {
    const std::vector<std::string> dates = columnTexts(t, "Date");
    const std::vector<std::string> satellites = columnTexts(t, "Satellite");
    const std::vector<std::string> codes = columnTexts(t, "Phenomena");
    std::vector<Row> rows;
    for (std::size_t i = 0; i < dates.size(); ++i)
        rows.push_back({std::strtod(dates[i].c_str(), nullptr), std::atoi(satellites[i].c_str()), codes[i]});
    return rows;
}

/// The loaded output of one request element (its own keys in `keys`).
OutputSatPlanetPhenomenaPrediction loaded(const std::string& keys) {
    const std::string text = R"({"type": "SatPhenomenaPrediction", "timescale": "TT")" +
                             std::string(keys.empty() ? "" : ", ") + keys + "}";
    ConfigReader reader = readerOf({text.c_str()});
    OutputSatPlanetPhenomenaPrediction output;
    output.loadConfig(reader);
    output.setTimeScaleInForce("TT");
    return output;
}

const Observer& geocentre() {
    static const Observer observer(NaifIdBody(399), Frame(GCRF{}));
    return observer;
}

TEST(SatPhenomenaTable, RowsFollowTheCircles) {
    const double t0 = kEpoch + 1.0;
    const double t1 = kEpoch + 8.0; // eight rows: the span ends on the last row date
    const Json::Value t = satTable(satRequest(
        8, R"("unit": ["JD", "Integer", "String"], "accuracy": 0.1, "satellites": [501, 502, 503, 504])"));
    const std::vector<Row> rows = tableRows(t);
    ASSERT_FALSE(rows.empty());
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_LE(rows[i - 1].jd, rows[i].jd) << i;

    // Every eclipse and occultation event at the instant the circles give, once.
    for (std::size_t s = 0; s < scene().spec().satellites.size(); ++s)
        for (const Row& want : expectedHidings(s, t0 + 0.01, t1 - 0.01)) {
            int found = 0;
            for (const Row& row : rows)
                if (row.satellite == want.satellite && row.code == want.code &&
                    std::fabs(row.jd - want.jd) * kDay < 600.0) {
                    ++found;
                    EXPECT_NEAR((row.jd - want.jd) * kDay, 0.0, 0.1) << want.satellite << " " << want.code;
                }
            EXPECT_EQ(found, 1) << want.satellite << " " << want.code << " at " << std::fixed << want.jd;
        }

    // Every row's code names the zone its satellite is in: seen one light time of the planet
    // later, the shadow falls on the disk about u = 0, the satellite crosses it about u = 80 deg,
    // is eclipsed about 180 and occulted about 260; before the middle of a zone it goes in
    // (Ingress, Disappearance), after it out.
    const double planetLight_d = kObserverDistance_km / SatelliteScene::kClight / kDay;
    const std::map<std::string, std::pair<double, char>> zoneOf{
        {"SHI", {0.0, 'I'}},   {"SHE", {0.0, 'O'}},   {"TRI", {80.0, 'I'}},  {"TRE", {80.0, 'O'}},
        {"ECD", {180.0, 'I'}}, {"ECR", {180.0, 'O'}}, {"OCD", {260.0, 'I'}}, {"OCR", {260.0, 'O'}}};
    std::map<std::string, int> seen;
    for (const Row& row : rows) {
        ASSERT_TRUE(zoneOf.count(row.code)) << row.code;
        std::size_t s = 0;
        while (scene().spec().satellites[s].id != row.satellite)
            ++s;
        const CircularSatellite& sat = scene().spec().satellites[s];
        const double u_deg =
            (sat.phase_rad + 2 * M_PI * (row.jd - planetLight_d - kEpoch) * kDay / sat.period_s) * 180.0 /
            M_PI;
        double nearest = 0.0;
        double offset = 1e9;
        for (double centre : {0.0, 80.0, 180.0, 260.0}) {
            const double d = std::remainder(u_deg - centre, 360.0);
            if (std::fabs(d) < std::fabs(offset)) {
                offset = d;
                nearest = centre;
            }
        }
        const auto& [centre, side] = zoneOf.at(row.code);
        EXPECT_EQ(nearest, centre) << row.satellite << " " << row.code << " at " << std::fixed << row.jd;
        EXPECT_EQ(offset < 0.0 ? 'I' : 'O', side) << row.satellite << " " << row.code << " " << offset;
        ++seen[row.code];
    }
    EXPECT_EQ(seen.size(), 8u);
}

std::vector<SatPlanetPhenomena> searched(double t0, double t1, const std::vector<NaifIdBody>& satellites) {
    return scene().engine().getSatPlanetPhenomenaPrediction(
        tt(t0), tt(t1), satellites, NaifIdBody(599), geocentre(), SatPlanetPhenomenaRequest::Minimal,
        ScalarQuantity<double, Second>(0.1), scene().lightTimeModels());
}

TEST(SatPhenomenaTable, RowOfEachPhenomenon) {
    // Io over two days: a phenomenon on a row date goes to the row before it, one on the first
    // row date to the first row, several between two row dates all to the earlier one.
    const double t0 = kEpoch + 1.0;
    const double t1 = kEpoch + 3.0;
    const std::vector<SatPlanetPhenomena> found = searched(t0, t1, {NaifIdBody(501)});
    ASSERT_GE(found.size(), 6u);
    const std::vector<JulianDay<TT>> dates{found[0].greatest.date, found[3].greatest.date,
                                           found[5].greatest.date};
    const std::vector<std::uint64_t> want{0, 0, 0, 0, 1, 1};
    for (const char* level : {"Minimal", "DetailedContact"}) {
        const OutputSatPlanetPhenomenaPrediction output = loaded(
            R"("unit": ["JD", "Integer", "String"], "accuracy": 0.1, "satellites": [501], "details": ")" +
            std::string(level) + "\"");
        VectorResultComputation result;
        output.vcomputeobs(scene().engine(), dates, {tt(t0), tt(t1)}, NaifIdBody(599), geocentre(),
                           scene().lightTimeModels(), result);
        ASSERT_EQ(result.results.size(), 3u) << level;
        for (const auto& column : result.results) {
            ASSERT_TRUE(column.indices.has_value());
            ASSERT_EQ(column.indices->size(), found.size());
            for (std::size_t i = 0; i < want.size(); ++i)
                EXPECT_EQ((*column.indices)[i], want[i]) << level << " " << i;
        }
        // The rows do not depend on the level: the same instants, satellites and codes.
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(std::get<std::int32_t>(result.results[1].values[i]), 501);
            EXPECT_EQ(std::get<std::string>(result.results[2].values[i]),
                      std::string(satPlanetPhenomenaCode(found[i].type)));
        }
        EXPECT_FALSE(result.dateOfEvents.has_value());
    }
}

TEST(SatPhenomenaTable, ConfigurationAndRefusals) {
    // Defaults and what saveConfig writes back.
    const auto saved = [](const OutputSatPlanetPhenomenaPrediction& output) {
        ConfigWriter writer;
        output.saveConfig(writer);
        return ConfigWriter::toJsonValue(writer);
    };
    const Json::Value minimal = saved(loaded(R"("satellites": [503, 501])"));
    EXPECT_EQ(minimal["details"].asString(), "Minimal");
    ASSERT_EQ(minimal["satellites"].size(), 2u);
    EXPECT_EQ(minimal["satellites"][0].asInt(), 503);
    EXPECT_EQ(minimal["satellites"][1].asInt(), 501);
    EXPECT_EQ(saved(loaded(R"("satellites": [], "details": "DetailedContact")"))["details"].asString(),
              "DetailedContact");

    struct Case {
        const char* keys;
        const char* message;
    };
    const std::string details = "Possible values for 'details' are : [ 'DetailedContact', 'Minimal' ]";
    const Case cases[] = {
        {R"("details": "Minimal")", "ConfigReader::get(): missing key 'satellites'"},
        {R"("satellites": [501], "details": "Detailed")", details.c_str()},
        {R"("satellites": [501], "details": "minimal")", details.c_str()},
        {R"("satellites": [501], "details": "")", details.c_str()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(anyErrorOf([&] { loaded(c.keys); }).substr(0, std::string(c.message).size()), c.message)
            << c.keys;

    // No satellite: three empty columns.
    VectorResultComputation empty;
    loaded(R"("satellites": [])")
        .vcomputeobs(scene().engine(), {tt(kEpoch + 1.0)}, {tt(kEpoch + 1.0), tt(kEpoch + 2.0)},
                     NaifIdBody(599), geocentre(), scene().lightTimeModels(), empty);
    ASSERT_EQ(empty.results.size(), 3u);
    for (const auto& column : empty.results)
        EXPECT_TRUE(column.values.empty());
}

/// The document of `output` over [t0, t1], written as text and read back in JsonCpp's strict mode.
Json::Value document(const OutputSatPlanetPhenomenaPrediction& output, double t0, double t1) {
    tablegenerator::StructuredWriter writer;
    output.generateobsStructured(scene().engine(), {tt(t0)}, {tt(t0), tt(t1)}, NaifIdBody(599), geocentre(),
                                 scene().lightTimeModels(), writer);
    return strictParse(Json::writeString(Json::StreamWriterBuilder(), writer.document));
}

/// Every member of `value` whose value is null, by path ("events.begin").
void nullPaths(const Json::Value& value, const std::string& path, std::vector<std::string>& out) {
    if (value.isNull())
        out.push_back(path);
    if (value.isObject())
        for (const std::string& name : value.getMemberNames())
            nullPaths(value[name], path.empty() ? name : path + "." + name, out);
}

bool hides(const std::string& type) {
    return type == "Eclipse" || type == "Occultation";
}

TEST(SatPhenomenaTable, StructuredMinimal) {
    const Json::Value root =
        document(loaded(R"("satellites": [501, 502])"), kEpoch + 1.0, kEpoch + 3.0)["satPlanetPhenomena"];
    ASSERT_TRUE(root.isArray());
    ASSERT_GE(root.size(), 8u);
    const std::vector<std::string> nulls{"deltaCombinedMagnitude",
                                         "dropNormalizedFlux",
                                         "duration",
                                         "events.begin",
                                         "events.end",
                                         "events.greatest.S",
                                         "events.greatest.combinedMagnitude",
                                         "events.greatest.distanceLimb",
                                         "events.greatest.positionAngle",
                                         "events.greatest.visibility",
                                         "impactFactor"};
    for (const Json::Value& ph : root) {
        std::vector<std::string> found;
        nullPaths(ph, "", found);
        EXPECT_EQ(found, nulls);
        EXPECT_TRUE(ph["events"]["greatest"]["date"].isString());
        EXPECT_EQ(ph["mutualPhenomena"], Json::Value(false));
        EXPECT_EQ(ph["countLocalGreatest"], Json::Value(1));
        const int satellite =
            hides(ph["type"].asString()) ? ph["eclipsedBody"].asInt() : ph["eclipsingBody"].asInt();
        EXPECT_TRUE(satellite == 501 || satellite == 502) << satellite;
        EXPECT_EQ(hides(ph["type"].asString()) ? ph["eclipsingBody"].asInt() : ph["eclipsedBody"].asInt(),
                  599);
    }
    // No satellite: an empty array, not a missing member.
    const Json::Value none = document(loaded(R"("satellites": [])"), kEpoch + 1.0, kEpoch + 3.0);
    ASSERT_TRUE(none.isMember("satPlanetPhenomena"));
    EXPECT_TRUE(none["satPlanetPhenomena"].isArray());
    EXPECT_EQ(none["satPlanetPhenomena"].size(), 0u);
}

TEST(SatPhenomenaTable, StructuredDetailedContact) {
    // Io with the default maps: angles in arcseconds and degrees, the duration in minutes.
    const Json::Value root = document(loaded(R"("satellites": [501], "details": "DetailedContact")"),
                                      kEpoch + 1.0, kEpoch + 3.0)["satPlanetPhenomena"];
    const CircularSatellite& io = scene().spec().satellites[0];
    const double a = scene().spec().equatorialRadius_km;
    const double speed = 2.0 * M_PI * io.radius_km / io.period_s;
    // A hiding lasts while the satellite's disk crosses the cylinder's edge, where sin u = a / r.
    const double halfDuration_s =
        io.satelliteRadius_km / (speed * std::sqrt(1.0 - a * a / (io.radius_km * io.radius_km)));
    const double limb_arcsec = std::asin(a / kObserverDistance_km) * 180.0 / M_PI * 3600.0;
    std::map<std::string, int> kinds;
    std::map<std::string, double> sides;
    for (const Json::Value& ph : root) {
        const std::string type = ph["type"].asString();
        const std::string label = type + " " + ph["subType"].asString();
        ++kinds[type];
        for (const char* instant : {"begin", "greatest", "end"}) {
            const Json::Value& e = ph["events"][instant];
            ASSERT_TRUE(e.isObject()) << label << " " << instant;
            EXPECT_TRUE(e["S"].isDouble() && e["positionAngle"].isDouble() &&
                        e["combinedMagnitude"].isDouble())
                << label;
            EXPECT_EQ(e["visibility"], Json::Value(true)) << label;
            EXPECT_TRUE(e["distanceLimb"]["radiusPlanet"].isDouble() && e["distanceLimb"]["angle"].isDouble())
                << label;
        }
        EXPECT_TRUE(ph["duration"].isDouble()) << label;
        EXPECT_TRUE(ph["impactFactor"].isNull() && ph["dropNormalizedFlux"].isNull()) << label;
        if (hides(type)) {
            EXPECT_EQ(ph["eclipsedBody"].asInt(), 501) << label;
            EXPECT_EQ(ph["eclipsingBody"].asInt(), 599) << label;
            EXPECT_TRUE(ph["deltaCombinedMagnitude"].isDouble()) << label;
            EXPECT_NEAR(ph["duration"].asDouble() * 30.0, halfDuration_s, 1.0) << label;
        } else {
            EXPECT_EQ(ph["eclipsedBody"].asInt(), 599) << label;
            EXPECT_EQ(ph["eclipsingBody"].asInt(), 501) << label;
            EXPECT_TRUE(ph["deltaCombinedMagnitude"].isNull()) << label;
        }
        if (type == "Occultation") {
            // The centre on the limb: S is the planet's apparent radius, the satellite east or west
            // of the planet in the equatorial plane (the pole is the z axis).
            const Json::Value& g = ph["events"]["greatest"];
            EXPECT_NEAR(g["S"].asDouble(), limb_arcsec, 0.01) << label;
            EXPECT_NEAR(g["distanceLimb"]["angle"].asDouble(), 0.0, 0.01) << label;
            EXPECT_NEAR(g["distanceLimb"]["radiusPlanet"].asDouble(), 0.0, 1e-3) << label;
            const double pa = g["positionAngle"].asDouble();
            EXPECT_NEAR(std::fabs(std::remainder(pa, 180.0)), 90.0, 0.5) << label << " " << pa;
            sides[ph["subType"].asString()] = pa;
        }
    }
    EXPECT_EQ(kinds.size(), 4u);
    ASSERT_EQ(sides.size(), 2u);
    // Disappearance and reappearance on opposite limbs.
    EXPECT_NEAR(std::fabs(std::remainder(sides["Disappearance"] - sides["Reappearance"], 360.0)), 180.0, 1.0);
}

TEST(SatPhenomenaTable, StructuredNumberTheSearchCouldNotGive) {
    // A satellite without magnitude constants leaves its magnitude NaN: null, not a text "nan".
    const OutputSatPlanetPhenomenaPrediction output =
        loaded(R"("satellites": [501], "details": "DetailedContact")");
    SatPlanetPhenomenaEvent<JulianDay<TT>> event;
    event.date = tt(kEpoch + 1.0);
    event.distanceLimb = ScalarQuantity<double, Radian>(1e-5);
    event.distanceLimbRadiusPlanet = 0.1;
    event.visibility = true;
    const Json::Value e = output.generateJsonEvent({}, event, scene().engine(), scene().lightTimeModels());
    EXPECT_TRUE(e["combinedMagnitude"].isNull());
    EXPECT_NEAR(e["distanceLimb"]["angle"].asDouble(), 1e-5 * 180.0 / M_PI * 3600.0, 1e-9);
    EXPECT_NEAR(e["distanceLimb"]["radiusPlanet"].asDouble(), 0.1, 1e-15);
}

} // namespace
} // namespace orvel::test
