// The closed-form refraction laws at the elevations where published or
// independently computed values are known, their limits of validity, the
// inversion and the facade services.

#include <gtest/gtest.h>

#include <erfa.h>

#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string>

#include "orvel/config/ConfigReader.h"
#include "orvel/engine/AppliedModel.h"
#include "orvel/engine/Orvel.h"
#include "orvel/horizon/RefractionModels.h"

namespace orvel {
namespace {

constexpr double kDeg = 0.017453292519943295;
constexpr double kArcsec = 4.84813681109536e-6;
constexpr double kArcmin = 60.0 * kArcsec;

ConfigReader readerFrom(const std::string& json) {
    std::istringstream in(json);
    ConfigReader reader;
    in >> reader;
    return reader;
}

template <class T> std::shared_ptr<T> configured(const std::string& json) {
    auto model = std::make_shared<T>();
    ConfigReader reader = readerFrom(json);
    model->loadConfig(reader);
    return model;
}

const Observer kGround(399, Frame(LocalCelestiodeticENU{}));

double refraction(const Refraction& model, double z_rad) {
    Orvel engine;
    return model.compute(ScalarQuantity<double, Radian>(z_rad), kGround, engine, AppliedModel()).data();
}

const char* kShared = R"({"maxIteration": 10, "tolerance": 1})";
const char* kSofa =
    R"({"maxIteration": 10, "tolerance": 1, "temperature": 15, "pressure": 1013.25, "relativeHumidity": 0.8,
        "waveLength": 100})";
const char* kVexa = R"({"maxIteration": 10, "tolerance": 1, "temperature": 15, "pressure": 1013.25})";

// Values at the zenith distances that the models' authors and the almanac
// tabulate: Radau's horizontal refraction is 36.6' by construction, his
// series give 60.04" at 45 degrees and 329.79"/329.82" on either side of the
// 80-degree seam; Bennett's formula G gives 34.48' at the horizon and 59.69"
// at 45 degrees (Bennett 1982, table of the formula); the analytic VEXA law is
// 57.085" tan z - 0.0675" tan^3 z, 57.0175" at 45 degrees. The tolerances
// follow the printed digits of those values.
TEST(RefractionModels, ValuesAtTabulatedZenithDistances) {
    auto radau = configured<RefractionRadau>(kShared);
    auto bennett = configured<RefractionBennettG>(kShared);
    auto vexa = configured<RefractionVEXA2021Analytic>(kVexa);
    struct Case {
        const char* what;
        const Refraction* model;
        double z_rad;
        double expected_rad;
        double tolerance_rad;
    };
    const Case cases[] = {
        {"Radau horizon", radau.get(), 1.5707963267948966, 2196.0 * kArcsec, 1e-9 * kArcsec},
        {"Radau 45 deg", radau.get(), 45.0 * kDeg, 60.04 * kArcsec, 0.005 * kArcsec},
        {"Radau 80 deg (high series)", radau.get(), 1.3962634015954636, 329.79 * kArcsec, 0.005 * kArcsec},
        {"Radau below 80 deg (low series)", radau.get(), std::nextafter(1.3962634015954636, 0.0),
         329.82 * kArcsec, 0.005 * kArcsec},
        {"Bennett horizon", bennett.get(), 90.0 * kDeg, 34.48 * kArcmin, 0.005 * kArcmin},
        {"Bennett 45 deg", bennett.get(), 45.0 * kDeg, 59.69 * kArcsec, 0.005 * kArcsec},
        {"VEXA 45 deg", vexa.get(), 45.0 * kDeg, 57.0175 * kArcsec, 1e-9 * kArcsec},
    };
    for (const Case& c : cases) {
        const double got = refraction(*c.model, c.z_rad);
        EXPECT_NEAR(got, c.expected_rad, c.tolerance_rad)
            << c.what << ": wanted " << c.expected_rad / kArcsec << "\", got " << got / kArcsec << "\"";
    }
}

// Each model's own domain: NaN beyond it, a value at its edge.
TEST(RefractionModels, LimitsOfTheirDomains) {
    auto sofa = configured<RefractionSOFA>(kSofa);
    auto radau = configured<RefractionRadau>(kShared);
    auto vexa = configured<RefractionVEXA2021Analytic>(kVexa);
    const double z80 = 1.3962634015954636;
    const double z70 = 1.2217304763960306;
    const double z90 = 1.5707963267948966;
    EXPECT_TRUE(std::isfinite(refraction(*sofa, z80)));
    EXPECT_TRUE(std::isnan(refraction(*sofa, std::nextafter(z80, 2.0))));
    EXPECT_TRUE(std::isfinite(refraction(*radau, z90)));
    EXPECT_TRUE(std::isnan(refraction(*radau, std::nextafter(z90, 2.0))));
    EXPECT_TRUE(std::isnan(refraction(*vexa, z70)));
    EXPECT_TRUE(std::isfinite(refraction(*vexa, std::nextafter(z70, 0.0))));
    // The inversion evaluates the VEXA law at its limit (just below 70 degrees) and finds a value there.
    Orvel engine;
    const double za =
        vexa->computeApparentFromTrue(ScalarQuantity<double, Radian>(z70), kGround, engine, AppliedModel())
            .data();
    EXPECT_TRUE(std::isfinite(za));
    EXPECT_LE(za, 69.99999999999999 * kDeg);
}

// The SOFA law against ERFA's own constants, at several atmospheres: the
// result must be A tan z + B tan^3 z with eraRefco's A, B to rounding.
TEST(RefractionModels, SofaFollowsEraRefco) {
    struct Atmosphere {
        double t_C, p_hPa, rh, wl_um;
    };
    const Atmosphere atmospheres[] = {{15, 1013.25, 0.8, 100}, {-10, 700, 0.2, 0.55}, {30, 1030, 0.0, 0.4}};
    for (const Atmosphere& a : atmospheres) {
        std::ostringstream json;
        json << R"({"maxIteration": 10, "tolerance": 1, "temperature": )" << a.t_C << R"(, "pressure": )"
             << a.p_hPa << R"(, "relativeHumidity": )" << a.rh << R"(, "waveLength": )" << a.wl_um << "}";
        auto sofa = configured<RefractionSOFA>(json.str());
        double refa = 0, refb = 0;
        eraRefco(a.p_hPa, a.t_C, a.rh, a.wl_um, &refa, &refb);
        double gotA = 0, gotB = 0;
        sofa->getCoefficientFromRefco(gotA, gotB);
        EXPECT_EQ(gotA, refa);
        EXPECT_EQ(gotB, refb);
        for (double z_deg : {0.0, 10.0, 45.0, 70.0, 80.0}) {
            const double t = std::tan(z_deg * kDeg);
            EXPECT_NEAR(refraction(*sofa, z_deg * kDeg), refa * t + refb * t * t * t, 1e-15)
                << "z " << z_deg << " T " << a.t_C;
        }
    }
}

// The nautical model exists only at the horizon.
TEST(RefractionModels, NauticalOnlyAtTheHorizon) {
    auto nautical = configured<RefractionNautical>(kShared);
    EXPECT_EQ(refraction(*nautical, 1.5707963267948966), 0.009890199094634533);
    for (double z : {89.9 * kDeg, 0.0, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_THROW(refraction(*nautical, z), std::logic_error) << z;
}

// The VEXA correction follows temperature and pressure.
TEST(RefractionModels, VexaCorrection) {
    EXPECT_EQ(configured<RefractionVEXA2021Analytic>(kVexa)->computeCorrection(), 1.0);
    auto cold = configured<RefractionVEXA2021Analytic>(
        R"({"maxIteration": 10, "tolerance": 1, "temperature": -273.15, "pressure": 1013.25})");
    EXPECT_TRUE(std::isinf(cold->computeCorrection()));
    auto thin = configured<RefractionVEXA2021Analytic>(
        R"({"maxIteration": 10, "tolerance": 1, "temperature": 0, "pressure": 500})");
    EXPECT_NEAR(thin->computeCorrection(), 288.15 / 273.15 * 500 / 1013.25, 1e-15);
}

// The first missing own key is named, in the reading order.
TEST(RefractionModels, MissingOwnKeys) {
    struct Case {
        std::function<void()> load;
        const char* message;
    };
    const Case cases[] = {
        {[] {
             configured<RefractionSOFA>(R"({"maxIteration": 1, "tolerance": 1, "temperature": 15,
                                             "pressure": 1000})");
         },
         "ConfigReader::get(): missing key 'relativeHumidity'"},
        {[] {
             configured<RefractionVEXA2021Analytic>(R"({"maxIteration": 1, "tolerance": 1, "pressure": 1})");
         },
         "ConfigReader::get(): missing key 'temperature'"},
    };
    for (const Case& c : cases) {
        try {
            c.load();
            ADD_FAILURE() << "no failure, wanted " << c.message;
        } catch (const std::exception& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

// The facade: true to apparent and back, the missing model, the observer check.
TEST(RefractionServices, ApparentFromTrueAndBack) {
    Orvel engine;
    AppliedModel models;
    models.refraction = configured<RefractionRadau>(R"({"maxIteration": 60, "tolerance": 1e-6})");
    using AzEl = PosDirLonLat<double, Radian, Radian, SpecializePosAzEl>;
    for (double el_deg : {89.0, 45.0, 20.0, 5.0, 0.5}) {
        const AzEl trueDir(1.25, el_deg * kDeg);
        const AzEl apparent = engine.getPosApparentFromTrue(trueDir, kGround, models);
        EXPECT_EQ(apparent.lon(), 1.25);
        EXPECT_GT(apparent.lat(), trueDir.lat());
        // The apparent elevation minus its refraction is the true one.
        const AzEl back = engine.getPosTrueFromApparent(apparent, kGround, models);
        EXPECT_EQ(back.lon(), 1.25);
        EXPECT_NEAR(back.lat(), trueDir.lat(), 1e-6 * kArcsec) << el_deg;
        EXPECT_NEAR(
            engine.getRefraction(ScalarQuantity<double, Radian>(apparent.lat()), kGround, models).data(),
            apparent.lat() - back.lat(), 1e-15); // rounding of elevations near 1.5 rad
    }
    // Far below the horizon: no apparent elevation, no error.
    EXPECT_TRUE(std::isnan(engine.getPosApparentFromTrue(AzEl(0.0, -5.0 * kDeg), kGround, models).lat()));
    EXPECT_THROW(engine.getPosApparentFromTrue(AzEl(0.0, 0.5), kGround, AppliedModel()), std::runtime_error);
    try {
        engine.getRefraction(ScalarQuantity<double, Radian>(0.5), kGround, AppliedModel());
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "A Refraction model should be provided.");
    }
    try {
        engine.getRefraction(ScalarQuantity<double, Radian>(0.5),
                             Observer(301, Frame(LocalCelestiodeticENU{})), models);
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "The observer should be located on Earth : computeRefraction");
    }
}

} // namespace
} // namespace orvel
