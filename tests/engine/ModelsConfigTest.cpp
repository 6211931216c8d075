// The built-in versions against the published table of their sections.

#include "orvel/engine/ModelsConfig.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "EngineTestUtils.h"
#include "orvel/engine/Orvel.h"

namespace orvel {
namespace {

using test::parseJson;
using test::toJson;

// First version holding the section: 0 = 2019.0, 1 = 2020.0, 2 = 2021.0, 3 = 2022.0.
struct Section {
    // Model key under which the section stands in a version's document. Keys must be unique in the
    // table, since the test gathers them in a set and a repeated row would go unnoticed.
    const char* key;
    const char* json;
    // Index into kVersions of the first version with the section. A section stays in the later
    // versions: a row with 2 is expected in 2021.0 and 2022.0, but not in 2019.0 or 2020.0.
    int since;
};

// The table is built on the first call and shared by later ones. Row order carries no meaning,
// because the keys end up in a set. The values stay JSON text until the comparison parses them.
const std::vector<Section>& sections() {
    static const std::vector<Section> table = {
        {"Aberration-LightTime-Newton", R"({"maxIteration": 4, "tolerance": 1E-20})", 0},
        {"Aberration-ProperDirection-Relativity1", "{}", 0},
        {"Aberration-LightDeflection-Relativity1", "{}", 0},
        {"TimeScale-GeocentricTTmTDB-Zero", "{}", 0},
        {"TimeScale-GeocentricTTmTDB-SOFA", "{}", 0},
        {"TimeScale-GeocentricTTmTDB-Calcephprovider", "{}", 0},
        {"TimeScale-TAImUTC-SOFA", "{}", 0},
        {"TimeScale-UT1mTT-noUT1mUTC", "{}", 0},
        {"OrientationBody-Earth-IAU2000A", R"({"celestialPoleOffset": false, "polarMotion": false})", 0},
        {"OrientationBody-Earth-IAU2000B", R"({"celestialPoleOffset": false, "polarMotion": false})", 0},
        {"OrientationBody-Earth-IAU2006A", R"({"celestialPoleOffset": false, "polarMotion": false})", 0},
        {"OrientationBody-Calcephprovider", "{}", 0},
        {"OrientationBody-Collection",
         R"({"list": [{"body": [399], "model": "OrientationBody-Earth-IAU2006A"}],
             "default": "OrientationBody-Calcephprovider"})",
         0},
        {"Magnitude-AstronomicalAlmanac-2013", "{}", 0},
        {"Refraction-Radau", R"({"maxIteration": 10, "tolerance": 1E0})", 0},
        {"EquationOfTime-Hughes1989", "{}", 0},
        {"Transit-SearchZero", "{}", 0},
        {"RiseSet-SearchZero", "{}", 0},
        {"SubObserverPoint-Center", "{}", 0},
        {"SubSolarPoint-Center", "{}", 0},
        {"TimeScale-UT1mTT-EOPUT1mUTC", "{}", 0},
        {"TimeScale-UT1mTT-EOPUT1mUTCSplineLongTerm", "{}", 0},
        {"Magnitude-Mallama-2018", "{}", 0},
        {"SubObserverPoint-Surface", R"({"maxIteration": 3, "tolerance": 1E-20})", 0},
        {"Magnitude-Calcephprovider",
         R"({"equationH": ["BODY{id}_MAG_H"], "equationMeanOpposition": ["BODY{id}_MAG_MO"],
             "equationSumTerms": ["BODY{id}_MAG_COMET_M1"], "equationHG": ["BODY{id}_MAG_HG"]})",
         0},
        {"SolarEclipse-VEXA2021-CenterOfMass", "{}", 0},
        {"Occultation-VEXA2021-CenterOfMass", "{}", 0},
        {"Scattering-Lambert", "{}", 0},
        {"Scattering-Minnaert", R"({"constantV": ["BODY{id}_MINNAERT_V"]})", 0},
        {"Scattering-Collection", R"({"list": [], "default": "Scattering-Lambert"})", 0},
        {"Magnitude-Allen-1976", "{}", 0},
        {"Magnitude-Liu-2023", "{}", 0},
        {"Transit-Recurrence", "{}", 1},
        {"RiseSet-Cache", "{}", 1},
        {"AirMass-Pickering2002", "{}", 2},
        {"Refraction-Nautical", R"({"maxIteration": 10, "tolerance": 1E0})", 2},
        {"Refraction-Bennett-G", R"({"maxIteration": 10, "tolerance": 1E0})", 2},
        {"Refraction-Hohenkerk-1985",
         R"({"maxIteration": 10, "tolerance": 1E0, "temperature": 15, "pressure": 1013.25,
             "relativeHumidity": 0.8, "waveLength": 100, "tropopauseHeight": 11,
             "negligibleRefractionHeight": 80, "temperatureLapseRateKelvinPerKm": 6.5,
             "exponentOfTemperature": 18.36})",
         2},
        {"Refraction-VEXA2021-Analytic",
         R"({"maxIteration": 10, "tolerance": 1E0, "temperature": 15, "pressure": 1013.25})", 2},
        {"Refraction-VEXA2021-Numerical",
         R"({"maxIteration": 10, "tolerance": 1E0, "temperature": 15, "pressure": 1013.25,
             "relativeHumidity": 0.8, "waveLength": 100, "integrator": "Dopri8"})",
         2},
        {"Refraction-SOFA",
         R"({"maxIteration": 10, "tolerance": 1E0, "temperature": 15, "pressure": 1013.25,
             "relativeHumidity": 0.8, "waveLength": 100})",
         2},
        {"RiseSet-FixedSize", R"({"apparentRadii": {}})", 2},
        {"SolarEclipse-VEXA2021-CenterOfFigure", R"({"COMCOFMoonVectorName": "BODY301_VECTOR_COM_COF"})", 3},
        {"Occultation-VEXA2021-CenterOfFigure", R"({"COMCOFMoonVectorName": "BODY301_VECTOR_COM_COF"})", 3},
        {"Visibility-Belokrylov2011", R"({"extinctionCoefficient": 0.25})", 3},
        {"Visibility-FixedArcusVisionis",
         R"({"arcusVisionis": {}, "default": 8, "minimalElevation": 0, "minimalElongation": 0})", 3},
        {"Visibility-Time", R"({"accuracy": 1, "delayCriterion": {}, "default": 15})", 3},
        {"Visibility-Elongation", R"({"elongationCriterion": {}, "default": 10, "minimalElevation": 0})", 3},
        {"Visibility-MagnitudeArcusVisionis", R"({"arcusVisionis": [-2.47, -1.23], "minimalElevation": 0})",
         3},
        {"HeliacalRiseSet-Gadre2008", "{}", 3},
        {"Visibility-Schaefer1993", R"({"relativeHumidity": 0.5, "bCity": 0, "equationbNight": 0})", 3},
    };
    return table;
}

// Positions in this array are the numbers used in Section::since, and the expected counts and
// preload lists follow the same order. A new version has to be added to each of them, and the
// loops' bound of 4 raised.
const char* const kVersions[] = {"2019.0", "2020.0", "2021.0", "2022.0"};

// The first element of the pair holds the model sections. Writing the reader out and turning the
// result into a Json::Value lets the tests list the members and compare them one by one.
Json::Value modelDocument(const std::tuple<ConfigReader, ConfigReader>& version) {
    ConfigWriter writer;
    writer << std::get<0>(version);
    return toJson(writer);
}

// The second element holds the preload list, kept apart from the sections so that "preload" does
// not turn up among the model keys.
Json::Value preloadDocument(const std::tuple<ConfigReader, ConfigReader>& version) {
    ConfigWriter writer;
    writer << std::get<1>(version);
    return toJson(writer);
}

TEST(ModelsConfig, HasTheFourVersionsInOrder) {
    auto versions = getModelsConfig();
    std::vector<std::string> names;
    for (const auto& entry : versions)
        names.push_back(entry.first);
    // Comparing whole vectors checks the names, their number and the iteration order at once.
    EXPECT_EQ(names, (std::vector<std::string>{"2019.0", "2020.0", "2021.0", "2022.0"}));
    const auto [versionNames, models, preloads] = getModelsData();
    EXPECT_EQ(versionNames, names);
    EXPECT_EQ(models.size(), 4u);
    EXPECT_EQ(preloads.size(), 4u);
}

TEST(ModelsConfig, EveryVersionHoldsExactlyTheTableSectionsWithTheirValues) {
    auto versions = getModelsConfig();
    // Running totals of the table's rows: 32 rows have since 0, then 2 more come with 2020.0 (34),
    // 8 with 2021.0 (42) and 9 with 2022.0 (51).
    const std::size_t expectedCounts[] = {32, 34, 42, 51};
    for (int v = 0; v < 4; ++v) {
        SCOPED_TRACE(kVersions[v]);
        const Json::Value document = modelDocument(versions.at(kVersions[v]));
        std::set<std::string> expectedKeys;
        for (const Section& section : sections()) {
            if (section.since > v)
                continue;
            expectedKeys.insert(section.key);
            SCOPED_TRACE(section.key);
            // A fatal check, because reading an absent member would only yield a null value and a
            // less telling mismatch below.
            ASSERT_TRUE(document.isMember(section.key));
            // Both sides are parsed values, so spacing and member order in the table's text do not
            // matter.
            EXPECT_EQ(document[section.key], parseJson(section.json))
                << "got " << document[section.key].toStyledString();
        }
        const auto names = document.getMemberNames();
        // The loop above finds missing sections; this comparison also finds sections that the
        // version has and the table lacks.
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), expectedKeys);
        // The fixed count catches what the set comparison cannot: a section removed from both the
        // table and the version leaves the sets equal but the number one short.
        EXPECT_EQ(names.size(), expectedCounts[v]);
    }
}

TEST(ModelsConfig, PreloadListsOfEachVersion) {
    auto versions = getModelsConfig();
    // Indexed by version like kVersions. The lists replace each other rather than accumulate:
    // 2020.0 has none of the four names of 2019.0.
    const std::vector<std::vector<std::string>> expected = {
        {"Transit-SearchZero", "RiseSet-SearchZero", "SubObserverPoint-Center", "SubSolarPoint-Center"},
        {"SolarEclipse-VEXA2021-CenterOfMass", "Occultation-VEXA2021-CenterOfMass"},
        {"SolarEclipse-VEXA2021-CenterOfMass", "Occultation-VEXA2021-CenterOfMass"},
        {}};
    for (int v = 0; v < 4; ++v) {
        SCOPED_TRACE(kVersions[v]);
        // The starting entry proves that get() replaces the vector's content. For 2022.0 the
        // expected list is empty, so a vector that was merely appended to, or left alone, would
        // fail.
        std::vector<std::string> preload{"not emptied"};
        std::get<1>(versions.at(kVersions[v])).get("preload", preload);
        EXPECT_EQ(preload, expected[v]);
        const Json::Value document = preloadDocument(versions.at(kVersions[v]));
        // The key has to be present even when its list is empty, as in 2022.0, and nothing else
        // may stand beside it.
        EXPECT_EQ(document.getMemberNames(), std::vector<std::string>{"preload"});
    }
}

TEST(ModelsConfig, EveryDocumentKeyAndPreloadedNameIsARegisteredModelKey) {
    // No configuration is loaded: the factory has to know its keys from construction on.
    Orvel engine;
    for (const auto& version : getModelsConfig()) {
        SCOPED_TRACE(version.first);
        // getMemberNames() returns a vector of its own, so the loop does not depend on the
        // temporary document it was taken from.
        for (const std::string& key : modelDocument(version.second).getMemberNames())
            EXPECT_TRUE(engine.modelFactory.contains(key)) << key;
        std::vector<std::string> preload;
        std::get<1>(version.second).get("preload", preload);
        // A preloaded name must have a section in the same version, since being registered in the
        // factory does not make a model loaded.
        const Json::Value models = modelDocument(version.second);
        for (const std::string& key : preload)
            EXPECT_TRUE(models.isMember(key)) << key << " is preloaded but has no section";
    }
}

TEST(ModelsConfig, HohenkerkSectionReadsItsAtmosphere) {
    auto versions = getModelsConfig();
    ConfigReader section = std::get<0>(versions.at("2022.0")).getConfigReader("Refraction-Hohenkerk-1985");
    // The zeros differ from both expected values, so a key that is not read shows up as a failure.
    double pressure = 0.0, exponent = 0.0;
    section.get("pressure", pressure, "exponentOfTemperature", exponent);
    // Exact equality is intended: the numbers must come through the document without rounding.
    EXPECT_EQ(pressure, 1013.25);
    EXPECT_EQ(exponent, 18.36);
}

} // namespace
} // namespace orvel
