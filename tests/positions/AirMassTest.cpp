// The Pickering (2002) air mass at the zenith distances tabulated with the
// formula (1.0000002 at the zenith, 1.99315385 at 60 degrees, 5.58073715 at
// 80 degrees, 38.7493988 on the horizon, rounded to the digits given, so the
// tolerance is half a unit of the last digit), and the facade's two forms.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "SuiteHelpers.h"
#include "orvel/coordinates/PosDirLonLat.h"
#include "orvel/positions/AirMass.h"

namespace orvel {
namespace {

constexpr double kDeg = 0.017453292519943295;

class AirMassTest : public test::De405Suite {
protected:
    static AppliedModel models(std::vector<std::string> names) {
        return AppliedModel(engine->getModels(names));
    }
};

void expectMessage(const std::function<void()>& f, const std::string& message) {
    try {
        f();
        ADD_FAILURE() << "no exception, wanted " << message;
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), message);
    }
}

TEST_F(AirMassTest, PickeringAtTabulatedZenithDistances) {
    const AppliedModel m = models({"AirMass-Pickering2002", "Refraction-Radau"});
    const Observer geocentre(NaifIdBody(399), BCRF{});
    struct Case {
        double z_deg, airMass, halfUnit;
    };
    for (const Case& c : {Case{0.0, 1.0000002, 5e-8}, Case{60.0, 1.99315385, 5e-9},
                          Case{80.0, 5.58073715, 5e-9}, Case{90.0, 38.7493988, 5e-8}}) {
        const double x = engine->getAirMass(ScalarQuantity<double, Radian>(c.z_deg * kDeg), geocentre, m);
        EXPECT_NEAR(x, c.airMass, c.halfUnit) << c.z_deg;
    }
    // Below the horizon the real power of a negative altitude has no value.
    EXPECT_TRUE(std::isnan(engine->getAirMass(ScalarQuantity<double, Radian>(90.001 * kDeg), geocentre, m)));
}

TEST_F(AirMassTest, MissingModelsAreReported) {
    const Observer geocentre(NaifIdBody(399), BCRF{});
    const ScalarQuantity<double, Radian> z(0.0);
    expectMessage([&] { engine->getAirMass(z, geocentre, models({"Refraction-Radau"})); },
                  "A AirMass model should be provided.");
    expectMessage([&] { engine->getAirMass(z, geocentre, models({"AirMass-Pickering2002"})); },
                  "The model AirMass-Pickering2002 requires a refraction model");
}

TEST_F(AirMassTest, DatedFormTakesTheElevationOfThePosition) {
    AppliedModel m = test::apparentModels(*engine);
    m.airMass = models({"AirMass-Pickering2002"}).airMass;
    const Observer geocentre(NaifIdBody(399), BCRF{});
    const JulianDay<TT> date(2451716.0, 0.25); // 2000 June 20, the Sun at +23 deg
    // For an observer in BCRF the elevation is the declination: z = 90 deg - dec.
    PosDirLonLat<double, Radian, Radian, SpecializePosAzEl> azEl;
    engine->getPos(date, Place(NaifIdBody(10)), geocentre, m, azEl);
    const double wanted =
        engine->getAirMass(ScalarQuantity<double, Radian>(1.5707963267948966 - azEl.lat()), geocentre, m);
    ASSERT_TRUE(std::isfinite(wanted));
    EXPECT_EQ(engine->getAirMass(date, Place(NaifIdBody(10)), geocentre, m), wanted);

    // The airless selection removes the refraction model the formula needs.
    expectMessage(
        [&] { engine->getAirMass(date, Place(NaifIdBody(10)), geocentre, m.selectAirlessModels()); },
        "The model AirMass-Pickering2002 requires a refraction model");
    // The position is computed before the air-mass model is looked up: its failure comes first.
    AppliedModel noLightTime = m;
    noLightTime.lightTimeTravel.reset();
    noLightTime.airMass.reset();
    expectMessage([&] { engine->getAirMass(date, Place(NaifIdBody(10)), geocentre, noLightTime); },
                  "A light-Time Model is required for the Light Aberration model");
}

} // namespace
} // namespace orvel
