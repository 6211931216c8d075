// The mutual satellite phenomena table on the two-satellite scene of the
// mutual phenomena tests (phenomena/support/MutualScene.h): every row checked
// against the contacts solved from the circles (occultations 0.1 s, those of
// the whole Earth; eclipses 0.2 s, the observed contact one light time after
// the one at the satellites), the geometry at the greatest phase of an
// occultation against the separation, position angle and elongation seen from
// the Earth's centre, and the drop in percent against the lens of the two
// apparent disks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "PositionTablesSupport.h"
#include "StructuredDocumentSupport.h"
#include "TableTestSupport.h"
#include "config/ReaderOf.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/tablegenerator/eclipses/OutputSatMutualPhenomenaPrediction.h"
#include "phenomena/support/MutualScene.h"
#include "phenomena/support/MutualSceneKernel.h"
#include <json/writer.h>

namespace orvel::test {
namespace {

using tablegenerator::OutputSatMutualPhenomenaPrediction;
using tablegenerator::VectorResultComputation;
using Pairs = std::vector<std::array<NaifIdBody, 2>>;

constexpr double kEpoch = 2460000.5;
constexpr double kDay = 86400.0;
constexpr double kArcsec = 180.0 / M_PI * 3600.0;

SatelliteScene& scene() {
    static SatelliteScene s(mutualSceneSpec(), {mutualSceneKernel().path()});
    return s;
}

const Observer& geocentre() {
    static const Observer observer(NaifIdBody(399), Frame(GCRF{}));
    return observer;
}

double jdOf(const JulianDay<TT>& t) {
    return t.date1() + t.date2();
}

const std::string kModels = R"("Aberration-LightTime-Newton", "TimeScale-GeocentricTTmTDB-SOFA",
    "OrientationBody-Collection", "TimeScale-UT1mTT-FixedDifference", "TimeScale-TAImUTC-SOFA",
    "Magnitude-Calcephprovider")";

/// Daily TT rows from the scene's epoch plus one day, the output's own keys in `keys`.
std::string mutualRequest(int days, const std::string& keys) {
    return R"({"defaultModels": [)" + kModels + R"(], "aliasModels": {},
        "startDate": {"value": "2023-02-26T00:00:00", "unit": "Iso8601", "timescale": "TT"},
        "step": {"value": 1, "unit": "Day"}, "countStep": )" +
           std::to_string(days) + R"(, "outputFormat": {"date": "JD", "skipEmptyLine": true},
        "table": {"id": [599], "content": [{"frame": "GCRF", "observer": 399,
        "output": [{"type": "SatMutualPhenomenaPrediction", "timescale": "TT", )" +
           keys + "}]}]}}";
}

/// The loaded output of one request element (its own keys in `keys`).
OutputSatMutualPhenomenaPrediction loaded(const std::string& keys) {
    const std::string text = R"({"type": "SatMutualPhenomenaPrediction", "timescale": "TT", )" + keys + "}";
    ConfigReader reader = readerOf({text.c_str()});
    OutputSatMutualPhenomenaPrediction output;
    output.loadConfig(reader);
    output.setTimeScaleInForce("TT");
    return output;
}

const char* kBothDirections = R"("accuracy": 0.1, "listSatellites1": [501], "listSatellites2": [502])";

std::vector<SatMutualPhenomenaDescription> searched(double t0, double t1) {
    return scene().engine().getSatMutualPhenomenaPrediction(
        tt(t0), tt(t1), {{NaifIdBody(501), NaifIdBody(502)}, {NaifIdBody(502), NaifIdBody(501)}},
        NaifIdBody(599), geocentre(), ScalarQuantity<double, Second>(0.1), scene().lightTimeModels());
}

/// Right ascension and declination of a direction.
std::pair<double, double> raDec(const Vec3& v) {
    return {std::atan2(v[1], v[0]), std::atan2(v[2], std::hypot(v[0], v[1]))};
}

/// The area two disks of radii r and R share, their centres d apart.
double lens(double d, double r, double R) {
    if (d >= r + R)
        return 0.0;
    if (d <= std::fabs(R - r))
        return M_PI * std::pow(std::min(r, R), 2);
    return r * r * std::acos((d * d + r * r - R * R) / (2 * d * r)) +
           R * R * std::acos((d * d + R * R - r * r) / (2 * d * R)) -
           0.5 * std::sqrt((-d + r + R) * (d + r - R) * (d - r + R) * (d + r + R));
}

TEST(SatMutualPhenomenaTable, RowsFollowTheCircles) {
    ConfigReader reader = makeRequestReader(
        mutualRequest(8, R"("unit": ["JD", "JD", "JD", "Integer", "String", "Integer", "String",
            "Arcsec", "Arcsec", "Deg360", "Scalar", "Scalar", "Scalar", "Scalar"], )" +
                             std::string(kBothDirections)),
        "{}", sourceDir());
    const Json::Value t = parseJson(computeTableJson(scene().engine(), reader));
    const auto numbers = [&](const char* name) { return column(t, name); };
    const std::vector<double> begin = numbers("DateBegin"), greatest = numbers("DateGreatest"),
                              end = numbers("DateEnd"), limb = numbers("DistanceLimbGreatest"),
                              separation = numbers("SeparationSatelliteGreatest"),
                              angle = numbers("PositionAngleSatelliteGreatest"),
                              impact = numbers("ImpactFactor"), magnitude = numbers("CombinedMagnitudeBegin"),
                              delta = numbers("DeltaCombinedMagnitude"), drop = numbers("DropNormalizedFlux");
    const std::vector<std::string> kinds = columnTexts(t, "Phenomena"), subTypes = columnTexts(t, "SubType");
    const std::vector<double> eclipsing = numbers("EclipsingSatellite"),
                              eclipsed = numbers("EclipsedSatellite");
    ASSERT_FALSE(begin.empty());

    const MutualGeometry g(scene());
    const Vec3 earth = scene().spec().earth_km;
    const double planetRadius = scene().spec().equatorialRadius_km;
    std::set<std::string> seen;
    for (std::size_t k = 0; k < begin.size(); ++k) {
        SCOPED_TRACE(kinds[k] + "|" + subTypes[k] + "| at " + std::to_string(greatest[k]));
        if (k > 0) {
            EXPECT_LE(begin[k - 1], begin[k]);
        }
        EXPECT_LT(begin[k], greatest[k]);
        EXPECT_LT(greatest[k], end[k]);
        // Both directions appear, each with the other satellite as the one in front.
        EXPECT_EQ(eclipsing[k] + eclipsed[k], 1003.0);
        const std::size_t i = g.index(NaifIdBody(static_cast<int>(eclipsed[k])));
        const std::size_t j = 1 - i;
        seen.insert(kinds[k] + std::to_string(i));
        EXPECT_TRUE(std::isfinite(magnitude[k]));
        EXPECT_GT(drop[k], 0.0);
        EXPECT_LT(drop[k], 100.0);
        if (kinds[k] == "Occultation") {
            EXPECT_TRUE(subTypes[k] == "Partial  " || subTypes[k] == "Total    " ||
                        subTypes[k] == "Annular  ");
            const auto margin = [&](double at) { return g.occultationMarginWholeEarth(i, j, at); };
            EXPECT_NEAR((begin[k] - bisectRoot(margin, begin[k] - 60.0 / kDay, greatest[k])) * kDay, 0.0,
                        0.1);
            EXPECT_NEAR((end[k] - bisectRoot(margin, greatest[k], end[k] + 60.0 / kDay)) * kDay, 0.0, 0.1);

            // At the greatest phase, seen from the Earth's centre (the light leaving each satellite when
            // it must to arrive then).
            const Vec3 u = sub(g.emitted(i, earth, greatest[k]), earth);
            const Vec3 v = sub(g.emitted(j, earth, greatest[k]), earth);
            const double least = g.separation(i, j, greatest[k]);
            // 1e-3 of the separation, as the search's greatest is at its least to 2 s.
            EXPECT_NEAR(separation[k] / kArcsec, least, 1e-3 * least);
            const double p1 = bisectRoot(margin, begin[k] - 60.0 / kDay, greatest[k]);
            EXPECT_NEAR(impact[k], least / g.separation(i, j, p1), 2e-3);
            // The covered satellite about the covering one, from north through east. Agreement is 7e-4
            // deg; 0.01 deg leaves room for the greatest instant (2 s on a flat minimum).
            const auto [ra1, dec1] = raDec(u);
            const auto [ra2, dec2] = raDec(v);
            const double pa = std::atan2(std::cos(dec1) * std::sin(ra1 - ra2),
                                         std::sin(dec1) * std::cos(dec2) -
                                             std::cos(dec1) * std::sin(dec2) * std::cos(ra1 - ra2));
            EXPECT_NEAR(std::remainder(angle[k] - pa * 180.0 / M_PI, 360.0), 0.0, 0.01);
            EXPECT_GE(angle[k], 0.0);
            EXPECT_LT(angle[k], 360.0);
            // The covered satellite's elongation from the planet's centre less the planet's radius
            // (agreement 1e-5").
            const Vec3 planet = scale(earth, -1.0);
            const double elongation = std::atan2(norm(cross(u, planet)), dot(u, planet));
            EXPECT_NEAR(limb[k], (elongation - std::asin(planetRadius / norm(planet))) * kArcsec, 1e-4);
            // Each satellite shines in proportion to its albedo times its apparent disk; the covered one
            // loses the lens the covering one takes from it.
            const double albedoCovered = scene().spec().satellites[i].albedo;
            const double albedoCovering = scene().spec().satellites[j].albedo;
            const double R = std::asin(g.radius(i) / norm(u)), r = std::asin(g.radius(j) / norm(v));
            const double lost = albedoCovered * lens(separation[k] / kArcsec, r, R);
            const double whole = albedoCovered * M_PI * R * R + albedoCovering * M_PI * r * r;
            // At the separation of the row (checked above): 1e-4 of the drop.
            const double want = 100.0 * lost / whole;
            EXPECT_NEAR(drop[k], want, 1e-4 * want);
            // The magnitude change weights the two satellites by their magnitudes (H + 5 log10(r delta),
            // no phase term), not by albedo x disk as the drop does: only the covered one dims, to its
            // uncovered fraction. On this scene (equal H, unequal albedo x disk) it is therefore not
            // -2.5 log10(1 - drop). 1e-4 of the change, as for the drop.
            const Vec3 sun = scene().spec().sun_km;
            const auto flux = [&](std::size_t s, const Vec3& fromEarth, const Vec3& at) {
                return std::pow(10.0, -0.4 * scene().spec().satellites[s].magnitudeH) /
                       std::pow(norm(fromEarth) * norm(sub(at, sun)), 2);
            };
            const double fCovered = flux(i, u, g.emitted(i, earth, greatest[k]));
            const double fCovering = flux(j, v, g.emitted(j, earth, greatest[k]));
            const double uncovered = 1.0 - lens(separation[k] / kArcsec, r, R) / (M_PI * R * R);
            const double wantDelta =
                -2.5 * std::log10((uncovered * fCovered + fCovering) / (fCovered + fCovering));
            EXPECT_NEAR(delta[k], wantDelta, 1e-4 * wantDelta);
        } else {
            ASSERT_EQ(kinds[k], "Eclipse    ");
            EXPECT_TRUE(subTypes[k] == "Penumbral" || subTypes[k] == "Partial  " ||
                        subTypes[k] == "Total    " || subTypes[k] == "Annular  ");
            // The contacts at the satellites, then seen one light time of the eclipsed satellite later.
            const auto margin = [&](double at) { return g.eclipseMargin(i, j, at); };
            const double lag = MutualGeometry::lightTime(g.sat(i, begin[k]), earth);
            const double p1 = bisectRoot(margin, begin[k] - lag - 60.0 / kDay, greatest[k] - lag);
            const double p4 = bisectRoot(margin, greatest[k] - lag, end[k] - lag + 60.0 / kDay);
            EXPECT_NEAR((begin[k] - g.observedEclipse(i, p1)) * kDay, 0.0, 0.2);
            EXPECT_NEAR((end[k] - g.observedEclipse(i, p4)) * kDay, 0.0, 0.2);
            EXPECT_TRUE(std::isfinite(limb[k]) && std::isfinite(separation[k]) && std::isfinite(impact[k]));
        }
    }
    // Eclipses and occultations of each satellite by the other.
    EXPECT_EQ(seen, (std::set<std::string>{"Eclipse    0", "Eclipse    1", "Occultation0", "Occultation1"}));
}

TEST(SatMutualPhenomenaTable, PairsOfTheTwoLists) {
    const auto ids = [](std::initializer_list<int> list) {
        std::vector<NaifIdBody> out;
        for (int id : list)
            out.emplace_back(id);
        return out;
    };
    const auto pairs = [](std::initializer_list<std::pair<int, int>> list) {
        Pairs out;
        for (const auto& [covered, covering] : list)
            out.push_back({NaifIdBody(covered), NaifIdBody(covering)});
        return out;
    };
    struct Case {
        std::vector<NaifIdBody> first, second;
        Pairs want;
    };
    const Case cases[] = {
        // Each ordered pair once, in the order of first appearance; (502, 502) skipped.
        {ids({501, 502}), ids({502, 503}),
         pairs({{501, 502}, {502, 501}, {501, 503}, {503, 501}, {502, 503}, {503, 502}})},
        {ids({501}), ids({501}), {}},
        {ids({}), ids({501, 502}), {}},
        {ids({501, 502}), ids({}), {}},
        // Either list first: the same pairs, the second list's satellite covered second.
        {ids({502}), ids({501}), pairs({{502, 501}, {501, 502}})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OutputSatMutualPhenomenaPrediction::pairsOf(c.first, c.second), c.want);

    // The same four satellites in both lists: the twelve ordered pairs of distinct satellites, once each.
    const Pairs all =
        OutputSatMutualPhenomenaPrediction::pairsOf(ids({501, 502, 503, 504}), ids({501, 502, 503, 504}));
    EXPECT_EQ(all.size(), 12u);
    const std::set<std::array<NaifIdBody, 2>> distinct(all.begin(), all.end());
    EXPECT_EQ(distinct.size(), 12u);
    for (const auto& pair : all)
        EXPECT_NE(pair[0], pair[1]);
}

TEST(SatMutualPhenomenaTable, RowsAndDatesOfEvents) {
    // Rows by the begin date: one on a row date goes to the row before it, one beginning on the first row
    // date to the first row; the dates of events are the greatest dates.
    const double t0 = kEpoch + 1.0, t1 = kEpoch + 9.0;
    const std::vector<SatMutualPhenomenaDescription> found = searched(t0, t1);
    ASSERT_GE(found.size(), 4u);
    const std::vector<JulianDay<TT>> dates{found[0].begin.date, found[2].begin.date};
    const OutputSatMutualPhenomenaPrediction output =
        loaded(R"("unit": ["JD", "JD", "JD", "Integer", "String",
        "Integer", "String", "Arcsec", "Arcsec", "Deg360", "Scalar", "Scalar", "Scalar", "Scalar"],
        )" + std::string(kBothDirections));
    VectorResultComputation result;
    output.vcomputeobs(scene().engine(), dates, {tt(t0), tt(t1)}, NaifIdBody(599), geocentre(),
                       scene().lightTimeModels(), result);
    ASSERT_EQ(result.results.size(), 14u);
    for (const auto& c : result.results) {
        ASSERT_TRUE(c.indices.has_value());
        ASSERT_EQ(c.indices->size(), found.size());
        EXPECT_EQ((*c.indices)[0], 0u);
        EXPECT_EQ((*c.indices)[1], 0u);
        EXPECT_EQ((*c.indices)[2], 0u);
        EXPECT_EQ((*c.indices)[3], 1u);
    }
    ASSERT_TRUE(result.dateOfEvents.has_value());
    ASSERT_EQ(result.dateOfEvents->size(), found.size());
    for (std::size_t k = 0; k < found.size(); ++k)
        EXPECT_EQ(jdOf((*result.dateOfEvents)[k]), jdOf(found[k].greatest.date));

    // Another output of the table already gave the dates of events: the columns are appended, then it fails.
    VectorResultComputation taken;
    taken.setDateOfEvents({tt(t0)});
    EXPECT_EQ(anyErrorOf([&] {
                  output.vcomputeobs(scene().engine(), dates, {tt(t0), tt(t1)}, NaifIdBody(599), geocentre(),
                                     scene().lightTimeModels(), taken);
              }),
              "Date of events are already produced by another content");
    EXPECT_EQ(taken.results.size(), 14u);

    // The angles in degrees are the same angles.
    const OutputSatMutualPhenomenaPrediction degrees =
        loaded(R"("unit": ["JD", "JD", "JD", "Integer", "String",
        "Integer", "String", "Deg", "Deg", "Deg", "Scalar", "Scalar", "Scalar", "Scalar"],
        )" + std::string(kBothDirections));
    VectorResultComputation inDegrees;
    degrees.vcomputeobs(scene().engine(), dates, {tt(t0), tt(t1)}, NaifIdBody(599), geocentre(),
                        scene().lightTimeModels(), inDegrees);
    for (std::size_t k = 0; k < found.size(); ++k) {
        const double want[3] = {found[k].greatest.distanceLimbAngle.data(),
                                found[k].greatest.separation.data(), found[k].greatest.positionAngle.data()};
        // Angles in radians, the position angle brought into [0, 2 pi) by "Deg360".
        const auto radians = [k](const VectorResultComputation& r, int c) {
            return static_cast<double>(std::get<Angle>(r.results[7 + c].values[k]).convertTo(Unit::Id::Rad));
        };
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(std::remainder(radians(inDegrees, c) - want[c], 2 * M_PI), 0.0, 1e-15) << c;
            EXPECT_NEAR(std::remainder(radians(result, c) - want[c], 2 * M_PI), 0.0, 1e-15) << c;
        }
        EXPECT_GE(radians(result, 2), 0.0);
        EXPECT_DOUBLE_EQ(std::get<double>(result.results[13].values[k]), 100.0 * found[k].dropNormalizedFlux);
    }
}

TEST(SatMutualPhenomenaTable, ConfigurationAndRefusals) {
    ConfigWriter writer;
    loaded(R"("listSatellites1": [503, 501], "listSatellites2": [])").saveConfig(writer);
    const Json::Value saved = ConfigWriter::toJsonValue(writer);
    ASSERT_EQ(saved["listSatellites1"].size(), 2u);
    EXPECT_EQ(saved["listSatellites1"][0].asInt(), 503);
    EXPECT_EQ(saved["listSatellites1"][1].asInt(), 501);
    EXPECT_TRUE(saved["listSatellites2"].isArray());
    EXPECT_EQ(saved["listSatellites2"].size(), 0u);

    const std::string fifteen =
        R"("mapUnit": {"type": "String", "subType": "String", "eclipsedBody": "Integer",
        "eclipsingBody": "Integer", "duration": "Minute", "impactFactor": "Scalar", "date": "YMDhms",
        "S": "Arcsec", "positionAngle": "Deg360", "distanceLimbRadiusPlanet": "Scalar",
        "distanceLimbAngle": "Arcsec", "combinedMagnitude": "Scalar", "deltaCombinedMagnitude": "Scalar",
        "dropNormalizedFlux": "Scalar")";
    struct Case {
        std::string keys;
        const char* message;
    };
    const Case loading[] = {
        {R"("listSatellites2": [501])", "ConfigReader::get(): missing key 'listSatellites1'"},
        {R"("listSatellites1": [501])", "ConfigReader::get(): missing key 'listSatellites2'"},
        {std::string(kBothDirections) + ", " + fifteen + "}",
         "'countLocalGreatest' is missing in the array 'mapUnit'  of 'SatMutualPhenomenaPrediction'"},
    };
    for (const Case& c : loading)
        EXPECT_EQ(anyErrorOf([&] { loaded(c.keys); }).substr(0, std::string(c.message).size()), c.message)
            << c.keys;

    // The angle units: a name that is no unit fails before the search (satellite 509 has no ephemeris);
    // a unit that is no angle fails in the conversion, even with no phenomenon.
    const std::string units = R"("unit": ["JD", "JD", "JD", "Integer", "String", "Integer", "String", )";
    const Case computing[] = {
        {units + R"("Furlong", "Arcsec", "Deg360", "Scalar", "Scalar", "Scalar", "Scalar"],
            "listSatellites1": [501], "listSatellites2": [509])",
         "Unknown unit 'Furlong'"},
        {units + R"("Arcsec", "Km", "Deg360", "Scalar", "Scalar", "Scalar", "Scalar"],
            "listSatellites1": [501], "listSatellites2": [501])",
         "Unit Km is not in the list Rad, Deg, Deg360, Deg180, Arcmin, Arcsec, DMS360, DMS180, HMS, HMS24, "
         "HMS12, HM, HM12, HM24, DM360, DM180, Hour, Hour24, Second"},
    };
    for (const Case& c : computing) {
        VectorResultComputation result;
        EXPECT_EQ(anyErrorOf([&] {
                      loaded(c.keys).vcomputeobs(scene().engine(), {tt(kEpoch + 1.0)},
                                                 {tt(kEpoch + 1.0), tt(kEpoch + 2.0)}, NaifIdBody(599),
                                                 geocentre(), scene().lightTimeModels(), result);
                  }).substr(0, std::string(c.message).size()),
                  c.message)
            << c.keys;
    }

    // A satellite paired with itself only: no search, fourteen empty columns, no date of event.
    VectorResultComputation empty;
    loaded(R"("listSatellites1": [501], "listSatellites2": [501])")
        .vcomputeobs(scene().engine(), {tt(kEpoch + 1.0)}, {tt(kEpoch + 1.0), tt(kEpoch + 2.0)},
                     NaifIdBody(599), geocentre(), scene().lightTimeModels(), empty);
    ASSERT_EQ(empty.results.size(), 14u);
    for (const auto& c : empty.results)
        EXPECT_TRUE(c.values.empty());
    ASSERT_TRUE(empty.dateOfEvents.has_value());
    EXPECT_TRUE(empty.dateOfEvents->empty());
}

/// The document of `output` over [t0, t1], written as text and read back in JsonCpp's strict mode.
Json::Value document(const OutputSatMutualPhenomenaPrediction& output, double t0, double t1) {
    tablegenerator::StructuredWriter writer;
    output.generateobsStructured(scene().engine(), {tt(t0)}, {tt(t0), tt(t1)}, NaifIdBody(599), geocentre(),
                                 scene().lightTimeModels(), writer);
    return strictParse(Json::writeString(Json::StreamWriterBuilder(), writer.document));
}

TEST(SatMutualPhenomenaTable, StructuredDocument) {
    const double t0 = kEpoch + 1.0, t1 = kEpoch + 9.0;
    const std::vector<SatMutualPhenomenaDescription> found = searched(t0, t1);
    const Json::Value root = document(loaded(kBothDirections), t0, t1)["satMutualPhenomena"];
    ASSERT_TRUE(root.isArray());
    ASSERT_EQ(root.size(), found.size());
    const std::vector<std::string> eventMembers{
        "S", "combinedMagnitude", "date", "distanceLimb", "positionAngle", "visibility"};
    for (Json::Value::ArrayIndex k = 0; k < root.size(); ++k) {
        const Json::Value& ph = root[k];
        const SatMutualPhenomenaDescription& d = found[k];
        const bool occultation = d.type == SatMutualPhenomenaType::Occultation;
        SCOPED_TRACE(ph["type"].asString() + " " + std::to_string(k));
        EXPECT_EQ(ph["type"].asString(), occultation ? "Occultation" : "Eclipse");
        EXPECT_TRUE(ph["subType"] == "Penumbral" || ph["subType"] == "Partial" || ph["subType"] == "Total" ||
                    ph["subType"] == "Annular");
        EXPECT_EQ(ph["mutualPhenomena"], Json::Value(true));
        EXPECT_EQ(ph["eclipsedBody"].asInt(), static_cast<int>(d.eclipsedBody));
        EXPECT_EQ(ph["eclipsingBody"].asInt(), static_cast<int>(d.eclipsingBody));
        EXPECT_TRUE(ph["countLocalGreatest"].isInt());
        // Minutes, and the drop in percent.
        EXPECT_NEAR(ph["duration"].asDouble(), (jdOf(d.end.date) - jdOf(d.begin.date)) * 1440.0, 1e-5);
        EXPECT_NEAR(ph["dropNormalizedFlux"].asDouble(), 100.0 * d.dropNormalizedFlux, 1e-12);
        EXPECT_TRUE(ph["impactFactor"].isDouble() && ph["deltaCombinedMagnitude"].isDouble());
        for (const char* instant : {"begin", "greatest", "end"}) {
            const Json::Value& e = ph["events"][instant];
            ASSERT_TRUE(e.isObject()) << instant;
            EXPECT_EQ(e.getMemberNames(), eventMembers) << instant;
            EXPECT_TRUE(e["date"].isString() && e["S"].isDouble() && e["positionAngle"].isDouble() &&
                        e["combinedMagnitude"].isDouble() && e["visibility"].isBool())
                << instant;
            EXPECT_TRUE(e["distanceLimb"]["radiusPlanet"].isDouble() &&
                        e["distanceLimb"]["angle"].isDouble());
        }
        // Arcseconds and degrees with the default maps.
        EXPECT_NEAR(ph["events"]["greatest"]["S"].asDouble(), d.greatest.separation.data() * kArcsec, 1e-9);
        EXPECT_NEAR(ph["events"]["greatest"]["distanceLimb"]["angle"].asDouble(),
                    d.greatest.distanceLimbAngle.data() * kArcsec, 1e-9);
        EXPECT_NEAR(ph["events"]["greatest"]["positionAngle"].asDouble(),
                    std::fmod(d.greatest.positionAngle.data() * 180.0 / M_PI + 360.0, 360.0), 1e-9);
    }

    // "S" in degrees through a whole unit map.
    const Json::Value degrees =
        document(loaded(std::string(kBothDirections) + R"(, "mapUnit": {"type": "String",
        "subType": "String", "eclipsedBody": "Integer", "eclipsingBody": "Integer", "duration": "Minute",
        "impactFactor": "Scalar", "date": "YMDhms", "S": "Deg", "positionAngle": "Deg360",
        "distanceLimbRadiusPlanet": "Scalar", "distanceLimbAngle": "Arcsec", "combinedMagnitude": "Scalar",
        "deltaCombinedMagnitude": "Scalar", "dropNormalizedFlux": "Scalar", "countLocalGreatest": "Scalar"})"),
                 t0, t1)["satMutualPhenomena"];
    ASSERT_EQ(degrees.size(), root.size());
    EXPECT_NEAR(degrees[0]["events"]["greatest"]["S"].asDouble() * 3600.0,
                root[0]["events"]["greatest"]["S"].asDouble(), 1e-9);

    // No pair: an empty array, not a missing member.
    const Json::Value none =
        document(loaded(R"("listSatellites1": [501], "listSatellites2": [501])"), t0, t1);
    ASSERT_TRUE(none.isMember("satMutualPhenomena"));
    EXPECT_TRUE(none["satMutualPhenomena"].isArray());
    EXPECT_EQ(none["satMutualPhenomena"].size(), 0u);
}

TEST(SatMutualPhenomenaTable, StructuredObjectOfOnePhenomenon) {
    // A hand-made total occultation merged from two local greatest phases, a quarter of the light lost,
    // the numbers the search did not give left NaN: written as null, never as a text "nan".
    SatMutualPhenomenaDescription d;
    d.type = SatMutualPhenomenaType::Occultation;
    d.subType = SatMutualPhenomenaSubType::Total;
    d.eclipsedBody = NaifIdBody(501);
    d.eclipsingBody = NaifIdBody(502);
    d.dropNormalizedFlux = 0.25;
    d.countLocalGreatest = 2;
    d.begin.date = tt(kEpoch + 1.0);
    d.greatest.date = tt(kEpoch + 1.0, 0.5 / 1440.0);
    d.end.date = tt(kEpoch + 1.0, 1.0 / 1440.0);
    d.duration = ScalarQuantity<double, Minute>(1.0);
    const OutputSatMutualPhenomenaPrediction output = loaded(kBothDirections);
    const Json::Value ph = output.generateJsonPh({}, d, scene().engine(), scene().lightTimeModels());
    EXPECT_EQ(ph["type"], "Occultation");
    EXPECT_EQ(ph["subType"], "Total");
    EXPECT_EQ(ph["dropNormalizedFlux"], Json::Value(25.0));
    EXPECT_EQ(ph["countLocalGreatest"], Json::Value(2));
    EXPECT_NEAR(ph["duration"].asDouble(), 1.0, 1e-12);
    EXPECT_TRUE(ph["impactFactor"].isNull());
    EXPECT_TRUE(ph["deltaCombinedMagnitude"].isNull());
    const Json::Value& greatest = ph["events"]["greatest"];
    EXPECT_EQ(greatest["date"].asString(), "2023  2 26  0  0 30.00 ");
    EXPECT_TRUE(greatest["combinedMagnitude"].isNull());
    EXPECT_TRUE(greatest["distanceLimb"]["radiusPlanet"].isNull());
    EXPECT_TRUE(greatest["distanceLimb"]["angle"].isNull());
    EXPECT_EQ(greatest["visibility"], Json::Value(false));
    EXPECT_EQ(greatest["S"], Json::Value(0.0));
    // Penumbral eclipse, no blanks.
    d.type = SatMutualPhenomenaType::Eclipse;
    d.subType = SatMutualPhenomenaSubType::Penumbral;
    const Json::Value eclipse = output.generateJsonPh({}, d, scene().engine(), scene().lightTimeModels());
    EXPECT_EQ(eclipse["type"], "Eclipse");
    EXPECT_EQ(eclipse["subType"], "Penumbral");
    // A subtype without a name.
    d.subType = static_cast<SatMutualPhenomenaSubType>(7);
    EXPECT_EQ(anyErrorOf([&] { output.generateJsonPh({}, d, scene().engine(), scene().lightTimeModels()); }),
              "map::at");
}

} // namespace
} // namespace orvel::test
