// The position and quantity table kinds: their columns and defaults, the
// targets they take and the messages of their refusals, through the registry
// and through whole requests on DE405.

#include "PositionTablesSupport.h"
#include "TableTestSupport.h"

#include "orvel/config/ConfigReader.h"
#include "orvel/config/ConfigWriter.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/tablegenerator/TableGeneratorFactory.h"
#include "orvel/tablegenerator/positions/OutputAngularAxis.h"
#include "orvel/tablegenerator/positions/OutputElongation.h"
#include "orvel/tablegenerator/positions/OutputPosHaDec.h"

#include "config/ReaderOf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace orvel::test {
namespace {

using tablegenerator::OutputBase;
using tablegenerator::TableGeneratorFactory;

// Makes one output the way a request's "output" element is read: "type" picks the creator in the
// registry, then the new object loads its own keys from the same reader. Nothing is caught here,
// so a refusal thrown while loading reaches the caller, which is what ReadingErrors compares.
std::shared_ptr<OutputBase> makeOutput(const std::string& element) {
    ConfigReader reader = readerOf({element.c_str()});
    const ConfigReader typeReader = reader;
    std::string key;
    reader.get("type", key);
    // The factory is a temporary that lives until the end of this statement, so its map is still
    // there while the creator runs. A key that is not registered makes at() throw
    // std::out_of_range instead of giving an empty creator.
    std::shared_ptr<OutputBase> output = TableGeneratorFactory().creators.at(key)();
    output->loadConfig(reader);
    return output;
}

// Pins the column names, units and printf-like formats that a type has once loaded, mostly from
// its defaults. They are compared exactly, trailing spaces included, so a change of one blank in a
// default format fails here.
TEST(PositionTables, ColumnsUnitsAndFormatsByKey) {
    struct Row {
        const char* element;
        std::vector<std::string> names, units, formats;
    };
    const std::string lon = "%3dd %2dm %5.2fs    ", lat = "%+4dd %2dm %5.2fs", p = " %.03fN";
    // A column's name does not always follow from its type: Constellation gives "Phenomena", and
    // PosDiffDeltaLonLat gives names starting with "PosDiffDelta", the prefix that column() needs
    // in the last test. The second PosCartesian and LightTime rows show that another unit changes
    // the units but leaves the default formats as they were.
    const std::vector<Row> rows = {
        {R"({"type": "PosLonLatDist"})",
         {"PosLonLatDist-Longitude", "PosLonLatDist-Latitude", "PosLonLatDist-Distance"},
         {"DMS360", "DMS180", "Km"},
         {lon, "%+4dd %2dm %5.2fs    ", "%30.16fN"}},
        {R"({"type": "PosLonLat"})",
         {"PosLonLat-Longitude", "PosLonLat-Latitude"},
         {"DMS360", "DMS180"},
         {lon, lat}},
        {R"({"type": "PosAzEl"})",
         {"PosAzEl-Azimuth", "PosAzEl-Elevation"},
         {"DMS360", "DMS180"},
         {lon, lat}},
        {R"({"type": "PosCartesian"})",
         {"PosCartesian-X", "PosCartesian-Y", "PosCartesian-Z"},
         {"Km", "Km", "Km"},
         {"%18.8fN", "   %18.8fN", "    %18.8fN"}},
        {R"({"type": "PosCartesian", "unit": ["AU", "AU", "AU"]})",
         {"PosCartesian-X", "PosCartesian-Y", "PosCartesian-Z"},
         {"AU", "AU", "AU"},
         {"%18.8fN", "   %18.8fN", "    %18.8fN"}},
        {R"({"type": "PosHaDec", "origin": "ZeroMeridian"})",
         {"PosHaDec-HourAngle", "PosLhaDec-Declination"},
         {"HMS24", "DMS180"},
         {"%3dh %2dm %5.2fs    ", lat}},
        {R"({"type": "PosPlaneCartesian", "reference": 10})",
         {"PosPlaneCartesian-X", "PosPlaneCartesian-Y"},
         {"Arcsec", "Arcsec"},
         {p, p}},
        {R"({"type": "PosPlaneDistAz", "reference": 10})",
         {"PosPlaneDistAz-Distance", "PosPlaneDistAz-Azimuth"},
         {"Arcsec", "Deg"},
         {p, p}},
        {R"({"type": "PosDiffDeltaLonLat", "reference": 10})",
         {"PosDiffDelta-Longitude", "PosDiffDelta-Latitude"},
         {"Arcsec", "Arcsec"},
         {p, p}},
        {R"({"type": "Elongation", "reference": 10})", {"Elongation"}, {"Deg"}, {"%11.6fN"}},
        {R"({"type": "DirectionOfElongation", "reference": 10})",
         {"DirectionOfElongation"},
         {"String"},
         {"%s"}},
        {R"({"type": "Constellation"})", {"Phenomena"}, {"String"}, {"%s"}},
        {R"({"type": "SubSolarPointCelestiodetic"})",
         {"SubSolarPointCelestiodetic-Longitude", "SubSolarPointCelestiodetic-Latitude",
          "SubSolarPointCelestiodetic-Distance"},
         {"DMS360", "DMS180", "Km"},
         {lon, lat, ""}},
        {R"({"type": "SubObserverPointPlanetocentric"})",
         {"SubObserverPointPlanetocentric-Longitude", "SubObserverPointPlanetocentric-Latitude"},
         {"DMS360", "DMS180"},
         {lon, lat}},
        {R"({"type": "AirMass"})", {"AirMass"}, {"Scalar"}, {"%14.2fN"}},
        {R"({"type": "Magnitude"})", {"Magnitude"}, {"Scalar"}, {"%14.2fN"}},
        {R"({"type": "IlluminatedFraction"})", {"IlluminatedFraction"}, {"Scalar"}, {"%14.2fN"}},
        {R"({"type": "LightTime"})", {"LightTime"}, {"Second"}, {"%11.4fN"}},
        {R"({"type": "LightTime", "unit": ["Minute"]})", {"LightTime"}, {"Minute"}, {"%11.4fN"}},
    };
    for (const Row& row : rows) {
        // The three checks below are shared by all rows, so the trace is what tells which element
        // failed.
        SCOPED_TRACE(row.element);
        const std::shared_ptr<OutputBase> output = makeOutput(row.element);
        EXPECT_EQ(output->getNames(), row.names);
        EXPECT_EQ(output->getUnits(), row.units);
        EXPECT_EQ(output->getFormats(), row.formats);
    }
    // Every one-quantity key is one angle column named after itself.
    for (const char* key :
         {"EarthRotationAngle", "GreenwichMeanSiderealTime", "GreenwichApparentSiderealTime",
          "EquationOfTheEquinoxes", "EquationOfTheOrigins", "LocalApparentSiderealTime", "AngularRadius",
          "AngularDiameter", "EquatorialHorizontalParallax", "NorthPolePositionAngle",
          "SubSolarPointPositionAngle", "DefectIlluminationPositionAngle", "ZenithDistance",
          "ParallacticAngle", "EquationOfTime"}) {
        SCOPED_TRACE(key);
        const std::shared_ptr<OutputBase> output = makeOutput(std::string(R"({"type": ")") + key + "\"}");
        EXPECT_EQ(output->getNames(), std::vector<std::string>{key});
        EXPECT_EQ(output->getUnits(), std::vector<std::string>{"Deg"});
        EXPECT_EQ(output->getFormats(), std::vector<std::string>{"%11.6fN"});
    }
}

// These refusals come from creating and loading an output, before any engine, target or date is
// involved. The messages are compared in full; anyErrorOf gives "no exception" when nothing was
// thrown.
TEST(PositionTables, ReadingErrors) {
    struct Row {
        const char* element;
        const char* message;
    };
    // The third row asks for two equal units, so the rule on units cannot be what refuses it and
    // the missing 'reference' shows. The values 'localMeridian' and 'polar' differ from accepted
    // ones only in the case of a letter: the values are case-sensitive.
    const Row rows[] = {
        {R"({"type": "PosCartesian", "unit": ["AU", "AU", "Km"]})",
         "The three units of the output 'PosCartesian' should be the same."},
        {R"({"type": "PosPlaneCartesian", "reference": 10, "unit": ["Arcsec", "Deg"]})",
         "The two units of the output 'PosPlaneCartesian' should be the same."},
        {R"({"type": "PosPlaneCartesian", "unit": ["Deg", "Deg"]})",
         "ConfigReader::get(): missing key 'reference'"},
        {R"({"type": "Elongation"})", "ConfigReader::get(): missing key 'reference'"},
        {R"({"type": "PosHaDec"})", "ConfigReader::get(): missing key 'origin'"},
        {R"({"type": "PosHaDec", "origin": "localMeridian"})",
         "Possible values for 'origin' are : [ 'LocalMeridian', 'ZeroMeridian' ]"},
        {R"({"type": "AngularRadius", "axis": "polar"})",
         "The value of the key 'axis' for the type: AngularRadius, is unknown. Possible value are [ "
         "'Equatorial', "
         "'MajorEllipsis', 'MinorEllipsis', 'Polar' ]"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.element);
        EXPECT_EQ(anyErrorOf([&] { makeOutput(row.element); }), row.message);
    }
    // "TenMm" has no default format: refused without "format", accepted with one.
    const std::string tenMm =
        anyErrorOf([] { makeOutput(R"({"type": "PosLonLatDist", "unit": ["Deg", "Deg", "TenMm"]})"); });
    // rfind from position 0 can only match at the start, so this is a prefix test. The list of
    // possible units after the prefix is left open, and the whole message is printed on failure.
    EXPECT_EQ(tenMm.rfind("Unknown unit 'TenMm'. Possible values : [ ", 0), 0u) << tenMm;
    // The three units are the same, so the rule on equal units is met and only the lack of a
    // default format could stop the loading.
    EXPECT_EQ(anyErrorOf([] {
                  makeOutput(R"({"type": "PosCartesian", "unit": ["TenMm", "TenMm", "TenMm"],
                                 "format": ["%8.3fN", "%8.3fN", "%8.3fN"]})");
              }),
              "no exception");
}

// Loads an output, saves it and looks for its keys in the writer's text. Each search includes the
// blanks around the colon, so it also depends on how ConfigWriter lays out a pair; other saved
// keys may stand around it without failing the test.
TEST(PositionTables, SavedKeysReadBack) {
    const auto axis = makeOutput(R"({"type": "AngularDiameter", "axis": "MajorEllipsis", "ring": ""})");
    ConfigWriter writer;
    axis->saveConfig(writer);
    std::ostringstream out;
    out << writer;
    const std::string text = out.str();
    EXPECT_NE(text.find("\"axis\" : \"MajorEllipsis\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"ring\" : \"\""), std::string::npos) << text;
    ConfigWriter hadec;
    makeOutput(R"({"type": "PosHaDec", "origin": "LocalMeridian"})")->saveConfig(hadec);
    std::ostringstream saved;
    saved << hadec;
    EXPECT_NE(saved.str().find("\"origin\" : \"LocalMeridian\""), std::string::npos) << saved.str();
}

// The elements of a JSON array without its brackets: request() and requestModels() each add their
// own. A comma after the last name would break both.
const std::string kModels = R"("Aberration-LightTime-Newton", "TimeScale-GeocentricTTmTDB-SOFA",
    "OrientationBody-Collection", "TimeScale-UT1mTT-noUT1mUTC", "TimeScale-TAImUTC-SOFA",
    "EquationOfTime-Hughes1989", "SubObserverPoint-Center", "SubSolarPoint-Center", "AirMass-Pickering2002",
    "Aberration-LightDeflection-Relativity1", "Aberration-ProperDirection-Relativity1", "Refraction-Radau")";
// Two rows one day apart, 8 and 9 April 2024 at 0h TT: countStep is the number of rows, not of
// intervals, as the eight rows of the last test also show.
const std::string kTwoDates =
    R"("startDate": {"value": "2024-04-08T00:00:00", "unit": "Iso8601", "timescale": "TT"},
    "step": {"value": 1, "unit": "Day"}, "countStep": 2)";
// Location fragments end with a comma because request() writes the "output" key directly after
// them. An empty location leaves the observer and frame out altogether.
const std::string kGeocentre = R"("frame": "GCRF", "observer": 399, )";
const std::string kParis = R"("frame": "LocalCelestiodeticENU", "observer": {"body": 399, "longitude": "2.35",
    "latitude": "48.85", "altitude": "35", "celestiodeticFrame": "WGS84"}, )";

// The observer of kGeocentre as an object, for the tests that call an output directly and not
// through a request.
Observer geocentre() {
    return Observer(NaifIdBody(399), Frame(GCRF{}));
}

/// The models of kModels as the table computation gives them.
const AppliedModel& requestModels() {
    // Built on first use from the same text as the requests, so both roads always apply the same
    // models. The engine's own static is complete before this one is, so at exit it is destroyed
    // after these models.
    static const AppliedModel models = [] {
        std::vector<std::string> names;
        const Json::Value list = parseJson("[" + kModels + "]");
        for (const Json::Value& name : list)
            names.push_back(name.asString());
        return AppliedModel(de405Engine().getModels(names));
    }();
    return models;
}

/// What computing an output element with no row dates throws (a request always has some).
std::string errorWithoutDates(const std::string& element, const Place& target, const Observer& observer) {
    // Returns "no exception" only if the output accepts the target and observer and leaves one
    // result without values. With no row to compute, a message from here comes from a check that
    // does not depend on a row.
    return anyErrorOf([&] {
        const std::shared_ptr<OutputBase> output = makeOutput(element);
        tablegenerator::VectorResultComputation result;
        output->vcomputeobs(de405Engine(), {}, {tt(2451545.0), tt(2451545.0)}, target, observer,
                            requestModels(), result);
        // A result of the wrong shape is turned into an error text, so the caller's single
        // comparison covers it too. Results are not counted by column: PosHaDec has two columns
        // and still passes with one result.
        if (result.results.size() != 1 || !result.results[0].values.empty())
            throw std::runtime_error("not one empty column");
    });
}

// Runs a whole request and gives the message of its failure, or "no exception". Errors of reading,
// of choosing the target and of computing all come out here alike; the table itself is dropped.
std::string errorOf(const std::string& target, const std::string& location, const std::string& output,
                    const std::string& dates = kTwoDates) {
    return anyErrorOf([&] { tableText(request(kModels, dates, target, location, output)); });
}

// Which targets each kind accepts: none, a body, a place that is not a body (an observatory code), a star.
TEST(PositionTables, TargetsAcceptedAndRefused) {
    const std::string body = R"("id": [301], )", star = R"("starid": ["HIP-32349"], )";
    const auto observer = [](const char* key) {
        return std::string("type '") + key + "' should be related to an observer";
    };
    const auto notStar = [](const char* key) {
        return std::string("type '") + key + "' should be not have a star as target";
    };
    // needsTarget tells whether the kind fails when the request names neither target nor observer;
    // bodyOnly tells whether it refuses a star. The two are independent: EarthRotationAngle needs
    // no target, yet refuses a star when given one.
    struct Row {
        const char* output;
        const char* key;
        bool needsTarget, bodyOnly;
    };
    const Row rows[] = {
        {R"({"type": "PosLonLatDist"})", "PosLonLatDist", true, true},
        {R"({"type": "PosCartesian"})", "PosCartesian", true, true},
        {R"({"type": "PosLonLat"})", "PosLonLat", true, false},
        {R"({"type": "PosAzEl"})", "PosAzEl", true, false},
        {R"({"type": "PosPlaneDistAz", "reference": 10})", "PosPlaneDistAz", true, true},
        {R"({"type": "PosDiffDeltaLonLat", "reference": 10})", "PosDiffDeltaLonLat", true, true},
        {R"({"type": "DirectionOfElongation", "reference": 10})", "DirectionOfElongation", true, true},
        {R"({"type": "Elongation", "reference": 10})", "Elongation", true, false},
        {R"({"type": "Constellation"})", "Constellation", true, false},
        {R"({"type": "SubObserverPointPlanetographic"})", "SubObserverPointPlanetographic", true, true},
        {R"({"type": "LightTime"})", "LightTime", true, true},
        {R"({"type": "EquatorialHorizontalParallax"})", "EquatorialHorizontalParallax", true, true},
        {R"({"type": "ZenithDistance"})", "ZenithDistance", true, false},
        {R"({"type": "LocalApparentSiderealTime"})", "LocalApparentSiderealTime", true, false},
        {R"({"type": "Phase"})", "Phase", true, true},
        {R"({"type": "AngularDistanceFromCenterToTerminator"})", "AngularDistanceFromCenterToTerminator",
         true, true},
        {R"({"type": "IlluminatedFraction"})", "IlluminatedFraction", true, false},
        {R"({"type": "Magnitude"})", "Magnitude", true, false},
        {R"({"type": "EarthRotationAngle"})", "EarthRotationAngle", false, true},
        {R"({"type": "EquationOfTheOrigins"})", "EquationOfTheOrigins", false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.output);
        // Both fragments are empty, so the table has no target and no location. Phase then answers
        // "type 'Phase' should be related to an observer", while EarthRotationAngle is computed.
        EXPECT_EQ(errorOf("", "", row.output), row.needsTarget ? observer(row.key) : "no exception");
        // Star targets compute once the star catalogues exist; the body-only kinds refuse them before any
        // date.
        if (row.bodyOnly) {
            EXPECT_EQ(errorOf(star, kGeocentre, row.output), notStar(row.key));
        }
    }
    // A kind that needs no target still accepts a body, so it can share a table with kinds that do
    // need one.
    EXPECT_EQ(errorOf(body, kGeocentre, R"({"type": "EarthRotationAngle"})"), "no exception");
    // The illuminated fraction converts its place to a body itself; a star's magnitude waits for the
    // star catalogues.
    EXPECT_EQ(errorOf(star, kGeocentre, R"({"type": "IlluminatedFraction"})"),
              "The place HIP-32349 is not a body");
    EXPECT_EQ(errorOf(star, kGeocentre, R"({"type": "Magnitude"})"),
              "No available provider  (DataManager::getProvider)");
    // The Sun is a body, so it passes the check on stars and is refused by a rule of its own.
    // IlluminatedFraction belongs here although its row above is not bodyOnly.
    for (const char* key : {"Phase", "AngularDistanceFromCenterToTerminator",
                            "AngularDistanceFromTerminatorToDarkLimb", "IlluminatedFraction"})
        EXPECT_EQ(errorOf(R"("id": [10], )", kGeocentre, std::string(R"({"type": ")") + key + "\"}"),
                  "Phase of the Sun is not computable")
            << key;
    // Earth is refused with no date given, so the check on the target stands before the rows; the
    // request below shows the Sun, 10, going through with dates.
    EXPECT_EQ(errorWithoutDates(R"({"type": "EquationOfTime"})", NaifIdBody(399), geocentre()),
              "type 'EquationOfTime' requires the 'id' 10, but provided 'id' is (399)");
    EXPECT_EQ(errorOf(R"("id": [10], )", kGeocentre, R"({"type": "EquationOfTime"})"), "no exception");
    EXPECT_EQ(errorWithoutDates(R"({"type": "Constellation"})", NaifIdBody(301),
                                Observer(NaifIdBody(499), Frame(GCRF{}))),
              "The observer for the position of a body in a constellation should be 399 (Earth)");
    // 'MajorEllipsis' is an accepted value of 'axis' when the output is loaded, as
    // SavedKeysReadBack shows, so this refusal only comes once the target is the Moon itself.
    EXPECT_EQ(errorOf(body, kGeocentre, R"({"type": "AngularRadius", "axis": "MajorEllipsis"})"),
              "Axis of a target should be the equatorial or polar axis");
    EXPECT_EQ(
        errorOf(body, kGeocentre, R"({"type": "PosLonLat", "unit": ["Km", "DMS180"]})"),
        "Unit Km is not in the list Rad, Deg, Deg360, Deg180, Arcmin, Arcsec, DMS360, DMS180, HMS, HMS24, "
        "HMS12, HM, HM12, HM24, DM360, DM180, Hour, Hour24, Second");
    // LocalMeridian needs the observer's site, but a table without dates never reads it.
    const std::string local = R"({"type": "PosHaDec", "origin": "LocalMeridian"})";
    EXPECT_EQ(errorOf(body, R"("frame": "BodyFixed", "observer": 399, )", local),
              "The observer should have a celestiodetic position");
    EXPECT_EQ(errorWithoutDates(local, NaifIdBody(301), Observer(NaifIdBody(399), Frame(BodyFixed{}))),
              "no exception");
    // An empty sub-point table does not fail on its converted-origin missing cell.
    EXPECT_EQ(errorWithoutDates(R"({"type": "SubSolarPointPlanetographic"})", NaifIdBody(499), geocentre()),
              "no exception");
}

// The requests give their own short model list in place of kModels. It lacks all four families at
// once, so each row also pins which missing family its kind reports.
TEST(PositionTables, MissingModelsNameTheirFamily) {
    const std::string body = R"("id": [499], )";
    for (const auto& [output, family] : std::vector<std::pair<std::string, std::string>>{
             {R"({"type": "SubObserverPointCelestiodetic"})", "SubObserverPoint"},
             {R"({"type": "SubSolarPointPlanetocentric"})", "SubSolarPoint"},
             {R"({"type": "LightTime"})", "Aberration-LightTime"},
             {R"({"type": "AirMass"})", "AirMass"}}) {
        SCOPED_TRACE(output);
        const std::string text = request(
            R"("TimeScale-GeocentricTTmTDB-SOFA", "OrientationBody-Collection", "TimeScale-UT1mTT-noUT1mUTC")",
            kTwoDates, body, kParis, output);
        EXPECT_EQ(anyErrorOf([&] { tableText(text); }), "A " + family + " model should be provided.");
    }
}

// The air mass is Pickering's (2002) formula at the apparent (refracted) elevation that the zenith
// distance of the same observer shows; plain numbers are never converted: in "Deg" it prints the same
// numbers as in "Scalar".
TEST(PositionTables, AirMassOfTheZenithDistance) {
    // Twelve hourly rows of the Sun from Paris, starting at 6h TT. Both outputs stand in one part,
    // so row i of each column has the same date and observer. Twelve decimals are printed because
    // the values are parsed back from text and compared to 1e-9 of their size.
    const auto run = [](const char* unit) {
        return table(
            request(kModels,
                    R"("startDate": {"value": "2024-04-08T06:00:00", "unit": "Iso8601", "timescale": "TT"},
                                "step": {"value": 1, "unit": "Hour"}, "countStep": 12)",
                    R"("id": [10], )", kParis,
                    std::string(R"({"type": "AirMass", "unit": [")") + unit +
                        R"("], "format": ["%.12fN"]}, {"type": "ZenithDistance", "format": ["%.12fN"]})"));
    };
    const Json::Value t = run("Scalar");
    const std::vector<double> airMass = column(t, "AirMass"), zd_deg = column(t, "ZenithDistance");
    int aboveHorizon = 0;
    for (std::size_t i = 0; i < airMass.size(); ++i) {
        const double h_deg = 90.0 - zd_deg[i];
        // Rows with the Sun below 1 deg are not compared. This also matters for reading: column()
        // uses strtod, which turns a cell that is not a number into 0 without any error.
        if (h_deg < 1.0)
            continue;
        ++aboveHorizon;
        // The elevation goes into the fraction in degrees and only the corrected angle is turned
        // into radians. At 30 deg, 30^1.1 is about 42.15, the correction 244/2146 is about 0.114
        // deg, and 1/sin(30.114 deg) gives about 1.993, against 2 without it.
        const double wanted =
            1.0 / std::sin((h_deg + 244.0 / (165.0 + 47.0 * std::pow(h_deg, 1.1))) * 0.017453292519943295);
        EXPECT_NEAR(airMass[i], wanted, 1e-9 * wanted) << i;
    }
    // Guards against a loop that skipped nearly everything: at least seven of the twelve rows must
    // have been compared.
    EXPECT_GT(aboveHorizon, 6);
    // Exact equality of doubles is fair here, since equal printed texts parse to equal numbers; a
    // conversion from radians to degrees would show as a factor of about 57.3.
    EXPECT_EQ(column(run("Deg"), "AirMass"), airMass);
}

// The angular-axis table reads its axis and ring from the object computed: a copy computes with its own
// keys after the table it was copied from is gone.
TEST(PositionTables, AngularAxisCopyUsesItsOwnKeys) {
    Orvel& engine = de405Engine();
    const AppliedModel models(
        engine.getModels({"Aberration-LightTime-Newton", "TimeScale-GeocentricTTmTDB-SOFA",
                          "OrientationBody-Collection", "SubObserverPoint-Center"}));
    const std::vector<JulianDay<TT>> dates{tt(2460408.5)};
    const Observer geocentre(NaifIdBody(399), Frame(GCRF{}));
    // Computes a single date and reads its only angle in radians. at() throws if no value was
    // produced, and std::get throws if the cell holds something other than an Angle, so a missing
    // cell cannot pass for a radius.
    const auto radius = [&](const tablegenerator::OutputAngularAxis& output) {
        tablegenerator::VectorResultComputation result;
        output.vcomputeobs(engine, dates, {dates[0], dates[0]}, NaifIdBody(599), geocentre, models, result);
        return std::get<Angle>(result.results.at(0).values.at(0)).convertTo(Unit::Id::Rad).operator double();
    };
    // The cast to the concrete class is needed so that the copy below is a complete
    // OutputAngularAxis with its axis and ring, not just the base part.
    auto polar = std::dynamic_pointer_cast<tablegenerator::OutputAngularAxis>(
        makeOutput(R"({"type": "AngularRadius", "axis": "Polar"})"));
    const tablegenerator::OutputAngularAxis copy = *polar;
    // The order matters: the original is computed, then freed, and only then is the copy computed.
    // With the reset after the last comparison, a copy that still read its keys from the original
    // would go unnoticed.
    const double polarRadius = radius(*polar);
    polar.reset();
    EXPECT_EQ(radius(copy), polarRadius);
    auto equatorial = std::dynamic_pointer_cast<tablegenerator::OutputAngularAxis>(
        makeOutput(R"({"type": "AngularRadius"})"));
    // Shows that the axis reaches the result at all: an output that ignored the key would satisfy
    // the equality above just as well.
    EXPECT_GT(radius(*equatorial), polarRadius); // Jupiter is flattened by about 1/15
}

// A table never configured has no origin: it fails with its message instead of reading an unset value.
TEST(PositionTables, UnconfiguredHourAngleOriginFails) {
    // Constructed directly because makeOutput would already refuse the missing 'origin' while
    // loading. Dates and models are empty as well, so the expected message also shows that the
    // origin is checked before either is needed.
    const tablegenerator::OutputPosHaDec hadec;
    tablegenerator::VectorResultComputation result;
    const std::vector<JulianDay<TT>> none;
    const AppliedModel models;
    EXPECT_EQ(anyErrorOf([&] {
                  hadec.vcomputeobs(de405Engine(), none, {tt(2451545.0), tt(2451545.0)},
                                    Place(NaifIdBody(10)), Observer(NaifIdBody(399), Frame(BodyFixed{})),
                                    models, result);
              }),
              "Unknown origin value in OutputPosHaDec::vcomputeobs");
    // The failure leaves the caller's result untouched, with no half-made column in it.
    EXPECT_TRUE(result.results.empty());
}

TEST(PositionTables, DirectionOfElongationOfADifference) {
    constexpr double kDeg = 0.017453292519943295;
    // The difference is first brought into [-180, 180) deg; zero and above is east, below zero is
    // west. So 359 becomes -1 and is west, -359 becomes 1 and is east, and 180 becomes -180 and is
    // west like -180 itself, while 179.9 stays east.
    const struct {
        double difference_deg;
        const char* text;
    } rows[] = {{0.0, "EastElongation"},   {10.0, "EastElongation"},   {-10.0, "WestElongation"},
                {180.0, "WestElongation"}, {-180.0, "WestElongation"}, {-359.0, "EastElongation"},
                {359.0, "WestElongation"}, {179.9, "EastElongation"}};
    for (const auto& row : rows)
        EXPECT_EQ(tablegenerator::directionOfElongation(row.difference_deg * kDeg), row.text)
            << row.difference_deg;
    // No side for a difference that is not a number: the column's missing cell.
    EXPECT_EQ(tablegenerator::directionOfElongation(std::numeric_limits<double>::quiet_NaN()), "...");
}

} // namespace
} // namespace orvel::test

namespace orvel::test {
namespace {

// Longitudes of date lie in (-180, 180] deg: Mercury a few degrees west of the Sun while the Sun has
// crossed 12h of right ascension and Mercury not yet (2024-09-23 to 25) gives a plain difference near
// +355 deg, kept as it is; the side of the elongation reduces it and stays "WestElongation".
TEST(PositionTables, LongitudeDifferenceAcrossTheWrapIsKept) {
    const std::string models = R"("Aberration-LightTime-Newton", "Aberration-LightDeflection-Relativity1",
        "Aberration-ProperDirection-Relativity1", "TimeScale-GeocentricTTmTDB-SOFA", "OrientationBody-Earth-IAU2006A",
        "TimeScale-UT1mTT-noUT1mUTC")";
    const Json::Value t = table(request(
        models, R"("startDate": {"value": "2024-09-19T00:00:00", "unit": "Iso8601", "timescale": "TT"},
                                 "step": {"value": 1, "unit": "Day"}, "countStep": 8)",
        R"("id": [1], )", R"("frame": "TrueOfDate", "observer": 399, )",
        R"({"type": "PosDiffDeltaLonLat", "reference": 10, "unit": ["Deg", "Deg"], "format": ["%.9fN", "%.9fN"]},
                         {"type": "DirectionOfElongation", "reference": 10})"));
    const std::vector<double> difference = column(t, "PosDiffDelta-Longitude");
    // One flag per row from 19 to 26 September: indices 4 to 6 are the 23rd to the 25th. With the
    // Sun at -179 deg and Mercury still at 176, the plain difference is 355; on the 26th both are
    // past the wrap and it is small again.
    const std::vector<bool> wrapped = {false, false, false, false, true, true, true, false};
    // Has to stop the test on failure, because the loop uses one index for both vectors.
    ASSERT_EQ(difference.size(), wrapped.size());
    for (std::size_t i = 0; i < difference.size(); ++i) {
        // Takes the whole turn off the flagged rows only, so 355 becomes -5. If the table began to
        // reduce the difference itself, those rows would land near -365 and fail the lower bound.
        const double reduced = wrapped[i] ? difference[i] - 360.0 : difference[i];
        EXPECT_GT(reduced, -10.0) << i;
        EXPECT_LT(reduced, -2.0) << i;
        if (i > 0) { // Mercury closes on the Sun by about 0.8 deg a day
            // The previous row needs the same correction with its own flag; otherwise the step
            // into the 23rd would look like about 360.8 deg instead of 0.8.
            const double previous = wrapped[i - 1] ? difference[i - 1] - 360.0 : difference[i - 1];
            EXPECT_NEAR(reduced - previous, 0.8, 0.1) << i;
        }
    }
    // This includes the three wrapped rows, where the plain difference is positive and would mean
    // east if the side were taken from its sign without reduction.
    for (const std::string& side : columnTexts(t, "DirectionOfElongation"))
        EXPECT_EQ(side, "WestElongation");
}

} // namespace
} // namespace orvel::test
