// The matrix operations of the orientation models, as far as the engine
// serves them: the collection's forwarding and the checks before the
// orientation itself.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "EngineTestUtils.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/frames/OrientationBody.h"

namespace orvel {
namespace {

std::string errorOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no exception";
}

class OrientationModelsTest : public ::testing::Test {
protected:
    void SetUp() override { engine.loadConfig(test::readerFrom(R"({"data": {}, "use": "2022.0"})")); }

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
    for (const char* key : {"OrientationBody-Earth-IAU2000A", "OrientationBody-Earth-IAU2000B",
                            "OrientationBody-Earth-IAU2006A"}) {
        SCOPED_TRACE(key);
        const OrientationBody& earth = model(key);
        EXPECT_EQ(matrixError(earth, 301, none),
                  "OrientationBody-Earth-IAU... should be associated only to the body 399");
        EXPECT_EQ(matrixError(earth, 399, none), "A TimeScale-GeocentricTTmTDB model should be provided.");
        EXPECT_EQ(matrixError(earth, 399, ttmtdbOnly), "A TimeScale-UT1mTT model should be provided.");
        EXPECT_EQ(matrixError(earth, 399, both),
                  "OrientationBodyEarthIAU: the Earth orientation is not available yet");
    }
}

TEST_F(OrientationModelsTest, CollectionForwardsToTheModelOfTheBody) {
    const OrientationBody& collection = model("OrientationBody-Collection");
    const AppliedModel none;
    // The built-in collection: the Earth by IAU 2006A, every other body by the ephemeris angles.
    EXPECT_EQ(matrixError(collection, 399, none), "A TimeScale-GeocentricTTmTDB model should be provided.");
    EXPECT_EQ(matrixError(collection, 301, none), "No available provider  (DataManager::getProvider)");
    EXPECT_EQ(matrixError(model("OrientationBody-Calcephprovider"), 399, none),
              "No available provider  (DataManager::getProvider)");
}

} // namespace
} // namespace orvel
