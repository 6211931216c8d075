// The two refraction models that integrate through an atmosphere, against
// palRefro and SciPy's DOP853 on the same equations (ref/integrated_refraction.py).

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include <erfa.h>

#include "HorizonTestUtils.h"
#include "orvel/horizon/RefractionModels.h"

namespace orvel {
namespace {

using test::kDeg;
constexpr double kArcsec = 4.84813681109536e-6;

const char* kHohenkerk = R"({"maxIteration": 10, "tolerance": 1, "temperature": 15, "pressure": 1013.25,
    "relativeHumidity": 0.8, "waveLength": 100, "tropopauseHeight": 11, "negligibleRefractionHeight": 80,
    "temperatureLapseRateKelvinPerKm": 6.5, "exponentOfTemperature": 18.36})";

std::string numerical(const std::string& integrator) {
    return R"({"maxIteration": 10, "tolerance": 1, "temperature": 15, "pressure": 1013.25,
               "relativeHumidity": 0.8, "waveLength": 100, "integrator": ")" +
           integrator + "\"}";
}

template <class T> std::shared_ptr<T> configured(const std::string& json) {
    auto model = std::make_shared<T>();
    ConfigReader reader = test::readerFrom(json);
    model->loadConfig(reader);
    return model;
}

double refraction_arcsec(const Refraction& model, double z_deg, const Observer& observer) {
    Orvel engine;
    return model.compute(ScalarQuantity<double, Radian>(z_deg * kDeg), observer, engine, AppliedModel())
               .data() /
           kArcsec;
}

// palRefro (ref/integrated_refraction.py, output pasted): sea level, latitude
// 49 deg, the defaults (optical, 99.999 um: palRefro's radio formula starts at
// 100 um). Our 256 fixed Simpson steps and the loose Newton rule follow
// palRefro within 0.01" to 80 deg, 0.05" at 85 deg and 0.5" at the horizon,
// where palRefro's own adaptive quadrature differs by that much with its
// precision. Mauna Kea: 4205 m, latitude 19.8207 deg, the same atmosphere at
// the observer.
TEST(IntegratedRefraction, HohenkerkAgainstPalRefro) {
    const auto model = configured<RefractionHohenkerk1985>(kHohenkerk);
    const Observer paris = test::siteObserver(49.0, 2.35);
    const Observer maunaKea = test::siteObserver(19.8207, -155.4681, 4205.0);
    struct Case {
        double z_deg;
        const Observer& observer;
        double pal_arcsec;
        double tolerance_arcsec;
    };
    const Case cases[] = {
        {45.0, paris, 55.9848, 0.01},  {80.0, paris, 306.8200, 0.01},    {85.0, paris, 567.5714, 0.05},
        {90.0, paris, 1926.7976, 0.5}, {90.0, maunaKea, 1928.1636, 0.5},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(refraction_arcsec(*model, c.z_deg, c.observer), c.pal_arcsec, c.tolerance_arcsec)
            << c.z_deg;
}

// eraRefco's A tan z + B tan^3 z is within 0.07" of a raytrace to 75 deg
// (ERFA's stated worst case, 62 mas optical); and the raytrace column that
// eraRefco's documentation prints for lapse rate 0.0065 K/m, latitude 50 deg,
// sea level, 1005 hPa, 280.15 K, humidity 0.8, 0.574 um (58.16" at 45 deg,
// 319.13" at 80 deg) within 0.1" (a two-decimal table of another raytrace).
TEST(IntegratedRefraction, HohenkerkAgainstEraRefco) {
    const auto defaults = configured<RefractionHohenkerk1985>(kHohenkerk);
    const Observer site = test::siteObserver(49.0, 2.35);
    double a = 0.0, b = 0.0;
    eraRefco(1013.25, 15.0, 0.8, 100.0, &a, &b);
    for (double z_deg : {10.0, 30.0, 45.0, 60.0, 75.0}) {
        const double t = std::tan(z_deg * kDeg);
        EXPECT_NEAR(refraction_arcsec(*defaults, z_deg, site), (a * t + b * t * t * t) / kArcsec, 0.07)
            << z_deg;
    }
    const auto documented = configured<RefractionHohenkerk1985>(
        R"({"maxIteration": 10, "tolerance": 1, "temperature": 7, "pressure": 1005, "relativeHumidity": 0.8,
            "waveLength": 0.574, "tropopauseHeight": 11, "negligibleRefractionHeight": 80,
            "temperatureLapseRateKelvinPerKm": 6.5, "exponentOfTemperature": 18.36})");
    const Observer fifty = test::siteObserver(50.0, 0.0);
    EXPECT_NEAR(refraction_arcsec(*documented, 45.0, fifty), 58.16, 0.1);
    EXPECT_NEAR(refraction_arcsec(*documented, 80.0, fifty), 319.13, 0.1);
}

// SciPy's DOP853 (rtol 1e-10) on the model's equations: 55.9797" at 45 deg,
// 306.8108" at 80 deg, 1928.5163" (32.142') at the horizon, 1307.6627" at
// 4205 m. Each integrator within 0.01" (0.01' at the horizon).
TEST(IntegratedRefraction, NumericalAgainstDop853) {
    const Observer sea = test::siteObserver(48.8566, 2.3522);
    const Observer maunaKea = test::siteObserver(19.8207, -155.4681, 4205.0);
    for (const char* integrator : {"Dopri8", "Bulirsch1966"}) {
        const auto model = configured<RefractionVEXA2021Numerical>(numerical(integrator));
        EXPECT_NEAR(refraction_arcsec(*model, 45.0, sea), 55.9797, 0.01) << integrator;
        EXPECT_NEAR(refraction_arcsec(*model, 80.0, sea), 306.8108, 0.01) << integrator;
        EXPECT_NEAR(refraction_arcsec(*model, 90.0, sea), 1928.5163, 0.6) << integrator;
        EXPECT_NEAR(refraction_arcsec(*model, 90.0, maunaKea), 1307.6627, 0.6) << integrator;
    }
}

// Exactly zero at the zenith; NaN outside the domain: Hohenkerk above the
// tropopause or with the top of the integration not above it, the numerical
// model above 120 km and for a ray that goes under the surface.
TEST(IntegratedRefraction, ZenithAndDomain) {
    const auto hohenkerk = configured<RefractionHohenkerk1985>(kHohenkerk);
    const auto lowTop = configured<RefractionHohenkerk1985>(
        R"({"maxIteration": 10, "tolerance": 1, "temperature": 15, "pressure": 1013.25, "relativeHumidity": 0.8,
            "waveLength": 100, "tropopauseHeight": 11, "negligibleRefractionHeight": 11,
            "temperatureLapseRateKelvinPerKm": 6.5, "exponentOfTemperature": 18.36})");
    const auto vexa = configured<RefractionVEXA2021Numerical>(numerical("Dopri8"));
    const Observer sea = test::siteObserver(49.0, 2.35);
    const Observer plane = test::siteObserver(49.0, 2.35, 12000.0);
    const Observer orbit = test::siteObserver(49.0, 2.35, 121000.0);
    const Observer hill = test::siteObserver(49.0, 2.35, 2000.0);
    EXPECT_EQ(refraction_arcsec(*hohenkerk, 0.0, sea), 0.0);
    EXPECT_EQ(refraction_arcsec(*vexa, 0.0, sea), 0.0);
    EXPECT_TRUE(std::isnan(refraction_arcsec(*hohenkerk, 45.0, plane)));
    EXPECT_TRUE(std::isnan(refraction_arcsec(*lowTop, 45.0, sea)));
    EXPECT_TRUE(std::isfinite(refraction_arcsec(*vexa, 45.0, plane)));
    EXPECT_TRUE(std::isnan(refraction_arcsec(*vexa, 45.0, orbit)));
    // Looking down from 2 km: the ray passes above the surface at 91 deg and
    // meets it at 100 deg.
    EXPECT_TRUE(std::isfinite(refraction_arcsec(*vexa, 91.0, hill)));
    EXPECT_TRUE(std::isnan(refraction_arcsec(*vexa, 100.0, hill)));
}

TEST(IntegratedRefraction, UnknownIntegratorAndPlacesWithoutSite) {
    const auto lower = configured<RefractionVEXA2021Numerical>(numerical("dopri8"));
    const Observer sea = test::siteObserver(49.0, 2.35);
    EXPECT_EQ(test::errorOf([&] { refraction_arcsec(*lower, 45.0, sea); }),
              "VEXA2021NumericalComputer: Unknown integrator name 'dopri8'");
    const auto hohenkerk = configured<RefractionHohenkerk1985>(kHohenkerk);
    const Observer centre(399, Frame(LocalCelestiodeticENU{}));
    EXPECT_EQ(test::errorOf([&] { refraction_arcsec(*hohenkerk, 45.0, centre); }),
              "The observer should have a celestiodetic position");
}

} // namespace
} // namespace orvel
