// The models in force: dispatch by family, duplicates, missing families,
// the Earth orientation and the reduced copies.

#include "orvel/engine/AppliedModel.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "EngineTestUtils.h"
#include "orvel/engine/Orvel.h"
#include "orvel/frames/OrientationBodyEarthIAU.h"
#include "orvel/horizon/Refraction.h"

namespace orvel {
namespace {

using test::readerFrom;

// A model that belongs to no family.
class Familyless : public ModelBase {};

// One engine serves the whole suite, and the tests compare addresses against its models, so they
// must read it without reconfiguring it. A test that needs its own configuration or lifetime
// builds a local engine instead, as the last one does.
class AppliedModelTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The two explicit sections configure models that the tests below fetch by name: the fixed
        // UT1-TT difference in the duplicates test and the IANA time zones in kOnePerFamily. The
        // data section is empty, so the suite runs without any provider.
        engine_ = new Orvel;
        engine_->loadConfig(readerFrom(R"({"data": {}, "use": "2022.0",
            "TimeScale-UT1mTT-FixedDifference": {"UT1mTT": -69.0}, "TimeScale-TimeZone-IANA": {}})"));
    }
    static void TearDownTestSuite() {
        delete engine_;
        engine_ = nullptr;
    }
    // Repeated calls with one name give the same shared instance, which is what makes the address
    // comparisons in these tests meaningful.
    static Model model(const std::string& name) { return engine_->getModel(name); }
    static std::vector<Model> models(const std::vector<std::string>& names) {
        return engine_->getModels(names);
    }

    static Orvel* engine_;
};
Orvel* AppliedModelTest::engine_ = nullptr;

// Catches runtime_error alone. A logic_error passes through and fails the calling test, so a wrong
// exception type is not mistaken for a wrong message.
std::string runtimeMessage(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "no runtime_error";
}

// One model of every family.
const std::vector<std::string> kOnePerFamily = {"Aberration-LightTime-Newton",
                                                "Aberration-LightDeflection-Relativity1",
                                                "Aberration-ProperDirection-Relativity1",
                                                "TimeScale-GeocentricTTmTDB-SOFA",
                                                "TimeScale-TAImUTC-SOFA",
                                                "TimeScale-UT1mTT-noUT1mUTC",
                                                "TimeScale-TimeZone-IANA",
                                                "Magnitude-Liu-2023",
                                                "OrientationBody-Collection",
                                                "Refraction-Radau",
                                                "Scattering-Lambert",
                                                "EquationOfTime-Hughes1989",
                                                "Transit-SearchZero",
                                                "RiseSet-SearchZero",
                                                "SubObserverPoint-Center",
                                                "SubSolarPoint-Center",
                                                "AirMass-Pickering2002",
                                                "Visibility-Time",
                                                "HeliacalRiseSet-Gadre2008",
                                                "SolarEclipse-VEXA2021-CenterOfMass",
                                                "Occultation-VEXA2021-CenterOfMass"};

// The name is the family text expected in the error message, not the name of the getter:
// getSafeUT1mTT goes with "TimeScale-UT1mTT".
struct Accessor {
    const char* name;
    std::function<void(const AppliedModel&)> call;
};

// Pairs the getters with their family names, so the empty and the full set run through the same
// list. OrientationBody appears twice because the Earth getter reports the same family. Light
// deflection, proper direction and magnitudes have no row here; other tests check those members
// directly. A new getter needs a row to be covered.
const std::vector<Accessor>& accessors() {
    static const std::vector<Accessor> table = {
        {"Aberration-LightTime", [](const AppliedModel& m) { m.getSafeLightTimeTravel(); }},
        {"TimeScale-GeocentricTTmTDB", [](const AppliedModel& m) { m.getSafeGeocentricTTmTDB(); }},
        {"TimeScale-TAImUTC", [](const AppliedModel& m) { m.getSafeTAImUTC(); }},
        {"TimeScale-UT1mTT", [](const AppliedModel& m) { m.getSafeUT1mTT(); }},
        {"TimeScale-TimeZone", [](const AppliedModel& m) { m.getSafeTimeZone(); }},
        {"OrientationBody", [](const AppliedModel& m) { m.getSafeOrientationBody(); }},
        {"OrientationBody", [](const AppliedModel& m) { m.getSafeOrientationBodyEarth(); }},
        {"Refraction", [](const AppliedModel& m) { m.getSafeRefraction(); }},
        {"Scattering", [](const AppliedModel& m) { m.getSafeScattering(); }},
        {"EquationOfTime", [](const AppliedModel& m) { m.getSafeEquationOfTime(); }},
        {"Transit", [](const AppliedModel& m) { m.getSafeTransit(); }},
        {"RiseSet", [](const AppliedModel& m) { m.getSafeRiseSet(); }},
        {"SubObserverPoint", [](const AppliedModel& m) { m.getSafeSubObserverPoint(); }},
        {"SubSolarPoint", [](const AppliedModel& m) { m.getSafeSubSolarPoint(); }},
        {"AirMass", [](const AppliedModel& m) { m.getSafeAirMass(); }},
        {"Visibility", [](const AppliedModel& m) { m.getSafeVisibility(); }},
        {"HeliacalRiseSet", [](const AppliedModel& m) { m.getSafeHeliacalRiseSet(); }},
        {"SolarEclipse", [](const AppliedModel& m) { m.getSafeSolarEclipse(); }},
        {"Occultation", [](const AppliedModel& m) { m.getSafeOccultation(); }},
    };
    return table;
}

// A default-constructed set and one built from an empty list must behave alike: both can be built,
// and the failure comes when a family is asked for, for example "A Refraction model should be
// provided."
TEST_F(AppliedModelTest, EmptySetsFailEveryAccessorWithTheFamilyName) {
    for (const AppliedModel& empty : {AppliedModel(), AppliedModel(std::vector<Model>{})})
        for (const Accessor& accessor : accessors())
            EXPECT_EQ(runtimeMessage([&] { accessor.call(empty); }),
                      std::string("A ") + accessor.name + " model should be provided.");
}

TEST_F(AppliedModelTest, OneModelPerFamilyFillsEveryAccessorAndSharesTheEngineModels) {
    // Construction sorts the list into typed members by family. The 21 names cover distinct
    // families, so none of them trips the duplicate check.
    AppliedModel applied(models(kOnePerFamily));
    for (const Accessor& accessor : accessors()) {
        SCOPED_TRACE(accessor.name);
        EXPECT_NO_THROW(accessor.call(applied));
    }
    ASSERT_EQ(applied.magnitudes.size(), 1u);
    // The two pointers have different static types, so their addresses are compared as void
    // pointers. This holds while both base parts start at the same address; a model that gained
    // another base class in front could fail here though the object is shared.
    EXPECT_EQ(static_cast<const void*>(applied.refraction.get()),
              static_cast<const void*>(model("Refraction-Radau").get()));
}

TEST_F(AppliedModelTest, SecondModelOfAFamilyIsRefusedWithTheFamilyLabel) {
    struct Case {
        std::vector<std::string> names;
        const char* label;
    };
    // The label in this message is a separate text from the family name used by the accessors:
    // "UT1-TT" here, "TimeScale-UT1mTT" there. Two entries repeat one and the same model, which
    // shows that the check counts entries in the list and does not look for differing models.
    const std::vector<Case> cases = {
        {{"Refraction-Radau", "Refraction-Bennett-G"}, "Refraction"},
        {{"TimeScale-UT1mTT-noUT1mUTC", "TimeScale-UT1mTT-FixedDifference"}, "UT1-TT"},
        {{"Transit-SearchZero", "Transit-SearchZero"}, "Transit"},
        {{"OrientationBody-Calcephprovider", "OrientationBody-Earth-IAU2000B"}, "Orientation Body"},
        {{"TimeScale-GeocentricTTmTDB-Zero", "TimeScale-GeocentricTTmTDB-SOFA"}, "Geocentric TT-TDB"},
        {{"SolarEclipse-VEXA2021-CenterOfMass", "SolarEclipse-VEXA2021-CenterOfFigure"}, "SolarEclipse"},
        {{"Aberration-LightTime-Newton", "Aberration-LightTime-Newton"}, "Light-Time"},
        {{"Visibility-Time", "Visibility-Elongation"}, "Visibility"},
        {{"RiseSet-Cache", "RiseSet-FixedSize"}, "RiseSet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(runtimeMessage([&] { AppliedModel applied(models(c.names)); }),
                  std::string("Two or more models for the ") + c.label +
                      " are used. Only one model is required");
    }
}

// Magnitudes are the exception to the one-model rule: they accumulate. The four names hold three
// distinct models, and positions 0 and 2 must point to the same instance, so removing repetitions
// or sorting the list would break this.
TEST_F(AppliedModelTest, MagnitudesKeepListOrderAndRepetitions) {
    AppliedModel applied(models(
        {"Magnitude-Liu-2023", "Magnitude-Allen-1976", "Magnitude-Liu-2023", "Magnitude-Mallama-2018"}));
    ASSERT_EQ(applied.magnitudes.size(), 4u);
    const auto* liu = model("Magnitude-Liu-2023").get();
    EXPECT_EQ(static_cast<const void*>(applied.magnitudes[0].get()), static_cast<const void*>(liu));
    EXPECT_EQ(static_cast<const void*>(applied.magnitudes[2].get()), static_cast<const void*>(liu));
    EXPECT_EQ(static_cast<const void*>(applied.magnitudes[3].get()),
              static_cast<const void*>(model("Magnitude-Mallama-2018").get()));
}

TEST_F(AppliedModelTest, ModelsOfNoFamilyAreALogicError) {
    // The second stray is a null pointer, which must end in the same error as a model of an
    // unknown family instead of being skipped or dereferenced. The valid refraction model ahead of
    // it shows that one accepted entry does not hide a later bad one.
    for (const Model& stray : {Model(std::make_shared<Familyless>()), Model()}) {
        try {
            AppliedModel applied({model("Refraction-Radau"), stray});
            FAIL() << "no exception";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "Unknown category for a model");
        }
    }
}

TEST_F(AppliedModelTest, EarthOrientationComesFromTheOrientationModel) {
    // This model satisfies the general orientation getter but supplies no Earth orientation, so
    // the Earth getter fails with the same message as if no orientation model had been given.
    EXPECT_EQ(runtimeMessage([&] {
                  AppliedModel({model("OrientationBody-Calcephprovider")}).getSafeOrientationBodyEarth();
              }),
              "A OrientationBody model should be provided.");
    EXPECT_NO_THROW(AppliedModel({model("OrientationBody-Calcephprovider")}).getSafeOrientationBody());

    const Model iau = model("OrientationBody-Earth-IAU2006A");
    // The temporary AppliedModel is gone after this statement, but the fixture's engine still owns
    // the model. The returned reference must be to that very object, not to a copy.
    EXPECT_EQ(static_cast<const void*>(&AppliedModel({iau}).getSafeOrientationBodyEarth()),
              static_cast<const void*>(iau.get()));
    // The built-in collection orients the Earth by IAU 2006A.
    EXPECT_EQ(static_cast<const void*>(
                  &AppliedModel({model("OrientationBody-Collection")}).getSafeOrientationBodyEarth()),
              static_cast<const void*>(iau.get()));
}

TEST_F(AppliedModelTest, SelectorsRemoveCorrectionsFromACopyOnly) {
    // The source set is const and is checked again after the three selections, so a selector that
    // altered it instead of a copy would be noticed.
    const AppliedModel full(models(kOnePerFamily));
    const AppliedModel airless = full.selectAirlessModels();
    const AppliedModel astrometric = full.selectAstrometricModels();
    const AppliedModel geometric = full.selectGeometricModels();

    // The reductions are nested. Airless drops refraction; astrometric also drops light deflection
    // and proper direction but keeps light time; geometric drops light time as well.
    EXPECT_TRUE(full.refraction && full.lightTimeTravel && full.lightDeflection && full.properDirection);
    EXPECT_FALSE(airless.refraction);
    EXPECT_TRUE(airless.lightTimeTravel && airless.lightDeflection && airless.properDirection);
    EXPECT_FALSE(astrometric.refraction || astrometric.lightDeflection || astrometric.properDirection);
    EXPECT_TRUE(astrometric.lightTimeTravel);
    EXPECT_FALSE(geometric.refraction || geometric.lightDeflection || geometric.properDirection ||
                 geometric.lightTimeTravel);
    // Families outside the corrections must survive in the three copies, as must the single
    // magnitude model.
    for (const AppliedModel* reduced : {&airless, &astrometric, &geometric}) {
        EXPECT_NO_THROW(reduced->getSafeTAImUTC());
        EXPECT_EQ(reduced->magnitudes.size(), 1u);
        EXPECT_TRUE(reduced->occultation && reduced->visibility && reduced->orientationBody);
    }
    // A removed family behaves like one that was not supplied: its getter throws the usual
    // message.
    EXPECT_EQ(runtimeMessage([&] { geometric.getSafeLightTimeTravel(); }),
              "A Aberration-LightTime model should be provided.");
}

TEST_F(AppliedModelTest, ModelsOutliveTheEngineThroughAppliedModels) {
    // Declared outside the block so that it survives the engine. After the closing brace its
    // shared pointers are what keeps the model alive.
    AppliedModel kept;
    {
        Orvel engine;
        engine.loadConfig(
            readerFrom(R"({"data": {}, "Refraction-Radau": {"maxIteration": 3, "tolerance": 1}})"));
        kept = AppliedModel(engine.getModels({"Refraction-Radau"}));
    }
    // Reading back the 3 given in the JSON shows that the configured instance survived, together
    // with its settings.
    EXPECT_EQ(kept.getSafeRefraction().getRefractionConfigData().maxIteration, 3);
}

} // namespace
} // namespace orvel
