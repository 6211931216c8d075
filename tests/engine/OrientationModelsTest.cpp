// The matrix operations of the orientation models, as far as the engine
// serves them: the collection's forwarding and the checks before the
// orientation itself.

#include <gtest/gtest.h>

#include "EngineTestUtils.h"
#include "orvel/dataprovider/EopProvider.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/frames/OrientationBody.h"
#include "orvel/frames/OrientationBodyEarthIAU.h"

namespace orvel {
namespace {

using test::errorOf;

// Checks which error an orientation model reports when its body, time-scale models or data
// provider are missing, and that its two matrix directions undo each other. The fixture loads an
// engine with the 2022.0 models and no data provider, so a computation that needs provider data
// stops with a known message. Tests fetch a model by key and pass it to a helper that tries both
// directions and returns the shared message. Options that need a provider at loading time are
// tested with engines of their own.
class OrientationModelsTest : public ::testing::Test {
protected:
    // Runs before each test on a fresh engine. The empty "data" section is what makes the provider
    // errors below predictable.
    void SetUp() override { engine.loadConfig(test::readerFrom(R"({"data": {}, "use": "2022.0"})")); }

    // A key of another kind of model makes the cast throw std::bad_cast. The reference stays valid
    // because the engine keeps the model, so it must not be used after a reload that replaces that
    // model.
    const OrientationBody& model(const std::string& name) {
        return dynamic_cast<const OrientationBody&>(*engine.getModel(name));
    }
    // Both directions must give the same message.
    std::string matrixError(const OrientationBody& m, int body, const AppliedModel& models) {
        const JulianDay<TDB> date(JulianDayRaw{2451545.0, 0.0}, TDB());
        const std::string toBCRF = errorOf([&] {
            m.computeCoordinateTransformationMatrix(BodyFixed{}, BCRF{}, date, body, engine, models);
        });
        const std::string toBody = errorOf([&] {
            m.computeCoordinateTransformationMatrix(BCRF{}, BodyFixed{}, date, body, engine, models);
        });
        // This check is not fatal: on a mismatch the test fails, but the caller still gets the
        // message of the first direction.
        EXPECT_EQ(toBCRF, toBody);
        return toBCRF;
    }

    Orvel engine;
};

TEST_F(OrientationModelsTest, EarthModelsCheckTheBodyFirstThenTheTimeScaleModels) {
    const AppliedModel none;
    const AppliedModel ttmtdbOnly(engine.getModels({"TimeScale-GeocentricTTmTDB-SOFA"}));
    const AppliedModel both(
        engine.getModels({"TimeScale-GeocentricTTmTDB-SOFA", "TimeScale-UT1mTT-noUT1mUTC"}));
    const JulianDay<TDB> date(JulianDayRaw{2451545.0, 0.0}, TDB());
    for (const char* key : {"OrientationBody-Earth-IAU2000A", "OrientationBody-Earth-IAU2000B",
                            "OrientationBody-Earth-IAU2006A"}) {
        SCOPED_TRACE(key);
        const OrientationBody& earth = model(key);
        // Body 301 is wrong and the models are missing too, so the message reveals which check
        // runs first.
        EXPECT_EQ(matrixError(earth, 301, none),
                  "OrientationBody-Earth-IAU... should be associated only to the body 399");
        // Both time-scale models are absent here, yet only the first is named; the next line
        // supplies it and reaches the second check.
        EXPECT_EQ(matrixError(earth, 399, none), "A TimeScale-GeocentricTTmTDB model should be provided.");
        EXPECT_EQ(matrixError(earth, 399, ttmtdbOnly), "A TimeScale-UT1mTT model should be provided.");
        // With both models the two directions are inverse rotations.
        const auto toBody =
            earth.computeCoordinateTransformationMatrix(BCRF{}, BodyFixed{}, date, 399, engine, both);
        const auto toBCRF =
            earth.computeCoordinateTransformationMatrix(BodyFixed{}, BCRF{}, date, 399, engine, both);
        const auto product = toBody * toBCRF;
        // The product must be the identity matrix, 1 on the diagonal and 0 elsewhere, up to
        // rounding.
        for (std::size_t i = 0; i < 3; ++i)
            for (std::size_t j = 0; j < 3; ++j)
                EXPECT_NEAR(product(i, j), i == j ? 1.0 : 0.0, 1e-15) << i << j;
    }
}

TEST_F(OrientationModelsTest, CollectionForwardsToTheModelOfTheBody) {
    const OrientationBody& collection = model("OrientationBody-Collection");
    const AppliedModel none;
    // The built-in collection: the Earth by IAU 2006A, every other body by the ephemeris angles.
    EXPECT_EQ(matrixError(collection, 399, none), "A TimeScale-GeocentricTTmTDB model should be provided.");
    // Body 301 is not in the collection's list, so the default model is asked and stops at the
    // missing provider.
    EXPECT_EQ(matrixError(collection, 301, none), "No available provider  (DataManager::getProvider)");
    // Asked directly, the default model gives the provider error for 399 as well. The different
    // message from the collection above therefore proves that the list entry was used.
    EXPECT_EQ(matrixError(model("OrientationBody-Calcephprovider"), 399, none),
              "No available provider  (DataManager::getProvider)");
}

// An Earth-orientation provider of the test's own, with no data.
class FakeEop : public EopProvider {
public:
    void loadConfig(ConfigReader&) override {}
    void saveConfig(ConfigWriter&) const override {}
    // A null evaluator is enough because the test only loads configurations and computes no
    // orientation.
    std::shared_ptr<const EopEvaluator> getEopEvaluator() const override { return nullptr; }
};

TEST(EarthOrientationOptions, NeedAnEarthOrientationProviderOnlyWhenSet) {
    const char* withOption =
        R"({"data": {"fakeeopprovider": {}}, "OrientationBody-Earth-IAU2006A": {"polarMotion": true}})";
    Orvel engine;
    // The key must be registered before loading, since the "data" section refers to it by name.
    engine.dataManager.providerFactory.add("fakeeopprovider", [] { return std::make_unique<FakeEop>(); });
    EXPECT_NO_THROW(engine.loadConfig(test::readerFrom(withOption)));

    Orvel without;
    EXPECT_EQ(errorOf([&] {
                  without.loadConfig(test::readerFrom(
                      R"({"data": {}, "OrientationBody-Earth-IAU2000B": {"celestialPoleOffset": true}})"));
              }),
              "No available provider  (DataManager::getProvider)");
    // Options written out as false must behave like options that need no provider, although the
    // keys are present.
    Orvel plain;
    EXPECT_NO_THROW(plain.loadConfig(test::readerFrom(
        R"({"data": {}, "OrientationBody-Earth-IAU2000B": {"celestialPoleOffset": false, "polarMotion": false}})")));
}

} // namespace
} // namespace orvel
