// The visibility service and Schaefer's model end to end at a dark site:
// Kitt Peak (31.96 N, 111.6 W, 2100 m) on 2000-01-06, the Moon new.
#include <cmath>

#include "orvel/photometry/Visibility.h"
#include "photometry/PhotometryTestUtils.h"

namespace orvel::test {
namespace {

class VisibilityTest : public PhotometrySuite {
protected:
    static AppliedModel models(const std::vector<std::string>& visibility = {"Visibility-Schaefer1993"}) {
        std::vector<std::string> names{"Magnitude-Liu-2023", "Magnitude-AstronomicalAlmanac-2013",
                                       "Refraction-Radau"};
        names.insert(names.end(), visibility.begin(), visibility.end());
        return fullModels(*engine, names);
    }
    static const VisibilitySchaefer1993& schaefer(const AppliedModel& m) {
        return dynamic_cast<const VisibilitySchaefer1993&>(*m.visibility);
    }
    const Observer site = siteObserver(31.96, -111.6, 2100.0);
    const JulianDay<TT> evening = tt(2451549.0, 0.625); // 03:00 TT, 20:00 local, the Sun near -28 degrees
    const JulianDay<TT> noon = tt(2451549.0, 0.29);     // 19:58 TT, the Sun near its culmination
};

// Schaefer's dark moonless zenith is about 21 magnitudes per square
// arcsecond and the naked-eye limit there near 5.8 (Schaefer 1993, fig. 1;
// ours 20.84 and 5.88 with RH 0.5).
TEST_F(VisibilityTest, DarkZenith) {
    const AppliedModel m = models();
    const Visibility::Direction zenith(0.0, 90.0);
    const SkyQuantities q = schaefer(m).computeSkyQuantities(evening, zenith, site, *engine, m);
    EXPECT_TRUE(q.sunBelowHorizon);
    EXPECT_NEAR(schaefer(m).toSkyBrightness(q.skyBrightness, MPSAS()).data(), 21.0, 0.25);
    const double limit =
        -16.57 - q.extinction -
        2.5 * std::log10(VisibilitySchaefer1993::computeTheoricalIntensity(q.skyBrightness.data()));
    EXPECT_NEAR(limit, 5.8, 0.2);
    EXPECT_EQ(schaefer(m).getSkyBrightness(evening, zenith, site, *engine, m).data(), q.skyBrightness.data());
}

// A direction on the horizon is computed; one a thousandth of a degree below is NaN.
TEST_F(VisibilityTest, HorizonRows) {
    const AppliedModel m = models();
    const SkyQuantities on = schaefer(m).computeSkyQuantities(evening, {120.0, 0.0}, site, *engine, m);
    EXPECT_TRUE(std::isfinite(on.extinction));
    EXPECT_TRUE(std::isfinite(on.skyBrightness.data()));
    const SkyQuantities below = schaefer(m).computeSkyQuantities(evening, {120.0, -0.001}, site, *engine, m);
    EXPECT_TRUE(std::isnan(below.extinction));
    EXPECT_TRUE(std::isnan(below.skyBrightness.data()));
    EXPECT_FALSE(below.sunBelowHorizon);
}

// Jupiter (-2.4) in the evening sky is visible; not by day, nor through an
// infinitely thick (RH 1) or negative (bCity < 0) sky.
TEST_F(VisibilityTest, JupiterInTheEvening) {
    EXPECT_TRUE(engine->isVisible(evening, Place(599), site, models()));
    EXPECT_FALSE(engine->isVisible(noon, Place(599), site, models()));
    Orvel& e = *engine;
    const auto with = [&](const char* section) {
        auto model = std::make_shared<VisibilitySchaefer1993>();
        ConfigReader reader = readerFrom(section);
        model->loadConfig(reader);
        AppliedModel m = models({});
        m.visibility = model;
        return e.isVisible(evening, Place(599), site, m);
    };
    EXPECT_TRUE(with(R"({"relativeHumidity": 0.5, "bCity": 0, "equationbNight": 1})"));
    EXPECT_FALSE(with(R"({"relativeHumidity": 1.0, "bCity": 0, "equationbNight": 0})"));
    EXPECT_FALSE(with(R"({"relativeHumidity": 0.5, "bCity": -1e6, "equationbNight": 0})"));
    EXPECT_EQ(errorOf([&] { engine->isVisible(evening, Place(599), site, models({})); }),
              "A Visibility model should be provided.");
}

// The vector form equals the scalar one date by date, sequentially (budget
// 1, and 119 dates at budget 4: 29 per block) and in blocks (120: 4 x 30;
// 121: 31, 30, 30, 30); a failure reaches the caller unchanged.
TEST_F(VisibilityTest, VectorFormOverTheEvening) {
    const AppliedModel m = models();
    std::vector<JulianDay<TT>> dates;
    for (int i = 0; i < 121; ++i)
        dates.push_back(tt(2451549.0, 0.5 + i * 0.003)); // 00:00 to 08:40 TT: the Sun sets, Jupiter too
    std::vector<bool> scalar;
    for (const JulianDay<TT>& t : dates)
        scalar.push_back(engine->isVisible(t, Place(599), site, m));
    EXPECT_NE(std::count(scalar.begin(), scalar.end(), true), 0);
    EXPECT_NE(std::count(scalar.begin(), scalar.end(), false), 0);
    for (int budget : {1, 4}) {
        BudgetScope scope(budget);
        for (std::size_t n : {119u, 120u, 121u}) {
            const std::vector<JulianDay<TT>> some(dates.begin(), dates.begin() + n);
            EXPECT_EQ(engine->isVisible(some, Place(599), site, m),
                      std::vector<bool>(scalar.begin(), scalar.begin() + n))
                << budget << " " << n;
        }
        EXPECT_TRUE(engine->isVisible(std::vector<JulianDay<TT>>{}, Place(599), site, m).empty());
        EXPECT_EQ(errorOf([&] { engine->isVisible(dates, Place(599), Observer(499, Frame(BCRF{})), m); }),
                  "The observer should be located on Earth : Orvel::isVisible");
    }
}

} // namespace
} // namespace orvel::test
