// The occultation table ("Occultation") through whole requests on the DE405
// library of the horizon tables (UT1 - TT fixed at -69.184 s) with the
// Hipparcos extract: its keys and refusals, its rows for Mars behind the Moon
// on 2022-12-08 and for eta Psc (HIP 7097) in 2008, against Skyfield
// (ref/occultation_tables_skyfield.py), and its structured document.
#include <gtest/gtest.h>

#include <json/reader.h>
#include <json/value.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "OccultationTablesSupport.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/coordinates/CelestiodeticConversion.h"
#include "orvel/tablegenerator/eclipses/OutputOccultation.h"

namespace orvel::test {
namespace {

using tablegenerator::OutputOccultation;

const ReferenceMinimum kGeocentric[] = {
#include "ref/occultation_tables_geocentric.out"
};

const ReferenceLocal kParisContacts[] = {
#include "ref/occultation_tables_paris.out"
};

std::string occultationOutput(const std::string& extra = "") {
    return R"({"type": "Occultation", "occulting": "301", "produceGeoJsonLines": false,
        "unit": ["String", "JD", "JD", "JD", "JD", "JD", "JD", "JD"],
        "format": ["%s", "%.8fT", "%.8fT", "%.8fT", "%.8fT", "%.8fT", "%.8fT", "%.8fT"])" +
           extra + "}";
}

OutputOccultation loaded(const std::string& element) {
    OutputOccultation output;
    ConfigReader reader = readerOf({element.c_str()});
    output.loadConfig(reader);
    output.setTimeScaleInForce("TT");
    return output;
}

// ---- keys and refusals ------------------------------------------------------------------------------

TEST(OccultationTable, OccultingTextsAndStepsAreCheckedOnLoading) {
    struct Case {
        std::string keys, message;
    };
    const std::string naif = "'occulting' should be a NAIF identification number";
    const Case cases[] = {
        {R"("occulting": "-5", "produceGeoJsonLines": false)", naif},
        {R"("occulting": " 301", "produceGeoJsonLines": false)", naif},
        {R"("occulting": "301.0", "produceGeoJsonLines": false)", naif},
        {R"("occulting": "Moon", "produceGeoJsonLines": false)", naif},
        {R"("occulting": "", "produceGeoJsonLines": false)", naif},
        {R"("occulting": "2147483648", "produceGeoJsonLines": false)", "stoi"},
        {R"("produceGeoJsonLines": false)", "ConfigReader::get(): missing key 'occulting'"},
        {R"("occulting": "301")", "ConfigReader::get(): missing key 'produceGeoJsonLines'"},
        {R"("occulting": "301", "produceGeoJsonLines": false, "stepSearch": 0)",
         "For output: Occultation, \"stepSearch\" must be a positive number of days, not 0.000000"},
        {R"("occulting": "301", "produceGeoJsonLines": false, "stepSearch": -1)",
         "For output: Occultation, \"stepSearch\" must be a positive number of days, not -1.000000"},
        {R"("occulting": "301", "produceGeoJsonLines": false, "stepLine": 0.001)",
         "For output: Occultation, \"stepLine\" must be a number of degrees not below 0.01, not 0.001000"},
    };
    for (const Case& c : cases) {
        const std::string element = R"({"type": "Occultation", )" + c.keys + "}";
        EXPECT_EQ(anyErrorOf([&] { loaded(element); }), c.message) << c.keys;
    }
    // Wrong JSON types are the reader's refusals: a number for the occulting text, a text for the switch.
    for (const char* keys : {R"("occulting": 301, "produceGeoJsonLines": false)",
                             R"("occulting": "301", "produceGeoJsonLines": "no")"}) {
        const std::string element = R"({"type": "Occultation", )" + std::string(keys) + "}";
        EXPECT_NE(anyErrorOf([&] { loaded(element); }), "") << keys;
    }
    EXPECT_THROW(
        loaded(R"({"type": "Occultation", "occulting": "2147483648", "produceGeoJsonLines": false})"),
        std::out_of_range);
}

TEST(OccultationTable, ConfigurationIsSavedAsRead) {
    const OutputOccultation defaults = loaded(R"({"type": "Occultation", "occulting": "0301",
        "produceGeoJsonLines": true})");
    EXPECT_EQ(defaults.getOcculting().getNaifIdBody(), NaifIdBody(301));
    EXPECT_EQ(defaults.getStepLine(), 1.0);
    EXPECT_FALSE(defaults.getStepSearch().has_value());

    const OutputOccultation given = loaded(R"({"type": "Occultation", "occulting": "0301",
        "produceGeoJsonLines": true, "stepLine": 0.5, "stepSearch": 1})");
    ConfigWriter writer;
    given.saveConfig(writer);
    const std::string saved = textOf(writer);
    const OutputOccultation again = loaded(saved);
    EXPECT_EQ(again.getStepLine(), 0.5);
    EXPECT_TRUE(again.getProduceGeoJsonLines());
    EXPECT_EQ(again.getStepSearch(), std::optional<double>(1.0));
    EXPECT_EQ(again.getOcculting().getNaifIdBody(), NaifIdBody(301));
    // The text is kept as written, leading zero included.
    EXPECT_NE(saved.find("\"0301\""), std::string::npos) << saved;
}

TEST(OccultationTable, SearchStepByPair) {
    struct Case {
        const char* occulting;
        Place target;
        const char* stepSearch;
        double step_days;
    };
    const Place star(StarId(HIPStar{7097}));
    const Case cases[] = {
        {"301", star, "", 3.5},
        {"301", Place(NaifIdBody(501)), "", 0.05},
        {"501", star, "", 0.05},
        {"301", Place(NaifIdBody(499)), "", 3.5},
        {"501", star, R"(, "stepSearch": 1)", 1.0},
    };
    for (const Case& c : cases) {
        const OutputOccultation output =
            loaded(R"({"type": "Occultation", "occulting": ")" + std::string(c.occulting) +
                   R"(", "produceGeoJsonLines": false)" + c.stepSearch + "}");
        EXPECT_DOUBLE_EQ(output.getSearchStep(occultationEngine(), c.target).data(), c.step_days)
            << c.occulting << c.stepSearch;
    }
}

TEST(OccultationTable, RequestsRefusedBeforeAnySearch) {
    struct Case {
        std::string target, location, message;
    };
    const Case cases[] = {
        {R"("id": [301], )", kGeocentre, "The target cannot be the moon"},
    };
    for (const Case& c : cases) {
        const std::string request = occultationRequest(setDatesTT({{2459915.5, 0.0}, {2459925.5, 0.0}}),
                                                       c.target, c.location, occultationOutput());
        EXPECT_NE(requestError(request).find(c.message), std::string::npos) << requestError(request);
    }
}

// ---- rows against Skyfield ------------------------------------------------------------------------

// Mars on 2022-12-08 from the geocentre: one central total occultation, its greatest phase at Skyfield's
// geocentric least separation within 1 s (the greatest phase of a central occultation is where the shadow
// axis is nearest the Earth's centre; the minimum is flat, the search refines to 1 s), the contacts in their
// order around it. Rows every 5 days: it lands in the row of 2022-12-05 and its greatest phase is the
// table's date of events.
TEST(OccultationTable, MarsInDecember2022FromTheGeocentre) {
    std::vector<std::pair<double, double>> rows;
    for (double jd = 2459914.5; jd <= 2459944.5; jd += 5.0)
        rows.emplace_back(jd, 0.0);
    const Json::Value t = occultationTable(
        occultationRequest(setDatesTT(rows), R"("id": [499], )", kGeocentre, occultationOutput()));
    const std::vector<std::string> types = columnTexts(t, "Type");
    ASSERT_EQ(types.size(), rows.size());
    std::vector<std::string> expected(rows.size(), ""); // the missing cells, printed empty
    expected[1] = "CentralTotalOccultation";
    EXPECT_EQ(types, expected);
    const double greatest = column(t, "Greatest-Date")[1];
    EXPECT_NEAR((greatest - referenceNear(kGeocentric, 499, 2459921.68).jd) * 86400.0, 0.0, 1.0);
    const char* order[] = {"P1-Date", "U1-Date", "U2-Date", "Greatest-Date", "U3-Date", "U4-Date", "P4-Date"};
    for (std::size_t i = 1; i < std::size(order); ++i)
        EXPECT_LT(column(t, order[i - 1])[1], column(t, order[i])[1]) << order[i];
}

// Mars on 2022-12-08 from Paris, before dawn: an observer total occultation whose P1 and P4 are Skyfield's
// instants where the discs touch (sep = sMoon + sMars, equatorial radii, airless) within 1 s.
TEST(OccultationTable, MarsInDecember2022FromParis) {
    const Json::Value t = occultationTable(occultationRequest(
        setDatesTT({{2459915.5, 0.0}, {2459925.5, 0.0}}), R"("id": [499], )", kParis, occultationOutput()));
    EXPECT_EQ(columnTexts(t, "Type"), (std::vector<std::string>{"ObserverTotalOccultation", ""}));
    EXPECT_NEAR((column(t, "P1-Date")[0] - kParisContacts[0].p1_jd) * 86400.0, 0.0, 1.0);
    EXPECT_NEAR((column(t, "P4-Date")[0] - kParisContacts[0].p4_jd) * 86400.0, 0.0, 1.0);
    EXPECT_LT(column(t, "U1-Date")[0], column(t, "Greatest-Date")[0]);
}

// eta Psc in 2008: one row per occultation, each where Skyfield's geocentric least separation brings the
// Moon's limb shadow onto the Earth (ratio below 1), greatest phases within 0.5 s of those minima (for a
// non-central occultation the greatest phase is where the shadow's edge is nearest the Earth, which may
// differ from the geocentric minimum by a fraction of a second: 0.23 s reached). A star has no disc: P1 = U1
// and U4 = P4, every occultation is total.
TEST(OccultationTable, EtaPisciumIn2008) {
    std::vector<std::pair<double, double>> rows;
    for (double jd = 2454466.5; jd <= 2454832.5; jd += 1.0)
        rows.emplace_back(jd, 0.0);
    const Json::Value t = occultationTable(occultationRequest(setDatesTT(rows), R"("starid": ["HIP-7097"], )",
                                                              kGeocentre, occultationOutput(), true));
    std::vector<double> expected;
    for (const ReferenceMinimum& m : kGeocentric)
        if (m.target == 7097 && m.ratio < 1.0)
            expected.push_back(m.jd);
    const std::vector<double> greatest = column(t, "Greatest-Date");
    ASSERT_EQ(greatest.size(), expected.size());
    const std::vector<std::string> types = columnTexts(t, "Type");
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR((greatest[i] - expected[i]) * 86400.0, 0.0, 0.5) << i;
        EXPECT_TRUE(types[i] == "CentralTotalOccultation" || types[i] == "NonCentralTotalOccultation")
            << types[i];
        EXPECT_EQ(columnTexts(t, "P1-Date")[i], columnTexts(t, "U1-Date")[i]);
        EXPECT_EQ(columnTexts(t, "P4-Date")[i], columnTexts(t, "U4-Date")[i]);
    }
}

// ---- structured document ------------------------------------------------------------------------------

const Observer kGeocentreObserver(Place(NaifIdBody(399)), Frame(TrueOfDate{}));

Json::Value documentOf(const OutputOccultation& output, const Place& target, double jd0, double jd1) {
    tablegenerator::StructuredWriter writer;
    output.generateobsStructured(occultationEngine(), {}, {ttFromJd(jd0), ttFromJd(jd1)}, target,
                                 kGeocentreObserver, occultationModels(), writer);
    return strictParse(printed(writer.document));
}

// Mars on 2022-12-08 over the whole Earth: the members and their null rule, every contact at its place, the
// bodies' data; the same document for Mars given as a body number; nothing in an empty span.
TEST(OccultationDocument, MarsOverTheWholeEarth) {
    const OutputOccultation output = loaded(R"({"type": "Occultation", "occulting": "301",
        "produceGeoJsonLines": true})");
    const Json::Value doc = documentOf(output, Place(NaifIdBody(499)), 2459920.5, 2459922.5);
    ASSERT_EQ(doc["occultation"].size(), 1u);
    const Json::Value& o = doc["occultation"][0];
    EXPECT_EQ(membersOf(o), (std::set<std::string>{"type", "duration", "physicalData", "bodies", "events",
                                                   "calendarDate", "visibilityPaths", "visibilityLines"}));
    EXPECT_EQ(o["type"].asString(), "CentralTotalOccultation");
    EXPECT_GT(o["duration"]["partial"].asDouble(), o["duration"]["total"].asDouble());
    // The Earth's ellipsoid of the engine: pck00010's radii (6378.1366 km, 6356.7519 km).
    EXPECT_NEAR(o["physicalData"]["Earth"]["radius"].asDouble(), 6378.1366, 1e-9);
    EXPECT_NEAR(o["physicalData"]["Earth"]["inverseFlattening"].asDouble(), 298.2576, 1e-3);
    EXPECT_NEAR(o["physicalData"]["occultedBody"]["radius"].asDouble(), 3396.19, 1e-9);
    EXPECT_EQ(o["bodies"]["occulting"]["body"].asInt(), 301);
    EXPECT_EQ(o["bodies"]["occulted"]["body"].asInt(), 499);
    // The paths of both shadows and the lines, by kind and then by kind and sky, each a valid map.
    EXPECT_EQ(featureNames(o["visibilityPaths"]), (std::vector<std::string>{"umbra", "penumbra"}));
    const std::vector<std::string> lines = featureNames(o["visibilityLines"]);
    const std::set<std::string> names(lines.begin(), lines.end());
    for (const char* name : {"central", "limitNorth", "limitSouth", "centralNight", "limitNorthDaylight"})
        EXPECT_EQ(names.count(name), 1u) << name;
    for (const std::string& name : lines)
        EXPECT_EQ(name.find("umbra"), std::string::npos) << name;
    if (haveGeoJsonValidator()) {
        EXPECT_EQ(geoJsonValidatorStatus(o["visibilityPaths"], "occultation_paths.json"), 0);
        EXPECT_EQ(geoJsonValidatorStatus(o["visibilityLines"], "occultation_lines.json"), 0);
    }
    EXPECT_EQ(membersOf(o["events"]),
              (std::set<std::string>{"P1", "U1", "C1", "U2", "greatest", "U3", "C2", "U4", "P4"}));
    for (const std::string& name : o["events"].getMemberNames()) {
        const Json::Value& e = o["events"][name];
        EXPECT_EQ(e["location"]["type"].asString(), "Feature") << name;
        EXPECT_TRUE(e["p"].isNull() && e["zenith"].isNull() && e["cuspAngle"].isNull()) << name;
        EXPECT_NEAR(e["UT1-TT"].asDouble(), -69.184, 1e-9) << name;
        // Mars has a magnitude and a defect of illumination; a body without centre-of-figure offsets has
        // no "centerOfFigure" member.
        const Json::Value& mars = e["occultedBody"];
        EXPECT_TRUE(mars["magnitude"].isNumeric()) << name;
        EXPECT_TRUE(mars.isMember("defectIlluminationPositionAngle")) << name;
        EXPECT_FALSE(mars.isMember("centerOfFigure")) << name;
        EXPECT_FALSE(e["Sun"].isMember("defectIlluminationPositionAngle")) << name;
    }
    // Skyfield's geocentric least separation, 0.535 deg = 32.1': the elongation seen from the place of the
    // greatest phase of a central occultation is nearly zero instead.
    EXPECT_LT(o["events"]["greatest"]["bodiesElongation"].asDouble(), 0.1);
    EXPECT_EQ(o["calendarDate"].asString().substr(0, 10), "2022-12-08");

    EXPECT_EQ(printed(doc), printed(documentOf(output, Place(NaifIdBody(499)), 2459920.5, 2459922.5)));
    tablegenerator::StructuredWriter byNumber;
    output.generateobsStructured(occultationEngine(), {}, {ttFromJd(2459920.5), ttFromJd(2459922.5)},
                                 NaifIdBody(499), kGeocentreObserver, occultationModels(), byNumber);
    EXPECT_EQ(printed(byNumber.document), printed(doc));

    // Without the switch, no maps.
    const Json::Value plain = documentOf(loaded(R"({"type": "Occultation", "occulting": "301",
        "produceGeoJsonLines": false})"),
                                         Place(NaifIdBody(499)), 2459920.5, 2459922.5);
    EXPECT_TRUE(plain["occultation"][0]["visibilityPaths"].isNull());
    EXPECT_TRUE(plain["occultation"][0]["visibilityLines"].isNull());

    const Json::Value empty = documentOf(output, Place(NaifIdBody(499)), 2459925.5, 2459926.5);
    EXPECT_TRUE(empty["occultation"].isArray());
    EXPECT_EQ(empty["occultation"].size(), 0u);
}

struct ReferenceCusp {
    double jd, marsPositionAngle_deg, sunPositionAngle_deg;
};
const ReferenceCusp kCusp[] = {
#include "ref/occultation_tables_cusp.out"
};

/// From Skyfield's position angles at a contact: the cusps lie 90 deg either side of the bright limb's
/// middle (towards the Sun); the northern one is the cusp whose position angle is in [-90, 90). The pole
/// of the nearer cusp, and the angle from it to the contact, positive on the dark half.
std::pair<std::string, double> expectedCusp(const ReferenceCusp& c) {
    const auto wrap180 = [](double a) { return std::remainder(a, 360.0); };
    const double fromBright = wrap180(c.marsPositionAngle_deg - c.sunPositionAngle_deg);
    const double cuspA = wrap180(c.sunPositionAngle_deg + 90.0),
                 cuspB = wrap180(c.sunPositionAngle_deg - 90.0);
    const double toA = std::fabs(wrap180(c.marsPositionAngle_deg - cuspA));
    const double toB = std::fabs(wrap180(c.marsPositionAngle_deg - cuspB));
    const double cusp = toA < toB ? cuspA : cuspB;
    const std::string pole = (cusp >= -90.0 && cusp < 90.0) ? "N" : "S";
    return {pole, (std::fabs(fromBright) > 90.0 ? 1.0 : -1.0) * std::min(toA, toB)};
}

// Mars from Paris: no location, the position and zenith angles and a cusp angle at every contact, no lines
// whatever the request says. Just after the full Moon both P1 (east limb) and P4 (west limb) fall near a cusp
// on the dark side: the pole, the sign and the angle (within 0.5 deg: the middle of the bright limb taken
// towards the Sun, the defect of illumination from the sub-solar point) agree with Skyfield's geometry.
TEST(OccultationDocument, MarsFromParis) {
    const OutputOccultation output = loaded(R"({"type": "Occultation", "occulting": "301",
        "produceGeoJsonLines": true})");
    Place site;
    site.value =
        std::get<Pos::Celestiodetic>(Pos(PosCelestiodetic<Radian, Radian, Km>(
                                             PosCelestiodeticRaw<Radian, Radian, Km>(
                                                 2.35 / 57.29577951308232, 48.85 / 57.29577951308232, 0.0),
                                             makeCelestiodeticFramePropertyWGS84()))
                                         .coordinates);
    tablegenerator::StructuredWriter writer;
    output.generateobsStructured(occultationEngine(), {}, {ttFromJd(2459920.5), ttFromJd(2459922.5)},
                                 Place(NaifIdBody(499)), Observer(site, Frame(TrueOfDate{})),
                                 occultationModels(), writer);
    const Json::Value doc = strictParse(printed(writer.document));
    ASSERT_EQ(doc["occultation"].size(), 1u);
    const Json::Value& o = doc["occultation"][0];
    EXPECT_EQ(o["type"].asString(), "ObserverTotalOccultation");
    EXPECT_TRUE(o["visibilityPaths"].isNull() && o["visibilityLines"].isNull());
    for (const std::string& name : o["events"].getMemberNames()) {
        const Json::Value& e = o["events"][name];
        EXPECT_TRUE(e["location"].isNull()) << name;
        EXPECT_GE(e["p"].asDouble(), 0.0) << name;
        EXPECT_LT(e["p"].asDouble(), 360.0) << name;
        EXPECT_TRUE(e["zenith"].isNumeric()) << name;
        const std::string pole = e["cuspAngle"]["pole"].asString();
        EXPECT_TRUE(pole == "N" || pole == "S") << name;
        EXPECT_LE(std::fabs(e["cuspAngle"]["angle"].asDouble()), 90.0) << name;
    }
    for (const auto& [name, reference] : {std::pair{"P1", kCusp[0]}, std::pair{"P4", kCusp[1]}}) {
        const auto [pole, angle] = expectedCusp(reference);
        const Json::Value& cusp = o["events"][name]["cuspAngle"];
        EXPECT_EQ(cusp["pole"].asString(), pole) << name;
        EXPECT_NEAR(cusp["angle"].asDouble(), angle, 0.5) << name;
        // p is counted from the north at Mars (the axis of the fundamental plane), the script's from the
        // north at the Moon's centre, 15' away at declination +25: they differ by about 15' x tan 25 = 0.12
        // deg.
        EXPECT_NEAR(o["events"][name]["p"].asDouble(), reference.marsPositionAngle_deg, 0.2) << name;
    }
}

// Writes the document of Mars on 2022-12-08 over the whole Earth, with its maps, for a look by eye:
// build/tests/tablegenerator/occultation_map_mars.json, drawn by
// tests/astro/solareclipse/ref/plot_solar_eclipse_maps.py once its root member is renamed "solareclipse".
TEST(OccultationDocument, DISABLED_WriteMarsDocumentForTheMap) {
    const OutputOccultation output = loaded(R"({"type": "Occultation", "occulting": "301",
        "produceGeoJsonLines": true})");
    std::ofstream(std::string(ORVEL_BUILD_DIR) + "/occultation_map_mars.json")
        << documentOf(output, Place(NaifIdBody(499)), 2459920.5, 2459922.5);
}

// Hand-made lines: only the nine written kinds with polylines are features, by kind first, then by sky
// class in the order Night, Twilight, Daylight, each name the kind's and the class's joined.
TEST(OccultationDocument, WrittenLinesAndTheirNames) {
    using L = OccultationLineType;
    using S = EclipseShadow;
    using Light = OccultationLineLight;
    const EclipsePolyline piece{
        PosCelestiodetic<Radian, Radian, Km>(PosCelestiodeticRaw<Radian, Radian, Km>(0.1, 0.2, 0.0),
                                             makeCelestiodeticFramePropertyWGS84()),
        PosCelestiodetic<Radian, Radian, Km>(PosCelestiodeticRaw<Radian, Radian, Km>(0.2, 0.3, 0.0),
                                             makeCelestiodeticFramePropertyWGS84())};
    const std::map<OccultationLineKey, std::list<EclipsePolyline>> lines{
        {{S::Umbra, L::central}, {piece}},
        {{S::Umbra, L::limitNorth}, {piece}},              // not a written line of the umbra
        {{S::Penumbra, L::central}, {piece}},              // nor a central line of the penumbra
        {{S::Penumbra, L::beginOccultedRise}, {}},         // no polyline
        {{S::Penumbra, L::beginOccultedRiseSet}, {piece}}, // never written
        {{S::Penumbra, L::limitSouth}, {piece}}};
    const std::map<OccultationLightKey, std::list<EclipsePolyline>> byLight{
        {{S::Umbra, L::central, Light::Daylight}, {piece}},
        {{S::Umbra, L::central, Light::Night}, {piece}},
        {{S::Penumbra, L::limitSouth, Light::Twilight}, {piece}},
        {{S::Penumbra, L::limitSouth, Light::Night}, {}}};
    const Json::Value collection = printedAndParsed(OutputOccultation::generateJsonLines(lines, byLight));
    EXPECT_EQ(collection["type"].asString(), "FeatureCollection");
    EXPECT_EQ(featureNames(collection), (std::vector<std::string>{"central", "limitSouth", "centralNight",
                                                                  "limitSouthTwilight", "centralDaylight"}));
}

// A hand-made partial occultation whose greatest phase has no surface point, with a body that has no
// magnitude: "total" is null, the location null (a Point of NaN coordinates would not be JSON), the
// magnitude null; the document stays strict JSON.
TEST(OccultationDocument, PartialRecordWithoutPlaceOrMagnitude) {
    const OutputOccultation output = loaded(R"({"type": "Occultation", "occulting": "301",
        "produceGeoJsonLines": false})");
    Occultation<JulianDay<TT>, OccultationEventData> o;
    o.type = OccultationType::NonCentralPartialOccultation;
    OccultationEventData data;
    data.location = PosCelestiodetic<Radian, Radian, Km>(
        PosCelestiodeticRaw<Radian, Radian, Km>(std::nan(""), std::nan(""), 0.0),
        makeCelestiodeticFramePropertyWGS84());
    data.ut1MinusTT = ScalarQuantity<double, Second>(-69.184);
    data.bodiesElongation = ScalarQuantity<double, DegreeRaw<8>>(0.25);
    o.events.emplace(EclipseEvent::Greatest, std::make_tuple(ttFromJd(2459921.5), data));
    o.durations.penumbral = ScalarQuantity<double, Minute>(12.5);
    o.physicalData = {ScalarQuantity<double, Km>(0.0), ScalarQuantity<double, Km>(1737.4),
                      ScalarQuantity<double, Km>(6378.137), 1.0 / 298.257223563};
    const ConfigWriter object = output.generateJsonOccultation({}, Place(NaifIdBody(499)), o, std::nullopt,
                                                               occultationEngine(), occultationModels());
    const Json::Value parsed = strictParse(textOf(object));
    EXPECT_TRUE(parsed["duration"]["total"].isNull());
    EXPECT_DOUBLE_EQ(parsed["duration"]["partial"].asDouble(), 12.5);
    EXPECT_TRUE(parsed["events"]["greatest"]["location"].isNull());
    EXPECT_TRUE(parsed["events"]["greatest"]["occultedBody"]["magnitude"].isNull());
    EXPECT_NEAR(parsed["events"]["greatest"]["bodiesElongation"].asDouble(), 15.0, 1e-9); // arcmin
}

// A local record whose occulting body has no defect of illumination (the Sun occulting a planet, say): the
// cusp angle is null, not a failure; the magnitude is null too when none is known.
TEST(OccultationDocument, LocalRecordWithoutCuspAngle) {
    const OutputOccultation output = loaded(R"({"type": "Occultation", "occulting": "10",
        "produceGeoJsonLines": true})");
    Occultation<JulianDay<TT>, OccultationEventDataLocal> o;
    o.type = OccultationType::ObserverPartialOccultation;
    OccultationEventDataLocal data;
    data.ut1MinusTT = ScalarQuantity<double, Second>(-69.184);
    data.positionAngle = ScalarQuantity<double, DegreeRaw<8>>(45.0);
    data.zenithAngle = ScalarQuantity<double, DegreeRaw<8>>(300.0);
    o.events.emplace(EclipseEvent::Greatest, std::make_tuple(ttFromJd(2459921.5), data));
    o.physicalData = {ScalarQuantity<double, Km>(2439.7), ScalarQuantity<double, Km>(696000.0),
                      ScalarQuantity<double, Km>(6378.137), 1.0 / 298.257223563};
    const Json::Value parsed = strictParse(textOf(output.generateJsonOccultation(
        {}, Place(NaifIdBody(199)), o, occultationEngine(), occultationModels())));
    const Json::Value& e = parsed["events"]["greatest"];
    EXPECT_TRUE(e["cuspAngle"].isNull());
    EXPECT_TRUE(e["location"].isNull());
    EXPECT_DOUBLE_EQ(e["p"].asDouble(), 45.0);
    EXPECT_DOUBLE_EQ(e["zenith"].asDouble(), 300.0);
    EXPECT_TRUE(parsed["duration"]["total"].isNull());
    EXPECT_TRUE(parsed["visibilityPaths"].isNull() && parsed["visibilityLines"].isNull());
}

} // namespace
} // namespace orvel::test
