// The visibility family: its criteria reach their model, and only the
// Schaefer model speaks of the sky brightness.

#include <gtest/gtest.h>

#include "EngineTestUtils.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/photometry/Visibility.h"

namespace orvel {
namespace {

using test::errorOf;

class VisibilityFamilyTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so every test loads its own engine. The data
    // section is empty, so the models here work without any data files.
    void SetUp() override { engine.loadConfig(test::readerFrom(R"({"data": {}, "use": "2022.0"})")); }
    // The cast to a reference throws std::bad_cast if the key names a model of another family, so
    // a wrong key cannot pass unnoticed.
    const Visibility& model(const char* key) {
        return dynamic_cast<const Visibility&>(*engine.getModel(key));
    }

    Orvel engine;
    const AppliedModel models;
    const JulianDay<TT> date{JulianDayRaw{2451545.0, 0.0}, TT()};
    const Observer observer{399, Frame(LocalCelestiodeticENU{})};
};

TEST_F(VisibilityFamilyTest, CriteriaReachTheirModel) {
    // Each criterion that checks its observer refuses one standing on Mars.
    const Observer onMars{499, Frame(LocalCelestiodeticENU{})};
    // The same message is expected from all four, and the key is added to the failure text because
    // the message alone would not tell which model broke the rule.
    for (const char* key : {"Visibility-FixedArcusVisionis", "Visibility-MagnitudeArcusVisionis",
                            "Visibility-Belokrylov2011", "Visibility-Time"}) {
        EXPECT_EQ(
            errorOf([&] { model(key).isVisible(date, Place(NaifIdBody(499)), onMars, engine, models); }),
            "The observer should be located on Earth : Orvel::isVisible")
            << key;
    }
}

TEST_F(VisibilityFamilyTest, OnlySchaeferSpeaksOfTheSkyBrightness) {
    const Visibility::Direction zenith(0.0, 90.0);
    // The dots in the expected messages are literal text and not the model's key, which is why one
    // string fits all three criteria.
    for (const char* key : {"Visibility-Time", "Visibility-Elongation", "Visibility-FixedArcusVisionis"}) {
        SCOPED_TRACE(key);
        const Visibility& criterion = model(key);
        EXPECT_EQ(errorOf([&] { criterion.getSkyBrightness(date, zenith, observer, engine, models); }),
                  "The current model Visibility-... doesnot support the computation of the sky brightness");
        EXPECT_EQ(
            errorOf([&] { criterion.toSkyBrightness(ScalarQuantity<double, NanoLambert>(100.0), MPSAS()); }),
            "The current model Visibility-... doesnot support the computation of the sky brightness, "
            "expressed in magnitude per square arcsecond");
    }
    // (20.7233 - ln(B / 34.08)) / 0.92104, evaluated with python's math module.
    const Visibility& schaefer = model("Visibility-Schaefer1993");
    // At 34.08 the logarithm is zero and 20.7233 / 0.92104 = 22.49989 remains. From 100 to 1000
    // nanolamberts the result falls by ln(10) / 0.92104, about 2.5, so a brighter sky gives a
    // smaller number.
    const struct {
        double nanolambert, mpsas;
    } cases[] = {{34.08, 22.499891427082428}, {100.0, 21.33114795879986}, {1000.0, 18.831164143771144}};
    for (const auto& c : cases)
        EXPECT_NEAR(
            schaefer.toSkyBrightness(ScalarQuantity<double, NanoLambert>(c.nanolambert), MPSAS()).data(),
            c.mpsas, 1e-13)
            << c.nanolambert;
}

} // namespace
} // namespace orvel
