// Each model reads and writes exactly its own configuration keys.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "EngineTestUtils.h"
#include "engine/ModelParameters.h"
#include "orvel/engine/Orvel.h"
#include "orvel/frames/OrientationBody.h"
#include "orvel/horizon/Refraction.h"
#include "orvel/horizon/RiseSetModel.h"
#include "orvel/photometry/Scattering.h"
#include "orvel/photometry/Visibility.h"
#include "orvel/timescale/TAImUTCModel.h"
#include "orvel/timescale/UT1mTTModel.h"

namespace orvel {
namespace {

using test::errorOf;
using test::parseJson;
using test::readerFrom;
using test::toJson;

// Builds a model outside any configuration: the engine only lends its factory, so the result holds
// the initial values of its class until the test loads a section. An unknown key throws
// logic_error, which sets a mistake in a test table apart from the runtime_error that the models
// and the factory use.
std::shared_ptr<ModelBase> create(const Orvel& engine, const std::string& key) {
    const auto* creator = engine.modelFactory.find(key);
    if (!creator)
        throw std::logic_error("not a key: " + key);
    return (*creator)();
}

// Gives what the model writes into an empty writer. Comparing Json::Value objects instead of text
// makes the order of members and the layout irrelevant. If saveConfig throws, the writer is lost
// with its partial content.
Json::Value saveModel(const ModelBase& model) {
    ConfigWriter writer;
    model.saveConfig(writer);
    return toJson(writer);
}

// Loading a section and saving it again gives the saved section; extra
// members of the section are neither read nor written.
TEST(ModelShells, SectionsRoundTrip) {
    struct Case {
        const char* key;
        const char* section;
        // JsonCpp compares the type of a number as well as its value, so a parameter saved as a
        // real is spelled 1.0 here even where the section gives 1, while integers such as
        // maxIteration stay without a point.
        const char* saved;
    };
    // Most rows come back unchanged, but angles are brought into [-180, 180) on the way: 540
    // becomes 540 - 2 * 360 = -180, and 350 becomes -10. The empty OrientationBody section shows
    // that its two flags are optional and default to false.
    const std::vector<Case> cases = {
        {"TimeScale-TAImUTC-SOFA", R"({"unused": 1})", "{}"},
        {"TimeScale-UT1mTT-FixedDifference", R"({"UT1mTT": -69.0})", R"({"UT1mTT": -69.0})"},
        {"Aberration-LightTime-Newton", R"({"maxIteration": 4, "tolerance": 1E-20, "x": 0})",
         R"({"maxIteration": 4, "tolerance": 1E-20})"},
        {"SubObserverPoint-Surface", R"({"maxIteration": 3, "tolerance": 1E-20})",
         R"({"maxIteration": 3, "tolerance": 1E-20})"},
        {"Occultation-VEXA2021-CenterOfFigure", R"({"COMCOFMoonVectorName": "V"})",
         R"({"COMCOFMoonVectorName": "V"})"},
        {"SolarEclipse-VEXA2021-CenterOfFigure", R"({"COMCOFMoonVectorName": "V"})",
         R"({"COMCOFMoonVectorName": "V"})"},
        {"OrientationBody-Earth-IAU2000A", "{}", R"({"celestialPoleOffset": false, "polarMotion": false})"},
        {"OrientationBody-Earth-IAU2000B", R"({"polarMotion": true})",
         R"({"celestialPoleOffset": false, "polarMotion": true})"},
        {"Refraction-Radau", R"({"maxIteration": 10, "tolerance": 1, "temperature": 3})",
         R"({"maxIteration": 10, "tolerance": 1.0})"},
        {"Refraction-SOFA",
         R"({"maxIteration": 10, "tolerance": 1, "temperature": 15, "pressure": 1013.25, "relativeHumidity": 0.8,
             "waveLength": 100})",
         R"({"maxIteration": 10, "tolerance": 1.0, "temperature": 15.0, "pressure": 1013.25,
             "relativeHumidity": 0.8, "waveLength": 100.0})"},
        {"Refraction-VEXA2021-Numerical",
         R"({"maxIteration": 10, "tolerance": 1, "temperature": 15, "pressure": 1013.25, "relativeHumidity": 0.8,
             "waveLength": 100, "integrator": "Bulirsch1966"})",
         R"({"maxIteration": 10, "tolerance": 1.0, "temperature": 15.0, "pressure": 1013.25,
             "relativeHumidity": 0.8, "waveLength": 100.0, "integrator": "Bulirsch1966"})"},
        {"RiseSet-FixedSize", R"({"apparentRadii": {"10": 16, "301": 15.5}})",
         R"({"apparentRadii": {"10": 16.0, "301": 15.5}})"},
        {"Magnitude-Calcephprovider",
         R"({"equationH": ["A{id}"], "equationMeanOpposition": [], "equationSumTerms": ["B", "C"],
             "equationHG": ["D"]})",
         R"({"equationH": ["A{id}"], "equationMeanOpposition": [], "equationSumTerms": ["B", "C"],
             "equationHG": ["D"]})"},
        {"Scattering-Minnaert", R"({"constantV": ["BODY{id}_MINNAERT_V"]})",
         R"({"constantV": ["BODY{id}_MINNAERT_V"]})"},
        {"Visibility-Schaefer1993", R"({"relativeHumidity": 0.5, "bCity": 0, "equationbNight": 1})",
         R"({"relativeHumidity": 0.5, "bCity": 0.0, "equationbNight": 1})"},
        {"Visibility-FixedArcusVisionis",
         R"({"arcusVisionis": {"499": 11.5}, "default": 8, "minimalElevation": 0, "minimalElongation": 2})",
         R"({"arcusVisionis": {"499": 11.5}, "default": 8.0, "minimalElevation": 0.0, "minimalElongation": 2.0})"},
        {"Visibility-MagnitudeArcusVisionis", R"({"arcusVisionis": [-2.47, 540], "minimalElevation": 180})",
         R"({"arcusVisionis": [-2.47, -180.0], "minimalElevation": -180.0})"},
        {"Visibility-Belokrylov2011", R"({"extinctionCoefficient": 0.25})",
         R"({"extinctionCoefficient": 0.25})"},
        {"Visibility-Time", R"({"accuracy": 1, "delayCriterion": {"301": 20}, "default": 15})",
         R"({"accuracy": 1.0, "delayCriterion": {"301": 20.0}, "default": 15.0})"},
        {"Visibility-Elongation", R"({"elongationCriterion": {}, "default": 10, "minimalElevation": 350})",
         R"({"elongationCriterion": {}, "default": 10.0, "minimalElevation": -10.0})"},
    };
    Orvel engine;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // A new instance for each row, so one engine can serve the whole table without values
        // passing from one case to the next.
        std::shared_ptr<ModelBase> model = create(engine, c.key);
        ConfigReader section = readerFrom(c.section);
        // The model gets its section directly, without the engine's lookup by model name around
        // it.
        model->loadConfig(section);
        EXPECT_EQ(saveModel(*model), parseJson(c.saved)) << saveModel(*model).toStyledString();
    }
}

TEST(ModelShells, MissingAndInvalidKeys) {
    struct Case {
        const char* key;
        const char* section;
        const char* message;
    };
    // When more than one key is absent, the message names the first one read: the Refraction-SOFA
    // row lacks relativeHumidity and waveLength, and only the former is reported. The id
    // 99999999999 is a number but exceeds a 32-bit int, and it is refused with the same text as
    // 'abc'.
    const std::vector<Case> cases = {
        {"TimeScale-UT1mTT-FixedDifference", "{}", "ConfigReader::get(): missing key 'UT1mTT'"},
        {"Aberration-LightTime-Newton", R"({"maxIteration": 4})",
         "ConfigReader::get(): missing key 'tolerance'"},
        {"Refraction-Radau", R"({"tolerance": 1})", "ConfigReader::get(): missing key 'maxIteration'"},
        {"Refraction-SOFA", R"({"maxIteration": 1, "tolerance": 1, "temperature": 15, "pressure": 1000})",
         "ConfigReader::get(): missing key 'relativeHumidity'"},
        {"Refraction-Hohenkerk-1985",
         R"({"maxIteration": 1, "tolerance": 1, "temperature": 15, "pressure": 1000, "relativeHumidity": 0.8,
             "waveLength": 100, "tropopauseHeight": 11, "temperatureLapseRateKelvinPerKm": 6.5})",
         "ConfigReader::get(): missing key 'negligibleRefractionHeight'"},
        {"Occultation-VEXA2021-CenterOfFigure", "{}",
         "ConfigReader::get(): missing key 'COMCOFMoonVectorName'"},
        {"RiseSet-FixedSize", "{}", "ConfigReader::get(): missing key 'apparentRadii'"},
        {"RiseSet-FixedSize", R"({"apparentRadii": {"abc": 16}})",
         "invalid id 'abc'for the model RiseSet-FixedSize "},
        {"RiseSet-FixedSize", R"({"apparentRadii": {"99999999999": 16}})",
         "invalid id '99999999999'for the model RiseSet-FixedSize "},
        {"Magnitude-Calcephprovider", R"({"equationH": [], "equationSumTerms": [], "equationHG": []})",
         "ConfigReader::get(): missing key 'equationMeanOpposition'"},
        {"Scattering-Minnaert", "{}", "ConfigReader::get(): missing key 'constantV'"},
        {"Scattering-Collection", R"({"list": []})", "ConfigReader::get(): missing key 'default'"},
        {"OrientationBody-Collection", R"({"default": "X"})", "ConfigReader::get(): missing key 'list'"},
        {"Visibility-Schaefer1993", R"({"relativeHumidity": 0.5, "equationbNight": 0})",
         "ConfigReader::get(): missing key 'bCity'"},
        {"Visibility-Time", R"({"delayCriterion": {}, "default": 15})",
         "ConfigReader::get(): missing key 'accuracy'"},
    };
    Orvel engine;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        std::shared_ptr<ModelBase> model = create(engine, c.key);
        ConfigReader section = readerFrom(c.section);
        // The whole text is compared, so rewording a message or changing the order in which a
        // model reads its keys can break a row.
        EXPECT_EQ(errorOf([&] { model->loadConfig(section); }), c.message);
    }
}

TEST(ModelShells, FixedSizeRadiiAreTakenFromTheLeadingNumber) {
    Orvel engine;
    auto model = std::dynamic_pointer_cast<RiseSetFixedSize>(create(engine, "RiseSet-FixedSize"));
    // An id is read like a C integer: leading space and sign are accepted and reading stops at the
    // first other character, so " +10" gives 10 and "301x" gives 301. The text "abc" in the test
    // above has no leading number and is refused.
    ConfigReader section = readerFrom(R"({"apparentRadii": {" +10": 16, "10": 99, "301x": 15}})");
    model->loadConfig(section);
    const auto& table = model->getRadiusTable_rad();
    // Three members leave two entries, because " +10" and "10" name the same body and the 99 is
    // dropped.
    ASSERT_EQ(table.size(), 2u);
    // " +10" sorts before "10": the first one met in name order stays.
    EXPECT_DOUBLE_EQ(table.at(10), 16.0 * 3.141592653589793 / 10800.0);
    // Radii are configured in arcminutes and kept in radians. A half turn has 180 * 60 = 10800
    // arcminutes, so 16 becomes 16 * pi / 10800, about 0.00465.
    EXPECT_DOUBLE_EQ(table.at(301), 15.0 * 3.141592653589793 / 10800.0);
}

TEST(ModelShells, SchaeferSavingRefusesAnUnknownNightEquationAfterWriting) {
    Orvel engine;
    auto model = create(engine, "Visibility-Schaefer1993");
    ConfigReader section = readerFrom(R"({"relativeHumidity": 0.5, "bCity": 0, "equationbNight": 5})");
    // Loading takes the 5 without complaint; the value is only checked when the model is saved.
    model->loadConfig(section);
    // Declared outside the lambda so that it outlives the exception and its content can be
    // examined. The saveModel helper could not show this.
    ConfigWriter writer;
    EXPECT_EQ(errorOf([&] { model->saveConfig(writer); }), "equationbNight should be 0 or 1");
    // All three members are already in the writer when the exception arrives, so a caller that
    // catches it must not take the writer for empty.
    EXPECT_EQ(toJson(writer), parseJson(R"({"relativeHumidity": 0.5, "bCity": 0.0, "equationbNight": 5})"));
}

// An unset real parameter is left out rather than written as null, which
// no reader would accept back.
TEST(ModelShells, UnsetRealParametersAreNotWrittenAsNull) {
    Orvel engine;
    for (const char* key :
         {"TimeScale-UT1mTT-FixedDifference", "Refraction-SOFA", "Aberration-LightTime-Newton",
          "Visibility-MagnitudeArcusVisionis", "Visibility-Elongation"}) {
        SCOPED_TRACE(key);
        // No section is loaded, so the model saves the values it was constructed with.
        const Json::Value saved = saveModel(*create(engine, key));
        for (const std::string& name : saved.getMemberNames())
            EXPECT_FALSE(saved[name].isNull()) << name;
    }
    // The loop above also passes when a model writes nothing, since it then has no member to look
    // at. This line pins the absence itself for one model: the key is left out completely.
    EXPECT_EQ(saveModel(*create(engine, "TimeScale-UT1mTT-FixedDifference")), parseJson("{}"));
}

TEST(ModelShells, CollectionResolvesNamesAndWritesOneRecordPerBody) {
    Orvel engine;
    // Body 399 appears in both records on purpose. The later record wins, so 399 ends with the
    // IAU2000B model while 301 keeps the one from the first record.
    engine.loadConfig(readerFrom(R"({"data": {}, "use": "2019.0",
        "OrientationBody-Collection": {"list": [{"body": [301, 399], "model": "OrientationBody-Calcephprovider"},
                                                {"body": [399], "model": "OrientationBody-Earth-IAU2000B"}],
                                       "default": "OrientationBody-Calcephprovider"}})"));
    const auto& collection =
        dynamic_cast<const OrientationBodyCollection&>(*engine.getModel("OrientationBody-Collection"));
    // Equal addresses prove that the collection refers to the engine's own model and not to a
    // copy. The casts to const void* let pointers of different static types be compared.
    EXPECT_EQ(static_cast<const void*>(&collection.getCollection().getSafeAssociatedModel(399)),
              static_cast<const void*>(engine.getModel("OrientationBody-Earth-IAU2000B").get()));
    // Body 499 is in no record, so the lookup falls back to the default.
    EXPECT_EQ(static_cast<const void*>(&collection.getCollection().getSafeAssociatedModel(499)),
              static_cast<const void*>(engine.getModel("OrientationBody-Calcephprovider").get()));
    EXPECT_EQ(static_cast<const void*>(collection.getOrientationBodyEarth()),
              static_cast<const void*>(engine.getModel("OrientationBody-Earth-IAU2000B").get()));
    // The list is written from the resolved associations and not from the text that was loaded:
    // the record for [301, 399] returns with 301 alone, and the overridden pairing of 399 is gone.
    EXPECT_EQ(saveModel(collection), parseJson(R"({"default": "OrientationBody-Calcephprovider",
        "list": [{"body": [301], "model": "OrientationBody-Calcephprovider"},
                 {"body": [399], "model": "OrientationBody-Earth-IAU2000B"}]})"));
}

TEST(ModelShells, CollectionRefusesUnknownNamesAndOtherFamilies) {
    struct Case {
        const char* configuration;
        const char* message;
    };
    // In the last row the cycle takes two steps: OrientationBody-Collection defaults to Inner, and
    // Inner sends body 301 back to OrientationBody-Collection. One body is enough for a refusal,
    // and the message names the member through which the loop was found.
    const std::vector<Case> cases = {
        {R"({"data": {}, "OrientationBody-Collection": {"list": [], "default": "Refraction-Radau"},
             "Refraction-Radau": {"maxIteration": 1, "tolerance": 1}})",
         "'Refraction-Radau' should be a model OrientationBody-..."},
        {R"({"data": {}, "Scattering-Collection": {"list": [{"body": [10], "model": "Nowhere"}],
             "default": "Scattering-Lambert"}, "Scattering-Lambert": {}})",
         "The model 'Nowhere' is unknown or not loaded"},
        // A collection that forwards to itself, directly or through another
        // collection, would never end a computation.
        {R"({"data": {}, "Scattering-Collection": {"list": [], "default": "Scattering-Collection"}})",
         "The Scattering collection refers to itself through 'Scattering-Collection'"},
        {R"({"data": {}, "new": {"Inner": "OrientationBody-Collection"},
             "Inner": {"list": [{"body": [301], "model": "OrientationBody-Collection"}],
                       "default": "OrientationBody-Calcephprovider"},
             "OrientationBody-Calcephprovider": {},
             "OrientationBody-Collection": {"list": [], "default": "Inner"}})",
         "The OrientationBody collection refers to itself through 'Inner'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.configuration);
        // A new engine for each row, so that a load that stopped halfway cannot influence the next
        // case.
        Orvel engine;
        EXPECT_EQ(errorOf([&] { engine.loadConfig(readerFrom(c.configuration)); }), c.message);
    }

    // Before finishConfig no model is resolved.
    OrientationBodyCollection unresolved;
    // With neither a record nor a default the lookup throws instead of returning a reference to
    // nothing. The doubled space is part of the text.
    EXPECT_EQ(errorOf([&] { unresolved.getCollection().getSafeAssociatedModel(399); }),
              "A model OrientationBody-...  should be provided for the target 399");
}

TEST(ModelShells, NestedCollectionsWithoutCycleAreAccepted) {
    Orvel engine;
    // The "new" member makes Outer a second instance of the collection class. Outer refers to the
    // standard collection, which does not refer back, so the chain ends.
    engine.loadConfig(
        readerFrom(R"({"data": {}, "use": "2019.0", "new": {"Outer": "OrientationBody-Collection"},
        "Outer": {"list": [{"body": [399], "model": "OrientationBody-Collection"}],
                  "default": "OrientationBody-Calcephprovider"}})"));
    const auto& outer = dynamic_cast<const OrientationBodyCollection&>(*engine.getModel("Outer"));
    // The lookup goes one level deep: it returns the inner collection itself and not the model
    // that the inner one would choose for 399.
    EXPECT_EQ(static_cast<const void*>(&outer.getCollection().getSafeAssociatedModel(399)),
              static_cast<const void*>(engine.getModel("OrientationBody-Collection").get()));
    // The Earth model is not searched inside a nested collection.
    EXPECT_EQ(outer.getOrientationBodyEarth(), nullptr);
}

TEST(ModelShells, ScatteringCollectionForwardsToTheLawOfTheBody) {
    Orvel engine;
    engine.loadConfig(readerFrom(R"({"data": {}, "use": "2019.0",
        "Scattering-Collection": {"list": [{"body": [10], "model": "Scattering-Minnaert"}],
                                  "default": "Scattering-Lambert"}})"));
    const auto& collection = dynamic_cast<const Scattering&>(*engine.getModel("Scattering-Collection"));
    // One normal gives one result. It is parallel to both directions passed below, so each cosine
    // is 1 and the Lambert value is not scaled down.
    const std::vector<VectorND<double, 3>> normals(1, VectorND<double, 3>(0.0, 0.0, 1.0));
    const VectorND<double, 3> up(0.0, 0.0, 1.0);
    // Body 10 reaches Minnaert, which has no exponent without ephemeris
    // constants; any other body the Lambert law, 1/pi at normal incidence.
    try {
        collection.computeNormalizedScattering(normals, 10, ScalarQuantity<double, Radian>(0.0), up, up);
        // Records the failure without leaving the test, so the Lambert half below still runs; FAIL
        // would return here.
        ADD_FAILURE() << "Minnaert without an exponent did not throw";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Scattering constant v for the Minnaert scattering model is not available");
    }
    const std::vector<double> lambert =
        collection.computeNormalizedScattering(normals, 301, ScalarQuantity<double, Radian>(0.0), up, up);
    ASSERT_EQ(lambert.size(), 1u);
    // Compared without tolerance: the literal is 1/pi as a double, so even a change in the last
    // bit of the computation shows.
    EXPECT_EQ(lambert[0], 0.3183098861837907);
}

// Leap seconds from the IERS Bulletin C list: one at the end of 2016-12-31,
// none at the end of 2017-06-30.
TEST(ModelShells, TAImUTCGivesTheLengthOfAUTCMinute) {
    Orvel engine;
    const auto model = create(engine, "TimeScale-TAImUTC-SOFA");
    const auto& taimutc = dynamic_cast<const TAImUTCModel&>(*model);
    struct Case {
        int year, month, day, hour, minute;
        double seconds;
    };
    // The 23:58 row shows that only the last minute of the day is lengthened, and the 2015 row
    // that a leap second can also fall at the end of June.
    const Case cases[] = {{2016, 12, 31, 23, 59, 61.0},
                          {2016, 12, 31, 23, 58, 60.0},
                          {2017, 6, 30, 23, 59, 60.0},
                          {2015, 6, 30, 23, 59, 61.0}};
    for (const Case& c : cases) {
        // The result comes back through the last argument. Starting from 0 makes a call that
        // leaves it untouched fail, since no row expects 0.
        double seconds = 0.0;
        taimutc.getSecondLimit(c.year, c.month, c.day, c.hour, c.minute, seconds);
        EXPECT_EQ(seconds, c.seconds) << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(ModelShells, RefractionLimitsOfValidity) {
    struct Case {
        const char* key;
        double limit_deg;
    };
    // The limit 69.999999999999986 is the double just below 70. The comparison is exact, so 70.0
    // in its place would fail.
    const Case cases[] = {{"Refraction-SOFA", 80.0},
                          {"Refraction-Radau", 90.0},
                          {"Refraction-Bennett-G", 90.0},
                          {"Refraction-Nautical", 90.0},
                          {"Refraction-VEXA2021-Analytic", 69.999999999999986},
                          {"Refraction-Hohenkerk-1985", 90.0},
                          {"Refraction-VEXA2021-Numerical", 180.0}};
    Orvel engine;
    for (const Case& c : cases) {
        // No section is loaded, so these are the limits of a model whose parameters are still
        // unset.
        const auto model = create(engine, c.key);
        EXPECT_EQ(dynamic_cast<const Refraction&>(*model).getMaximumIncludedZenithDistance().data(),
                  c.limit_deg)
            << c.key;
    }
}

TEST(ModelShells, DegreesWrapIntoTheHalfOpenRange) {
    struct Case {
        double in, out;
    };
    // The upper end is excluded, so 180 itself becomes -180. Otherwise whole turns are added or
    // removed: -190 + 360 = 170 and 725 - 2 * 360 = 5. As -0.0 == 0.0, the last row does not test
    // the sign of zero.
    const Case cases[] = {{0.0, 0.0},      {180.0, -180.0}, {-180.0, -180.0}, {179.5, 179.5},
                          {540.0, -180.0}, {-190.0, 170.0}, {725.0, 5.0},     {-0.0, 0.0}};
    for (const Case& c : cases)
        EXPECT_EQ(internal::wrapDegrees180(c.in), c.out) << c.in;
    // Huge and non-finite values end at once.
    const double huge = internal::wrapDegrees180(1e300);
    // Only the range is checked. Near 1e300 neighbouring doubles lie far more than 360 apart, so
    // subtracting 360 in a loop would change nothing and never end.
    EXPECT_TRUE(huge >= -180.0 && huge < 180.0);
    EXPECT_TRUE(std::isinf(internal::wrapDegrees180(INFINITY)));
    // NaN is unequal to itself, so it needs isnan and cannot be a row of the table above.
    EXPECT_TRUE(std::isnan(internal::wrapDegrees180(NAN)));
}

} // namespace
} // namespace orvel
